/*
 * Starts the application as a separate program with no display, ends it with a signal and judges
 * the run by the settings file left behind. Each test makes a home, starts the application there,
 * waits until it is listening and only then sends the signal. The settings are opened afresh after
 * the quit, so the checks see what reached the disk.
 */
#include "app/support/Standalone.h"

#include <gtest/gtest.h>

namespace
{

using tolm::test::Standalone;

struct QuitSignal
{
    const char* name;
    int number;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// QuitSignal; failures then print the name rather than raw bytes.
void PrintTo (const QuitSignal& s, std::ostream* os) { *os << s.name; }

class HeadlessApp : public ::testing::TestWithParam<QuitSignal> {};

// Without a display the application runs the processor on its own; a Ctrl-C or a kill from
// the terminal must end it through the quit request, with the state saved and the holder's
// own settings written as it goes.
TEST_P (HeadlessApp, QuitSignalSavesTheState)
{
    const auto home = Standalone::makeHome();
    {
        // The block ends this settings object's life before the application starts on the same
        // file.
        auto settings = Standalone::openSettings (home);
        settings->setValue ("filterState", Standalone::foreignState());
        ASSERT_TRUE (settings->save());
    }

    auto app = Standalone::start (home, Standalone::environment (home, {}));
    ASSERT_TRUE (app->started());
    ASSERT_TRUE (Standalone::waitUntilListening (*app)) << app->output();

    Standalone::expectQuitOn (*app, GetParam().number);

    EXPECT_TRUE (Standalone::savedState (home).has_value()) << Standalone::settingsFile (home).loadFileAsString();
    const auto settings = Standalone::openSettings (home);
    EXPECT_TRUE (settings->containsKey ("shouldMuteInput")) << "the holder was never made, or never deleted";
}

INSTANTIATE_TEST_SUITE_P (Signals, HeadlessApp,
                          ::testing::Values (QuitSignal { "Interrupt", SIGINT }, QuitSignal { "Terminate", SIGTERM }),
                          [] (const auto& test) { return std::string (test.param.name); });

TEST (HeadlessAppFirstStart, WritesItsSettingsFileOnQuit)
{
    const auto home = Standalone::makeHome();
    // With no file at the start, the keys found below must come from this run.
    ASSERT_FALSE (Standalone::settingsFile (home).exists());

    auto app = Standalone::start (home, Standalone::environment (home, {}));
    ASSERT_TRUE (Standalone::waitUntilListening (*app)) << app->output();
    Standalone::expectQuitOn (*app, SIGTERM);

    ASSERT_TRUE (Standalone::settingsFile (home).existsAsFile());
    const auto settings = Standalone::openSettings (home);
    EXPECT_TRUE (settings->containsKey ("filterState"));
    EXPECT_TRUE (settings->containsKey ("shouldMuteInput"));
    EXPECT_FALSE (settings->containsKey ("windowX")) << "no window without a display";
}

} // namespace
