#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "ImportacaoHarness.h"
#include "import/stores/TCopiaTrabalho.h"
#include "persistence/ConstrutorBancos.h"
#include "persistence/TCatalogoPendente.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Services.h"
#include "support/BancosEmCache.h"
#include "support/FilhoIsolado.h"
#include "persistence/TServicoBancos.h"

namespace zorv {
namespace {

// The child reads these: the data folder of the parent, the file to import
// and the moment at which it waits to be killed.
constexpr char kVarPasta[] = "ZORV_TESTE_QUEDA_PASTA";
constexpr char kVarArquivo[] = "ZORV_TESTE_QUEDA_ARQUIVO";
constexpr char kVarMomento[] = "ZORV_TESTE_QUEDA_MOMENTO";
// Set: the import makes a declaration the catalogue does not hold.
constexpr char kVarNova[] = "ZORV_TESTE_QUEDA_NOVA";
constexpr char kPronto[] = "QUEDA-PRONTO";
// One periodic commit and more units after it.
constexpr int kBeneficiarios = kUnidadesPorSalvamento + 1000;

enum class Momento { AntesDoPrimeiroSalvamento, EntreSalvamentos, CopiaFechada, Renomeada };

struct Caso {
    Momento momento;
    const char* nome;
    bool importado; // the declaration holds the whole import afterwards
};

constexpr Caso kCasos[] = {
    {Momento::AntesDoPrimeiroSalvamento, "antes", false},
    {Momento::EntreSalvamentos, "entre", false},
    {Momento::CopiaFechada, "fechada", false},
    {Momento::Renomeada, "renomeada", true},
};

[[noreturn]] void esperaSerMorto() {
    std::printf("%s\n", kPronto);
    std::fflush(stdout);
    for (;;)
        std::getchar();
}

class ImportacaoQuedaFilho : public test::ImportacaoFixture {
protected:
    // The parent's program folder, not the one of this process's test main.
    ImportacaoQuedaFilho() : test::ImportacaoFixture(false) { qputenv("ZORV2013_HOME", qgetenv(kVarPasta)); }
    void TearDown() override {
        TCopiaTrabalho::SetAoAvancar({});
        test::ImportacaoFixture::TearDown();
    }
};

// Run only as the child of the test below: imports until the moment it was
// given, says so, and waits to be killed.
TEST_F(ImportacaoQuedaFilho, DISABLED_ImportaAteSerMorto) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kVarPasta));
    const QByteArray nome = qgetenv(kVarMomento);
    const Caso* caso = nullptr;
    for (const Caso& c : kCasos)
        if (nome == c.nome)
            caso = &c;
    ASSERT_NE(caso, nullptr) << nome.toStdString();
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    int salvamentos = 0;
    const auto aoSalvar = [&](int n) { salvamentos = n; };
    int situacoes = 0;
    test::ProgressoGravado progresso;
    progresso.aoSituar = [&](const QString&) {
        // The second line number shown: units are stored since the first.
        if (caso->momento == Momento::AntesDoPrimeiroSalvamento && salvamentos == 0 && ++situacoes == 2)
            esperaSerMorto();
        if (caso->momento == Momento::EntreSalvamentos && salvamentos == 1 && ++situacoes == 2)
            esperaSerMorto();
    };
    TCopiaTrabalho::SetAoAvancar([&](TCopiaTrabalho::Etapa etapa) {
        if ((etapa == TCopiaTrabalho::Etapa::CopiaFechada && caso->momento == Momento::CopiaFechada) ||
            (etapa == TCopiaTrabalho::Etapa::Renomeada && caso->momento == Momento::Renomeada))
            esperaSerMorto();
    });
    if (qEnvironmentVariableIsEmpty(kVarNova))
        importa(QString::fromLocal8Bit(qgetenv(kVarArquivo)), estado, aoSalvar, &progresso);
    else
        importaEm(false, QString::fromLocal8Bit(qgetenv(kVarArquivo)), estado, {}, &progresso, {});
    ADD_FAILURE() << "the import ended before it was killed";
}

class ImportacaoQuedaSlow : public test::ImportacaoFixture {
protected:
    QByteArray le(const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }
    void escreve(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QStringList copias() const {
        return QDir(m_dados).entryList({QStringLiteral("*.") + TCopiaTrabalho::Sufixo()}, QDir::Files);
    }
    // Runs the child until it waits at the moment, then kills it.
    void mataNoMomento(const Caso& caso, const QString& arquivo, bool nova = false) {
        QProcess filho;
        const test::FilhoIsolado isolado;
        ASSERT_TRUE(isolado.Inicia(filho, "ImportacaoQuedaFilho.DISABLED_ImportaAteSerMorto",
                                   {{kVarPasta, m_home->path()},
                                    {kVarArquivo, arquivo},
                                    {kVarMomento, QString::fromLatin1(caso.nome)},
                                    {kVarNova, nova ? QStringLiteral("1") : QString()}}));
        QByteArray saida = test::FilhoIsolado::LeAte(filho, kPronto);
        const bool pronto = saida.contains(kPronto);
        if (filho.state() == QProcess::Running)
            ::kill(pid_t(filho.processId()), SIGKILL);
        filho.waitForFinished();
        saida += filho.readAllStandardOutput();
        ASSERT_TRUE(pronto) << saida.toStdString();
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);
    }
    QString catalogo() const { return caminho(ConstrutorBancos::NomeCatalogo); }
    // The catalogue row of the generated file's declarant, as "IN_RETIFIC|NR_RECIBO";
    // empty when there is none.
    QString linhaCatalogo() const {
        const auto l =
            linhas(catalogo(), QStringLiteral("select IN_RETIFIC, coalesce(NR_RECIBO, '') from ZORVS "
                                              "where IN_PF_PJ = '2' and NR_PF_PJ = '112223330001' "
                                              "and AN_RETENCA = '2012'"));
        return l.isEmpty() ? QString() : l.first().value(0).toString() + u'|' + l.first().value(1).toString();
    }
    // The same of the declaration file's own header.
    QString linhaArquivo(const QString& banco) const {
        if (!QFileInfo::exists(banco))
            return QString();
        const auto l = linhas(banco, QStringLiteral("select IN_RETIFIC, coalesce(NR_RECIBO, '') from ZORVS "
                                                    "where ZORV_DK = 1"));
        return l.isEmpty() ? QStringLiteral("?")
                           : l.first().value(0).toString() + u'|' + l.first().value(1).toString();
    }
    QStringList pendentes() const {
        return QDir(m_dados).entryList({QStringLiteral("*.") + TCatalogoPendente::Sufixo()}, QDir::Files);
    }
    void validaLimpo(const QString& banco) {
        QStringList relatorio;
        const fb::Credentials& c = fb::databaseCredentials();
        ASSERT_NO_THROW(fb::Services(c.userName, c.password).validate(banco, [&](const QString& l) {
            relatorio.append(l);
            return true;
        }));
        const QString texto = relatorio.join(u'\n');
        EXPECT_TRUE(texto.contains(QStringLiteral("Validation finished"), Qt::CaseInsensitive))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << texto.toStdString();
    }
};

// An import killed at any moment leaves the declaration either exactly as it
// was or holding the whole import, and the next start's cleanup leaves no
// working copy behind.
TEST_F(ImportacaoQuedaSlow, AKilledImportLeavesTheDeclarationAsItWasOrWhollyImported) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = caminho(QStringLiteral("queda.txt"));
    test::GeraArquivoBeneficiarios(arquivo, kBeneficiarios);
    // A rectifying header the import replaces by an original one.
    const QString retifica = QStringLiteral("update ZORVS set IN_RETIFIC = 'R', NR_RECIBO = '123456789012'");
    test::executaSql(banco, {retifica});
    // The child holds the files alone while it runs.
    TServicoBancos::EmUso().FechaBancos();
    // A test of durability: the declaration writes synchronously, as the program's would.
    test::defineEscritasForcadas(banco, true);
    const QByteArray antes = le(banco);
    ASSERT_FALSE(antes.isEmpty());

    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        escreve(banco, antes);
        test::executaSql(catalogo(), {retifica});
        ASSERT_EQ(linhaCatalogo(), QStringLiteral("R|123456789012"));
        mataNoMomento(caso, arquivo);
        if (::testing::Test::HasFatalFailure())
            return;
        // A copy is left whenever the kill came before the rename.
        EXPECT_EQ(copias().size(), caso.importado ? 0 : 1) << copias().join(u' ').toStdString();
        if (caso.importado) {
            validaLimpo(banco);
            EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(),
                      kBeneficiarios);
            EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from BENEFICIARIOS")).toLongLong(),
                      kBeneficiarios);
            EXPECT_EQ(valor(banco, QStringLiteral("select max(E_NR_PF_PJ) from ZORV_ITENS")).toString(),
                      QString::number(100000000 + kBeneficiarios - 1));
            // The summaries were recomputed before the file took the declaration's place.
            EXPECT_FALSE(linhas(banco, QStringLiteral("select * from RESUMOS")).isEmpty());
            EXPECT_EQ(valor(banco, QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")).toInt(), 1);
        } else {
            EXPECT_TRUE(le(banco) == antes) << "the declaration changed";
        }
        // The next start.
        ConstrutorBancos(m_dados).constroiFaltantes();
        EXPECT_TRUE(copias().isEmpty()) << copias().join(u' ').toStdString();
        EXPECT_TRUE(pendentes().isEmpty()) << pendentes().join(u' ').toStdString();
        EXPECT_EQ(linhaCatalogo(), caso.importado ? QStringLiteral("O|") : QStringLiteral("R|123456789012"));
        EXPECT_EQ(linhaCatalogo(), linhaArquivo(banco));
    }
}

// A new declaration's import killed at any moment: the next start finds
// either no file and no catalogue row, or both, agreeing.
TEST_F(ImportacaoQuedaSlow, AKilledImportOfANewDeclarationLeavesCatalogueAndFileAgreeing) {
    const QString banco = arquivoDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = caminho(QStringLiteral("nova.txt"));
    test::GeraArquivoBeneficiarios(arquivo, 1000);
    TServicoBancos::EmUso().FechaBancos();
    for (const Caso& caso : kCasos) {
        if (caso.momento == Momento::EntreSalvamentos)
            continue; // one commit needs more than this file
        SCOPED_TRACE(caso.nome);
        ASSERT_TRUE(linhaCatalogo().isEmpty());
        ASSERT_FALSE(QFileInfo::exists(banco));
        mataNoMomento(caso, arquivo, true);
        if (::testing::Test::HasFatalFailure())
            return;
        ConstrutorBancos(m_dados).constroiFaltantes();
        EXPECT_TRUE(copias().isEmpty()) << copias().join(u' ').toStdString();
        EXPECT_TRUE(pendentes().isEmpty()) << pendentes().join(u' ').toStdString();
        EXPECT_EQ(QFileInfo::exists(banco), caso.importado);
        EXPECT_EQ(linhaCatalogo(), caso.importado ? QStringLiteral("O|") : QString());
        EXPECT_EQ(linhaCatalogo(), linhaArquivo(banco));
        if (caso.importado) {
            validaLimpo(banco);
            EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(), 1000);
        }
        // Back to no declaration for the next moment.
        test::executaSql(catalogo(), {QStringLiteral("delete from ZORVS where NR_PF_PJ = '112223330001'")});
        QFile::remove(banco);
    }
}

} // namespace
} // namespace zorv
