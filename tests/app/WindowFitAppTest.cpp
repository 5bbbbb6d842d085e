/*
 * Runs the standalone application on a display of the test's own, with a view scale stored
 * beforehand, and checks from its printed diagnostics that the window holds the editor at the
 * expected size. The whole captured output is parsed again at each look, so comparing counts of
 * fit lines shows whether the program has printed more since. The window is then moved twice, and
 * each move must bring one line. A second fixture starts the application with the check off and
 * expects no diagnostics.
 */
#include "app/support/PrivateDisplay.h"
#include "app/support/Standalone.h"

#include "editor/ViewSettings.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{

using tolm::test::ChildProgram;
using tolm::test::PrivateDisplay;
using tolm::test::Standalone;
using Rect = juce::Rectangle<int>;

// Tall enough for the editor at 175 % with the window's title bar and notice above it.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1700;
const juce::String kTitle = "TOLM TORVE";

// Captures 1 to 4 are the window's x, y, width and height, 5 to 8 the editor's, and 9 the verdict.
// The patterns let positions be negative, but not sizes.
const std::regex fitLine { R"(TOLM FIT  window (-?\d+) (-?\d+) (\d+) (\d+)  editor (-?\d+) (-?\d+) (\d+) (\d+)  inside (yes|NO))" };
const std::regex windowLine { R"(TOLM WINDOW  native (yes|no)  close (yes|no)  minimise (yes|no)  zoom (yes|no)  edges resize (yes|no)  bounds (-?\d+) (-?\d+) (\d+) (\d+))" };

Rect rectAt (const std::smatch& m, size_t first)
{
    return { std::stoi (m[first]), std::stoi (m[first + 1]), std::stoi (m[first + 2]), std::stoi (m[first + 3]) };
}

struct FitLine
{
    Rect window, editor;
    bool inside;
};

// The program's window-fit lines; any other line that begins "TOLM " fails the test.
struct Diagnostics
{
    explicit Diagnostics (const juce::String& output)
    {
        for (const auto& line : juce::StringArray::fromLines (output))
        {
            const auto text = line.toStdString();
            std::smatch m;
            // regex_match must cover the whole line, so a fit line with a field too many or too
            // few falls through to the failure below. Lines without the "TOLM " prefix are
            // ignored.
            if (std::regex_match (text, m, fitLine))
                fits.push_back ({ rectAt (m, 1), rectAt (m, 5), m[9] == "yes" });
            else if (std::regex_match (text, m, windowLine))
                windows.push_back (text);
            else if (line.startsWith ("TOLM "))
                ADD_FAILURE() << "a line of another form: " << text;
        }
    }

    std::vector<FitLine> fits;
    std::vector<std::string> windows;
};

// The expected editor size is 1000 x 864 times the scale: 1.75 gives 1750 x 1512.
struct StoredScale
{
    const char* name;
    double scale;
    int width, height;
};

void PrintTo (const StoredScale& s, std::ostream* os) { *os << s.name; }

class StandaloneWindowFit : public ::testing::TestWithParam<StoredScale>
{
protected:
    void SetUp() override { ASSERT_TRUE (display.isRunning()) << "no Xvfb could be started"; }

    // Call this before startApp: it writes into the same home folder the application is then
    // started with.
    void storeScale (double scale)
    {
        const auto file = home.getChildFile (".config/Marrowfen/TOLM VORLANIX.settings");
        file.getParentDirectory().createDirectory();
        juce::PropertiesFile settings (file, tolm::vorlanix::ui::viewSettingsOptions());
        settings.setValue ("scale", scale);
        ASSERT_TRUE (settings.save());
    }

    std::unique_ptr<ChildProgram> startApp (bool check)
    {
        auto environment = Standalone::environment (home, display.name());
        // The entry is written in both cases, so the check never depends on what environment()
        // returned for it.
        environment["TOLM_WINDOW_CHECK"] = check ? std::optional<std::string> ("1") : std::nullopt;
        return Standalone::start (home, environment);
    }

    size_t fitLines (ChildProgram& app) { return Diagnostics (app.output()).fits.size(); }

    // Declared before the display, whose log folder lies inside it; members are initialised in
    // this order.
    juce::File home = Standalone::makeHome();
    PrivateDisplay display { kScreenWidth, kScreenHeight, home.getChildFile ("logs") };
};

TEST_P (StandaloneWindowFit, TheWindowFitsItsScreenAndTellsWhatItSees)
{
    const auto& c = GetParam();
    storeScale (c.scale);
    auto app = startApp (true);

    ASSERT_TRUE (tolm::test::waitUntil (30000, [&] { return ! Diagnostics (app->output()).windows.empty(); }))
        << app->output();
    const auto window = display.waitForWindow (*app, kTitle);
    ASSERT_TRUE (window.has_value()) << app->output();

    // Parsed once for the checks below; the first fit line carries the size the editor opened
    // with.
    const Diagnostics seen (app->output());
    ASSERT_FALSE (seen.fits.empty()) << app->output();
    EXPECT_EQ (seen.fits.front().editor.getWidth(), c.width) << app->output();
    EXPECT_EQ (seen.fits.front().editor.getHeight(), c.height);
    for (const auto& fit : seen.fits)
        EXPECT_TRUE (fit.inside) << "the window holds the editor";

    ASSERT_EQ (seen.windows.size(), 1u) << app->output();
    // Rectangle::toString gives "x y width height" separated by spaces, the same form as the
    // line's bounds, so the whole line can be compared as text.
    EXPECT_EQ (seen.windows.front(), "TOLM WINDOW  native no  close yes  minimise yes  zoom no  edges resize no  bounds "
                                         + window->toString().toStdString())
        << "JUCE's own title bar, and the peer's style as it is";

    EXPECT_TRUE (Rect (0, 0, kScreenWidth, kScreenHeight).contains (*window)) << window->toString();
    EXPECT_GE (window->getY(), 32) << "room above for a title bar";

    // Still: nothing more. Each move: one line, telling where the window went.
    ASSERT_TRUE (Standalone::waitUntilListening (*app));
    // The baseline for counting lines; it moves on after each move below, so a line from the first
    // move cannot pass for one from the second.
    auto before = fitLines (*app);
    juce::Thread::sleep (1000);
    EXPECT_EQ (fitLines (*app), before) << "no line while the window stays still";

    for (const auto to : { juce::Point<int> (40, 50), juce::Point<int> (90, 70) })
    {
        const auto toldThere = [&]
        {
            const auto fits = Diagnostics (app->output()).fits;
            return fits.size() > before && fits.back().window.getPosition() == to;
        };

        ASSERT_TRUE (display.moveWindow (kTitle, to));
        EXPECT_TRUE (tolm::test::waitUntil (10000, toldThere))
            << "a line for the move to " << to.toString() << "\n" << app->output();

        // Leaves time for a surplus line to arrive. With one line before the moves, the count must
        // be exactly 2 after the first and 3 after the second.
        juce::Thread::sleep (500);
        EXPECT_EQ (fitLines (*app), before + 1) << "one line for the move to " << to.toString() << "\n" << app->output();
        before = fitLines (*app);
    }

    Standalone::expectQuitOn (*app, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P (Scales, StandaloneWindowFit,
                          ::testing::Values (StoredScale { "Half", 0.5, 500, 432 },
                                             StoredScale { "Whole", 1.0, 1000, 864 },
                                             StoredScale { "SevenQuarters", 1.75, 1750, 1512 }),
                          [] (const auto& test) { return std::string (test.param.name); });

// A suite of its own, because GoogleTest does not let TEST_F and TEST_P share one. It has no
// parameter, so its tests must not call GetParam.
class StandaloneWithoutCheck : public StandaloneWindowFit {};

TEST_F (StandaloneWithoutCheck, PrintsNothingOfTheFit)
{
    auto app = startApp (false);
    ASSERT_TRUE (display.waitForWindow (*app, kTitle).has_value()) << app->output();
    ASSERT_TRUE (Standalone::waitUntilListening (*app));
    // Gives late output a chance to appear before its absence is checked.
    juce::Thread::sleep (500);

    EXPECT_FALSE (app->output().contains ("TOLM FIT")) << app->output();
    EXPECT_FALSE (app->output().contains ("TOLM WINDOW")) << app->output();
    Standalone::expectQuitOn (*app, SIGTERM);
}

} // namespace
