// The program itself, started as the user starts it: offscreen, each run in a
// data root of its own, followed through its start-up trace on stderr.

#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include "shell/TInstanciaUnica.h"
#include "support/ArquivosDeTeste.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/ConsultaDeTeste.h"
#include "support/Esperas.h"
#include "support/PastaSemGravacao.h"

using namespace zorv::test;

namespace {

/// One run of the program in `home`.
class Programa {
public:
    explicit Programa(const QString& home, int encerraApos = 0, const QProcessEnvironment& variaveis = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variaveis);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZORV2013_HOME"), home);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zorv.*.info=true"));
        if (encerraApos > 0)
            env.insert(QStringLiteral("ZORV2013_QUIT_AFTER_MS"), QString::number(encerraApos));
        else
            env.remove(QStringLiteral("ZORV2013_QUIT_AFTER_MS"));
        m_processo.setProcessEnvironment(env);
        m_processo.setProgram(QStringLiteral(ZORV2013_PROGRAMA));
        m_processo.start();
    }
    ~Programa() {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    /// Waits until the trace holds `texto`; false when the run ended without
    /// it or after `ms`.
    bool espera(const QString& texto, int ms = kPrazoMs) {
        const QDeadlineTimer prazo(ms);
        while (!trace().contains(texto)) {
            if (prazo.hasExpired() ||
                (m_processo.state() == QProcess::NotRunning && !m_processo.bytesAvailable()))
                return trace().contains(texto);
            m_processo.waitForReadyRead(100);
        }
        return true;
    }
    bool termina(int ms = kPrazoMs) {
        // waitForFinished answers false for a run that already ended.
        const bool ok = m_processo.state() == QProcess::NotRunning || m_processo.waitForFinished(ms);
        trace();
        return ok;
    }
    QString trace() {
        m_saida += QString::fromUtf8(m_processo.readAllStandardError());
        return m_saida;
    }
    QProcess& processo() { return m_processo; }

private:
    QProcess m_processo;
    QString m_saida;
};

QString dados(const QTemporaryDir& home) {
    return QDir(home.path()).filePath(QStringLiteral("DADOS"));
}

/// A killed run leaves its socket file behind; the test removes it.
struct RemoveSocket {
    QString home;
    ~RemoveSocket() { QLocalServer::removeServer(zorv::TInstanciaUnica::NomeServidor(home)); }
};

/// A data root with the catalogue and template already built (from the cache).
void preparaHome(const QTemporaryDir& home) {
    QDir().mkpath(dados(home));
    copiaBancosFaltantes(dados(home));
}

TEST(ProgramaSlow, PrimeiraExecucaoConstroiCatalogoEModeloETerminaComZero) {
    QTemporaryDir home;
    Programa programa(home.path(), 2000);
    ASSERT_TRUE(programa.espera(QStringLiteral("initial dialog"))) << programa.trace().toStdString();
    ASSERT_TRUE(programa.termina());

    EXPECT_EQ(programa.processo().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.processo().exitCode(), 0) << programa.trace().toStdString();
    EXPECT_TRUE(programa.trace().contains(QStringLiteral("first instance")));
    for (const char* nome : {"Zorv.FDB", "ZORV2013PD.FDB"}) {
        const QString caminho = QDir(dados(home)).filePath(QString::fromLatin1(nome));
        ASSERT_TRUE(QFileInfo::exists(caminho)) << nome;
        EXPECT_EQ(linhasDoBanco(caminho, QStringLiteral("SELECT ANO, VERSAO FROM VERSAO")),
                  (QList<QVariantList>{{"2013", "120"}}))
            << nome;
    }
    const QDir copias(QDir(home.path()).filePath(QStringLiteral("CopSeg")));
    EXPECT_TRUE(!copias.exists() || copias.isEmpty());
    // Nothing half-built stays behind.
    EXPECT_EQ(QDir(dados(home)).entryList({QStringLiteral("*.novo")}, QDir::Files), QStringList());
}

TEST(Programa, SegundaExecucaoLevantaAPrimeiraETerminaComZero) {
    QTemporaryDir home;
    preparaHome(home);
    const RemoveSocket socket{home.path()};
    Programa primeira(home.path());
    ASSERT_TRUE(primeira.espera(QStringLiteral("initial dialog"))) << primeira.trace().toStdString();

    Programa segunda(home.path(), 60000);
    ASSERT_TRUE(segunda.termina()) << "the second start ends by itself";
    EXPECT_EQ(segunda.processo().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segunda.processo().exitCode(), 0);
    EXPECT_TRUE(segunda.trace().contains(QStringLiteral("raise sent"))) << segunda.trace().toStdString();
    EXPECT_FALSE(segunda.trace().contains(QStringLiteral("initial dialog")));

    EXPECT_TRUE(primeira.espera(QStringLiteral("raise received"))) << primeira.trace().toStdString();
    EXPECT_EQ(primeira.processo().state(), QProcess::Running);
}

// A signal of the system (a logout, a shutdown, a closed terminal) at the
// what's-new box of the first start ends the program as its close box does,
// normally and at once, instead of leaving it without its engine.
TEST(Programa, UmSinalDoSistemaNaCaixaDeNovidadesFechaOPrograma) {
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sinal);
        QTemporaryDir home;
        preparaHome(home);
        const RemoveSocket socket{home.path()};
        Programa programa(home.path());
        ASSERT_TRUE(programa.espera(QStringLiteral("what's new shown"))) << programa.trace().toStdString();
        ASSERT_EQ(programa.processo().state(), QProcess::Running);
        ::kill(pid_t(programa.processo().processId()), sinal);
        ASSERT_TRUE(programa.termina()) << programa.trace().toStdString();
        EXPECT_EQ(programa.processo().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.processo().exitCode(), 0) << programa.trace().toStdString();
        EXPECT_TRUE(programa.trace().contains(QStringLiteral("closing on signal %1").arg(sinal)))
            << programa.trace().toStdString();
    }
}

TEST(Programa, DepoisDeUmSigkillAProximaExecucaoInicia) {
    QTemporaryDir home;
    preparaHome(home);
    {
        Programa morta(home.path());
        ASSERT_TRUE(morta.espera(QStringLiteral("initial dialog"))) << morta.trace().toStdString();
        morta.processo().kill(); // SIGKILL: the lock file and the socket stay behind
        ASSERT_TRUE(morta.termina());
        ASSERT_EQ(morta.processo().exitStatus(), QProcess::CrashExit);
    }
    Programa proxima(home.path(), 1000);
    ASSERT_TRUE(proxima.termina());
    EXPECT_EQ(proxima.processo().exitCode(), 0) << proxima.trace().toStdString();
    EXPECT_TRUE(proxima.trace().contains(QStringLiteral("first instance"))) << proxima.trace().toStdString();
    EXPECT_TRUE(proxima.trace().contains(QStringLiteral("initial dialog")));
}

TEST(Programa, BancosQueNaoPodemSerCriadosParamComOMotivoECodigoDeBanco) {
    QTemporaryDir home;
    // A file where the data folder should be.
    QFile bloqueio(dados(home));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    // The quit comes while the message is shown: the box closes, the start stops.
    Programa programa(home.path(), 1500);
    ASSERT_TRUE(programa.termina());
    EXPECT_EQ(programa.processo().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.processo().exitCode(), 3) << programa.trace().toStdString();
    EXPECT_EQ(programa.trace().count(QStringLiteral("zorv.mensagens: Erro | ")), 1)
        << programa.trace().toStdString();
    // The folder and its cause, in Portuguese.
    EXPECT_TRUE(programa.trace().contains(QStringLiteral("Não foi possível criar a pasta ") +
                                          QDir::toNativeSeparators(dados(home))))
        << programa.trace().toStdString();
    EXPECT_TRUE(programa.trace().contains(QStringLiteral("é um arquivo, não uma pasta")));
    EXPECT_FALSE(programa.trace().contains(QStringLiteral("I/O error")));
    EXPECT_FALSE(programa.trace().contains(QStringLiteral("initial dialog")));
}

// The main form's creation opens the catalogue: the version message, the
// catalogue-failure flag, and no window.
TEST(Programa, CatalogoDeOutraVersaoParaSemDialogoInicial) {
    QTemporaryDir home;
    preparaHome(home);
    executaComandos(QDir(dados(home)).filePath(QStringLiteral("Zorv.FDB")),
                    {QStringLiteral("UPDATE VERSAO SET ANO = 2012")});

    Programa programa(home.path(), 3000);
    ASSERT_TRUE(programa.termina());
    EXPECT_EQ(programa.processo().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.processo().exitCode(), 3) << "the database exit code";
    EXPECT_EQ(programa.trace().count(
                  QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.")),
              1)
        << programa.trace().toStdString();
    EXPECT_FALSE(programa.trace().contains(QStringLiteral("initial dialog")));
}

// A damaged catalogue at the start: the cause in Portuguese and what to do
// about it, the engine's words after them, and the database exit code.
TEST(Programa, CatalogoDanificadoDizOQueFazerESaiComCodigoDeBanco) {
    QTemporaryDir home;
    preparaHome(home);
    const RemoveSocket socket{home.path()};
    QFile catalogo(QDir(dados(home)).filePath(QStringLiteral("Zorv.FDB")));
    ASSERT_TRUE(catalogo.open(QIODevice::ReadWrite));
    catalogo.write(QByteArray(64, 'x'));
    catalogo.close();

    Programa programa(home.path());
    const QString erro = QStringLiteral("zorv.mensagens: Erro | ");
    ASSERT_TRUE(programa.espera(erro)) << programa.trace().toStdString();
    // A signal ends the box as its close box does.
    ::kill(pid_t(programa.processo().processId()), SIGTERM);
    ASSERT_TRUE(programa.termina());
    EXPECT_EQ(programa.processo().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.processo().exitCode(), 3) << programa.trace().toStdString();
    const QString trace = programa.trace();
    EXPECT_EQ(trace.count(erro), 1) << trace.toStdString();
    const QString texto = trace.mid(trace.indexOf(erro) + erro.size());
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("Não foi possível abrir o catálogo de declarações do programa")))
        << texto.toStdString();
    EXPECT_GT(texto.indexOf(QStringLiteral("Causa: ")),
              texto.indexOf(QStringLiteral("mova o arquivo Zorv.FDB")))
        << texto.toStdString();
    EXPECT_GT(texto.indexOf(QStringLiteral("mova o arquivo Zorv.FDB")), 0) << texto.toStdString();
    EXPECT_FALSE(trace.contains(QStringLiteral("initial dialog")));
}

// A lock folder the engine cannot use (a file under its name, a path under
// a file, a folder that takes no new file) is named with what to do before
// any database is touched: the catalogue is not blamed and stays as it was,
// and the start stops. A missing one is made, and the program starts.
TEST(Programa, PastaDeTravasQueNaoPodeSerUsadaEDitaSemCulparOCatalogo) {
    QTemporaryDir home;
    preparaHome(home);
    const RemoveSocket socket{home.path()};
    const QString catalogo = QDir(dados(home)).filePath(QStringLiteral("Zorv.FDB"));
    const QByteArray antes = bytesDe(catalogo);
    QTemporaryDir lugar;
    const QString arquivo = QDir(lugar.path()).filePath(QStringLiteral("travas"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString semGravacao = PastaSemGravacao(lugar.path());
    ASSERT_FALSE(semGravacao.isEmpty()) << "no folder refuses new files to this user";
    const QString erro = QStringLiteral("zorv.mensagens: Erro | ");
    for (const QString& travas : QStringList{arquivo, arquivo + QStringLiteral("/sub"), semGravacao}) {
        SCOPED_TRACE(travas.toStdString());
        QProcessEnvironment variaveis;
        variaveis.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
        Programa programa(home.path(), 0, variaveis);
        ASSERT_TRUE(programa.espera(erro)) << programa.trace().toStdString();
        ::kill(pid_t(programa.processo().processId()), SIGTERM);
        ASSERT_TRUE(programa.termina());
        EXPECT_EQ(programa.processo().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.processo().exitCode(), 1) << programa.trace().toStdString();
        const QString trace = programa.trace();
        EXPECT_EQ(trace.count(erro), 1) << trace.toStdString();
        const QString texto = trace.mid(trace.indexOf(erro) + erro.size());
        EXPECT_TRUE(texto.startsWith(
            QStringLiteral("Não foi possível usar a pasta de travas do banco de dados (") + travas + u')'))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("FIREBIRD_LOCK"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Zorv.FDB"), Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_FALSE(trace.contains(QStringLiteral("initial dialog")));
        EXPECT_EQ(bytesDe(catalogo), antes);
    }
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);

    QProcessEnvironment variaveis;
    const QString nova = QDir(lugar.path()).filePath(QStringLiteral("nova/travas"));
    variaveis.insert(QStringLiteral("FIREBIRD_LOCK"), nova);
    Programa programa(home.path(), 0, variaveis);
    ASSERT_TRUE(programa.espera(QStringLiteral("initial dialog"))) << programa.trace().toStdString();
    ::kill(pid_t(programa.processo().processId()), SIGTERM);
    ASSERT_TRUE(programa.termina());
    EXPECT_EQ(programa.processo().exitCode(), 0) << programa.trace().toStdString();
    EXPECT_FALSE(programa.trace().contains(erro)) << programa.trace().toStdString();
    EXPECT_TRUE(QFileInfo(nova).isDir());
}

} // namespace
