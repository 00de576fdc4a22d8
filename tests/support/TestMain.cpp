// Test entry point: a QApplication (offscreen), a temporary program folder in
// $ZORV2013_HOME, and the recording UI hooks.

#include "support/RecordingUiHooks.h"
#include "platform/fb/FbEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "shell/TAplicacao.h"
#include <QTemporaryDir>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("ZORV2013_HOME", home.path().toLocal8Bit());
    zorv::fb::prepareEnvironment();

    zorv::TAplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    zorv::test::RecordingUiHooks hooks;
    zorv::test::g_hooks = &hooks;
    zorv::installUiHooks(&hooks);
    ::testing::UnitTest::GetInstance()->listeners().Append(new zorv::test::HooksReset);

    const int rc = RUN_ALL_TESTS();
    zorv::installUiHooks(nullptr);
    zorv::fb::shutdown();
    return rc;
}
