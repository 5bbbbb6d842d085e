/*
 * Checks where placeWindow puts a window, given a stored position, a size and a list of displays.
 * Each table row becomes one parameterised test, named from its description, and compares the
 * returned rectangle with the expected one. The displays below are shared by the rows and differ
 * in usable area, position and primary flag.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{

using tolm::vorlanix::DisplayArea;
using tolm::vorlanix::kNoStoredPosition;
using Rect = juce::Rectangle<int>;

const DisplayArea fullHd { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 }, true };
// The lowest 40 pixels are not usable, so a window 800 high can start no lower than 1040 - 800 =
// 240.
const DisplayArea fullHdWithBar { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 }, true };
// The usable area starts at x = 80, so centring a width of 1000 gives 80 + (1840 - 1000) / 2 =
// 500.
const DisplayArea fullHdWithDock { { 0, 0, 1920, 1080 }, { 80, 0, 1840, 1080 }, true };
const DisplayArea oddSized { { 0, 0, 1921, 1081 }, { 0, 0, 1921, 1081 }, true };
// Begins at x = 1920, just where fullHd ends, so a window can straddle the two.
const DisplayArea rightOfFullHd { { 1920, 0, 1920, 1080 }, { 1920, 0, 1920, 1080 }, false };
// Lies at negative y, which makes a stored y of -1000 a visible position.
const DisplayArea aboveFullHd { { 0, -1200, 1600, 1200 }, { 0, -1200, 1600, 1160 }, false };

// The expected rectangle has the given width and height in every row, even when the window is
// larger than the display.
struct PlacementCase
{
    const char* what;
    int storedX, storedY, width, height;
    std::vector<DisplayArea> displays;
    Rect expected;
};

void PrintTo (const PlacementCase& c, std::ostream* os) { *os << c.what; }

// "off left and top: pulled back" -> "OffLeftAndTopPulledBack"
std::string caseName (const ::testing::TestParamInfo<PlacementCase>& test)
{
    // GoogleTest needs names that are unique and free of spaces and punctuation, so two
    // descriptions must differ in more than those or in the case of a word's first letter.
    std::string name;
    bool startWord = true;

    for (const char* p = test.param.what; *p != 0; ++p)
    {
        // The cast matters because the character functions are undefined for negative char values.
        if (std::isalnum ((unsigned char) *p))
        {
            name += startWord ? (char) std::toupper ((unsigned char) *p) : *p;
            startWord = false;
        }
        else
        {
            startWord = true;
        }
    }

    return name;
}

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P (WindowPlacement, OpensWhereTheUserCanSeeIt)
{
    const auto& c = GetParam();
    EXPECT_EQ (tolm::vorlanix::placeWindow (c.storedX, c.storedY, c.width, c.height, c.displays), c.expected) << c.what;
}

// Centring on fullHd gives (1920 - 1000) / 2 = 460 and (1080 - 800) / 2 = 140. A window across two
// displays goes to the one holding more of it: at x = 1500, 420 pixels of its width lie on the
// first and 580 on the second, so it moves to 1920; at x = 1300 it is 620 against 380, so it moves
// back to 1920 - 1000 = 920.
const PlacementCase placementCases[] = {
    { "first start: centred", kNoStoredPosition, kNoStoredPosition, 1000, 800, { fullHd }, { 460, 140, 1000, 800 } },
    { "only x stored: centred", 300, kNoStoredPosition, 1000, 800, { fullHd }, { 460, 140, 1000, 800 } },
    { "only y stored: centred", kNoStoredPosition, 300, 1000, 800, { fullHd }, { 460, 140, 1000, 800 } },
    { "centre halves truncated", kNoStoredPosition, kNoStoredPosition, 1001, 801, { oddSized }, { 460, 140, 1001, 801 } },
    { "centred in the usable area", kNoStoredPosition, kNoStoredPosition, 1000, 800, { fullHdWithDock }, { 500, 140, 1000, 800 } },
    { "stored on screen: kept", 100, 50, 1000, 800, { fullHd }, { 100, 50, 1000, 800 } },
    { "stored at the very edge: kept", 920, 280, 1000, 800, { fullHd }, { 920, 280, 1000, 800 } },
    { "off right and bottom: pulled back", 5000, 5000, 1000, 800, { fullHd }, { 920, 280, 1000, 800 } },
    { "off left and top: pulled back", -3000, -2000, 1000, 800, { fullHd }, { 0, 0, 1000, 800 } },
    { "zero is a position, not none", 0, 0, 1000, 800, { fullHd }, { 0, 0, 1000, 800 } },
    { "above the task bar", 5000, 5000, 1000, 800, { fullHdWithBar }, { 920, 240, 1000, 800 } },
    { "right of the dock", 0, 0, 1000, 800, { fullHdWithDock }, { 80, 0, 1000, 800 } },
    { "larger than the display: top-left on it", 100, 100, 2500, 1500, { fullHd }, { 0, 0, 2500, 1500 } },
    { "on the second display: kept", 2500, 100, 1000, 800, { fullHd, rightOfFullHd }, { 2500, 100, 1000, 800 } },
    { "mostly on the second display", 1500, 100, 1000, 800, { fullHd, rightOfFullHd }, { 1920, 100, 1000, 800 } },
    { "mostly on the first display", 1300, 100, 1000, 800, { fullHd, rightOfFullHd }, { 920, 100, 1000, 800 } },
    { "past the second display", 3500, 100, 1000, 800, { fullHd, rightOfFullHd }, { 2840, 100, 1000, 800 } },
    { "on a display above the primary", 200, -1000, 1000, 800, { fullHd, aboveFullHd }, { 200, -1000, 1000, 800 } },
    { "off every display: onto the primary", 10000, 10000, 1000, 800, { rightOfFullHd, fullHd }, { 920, 280, 1000, 800 } },
    { "centred on the primary, listed second", kNoStoredPosition, kNoStoredPosition, 1000, 800, { rightOfFullHd, fullHd }, { 460, 140, 1000, 800 } },
    { "no display marked primary: the first", kNoStoredPosition, kNoStoredPosition, 1000, 800,
      { { rightOfFullHd.total, rightOfFullHd.usable, false } }, { 2380, 140, 1000, 800 } },
    { "no display at all: unchanged", 5000, 5000, 1000, 800, {}, { 5000, 5000, 1000, 800 } },
};

INSTANTIATE_TEST_SUITE_P (Cases, WindowPlacement, ::testing::ValuesIn (placementCases), caseName);

} // namespace
