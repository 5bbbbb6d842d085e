#include "app/support/PrivateDisplay.h"
#include "app/support/Standalone.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using tolm::test::ChildProgram;
using tolm::test::PrivateDisplay;
using tolm::test::Standalone;
using Rect = juce::Rectangle<int>;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
const juce::String kTitle = "TOLM TORVE";

// Each test runs the application on a 1920 x 1080 display of its own, without a window
// manager, so the window's bounds are exactly what the application chose.
class WindowedApp : public ::testing::Test
{
protected:
    juce::File home = Standalone::makeHome();
    PrivateDisplay display { kScreenWidth, kScreenHeight, home.getChildFile ("logs") };

    void SetUp() override { ASSERT_TRUE (display.isRunning()) << "no Xvfb could be started"; }

    // With the window-fit diagnostics on, which tell when the window has been fitted.
    std::unique_ptr<ChildProgram> startApp()
    {
        auto environment = Standalone::environment (home, display.name());
        environment["TOLM_WINDOW_CHECK"] = "1";
        return Standalone::start (home, environment);
    }

    // The main window once the fit has placed it (its first refresh may come late on a
    // slow machine); any other window as soon as it rests.
    std::optional<Rect> waitForWindow (ChildProgram& app, const juce::String& title = kTitle)
    {
        if (title == kTitle)
            tolm::test::waitUntil (30000, [&] { return ! app.isRunning() || app.output().contains ("TOLM WINDOW  "); });
        return display.waitForWindow (app, title);
    }

    void storePosition (std::optional<int> x, std::optional<int> y)
    {
        auto settings = Standalone::openSettings (home);

        if (x)
            settings->setValue ("windowX", *x);

        if (y)
            settings->setValue ("windowY", *y);

        settings->setValue ("filterState", Standalone::foreignState());
        ASSERT_TRUE (settings->save());
    }
};

Rect centredOnScreen (Rect window)
{
    return window.withPosition (kScreenWidth / 2 - window.getWidth() / 2, kScreenHeight / 2 - window.getHeight() / 2);
}

TEST_F (WindowedApp, FirstStartOpensItsWindowCentredAndSavesEverythingOnQuit)
{
    ASSERT_FALSE (Standalone::settingsFile (home).exists());
    auto app = startApp();
    const auto window = waitForWindow (*app);
    ASSERT_TRUE (window.has_value()) << "no window titled " << kTitle << "\n" << app->output();
    EXPECT_GT (window->getWidth(), 100);
    EXPECT_GT (window->getHeight(), 100);
    EXPECT_EQ (*window, centredOnScreen (*window));

    ASSERT_TRUE (Standalone::waitUntilListening (*app));
    Standalone::expectQuitOn (*app, SIGTERM);

    const auto settings = Standalone::openSettings (home);

    for (auto key : { "filterState", "shouldMuteInput", "windowX", "windowY" })
        EXPECT_TRUE (settings->containsKey (key)) << key << "\n" << Standalone::settingsFile (home).loadFileAsString();

    EXPECT_EQ (settings->getIntValue ("windowX"), window->getX());
    EXPECT_EQ (settings->getIntValue ("windowY"), window->getY());
}

struct StoredPosition
{
    const char* name;
    std::optional<int> x, y;
    enum { centred, kept, intoBottomRight, intoTopLeft } expect;
};

void PrintTo (const StoredPosition& p, std::ostream* os) { *os << p.name; }

class WindowPlacementOnScreen : public WindowedApp, public ::testing::WithParamInterface<StoredPosition> {};

TEST_P (WindowPlacementOnScreen, WindowOpensWhereTheStoredPositionSays)
{
    const auto& c = GetParam();
    storePosition (c.x, c.y);

    auto app = startApp();
    const auto window = waitForWindow (*app);
    ASSERT_TRUE (window.has_value()) << app->output();

    switch (c.expect)
    {
        case StoredPosition::centred:
            EXPECT_EQ (*window, centredOnScreen (*window));
            break;
        case StoredPosition::kept:
            EXPECT_EQ (window->getPosition(), juce::Point<int> (*c.x, *c.y));
            break;
        case StoredPosition::intoBottomRight:
            EXPECT_EQ (window->getRight(), kScreenWidth);
            EXPECT_EQ (window->getBottom(), kScreenHeight);
            break;
        case StoredPosition::intoTopLeft:
            // The window fit leaves 32 pixels above the window for a title bar.
            EXPECT_EQ (window->getPosition(), juce::Point<int> (0, 32));
            break;
    }

    ASSERT_TRUE (Standalone::waitUntilListening (*app));
    Standalone::expectQuitOn (*app, SIGINT);

    const auto settings = Standalone::openSettings (home);
    EXPECT_EQ (settings->getIntValue ("windowX"), window->getX()) << "the window stores where it was";
    EXPECT_EQ (settings->getIntValue ("windowY"), window->getY());
    EXPECT_TRUE (Standalone::savedState (home).has_value());
}

INSTANTIATE_TEST_SUITE_P (
    Positions, WindowPlacementOnScreen,
    ::testing::Values (StoredPosition { "OnScreen", 100, 50, StoredPosition::kept },
                       StoredPosition { "OffRightAndBottom", 5000, 5000, StoredPosition::intoBottomRight },
                       StoredPosition { "OffLeftAndTop", -4000, -3000, StoredPosition::intoTopLeft },
                       StoredPosition { "OnlyX", 300, std::nullopt, StoredPosition::centred },
                       StoredPosition { "OnlyY", std::nullopt, 300, StoredPosition::centred },
                       StoredPosition { "YIsNone", 300, -100, StoredPosition::centred }),
    [] (const auto& test) { return std::string (test.param.name); });

// The Options button sits at the left of the title bar; its menu opens at the mouse, with the
// audio settings first. The dialog it opens is modal, and a quit request must close it rather
// than wait for it.
TEST_F (WindowedApp, QuitWhileTheAudioSettingsDialogIsOpenStillQuitsAndSaves)
{
    storePosition (200, 200);
    auto app = startApp();
    const auto window = waitForWindow (*app);
    ASSERT_TRUE (window.has_value()) << app->output();
    ASSERT_TRUE (Standalone::waitUntilListening (*app));

    const auto placed = window;
    const int windowsBefore = display.countTopLevelWindows();
    const auto options = placed->getPosition() + juce::Point<int> (38, 15);
    // A click that lands before the window takes input is lost; it is tried again then.
    bool menuOpen = false;
    for (int attempt = 0; attempt < 4 && ! menuOpen; ++attempt)
    {
        // Each try lands a pixel further on: xdotool's synchronous move waits for a
        // motion that never comes when the pointer is already there.
        ASSERT_TRUE (display.click (options + juce::Point<int> (attempt, 0)));
        menuOpen = tolm::test::waitUntil (3000, [&] { return display.countTopLevelWindows() > windowsBefore; });
    }
    ASSERT_TRUE (menuOpen) << "the Options menu did not open";

    // JUCE's menus ignore a click in the first 250 ms after they open.
    juce::Thread::sleep (300);
    ASSERT_TRUE (display.click (options + juce::Point<int> (40, 14)));

    const auto dialog = waitForWindow (*app, "Audio/MIDI Settings");
    ASSERT_TRUE (dialog.has_value()) << "the audio settings dialog did not open";

    Standalone::expectQuitOn (*app, SIGTERM);
    EXPECT_TRUE (Standalone::savedState (home).has_value());
}

// The close button is the rightmost of the title bar's buttons, which are about as wide as
// the bar is high. Closing is not a quit request from the system: the application must still
// end cleanly and keep its state.
TEST_F (WindowedApp, TheCloseButtonQuitsAndSavesTheState)
{
    storePosition (200, 200);
    auto app = startApp();
    const auto window = waitForWindow (*app);
    ASSERT_TRUE (window.has_value()) << app->output();
    ASSERT_TRUE (Standalone::waitUntilListening (*app));

    const auto close = window->getTopRight() + juce::Point<int> (-18, 14);
    bool ended = false;
    for (int attempt = 0; attempt < 4 && ! ended; ++attempt)
    {
        ASSERT_TRUE (display.click (close + juce::Point<int> (-attempt, 0)));
        ended = app->waitForExit (3000);
    }
    ASSERT_TRUE (ended) << "the close button did not end the application\n" << app->output();
    EXPECT_TRUE (app->exitedNormally() && app->exitCode() == 0) << app->output();
    EXPECT_TRUE (Standalone::savedState (home).has_value());
}

TEST_F (WindowedApp, ASecondCopyRunsWithAWindowOfItsOwn)
{
    auto first = startApp();
    ASSERT_TRUE (waitForWindow (*first).has_value()) << first->output();
    auto second = startApp();
    ASSERT_TRUE (tolm::test::waitUntil (30000, [&] { return ! second->isRunning() || display.countWindows (kTitle) == 2; }))
        << second->output();
    EXPECT_TRUE (first->isRunning());

    ASSERT_TRUE (Standalone::waitUntilListening (*second));
    Standalone::expectQuitOn (*second, SIGTERM);
    EXPECT_TRUE (first->isRunning());
    ASSERT_TRUE (Standalone::waitUntilListening (*first));
    Standalone::expectQuitOn (*first, SIGTERM);
}

} // namespace
