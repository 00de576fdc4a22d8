/*
 * Tests the simulated transmitter with a declaration that TArquivoZorv really wrote from a
 * database. The suite writes it once and each test works on a fresh copy that it may damage. The
 * receipt writer, the key check and the clock are handed in through Dependencias, so the fixture
 * decides their answers and sees each receipt asked for. An accepted file leads to one call of the
 * receipt writer; a refused one gives a code of its own and no receipt.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/TZorv.h"
#include "model/TContribuinte.h"
#include "model/Util.h"
#include "platform/transmissao/TTransmissorSimulado.h"
#include "submission/TArquivoZorv.h"
#include "submission/TRegrasResultTrans.h"
#include "support/DeclaracaoGravacaoTeste.h"

namespace zorv {
namespace {

using transmissao::ITransmissor;
using transmissao::TTransmissorSimulado;

const QString kNome = QStringLiteral("12345678909-ZORV-2013-2012-ORIGI-NORMAL.DEC");

// One declaration really written, copied afresh for each test.
class TTransmissorSimuladoTest : public ::testing::Test {
protected:
    // Runs once for all the tests here, since it copies a database, fills it and writes the
    // declaration. The folder is held by a plain pointer, so TearDownTestSuite must delete it for
    // the files to go.
    static void SetUpTestSuite() {
        s_origem = new QTemporaryDir;
        const QString banco = QDir(s_origem->path()).filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(banco);
        test::executaSql(banco, test::sementePessoa());
        TZorv zorv;
        // The ni and the year repeat what kNome spells out, and the item passed to GravaArquivo is
        // the two joined, 2012 and 12345678909. Change them together.
        zorv.GetContribuinte().AtribuiNi(QStringLiteral("12345678909"));
        zorv.SetAnoCalendario(QStringLiteral("2012"));
        zorv.SetTipo(QStringLiteral("O"));
        QString nome = QDir(s_origem->path()).filePath(kNome);
        TArquivoZorv a;
        ASSERT_EQ(a.GravaArquivo(nome, 0, s_origem->path(), {QStringLiteral("201212345678909")}, zorv, banco,
                                 QStringLiteral("SP"), false),
                  0);
        ASSERT_FALSE(a.ErroGravacao()) << a.TextoErro().toStdString();
    }
    static void TearDownTestSuite() {
        delete s_origem;
        s_origem = nullptr;
    }

    void SetUp() override {
        m_arquivo = QDir(m_pasta.path()).filePath(kNome);
        ASSERT_TRUE(QFile::copy(QDir(s_origem->path()).filePath(kNome), m_arquivo));
    }

    // The lambdas hold this and read the members when they are called, so a test can change chave
    // after making the transmitter. The transmitter must not outlive the fixture.
    TTransmissorSimulado::Dependencias dependencias() {
        TTransmissorSimulado::Dependencias d = CriaDependenciasReais();
        d.EscreveRecibo = [this](const QString& dec, const QString& ni, qint64 controle,
                                 const QDateTime& entrega, QString*) {
            recibos.append({dec, ni, controle, entrega});
            QFile f(dec.chopped(4) + QStringLiteral(".REC"));
            // Reports success only if the file opened and both bytes were taken.
            return f.open(QIODevice::WriteOnly) && f.write("HC") == 2;
        };
        d.ChaveDefinida = [this] { return chave; };
        // A fixed time, so the delivery time passed to the receipt writer can be compared exactly.
        d.Relogio = [] { return QDateTime(QDate(2013, 2, 20), QTime(14, 30, 5)); };
        return d;
    }

    // The identity reader the program wires.
    static TTransmissorSimulado::Dependencias CriaDependenciasReais() {
        TTransmissorSimulado::Dependencias d;
        d.LeIdentidade = [](const QString& arquivo, QString& ni, QString& motivo) {
            TCabecalhoDeclaracao c;
            // Both signs are needed: the header was read and the reason given is "OK". The ni is
            // handed over even when the result is false.
            const bool ok = LeCabecalhoDeclaracao(c, arquivo, motivo) && motivo == u"OK";
            ni = c.NiDeclarante;
            return ok;
        };
        return d;
    }

    QByteArray conteudo() {
        QFile f(m_arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Truncates first, so a shorter text leaves no tail of the old file. It creates the file when
    // it is missing, which lets the loop below restore a deleted one.
    void regrava(const QByteArray& bytes) {
        QFile f(m_arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    struct Recibo {
        QString dec, ni;
        qint64 controle;
        QDateTime entrega;
    };
    static inline QTemporaryDir* s_origem = nullptr;
    QTemporaryDir m_pasta;
    QString m_arquivo;
    QList<Recibo> recibos;
    bool chave = true;
};

TEST_F(TTransmissorSimuladoTest, AcceptsTheWrittenFileAndWritesItsReceipt) {
    TTransmissorSimulado t(m_pasta.path(), dependencias());
    const auto r = t.EnviarDeclaracaoEx(m_arquivo, false);
    EXPECT_EQ(r.codigo, transmissao::Entregue) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.startsWith(TTransmissorSimulado::Aviso() + u'\n'));
    // The receipt lies beside the declaration with .REC in place of the last four characters, and
    // the message ends with its path.
    const QString recibo = m_arquivo.chopped(4) + QStringLiteral(".REC");
    EXPECT_TRUE(r.mensagem.endsWith(recibo));
    EXPECT_TRUE(QFile::exists(recibo));
    ASSERT_EQ(recibos.size(), 1);
    EXPECT_EQ(recibos[0].dec, m_arquivo);
    EXPECT_EQ(recibos[0].ni, QStringLiteral("12345678909"));
    EXPECT_EQ(recibos[0].entrega, QDateTime(QDate(2013, 2, 20), QTime(14, 30, 5)));
    // The control number is the envelope's own.
    const QByteArray bytes = conteudo();
    const qsizetype i = bytes.indexOf("<controle_qxa valor=\"");
    ASSERT_GE(i, 0);
    // The searched text is 21 characters long, so the value starts at i + 21; its ten digits are
    // read as a number.
    EXPECT_EQ(recibos[0].controle, bytes.mid(i + 21, 10).toLongLong());
}

TEST_F(TTransmissorSimuladoTest, RefusesEachFailedCheckWithoutAReceipt) {
    // Kept in memory so that each case starts from the intact bytes.
    const QByteArray original = conteudo();
    // The first letter of the responsible's name in the records.
    const qsizetype nome = original.indexOf("RESPO|") + 18;
    const qsizetype controle = original.indexOf("<controle_qxa valor=\"") + 21;
    ASSERT_GT(nome, 0);
    const struct {
        const char* caso;
        std::function<void()> prepara;
        int codigo;
    } casos[] = {
        {"not named by the rules",
         [&] {
             m_arquivo = QDir(m_pasta.path()).filePath(QStringLiteral("x.DEC"));
             regrava(original);
         },
         TTransmissorSimulado::RecusaNome},
        {"a text copy",
         [&] {
             m_arquivo.chop(3);
             // The bytes are the same as in the accepted file; the extension alone is enough for
             // the refusal.
             m_arquivo += QStringLiteral("txt");
             regrava(original);
         },
         TTransmissorSimulado::RecusaNome},
        {"missing", [&] { QFile::remove(m_arquivo); }, TTransmissorSimulado::RecusaNome},
        {"identity unreadable", [&] { regrava("ZORV|\r\n"); }, TTransmissorSimulado::RecusaIdentidade},
        {"a record byte changed",
         [&] {
             // The letter is 18 places after the start of the record: 6 for "RESPO|", 11 for the
             // CPF and 1 for the separator. One letter replaces another, so the layout and the
             // identity stay readable and the hash is what fails.
             QByteArray b = original;
             b[nome] = 'K';
             regrava(b);
         },
         TTransmissorSimulado::RecusaHash},
        {"no envelope",
         [&] { regrava(original.left(original.indexOf("<envelope_zorv>")) + "controle_qxa\r\n"); },
         TTransmissorSimulado::RecusaHash},
        {"control value changed",
         [&] {
             QByteArray b = original;
             // Picks a digit that surely differs from the one there: 4 becomes 9, and 9 becomes 8.
             b[controle] = b[controle] == '9' ? '8' : '9';
             regrava(b);
         },
         TTransmissorSimulado::RecusaControle},
        {"no key", [&] { chave = false; }, TTransmissorSimulado::RecusaChave},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Some cases point m_arquivo at another file, so the path is saved here and put back at
        // the end, and then the original bytes are written to it. Without this a case would start
        // from the damage of the one before.
        const QString salvo = m_arquivo;
        chave = true;
        recibos.clear();
        c.prepara();
        TTransmissorSimulado t(m_pasta.path(), dependencias());
        const auto r = t.EnviarDeclaracaoEx(m_arquivo, true);
        EXPECT_EQ(r.codigo, c.codigo) << r.mensagem.toStdString();
        // Whatever the reason, a refusal must show as the refused status in the list of results.
        EXPECT_EQ(TRegrasResultTrans::StatusDoCodigo(r.codigo), QStringLiteral("10"));
        EXPECT_TRUE(r.mensagem.startsWith(TTransmissorSimulado::Aviso()));
        EXPECT_TRUE(recibos.isEmpty());
        m_arquivo = salvo;
        regrava(original);
    }
    // The fixture's receipt writer creates a .REC each time it runs, so an empty listing confirms
    // that it was not called for any case.
    EXPECT_TRUE(QDir(m_pasta.path()).entryList({QStringLiteral("*.REC")}, QDir::Files).isEmpty());
}

// Out of the box (no settings) the stand-in is there; settings a user put in
// the program folder are read as the real program's.
TEST_F(TTransmissorSimuladoTest, FindsTheProgramBySettingsInTheProgramFolder) {
    const QString instalado = QDir(m_pasta.path()).filePath(QStringLiteral("Velonet"));
    ASSERT_TRUE(QDir().mkpath(instalado));
    // Version 200712 is too old and 200801 is enough; no version at all counts as outdated. A Path
    // that does not exist means not installed even when the version is good. The last case shows
    // that small letters, blanks around the equals sign and bare line feeds are accepted.
    const struct {
        const char* ini; // null: no file
        ITransmissor::Instalacao esperado;
    } casos[] = {
        {nullptr, ITransmissor::Instalacao::Instalado},
        {"[Vel-Net]\r\nVersao=200712\r\nPath=%1\r\n", ITransmissor::Instalacao::Desatualizado},
        {"[Vel-Net]\r\nPath=%1\r\n", ITransmissor::Instalacao::Desatualizado},
        {"[Vel-Net]\r\nVersao=200801\r\nPath=%1/nao-existe\r\n", ITransmissor::Instalacao::NaoInstalado},
        {"[Outra]\r\nVersao=201001\r\n[Vel-Net]\r\nVersao=200801\r\nPath=%1\r\n",
         ITransmissor::Instalacao::Instalado},
        {"[vel-net]\nversao = 201205\npath = %1\n", ITransmissor::Instalacao::Instalado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini ? c.ini : "none");
        // Removes the other spelling too, since a file system that tells capitals from small
        // letters would hold it as a second file.
        QFile::remove(QDir(m_pasta.path()).filePath(QStringLiteral("vel-net.ini")));
        if (c.ini) {
            QFile f(QDir(m_pasta.path()).filePath(QStringLiteral("Vel-Net.INI")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Puts the folder made above in place of %1. The block closes the file, so the
            // settings are on disk before Localiza reads them.
            f.write(QString::fromLatin1(c.ini).arg(instalado).toLatin1());
        }
        TTransmissorSimulado t(m_pasta.path(), dependencias());
        EXPECT_EQ(t.Localiza(), c.esperado);
        if (!c.ini) {
            // Without settings the program folder itself is given as the path.
            EXPECT_EQ(t.Caminho(), m_pasta.path());
        }
        QFile::remove(QDir(m_pasta.path()).filePath(QStringLiteral("Vel-Net.INI")));
    }
}

} // namespace
} // namespace zorv
