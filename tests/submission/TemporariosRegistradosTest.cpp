// Temporary files in folders the user chose: recorded before they are
// written, removed by the next start once the process that wrote them is gone.

#include "platform/files/TTemporariosRegistrados.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "persistence/ConstrutorBancos.h"
#include "persistence/TServicoBancos.h"
#include "platform/envelope/Envelope.h"
#include "platform/files/Folders.h"
#include "shell/ICompactador.h"
#include "shell/TCopiaSeguranca.h"
#include "submission/TfoGravacao.h"
#include "support/BancosEmCache.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/FilhoIsolado.h"
#include "support/ProgressoGravado.h"
#include "support/RecordingUiHooks.h"
#include "support/Sobras.h"
#include "support/TempHome.h"

namespace zorv {
namespace {

constexpr char kVarHomeTemp[] = "ZORV_TESTE_TEMP_HOME";
constexpr char kVarPastaTemp[] = "ZORV_TESTE_TEMP_PASTA";
constexpr char kVarCasoTemp[] = "ZORV_TESTE_TEMP_CASO";
constexpr char kProntoTemp[] = "TEMPORARIO-PRONTO";
// What the envelope's file holds before its envelope: more than the child may write.
constexpr qint64 kTamanhoEnvelope = 1 << 20;
constexpr rlim_t kLimiteFilho = 64 << 10;

[[noreturn]] void esperaSerMortoTemp() {
    std::printf("%s\n", kProntoTemp);
    std::fflush(stdout);
    for (;;)
        std::getchar();
}

// A name in `pasta` that matches the pattern, or empty.
QString umQueCasa(const QString& pasta, const QString& padrao) {
    const QRegularExpression r(padrao);
    for (const QString& nome : QDir(pasta).entryList(QDir::Files))
        if (r.match(nome).hasMatch())
            return nome;
    return {};
}

// The writer of the declaration file over the seeded database in `pasta`.
void preparaGravacao(TfoGravacao& g, const QString& pasta) {
    g.SetAnoCalendario(2012);
    g.SetTipo(QStringLiteral("O"));
    g.SetArquivoBanco(QDir(pasta).filePath(QStringLiteral("DECL.FDB")));
    g.SetUf(QStringLiteral("DF"));
    g.SetMaximoGauge(20);
}

// An envelope's values set on the file, ready to be saved.
int abreEnvelope(const QString& arquivo) {
    const int h = envelope::Abrir(envelope::ModoArquivo, arquivo);
    envelope::SetValor(h, QStringLiteral("nome"), QStringLiteral("EMPRESA"));
    envelope::SetValorB64(h, QStringLiteral("hash_arquivo"), QByteArray(16, 'h'));
    envelope::SetValor(h, QStringLiteral("controle_qxa"), QStringLiteral("0012345678"));
    return h;
}

// Run only as the child of the tests below: writes in the folder it is
// given as its case says, and is killed while the temporary file is there.
TEST(TemporariosRegistradosFilho, DISABLED_GravaAteSerMorto) {
    qputenv("ZORV2013_HOME", qgetenv(kVarHomeTemp));
    const QString pasta = QString::fromLocal8Bit(qgetenv(kVarPastaTemp));
    const QByteArray caso = qgetenv(kVarCasoTemp);
    ASSERT_FALSE(pasta.isEmpty());
    if (caso == "copia") {
        // The backup of the whole data into the user's folder, at a report
        // made while libzip writes its file.
        TCopiaSeguranca copia(CompactadorPadrao());
        copia.SetBancoTodo();
        ASSERT_TRUE(copia.PreparaArquivos()) << copia.Causa().toStdString();
        copia.Destino = QDir(pasta).filePath(QStringLiteral("copia.cmp"));
        copia.Grava([&](int) {
            if (!umQueCasa(pasta, QStringLiteral(R"(^copia\.cmp\.tmp\.tmp\.[A-Za-z0-9]{6}$)")).isEmpty())
                esperaSerMortoTemp();
        });
    } else if (caso == "declaracao") {
        TfoGravacao g;
        preparaGravacao(g, pasta);
        test::ProgressoGravado progresso;
        // The file has its name from the envelope on: the last step before the rename.
        progresso.aoProgredir = [](qint64 posicao, qint64 maximo) {
            if (posicao == maximo)
                esperaSerMortoTemp();
        };
        g.SetProgresso(&progresso);
        QString nome = QDir(pasta).filePath(QStringLiteral("saida.dec"));
        test::hooks().answers = {UiHooks::ResultYes};
        g.GravaDeclaracao(nome, true);
    } else if (caso == "par" || caso == "semtexto") {
        // Killed once the new file has its name, before its text copy has its
        // own (or, written without one, before the earlier copy went).
        TfoGravacao::SetAoRenomear([](const QString& nome) {
            if (nome.endsWith(QStringLiteral(".DEC")))
                esperaSerMortoTemp();
        });
        TfoGravacao g;
        preparaGravacao(g, pasta);
        QString nome = QDir(pasta).filePath(QStringLiteral("saida.dec"));
        test::hooks().answers = {UiHooks::ResultYes};
        g.GravaDeclaracao(nome, caso == "par");
    } else if (caso == "envelope") {
        // No step to stop at: the file size limit kills it in the middle of the copy.
        const int h = abreEnvelope(QDir(pasta).filePath(QStringLiteral("ENV.DEC")));
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit semCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &semCore);
        const rlimit limite{kLimiteFilho, kLimiteFilho};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        envelope::SalvarEnvelope(h);
    } else if (caso == "registros") {
        // Bare records: leftovers of three kinds, and one already renamed.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const auto escreve = [&](const QString& nome) { test::cria(QDir(pasta).filePath(nome)); };
        TTemporariosRegistrados::Registra(QDir(pasta).filePath(QStringLiteral("a.cmp.tmp.tmp")), true);
        escreve(QStringLiteral("a.cmp.tmp.tmp.Zx81Qa"));
        TTemporariosRegistrados::Registra(QDir(pasta).filePath(QStringLiteral("b.DEC.") + pid), true);
        escreve(QStringLiteral("b.DEC.") + pid + QStringLiteral(".Ab3dE9"));
        TTemporariosRegistrados::Registra(
            QDir(pasta).filePath(QStringLiteral("c.DEC.") + pid + QStringLiteral(".envelope")));
        escreve(QStringLiteral("c.DEC.") + pid + QStringLiteral(".envelope"));
        // The same name as a running process writes now.
        TTemporariosRegistrados::Registra(QDir(pasta).filePath(QStringLiteral("d.cmp.tmp")));
        escreve(QStringLiteral("d.cmp.tmp"));
        // Renamed to its final name, the kill came before the release.
        TTemporariosRegistrados::Registra(QDir(pasta).filePath(QStringLiteral("e.dbk.tmp")));
        escreve(QStringLiteral("e.dbk.tmp"));
        ASSERT_TRUE(QFile::rename(QDir(pasta).filePath(QStringLiteral("e.dbk.tmp")),
                                  QDir(pasta).filePath(QStringLiteral("e.dbk"))));
        esperaSerMortoTemp();
    }
    ADD_FAILURE() << "not killed: " << caso.constData();
}

QStringList registrosEm(const QString& dados) {
    return QDir(dados).entryList({QStringLiteral("Temporarios-*.lst")}, QDir::Files);
}

class TemporariosRegistrados : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        // The next start must find the databases: nothing is built.
        test::copiaBancosFaltantes(folders::dataFolder());
    }
    QString pasta() const { return m_pasta.path(); }
    QString dados() const { return folders::dataFolder(); }

    // Runs the child on the case; true when it was killed (at its step, or by the limit).
    bool rodaFilho(const char* caso, bool esperaMarca, qint64& pid) {
        TServicoBancos::EmUso().FechaBancos();
        QProcess filho;
        const test::FilhoIsolado isolado;
        EXPECT_TRUE(isolado.Inicia(filho, "TemporariosRegistradosFilho.DISABLED_GravaAteSerMorto",
                                   {{kVarHomeTemp, m_home.path()},
                                    {kVarPastaTemp, pasta()},
                                    {kVarCasoTemp, QString::fromLatin1(caso)}}));
        pid = filho.processId();
        QByteArray saida;
        if (esperaMarca) {
            saida = test::FilhoIsolado::LeAte(filho, kProntoTemp);
            if (saida.contains(kProntoTemp))
                ::kill(pid_t(pid), SIGKILL);
        }
        filho.waitForFinished(-1);
        saida += filho.readAllStandardOutput();
        m_saida = QString::fromLocal8Bit(saida);
        EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit) << saida.toStdString();
        return filho.exitStatus() == QProcess::CrashExit;
    }
    // The start of the program in this home.
    void proximoInicio() { ConstrutorBancos(dados()).constroiFaltantes(); }

    test::TempHome m_home;
    QTemporaryDir m_pasta;
    QString m_saida; // the last child's output
};

// Each writer killed while its temporary file is in the user's folder: the
// file is there after the kill, and gone after the next start, which touches
// nothing else. Run to its end, the same writer leaves no record behind.
TEST_F(TemporariosRegistrados, OsDeUmProcessoMortoSaemNoProximoInicio) {
    test::copiaModeloGravacao(QDir(pasta()).filePath(QStringLiteral("DECL.FDB")));
    test::executaSql(QDir(pasta()).filePath(QStringLiteral("DECL.FDB")), test::sementeEmpresa());
    {
        QFile f(QDir(pasta()).filePath(QStringLiteral("ENV.DEC")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kTamanhoEnvelope));
    }
    // Whole runs first: the final files, and nothing recorded once they are written.
    {
        TCopiaSeguranca copia(CompactadorPadrao());
        copia.SetBancoTodo();
        ASSERT_TRUE(copia.PreparaArquivos());
        copia.Destino = QDir(pasta()).filePath(QStringLiteral("copia.cmp"));
        ASSERT_EQ(copia.Grava({}), 1) << copia.Causa().toStdString();
        TfoGravacao g;
        preparaGravacao(g, pasta());
        QString nome = QDir(pasta()).filePath(QStringLiteral("saida.dec"));
        ASSERT_EQ(g.GravaDeclaracao(nome, true), 0) << g.TextoErro().toStdString();
        ASSERT_EQ(envelope::SalvarEnvelope(abreEnvelope(QDir(pasta()).filePath(QStringLiteral("ENV.DEC")))),
                  0);
    }
    EXPECT_EQ(TTemporariosRegistrados::Registrados(), QStringList{});
    EXPECT_EQ(registrosEm(dados()), QStringList{});
    const QStringList finais = test::conteudo(pasta());
    ASSERT_EQ(finais, (QStringList{"DECL.FDB", "ENV.DEC", "copia.cmp", "saida.DEC", "saida.TXT"}));
    const auto bytes = [&](const char* nome) {
        QFile f(QDir(pasta()).filePath(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray copiaAntes = bytes("copia.cmp");
    const QByteArray envelopeAntes = bytes("ENV.DEC");

    const struct {
        const char* caso;
        bool esperaMarca;
        QString sobra; // the leftover's name, with the child's number for %1
    } casos[] = {
        {"copia", true, QStringLiteral(R"(^copia\.cmp\.tmp\.tmp\.[A-Za-z0-9]{6}$)")},
        {"declaracao", true, QStringLiteral(R"(^saida\.DEC\.%1\.[A-Za-z0-9]{6}$)")},
        {"envelope", false, QStringLiteral(R"(^ENV\.DEC\.%1\.envelope$)")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        qint64 pid = 0;
        ASSERT_TRUE(rodaFilho(c.caso, c.esperaMarca, pid));
        const QString sobra = c.sobra.contains(QStringLiteral("%1")) ? c.sobra.arg(pid) : c.sobra;
        EXPECT_FALSE(umQueCasa(pasta(), sobra).isEmpty())
            << test::conteudo(pasta()).join(u' ').toStdString() << '\n'
            << m_saida.toStdString();
        EXPECT_EQ(registrosEm(dados()).size(), 1);
        proximoInicio();
        EXPECT_EQ(test::conteudo(pasta()), finais);
        EXPECT_EQ(registrosEm(dados()), QStringList{});
    }
    EXPECT_EQ(bytes("copia.cmp"), copiaAntes);
    EXPECT_EQ(bytes("ENV.DEC"), envelopeAntes);
}

// Killed between the renames of a new declaration file and of its text
// copy, over an earlier pair, with a copy or without one (as the windows
// write): after the next start the text copy beside the new file is none or
// its own, never the earlier file's, and nothing else is left.
TEST_F(TemporariosRegistrados, UmArquivoNuncaFicaAoLadoDaCopiaEmTextoDeOutro) {
    test::copiaModeloGravacao(QDir(pasta()).filePath(QStringLiteral("DECL.FDB")));
    test::executaSql(QDir(pasta()).filePath(QStringLiteral("DECL.FDB")), test::sementeEmpresa());
    const QString dec = QDir(pasta()).filePath(QStringLiteral("saida.DEC"));
    const QString txt = QDir(pasta()).filePath(QStringLiteral("saida.TXT"));
    const auto bytes = [](const QString& nome) {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const char* caso : {"par", "semtexto"}) {
        SCOPED_TRACE(caso);
        for (const QString& f : {dec, txt}) {
            QFile q(f);
            ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
            q.write("anterior\r\n");
        }
        qint64 pid = 0;
        ASSERT_TRUE(rodaFilho(caso, true, pid));
        proximoInicio();

        const QByteArray novo = bytes(dec);
        ASSERT_TRUE(novo.startsWith("ZORV|")) << m_saida.toStdString();
        if (QFile::exists(txt)) {
            const QByteArray copia = bytes(txt);
            EXPECT_TRUE(copia.endsWith("FIMZORV|\r\n") && novo.startsWith(copia))
                << copia.left(40).toStdString();
        }
        QStringList restantes = test::conteudo(pasta());
        restantes.removeAll(QStringLiteral("saida.TXT"));
        EXPECT_EQ(restantes, (QStringList{QStringLiteral("DECL.FDB"), QStringLiteral("saida.DEC")}));
        EXPECT_EQ(registrosEm(dados()), QStringList{});
    }
}

// What a killed process recorded goes, unless a running process holds the
// same name now, and a file already renamed to its final name stays.
TEST_F(TemporariosRegistrados, ArquivoDeProcessoVivoERenomeadoFicam) {
    qint64 pid = 0;
    ASSERT_TRUE(rodaFilho("registros", true, pid));
    const QString p = QString::number(pid);
    // This process writes d.cmp.tmp now, and another file of its own.
    const TTemporariosRegistrados::Guarda mesmo(QDir(pasta()).filePath(QStringLiteral("d.cmp.tmp")));
    const TTemporariosRegistrados::Guarda proprio(QDir(pasta()).filePath(QStringLiteral("f.cmp.tmp")), true);
    test::cria(QDir(pasta()).filePath(QStringLiteral("f.cmp.tmp.Qq12Ww")));
    // Alike names nobody recorded.
    for (const QString& nome :
         QStringList{QStringLiteral("a.cmp.tmp.tmp.Zx81Qa7"), QStringLiteral("a.cmp"),
                     QStringLiteral("b.DEC.") + p + QStringLiteral(".Ab3d"), QStringLiteral("b.DEC")})
        test::cria(QDir(pasta()).filePath(nome));
    ASSERT_EQ(test::conteudo(pasta()).size(), 10);

    proximoInicio();
    QStringList esperado{
        QStringLiteral("a.cmp"),           QStringLiteral("a.cmp.tmp.tmp.Zx81Qa7"),
        QStringLiteral("b.DEC"),           QStringLiteral("b.DEC.") + p + QStringLiteral(".Ab3d"),
        QStringLiteral("d.cmp.tmp"),       QStringLiteral("e.dbk"),
        QStringLiteral("f.cmp.tmp.Qq12Ww")};
    esperado.sort();
    EXPECT_EQ(test::conteudo(pasta()), esperado);
    // Only this process's record is left.
    ASSERT_EQ(registrosEm(dados()).size(), 1);
    EXPECT_TRUE(registrosEm(dados()).first().startsWith(
        QStringLiteral("Temporarios-%1-").arg(QCoreApplication::applicationPid())));
}

} // namespace
} // namespace zorv
