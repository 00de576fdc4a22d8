// Test entry point: a QApplication (offscreen), a temporary program folder in
// $ZORV2013_HOME, and the recording UI hooks.

#include "support/RecordingUiHooks.h"
#include "import/TServicoImportacao.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/FbEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "shell/TAplicacao.h"
#include "shell/TReparoBancoProcesso.h"
#include <QTemporaryDir>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("ZORV2013_HOME", home.path().toLocal8Bit());
    zorv::fb::prepareEnvironment();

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
    zorv::fb::terminaProcesso(rc);
}
