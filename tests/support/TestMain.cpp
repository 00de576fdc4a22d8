// Test entry point: a QApplication (offscreen), a temporary program folder in
// $ZORV2013_HOME, and the recording UI hooks.

#include "support/RecordingUiHooks.h"
#include "import/TServicoImportacao.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/FbEnvironment.h"
#include "platform/files/Folders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "shell/TAplicacao.h"
#include "persistence/TPassosReparoProcesso.h"
#include "support/BancosEmCache.h"
#include "support/Telas.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORV_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZORV_LSAN 1
#endif
#ifdef ZORV_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A test process keeps everything it puts in the temp folder (its program
// folder, the engine's lock folder, the folders of its tests and of its
// children) in one folder of its own, named by its number, and removes it
// at its end. The end runs no destructor (the engine's threads), and a
// process may crash or be killed: what one that is gone left behind is
// removed by the next to start, and by the run's last check.
constexpr char kPrefixoPastaTeste[] = "zorv2013-teste-";

void removeSobrasDeTestes(const QString& raiz) {
    static const QRegularExpression padrao(u'^' + QLatin1String(kPrefixoPastaTeste) +
                                           QStringLiteral(R"((\d{1,10})-[A-Za-z0-9]{6}$)"));
    const QDir dir(raiz);
    for (const QString& nome : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = padrao.match(nome);
        if (!m.hasMatch())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        // A process of another user, or a zombie, counts as running.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        QDir(dir.filePath(nome)).removeRecursively();
    }
}

// The program folder `home` made anew, with the cached databases in its data
// folder; 0 when done.
int preparaPrograma(const QString& home) {
    QDir(home).removeRecursively();
    qputenv("ZORV2013_HOME", QFile::encodeName(home));
    const QString dados = zorv::folders::dataFolder();
    try {
        if (!QDir().mkpath(dados))
            throw std::runtime_error("cannot make the data folder");
        zorv::test::copiaBancosFaltantes(dados);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(dados), e.what());
        return 1;
    }
    return 0;
}

// The offscreen platform with the tests' usual screen and, far to its right,
// a user's small screen (zorv::test::telaPequena) for the layouts that must
// fit one.
bool poeTelasOffscreen(const QString& pasta) {
    const QString caminho = QDir(pasta).filePath(QStringLiteral("telas.json"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject usual{{"name", ""},           {"x", 0},        {"y", 0},
                            {"width", 800},         {"height", 800}, {"logicalDpi", 96},
                            {"logicalBaseDpi", 96}, {"dpr", 1.0}};
    const QSize pequena = zorv::test::kTelaPequena;
    const QJsonObject usuario{{"name", QLatin1String(zorv::test::kNomeTelaPequena)},
                              {"x", 10000},
                              {"y", 0},
                              {"width", pequena.width()},
                              {"height", pequena.height()},
                              {"logicalDpi", 96},
                              {"logicalBaseDpi", 96},
                              {"dpr", 1.0}};
    const QJsonObject config{{"screens", QJsonArray{usual, usuario}}};
    if (arquivo.write(QJsonDocument(config).toJson()) < 0 || !arquivo.flush())
        return false;
    arquivo.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(caminho));
    return true;
}

} // namespace

namespace zorv::test {

namespace {
RecordingUiHooks* g_hooks = nullptr;

class HooksReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { g_hooks->reset(); }
};
} // namespace

RecordingUiHooks& hooks() {
    return *g_hooks;
}

} // namespace zorv::test

int main(int argc, char** argv) {
    // A repair started by a test runs its steps in this same binary.
    if (zorv::TPassosReparoProcesso::EhFilho(argc, argv))
        zorv::TPassosReparoProcesso::ExecutaProcessoFilho(argc, argv);
    const QString raiz = QDir::tempPath();
    removeSobrasDeTestes(raiz);
    // The run's last check: the leftovers only.
    if (argc == 2 && std::strcmp(argv[1], "--zorv-remove-sobras") == 0)
        return 0;
    // The cache of built databases outlives the process.
    if (qEnvironmentVariableIsEmpty("ZORV_TEST_DB_CACHE"))
        qputenv("ZORV_TEST_DB_CACHE", QFile::encodeName(zorv::test::pastaDoCacheDeBancos()));
    QTemporaryDir pasta(QDir(raiz).filePath(
        QStringLiteral("%1%2-XXXXXX").arg(QLatin1String(kPrefixoPastaTeste)).arg(::getpid())));
    if (!pasta.isValid() || !QDir(pasta.path()).mkdir(QStringLiteral("home")))
        return 2;
    qputenv("TMPDIR", QFile::encodeName(pasta.path()));
    // Qt's own settings (the file dialogs' history among them) stay with the
    // run: a folder the user last visited must not steer a test, nor a test
    // the user's dialogs.
    const QString configuracao = QDir(pasta.path()).filePath(QStringLiteral("config"));
    if (!QDir().mkpath(configuracao))
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao));
    // ctest names the plain offscreen platform; a platform of its own (xcb,
    // a configured offscreen) stays as asked.
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if ((plataforma.isEmpty() || plataforma == "offscreen") && !poeTelasOffscreen(pasta.path()))
        return 2;
    qputenv("ZORV2013_HOME", QFile::encodeName(QDir(pasta.path()).filePath(QStringLiteral("home"))));
    zorv::fb::prepareEnvironment();
    // ctest's start of the program (program_starts) on a program folder made
    // anew with the cached databases: that check times the start, not the
    // databases' first build, which the start-up tests cover.
    if (argc == 3 && std::strcmp(argv[1], "--zorv-prepara-programa") == 0) {
        const int preparado = preparaPrograma(QString::fromLocal8Bit(argv[2]));
        zorv::fb::shutdown();
        pasta.remove();
        zorv::fb::terminaProcesso(preparado);
    }

    int rc = 0;
    {
        zorv::TAplicacao app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);

        zorv::test::RecordingUiHooks hooks;
        zorv::test::g_hooks = &hooks;
        zorv::installUiHooks(&hooks);
        ::testing::UnitTest::GetInstance()->listeners().Append(new zorv::test::HooksReset);

        {
            // The databases and the import runs, as the program's services
            // hold them; a test may put a service of its own in use.
            zorv::TServicoBancos bancos;
            const zorv::TUsoBancos uso(bancos);
            zorv::TServicoImportacao importacao;
            const zorv::TUsoImportacao usoImportacao(importacao);
            rc = RUN_ALL_TESTS();
        }
        zorv::installUiHooks(nullptr);
        zorv::fb::shutdown();
    }
#ifdef ZORV_LSAN
    // Look for leaks once the application has let go of its fonts and the
    // engine is shut down, before the libraries' exit handlers wake and end
    // the engine client's thread while the checker suspends every thread.
    __lsan_do_leak_check();
#endif
    pasta.remove();
    zorv::fb::terminaProcesso(rc);
}
