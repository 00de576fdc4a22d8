/*
 * Checks the class that writes a declaration file: how it names the file, how many items it
 * reckons the free space can take, and which code it answers for an outcome. The fixture builds a
 * seeded database and a destination under one temporary folder, and grava hands both to
 * GravaArquivo. The tests steer the outcome through the free space reported, a receipt put in the
 * folder, a progress object that cancels, or a path whose folder is missing. They then compare the
 * answer with what is left on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/DeclaracaoGravacaoTeste.h"
#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "submission/TArquivoZorv.h"
#include "support/ProgressoGravado.h"

namespace zorv {
namespace {

// The coordinator with the free space of the destination set by the test.
class ArquivoZorvComEspaco : public TArquivoZorv {
public:
    qint64 livres = 1'000'000'000;
    // Mutable because EspacoLivre is const. If it is still empty after a write attempt, the free
    // space was never asked for; the receipt test uses that to check the order of the steps.
    mutable QString pastaConsultada;

protected:
    qint64 EspacoLivre(const QString& pasta) const override {
        pastaConsultada = pasta;
        return livres;
    }
};

TEST(TArquivoZorv, NamesOfTheFileAndItsReceipt) {
    // With especial set, pessoa picks the ending: EXTINCAO when false, ESPOLIOSAIDA when true. The
    // receipt shares the whole name except the last three letters, so the two files can be matched
    // by name.
    const struct {
        bool retificadora, especial, pessoa;
        const char* esperado;
    } casos[] = {
        {false, false, true, "12345678909-ZORV-2013-2012-ORIGI-NORMAL.DEC"},
        {true, true, false, "12345678909-ZORV-2013-2012-RETIF-EXTINCAO.DEC"},
        {false, true, true, "12345678909-ZORV-2013-2012-ORIGI-ESPOLIOSAIDA.DEC"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TArquivoZorv::NomeArquivo(QStringLiteral("12345678909"), QStringLiteral("2012"),
                                            c.retificadora, c.especial, c.pessoa),
                  QString::fromLatin1(c.esperado));
        EXPECT_EQ(TArquivoZorv::NomeRecibo(QStringLiteral("12345678909"), QStringLiteral("2012"),
                                           c.retificadora, c.especial, c.pessoa),
                  QString::fromLatin1(c.esperado).chopped(3) + QStringLiteral("REC"));
    }
    EXPECT_EQ(TArquivoZorv::PastaPadrao(QStringLiteral("/home/u"), QStringLiteral("11222333000181"),
                                        QStringLiteral("2012")),
              QStringLiteral("/home/u/Declaracoes Gravadas QXA/Zorv2013/11222333000181/2012"));
}

TEST(TArquivoZorv, FreeSpaceArithmetic) {
    EXPECT_EQ(TArquivoZorv::ItensQueCabem(10'000'000), 13558);
    EXPECT_EQ(TArquivoZorv::ItensQueCabem(102400), 0);
    EXPECT_EQ(TArquivoZorv::ItensQueCabem(-1), 0);
}

class TArquivoZorvTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_banco = QDir(m_pasta.path()).filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(m_banco);
        test::executaSql(m_banco, test::sementePessoa());
        m_zorv.GetContribuinte().AtribuiNi(QStringLiteral("12345678909"));
        m_zorv.SetAnoCalendario(QStringLiteral("2012"));
        m_zorv.SetTipo(QStringLiteral("O"));
        m_destino =
            TArquivoZorv::PastaPadrao(m_pasta.path(), QStringLiteral("12345678909"), QStringLiteral("2012"));
        ASSERT_TRUE(QDir().mkpath(m_destino));
        // The flags false, false, true agree with the type "O" set above and give the ORIGI-NORMAL
        // name that the receipt test spells out by hand.
        m_nome = QDir(m_destino).filePath(TArquivoZorv::NomeArquivo(
            QStringLiteral("12345678909"), QStringLiteral("2012"), false, false, true));
    }

    qint16 grava(ArquivoZorvComEspaco& a, int quantidade = 2) {
        return a.GravaArquivo(m_nome, quantidade, m_pasta.path(), {QStringLiteral("201212345678909")}, m_zorv,
                              m_banco, QStringLiteral("SP"), false);
    }

    QTemporaryDir m_pasta;
    QString m_banco, m_destino, m_nome;
    TZorv m_zorv;
};

TEST_F(TArquivoZorvTest, WritesTheFileAndStampsTheGenerationDate) {
    ArquivoZorvComEspaco a;
    test::ProgressoGravado progresso;
    a.SetProgresso(&progresso);
    EXPECT_EQ(grava(a), 0);
    ASSERT_FALSE(progresso.posicoes.isEmpty());
    const qint64 ultimo = progresso.posicoes.last(), maximo = progresso.ultimoMaximo;
    EXPECT_FALSE(a.ErroGravacao()) << a.TextoErro().toStdString();
    EXPECT_TRUE(QFile::exists(m_nome));
    EXPECT_EQ(maximo, 2); // the two items of the seed
    EXPECT_EQ(ultimo, maximo);
    EXPECT_EQ(a.pastaConsultada, m_destino);
    EXPECT_TRUE(m_zorv.GetDataGera().isValid());
    EXPECT_EQ(test::linhasDeclaracao(m_nome).value(0), QStringLiteral("ZORV|2013|2012|N||7C2DE7J|"));
}

TEST_F(TArquivoZorvTest, TooLittleSpaceOnTheDestinationAnswers99) {
    ArquivoZorvComEspaco a;
    a.livres = 10'000'000;
    // The quantity must stay below what fits. 10,000,000 free bytes hold 13558 items, so 13558 is
    // refused and 13557 goes through; with -1 nothing fits, and even a quantity of 0 is refused
    // because 0 is not below 0.
    EXPECT_EQ(grava(a, 13558), TArquivoZorv::SemEspaco);
    EXPECT_FALSE(QFile::exists(m_nome));
    EXPECT_EQ(grava(a, 13557), 0);
    a.livres = -1; // unreadable: nothing fits
    EXPECT_EQ(grava(a, 0), TArquivoZorv::SemEspaco);
}

TEST_F(TArquivoZorvTest, AnExistingReceiptInAnyCaseAnswers100BeforeAnyFileIsOpened) {
    // The extension is in small letters on purpose, while NomeRecibo builds it in capitals: the
    // search must not depend on case, even on a file system that does.
    QFile recibo(QDir(m_destino).filePath(QStringLiteral("12345678909-ZORV-2013-2012-ORIGI-NORMAL.rec")));
    ASSERT_TRUE(recibo.open(QIODevice::WriteOnly));
    recibo.close();
    ArquivoZorvComEspaco a;
    EXPECT_EQ(grava(a), TArquivoZorv::ReciboExiste);
    EXPECT_TRUE(a.ExisteRecibo(m_pasta.path()));
    EXPECT_FALSE(QFile::exists(m_nome));
    EXPECT_TRUE(a.pastaConsultada.isEmpty());
}

TEST_F(TArquivoZorvTest, AStopRemovesThePartialFileAndAnswers102) {
    ArquivoZorvComEspaco a;
    test::ProgressoGravado progresso;
    // Cancels only once a position of 1 or more was reported, so the stop comes after the write
    // has begun and there is something to remove.
    progresso.cancelar = [&progresso] {
        return !progresso.posicoes.isEmpty() && progresso.posicoes.last() >= 1;
    };
    a.SetProgresso(&progresso);
    EXPECT_EQ(grava(a), TArquivoZorv::Interrompido);
    EXPECT_TRUE(QDir(m_destino).entryList(QDir::Files).isEmpty());
}

TEST_F(TArquivoZorvTest, AnUncreatablePathAnswers238) {
    ArquivoZorvComEspaco a;
    m_nome = QDir(m_destino).filePath(QStringLiteral("nao/existe/x.DEC"));
    EXPECT_EQ(grava(a), TArquivoZorv::NaoCriado);
}

TEST_F(TArquivoZorvTest, CreatingRemovesALeftOverReceiptSettingsFile) {
    const QString dados = QDir(qEnvironmentVariable("ZORV2013_HOME")).filePath(QStringLiteral("DADOS"));
    ASSERT_TRUE(QDir().mkpath(dados));
    QFile ini(QDir(dados).filePath(QStringLiteral("Recibo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    // Constructing the object is enough to remove the file; no write is asked for.
    TArquivoZorv a;
    EXPECT_FALSE(ini.exists());
}

} // namespace
} // namespace zorv
