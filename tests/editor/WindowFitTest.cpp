/*
 * Checks the arithmetic that picks a display's usable area, scales the editor to fit it and moves
 * a window inside it, then checks that an editor hosted by another program is left alone. The pure
 * functions take displays, mouse and areas as arguments, so their tables run on made-up screens;
 * one test compares the live variant with the desktop's real displays. Expected sizes come from a
 * base of 1000 x 864 pixels at scale 1, with 16 pixels of width and 64 of height kept free around
 * it. The last test drives the editor's timer by hand and captures standard output to show that
 * nothing moved or was printed.
 */
#include "EditorProbe.h"
#include "EditorRig.h"

#include "editor/WindowFit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

using tolm::fit::Display;
using Rect = juce::Rectangle<int>;

namespace
{
// Two displays side by side, each with a menu bar of 25 pixels.
const std::vector<Display> twoDisplays = {
    { { 0, 0, 1920, 1080 }, { 0, 25, 1920, 1055 } },
    { { 1920, 0, 1280, 1024 }, { 1920, 25, 1280, 999 } },
};

// These are the areas below the menu bars, which is what freeArea returns. They must stay below
// twoDisplays, since objects at namespace scope in one file are initialised in the order they are
// defined.
const Rect first = twoDisplays[0].user, second = twoDisplays[1].user;
} // namespace

TEST (WindowFit, TheComponentGoesToTheDisplayItOverlapsMostAndTiesToTheLater)
{
    struct Case
    {
        Rect component;
        Rect expected;
        const char* why;
    };
    // Overlap is counted in pixels: the window from x 1700 to 2020 has 220 columns on the first
    // display and 100 on the second. A window on no display ties at zero everywhere, so the rule
    // for ties sends it to the last display, however near the first it lies.
    const Case cases[] = {
        { { 100, 100, 800, 600 }, first, "wholly on the first" },
        { { 2000, 100, 800, 600 }, second, "wholly on the second" },
        { { 1820, 500, 200, 100 }, second, "100 x 100 on each" },
        { { 1700, 500, 320, 100 }, first, "more on the first" },
        { { 1880, 500, 320, 100 }, second, "more on the second" },
        { { 5000, 5000, 100, 100 }, second, "on none: the last display" },
        { { -500, -500, 10, 10 }, second, "on none, near the first: still the last" },
    };
    // The mouse and the primary area both point to the first display, so a result of second can
    // only come from the component.
    for (const auto& c : cases)
        EXPECT_EQ (tolm::fit::freeArea (twoDisplays, c.component, { 0, 0 }, first), c.expected) << c.why;
}

TEST (WindowFit, WithoutAComponentTheMouseChoosesAndFallsBackToTheNearestCentre)
{
    struct Case
    {
        juce::Point<int> mouse;
        Rect expected;
        const char* why;
    };
    // Being on a display comes before distance: (1919, 1079) is about 1100 pixels from the first
    // centre and 856 from the second, yet the first display contains it and wins.
    const Case cases[] = {
        { { 10, 10 }, first, "on the first" },
        { { 1919, 1079 }, first, "the first's last pixel" },
        { { 1920, 0 }, second, "the second's left edge" },
        { { 3199, 1023 }, second, "the second's last pixel" },
        { { 3200, 500 }, second, "right of everything: nearest the second's centre" },
        { { -3000, 500 }, first, "left of everything: nearest the first's centre" },
        { { 1600, 5000 }, first, "below both, nearer the first's centre (960, 540) than (2560, 512)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tolm::fit::freeArea (twoDisplays, std::nullopt, c.mouse, first), c.expected) << c.why;

    // Two centres at the same distance: the later display.
    const std::vector<Display> stacked = { { { 0, 0, 100, 100 }, { 0, 0, 100, 90 } },
                                           { { 0, 200, 100, 100 }, { 0, 200, 100, 90 } } };
    // The point lies in the gap between the displays, 100 pixels from both centres, (50, 50) and
    // (50, 250).
    EXPECT_EQ (tolm::fit::freeArea (stacked, std::nullopt, { 50, 150 }, std::nullopt), stacked[1].user);
}

TEST (WindowFit, NoDisplayListedGivesThePrimaryOrNothing)
{
    // The primary area counts only when the list is empty, and then even a given component does
    // not matter; without a primary the result is an empty rectangle.
    const Rect primary { 0, 30, 800, 570 };
    EXPECT_EQ (tolm::fit::freeArea ({}, Rect (0, 0, 10, 10), { 0, 0 }, primary), primary);
    EXPECT_EQ (tolm::fit::freeArea ({}, std::nullopt, { 0, 0 }, std::nullopt), Rect());
}

TEST (WindowFit, TheSizeRuleLowersTheScaleToFitButNotBelowHalf)
{
    struct Case
    {
        float requested;
        Rect area;
        int width, height;
    };
    // The scale is the smallest of the request, (width - 16) / 1000 and (height - 64) / 864, then
    // held between 0.5 and 1.75. An area with no width or height sets no limit, but the 0.5 to
    // 1.75 range still applies, so 9 becomes 1.75. A request that is not a number counts as 1.
    const Case cases[] = {
        { 1.0f, { 0, 0, 1000, 600 }, 620, 536 },    // (600 - 64) / 864 = 0.6203704
        { 1.0f, { 0, 0, 1920, 1200 }, 1000, 864 },
        { 2.0f, { 0, 0, 3840, 2160 }, 1750, 1512 },
        { 2.0f, { 0, 0, 1920, 1200 }, 1315, 1136 }, // (1200 - 64) / 864 = 1.3148148
        { 0.3f, { 0, 0, 1920, 1200 }, 500, 432 },
        { 1.0f, { 0, 0, 700, 400 }, 500, 432 },     // too small for half: half all the same
        { 1.0f, { 0, 0, 916, 2000 }, 900, 778 },    // (916 - 16) / 1000 = 0.9; 777.6 rounds up
        { 1.5f, {}, 1500, 1296 },                   // no area: the requested scale
        { 1.5f, { 0, 0, 0, 900 }, 1500, 1296 },
        { 9.0f, {}, 1750, 1512 },
        { std::numeric_limits<float>::quiet_NaN(), {}, 1000, 864 },
    };
    for (const auto& c : cases)
    {
        const auto size = tolm::fit::sizeAtScale (tolm::fit::fittedScale (c.requested, c.area));
        EXPECT_EQ (size.x, c.width) << c.requested << " on " << c.area.toString();
        EXPECT_EQ (size.y, c.height) << c.requested << " on " << c.area.toString();
    }
    // The pixel sizes above are rounded and would hide a small error, so the scale itself is
    // checked once.
    EXPECT_NEAR (tolm::fit::fittedScale (1.0f, { 0, 0, 1000, 600 }), 0.6203704f, 1.0e-6f);
}

TEST (WindowFit, TheLiveRuleReadsTheDesktopsDisplays)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    // An ASSERT, because getDisplayForPoint returns null when there are no displays and its result
    // is dereferenced below.
    ASSERT_FALSE (displays.displays.isEmpty()) << "the tests run with a display";

    // A component that is not showing goes by the mouse.
    juce::Component hidden;
    const auto mouse = juce::Desktop::getMousePosition();
    EXPECT_EQ (tolm::fit::freeArea (&hidden), displays.getDisplayForPoint (mouse)->userArea);
    EXPECT_EQ (tolm::fit::freeArea (nullptr), tolm::fit::freeArea (&hidden));
}

TEST (WindowFit, AWindowIsBroughtInsideTheUsableAreaBelowRoomForATitleBar)
{
    const Rect area { 0, 25, 1920, 1055 }; // room for the window: y 57 to 1080
    struct Case
    {
        Rect window, expected;
        const char* why;
    };
    // The size is limited first and the position corrected afterwards. For the window half off the
    // right edge, 1920 - 1000 gives x 920; the one 1100 tall shrinks to 1055 - 32 = 1023 and then
    // fits only at y 57.
    const Case cases[] = {
        { { 100, 100, 1000, 890 }, { 100, 100, 1000, 890 }, "inside: kept" },
        { { 100, 190, 1000, 890 }, { 100, 190, 1000, 890 }, "on the bottom edge: kept" },
        { { 1400, 100, 1000, 890 }, { 920, 100, 1000, 890 }, "half off the right edge: pulled in" },
        { { -500, 100, 1000, 890 }, { 0, 100, 1000, 890 }, "off the left edge" },
        { { 100, 0, 1000, 890 }, { 100, 57, 1000, 890 }, "under the menu bar: 32 below the area's top" },
        { { 100, 900, 1000, 890 }, { 100, 190, 1000, 890 }, "off the bottom" },
        { { 100, 100, 1000, 1100 }, { 100, 57, 1000, 1023 }, "taller than the area less 32: shrunk to it" },
        { { 300, 100, 2500, 500 }, { 0, 100, 1920, 500 }, "wider than the area: its left edge" },
        { { 100, 100, 1000, 1023 }, { 100, 57, 1000, 1023 }, "exactly as tall as the room" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tolm::fit::fitIntoArea (c.window, area), c.expected) << c.why;

    // No usable area: the window as it was.
    const Rect window { -300, -200, 1000, 890 };
    // A height of 32 or less is used up by the title bar, so it counts as no area, just like a
    // width or height of 0.
    for (const Rect none : { Rect(), Rect (0, 0, 0, 900), Rect (0, 0, 1920, 32), Rect (0, 0, 1920, 20) })
        EXPECT_EQ (tolm::fit::fitIntoArea (window, none), window) << none.toString();
    EXPECT_EQ (tolm::fit::fitIntoArea (window, { 0, 0, 1920, 33 }), Rect (0, 32, 1000, 1)) << "one row of room";
}

TEST (WindowFit, TheLargestScaleIsWhatTheAreaHoldsWithinHalfToOneAndThreeQuarters)
{
    // The height decides here: (1000 - 64) / 864 is about 1.083, while the width would allow 1.44.
    // In the next check the width decides, with (1016 - 16) / 1000.
    EXPECT_NEAR (tolm::fit::largestScale ({ 0, 0, 1456, 1000 }), 936.0f / 864.0f, 1.0e-6f);
    EXPECT_NEAR (tolm::fit::largestScale ({ 0, 0, 1016, 5000 }), 1.0f, 1.0e-6f);
    EXPECT_EQ (tolm::fit::largestScale ({ 0, 0, 3840, 2160 }), 1.75f);
    EXPECT_EQ (tolm::fit::largestScale ({ 0, 0, 400, 300 }), 0.5f);
    // An empty area sets no limit, so the answer is the upper bound and not the lower one.
    EXPECT_EQ (tolm::fit::largestScale ({}), 1.75f);
    EXPECT_EQ (tolm::fit::largestScale ({ 0, 0, 1920, 0 }), 1.75f);
}

namespace
{
// What a call writes to standard output, caught through a file.
template <typename Call>
juce::String standardOutputOf (Call&& call)
{
    const auto file = juce::File::createTempFile ("out");
    // Text still buffered from earlier output has to leave before descriptor 1 is redirected, or
    // it would end up in the file and count as the call's own.
    std::fflush (stdout);
    const int saved = ::dup (1);
    FILE* caught = std::fopen (file.getFullPathName().toRawUTF8(), "w");
    ::dup2 (::fileno (caught), 1);
    call();
    // Flushed while descriptor 1 still points to the file; later, the call's text would go to the
    // real output and be missed.
    std::fflush (stdout);
    ::dup2 (saved, 1);
    ::close (saved);
    std::fclose (caught);
    const auto text = file.loadFileAsString();
    file.deleteFile();
    return text;
}
} // namespace

// Outside the standalone application the fit leaves the window alone, even with the
// diagnostics asked for.
TEST (WindowFit, AnEditorInAWindowOfAnotherProgramKeepsItsShapeAndPrintsNothing)
{
    // The test means something only outside the standalone application, so it stops here if that
    // does not hold.
    ASSERT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());
    tolm::test::EditorRig rig;
    auto& editor = *rig.editor;

    juce::DocumentWindow window ("host", juce::Colours::black, juce::DocumentWindow::allButtons);
    window.setContentNonOwned (&editor, true);
    // A position off the top left, which fitIntoArea would correct, so any fitting would show as
    // changed bounds.
    window.setTopLeftPosition (-400, -300);
    window.addToDesktop();
    // Read once the window is on the desktop, so that only changes made by the ticks are compared.
    const auto placed = window.getBounds();

    ::setenv ("TOLM_WINDOW_CHECK", "1", 1);
    // The ticks are called directly, so the test needs no running message loop and knows that
    // three have happened.
    const auto printed = standardOutputOf ([&] { for (int tick = 0; tick < 3; ++tick) editor.timerCallback(); });
    ::unsetenv ("TOLM_WINDOW_CHECK");

    EXPECT_TRUE (printed.isEmpty()) << printed;
    EXPECT_EQ (window.getBounds(), placed);
    EXPECT_DOUBLE_EQ (editor.getConstrainer()->getFixedAspectRatio(), 1000.0 / 864.0);
    // The upper scale limit in pixels: 1.75 x 1000.
    EXPECT_EQ (editor.getConstrainer()->getMaximumWidth(), 1750);
    // The window does not own the editor, so this only detaches it, while both still exist.
    window.clearContentComponent();
}
