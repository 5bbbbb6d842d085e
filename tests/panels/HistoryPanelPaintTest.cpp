/*
 * Paints HISTORY rows and the panel's background off screen and compares pixels with colours mixed
 * from the palette of the skin under test. The fixture fills an undo manager with three named
 * steps, undoes one and builds the panel on it, so the row numbers in the tests follow from that
 * state. The paint tests draw onto a Canvas with a known ground and sample points or areas of it.
 * The time test sets TZ instead and reads the row texts, calling reload() after each step it adds.
 */
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "panels/HistoryPanel.h"
#include "../look/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
constexpr float rowWidth = 296.0f, rowHeight = 24.0f;

// An action that only has to be there.
struct Mark : juce::UndoableAction
{
    // Both must return true: juce::UndoManager drops an action whose perform() fails and clears
    // its history when an undo() fails.
    bool perform() override { return true; }
    bool undo() override { return true; }
};

// Rows of HISTORY painted one at a time, as the list paints them, onto a known ground.
class HistoryPaint : public ::testing::TestWithParam<Skin>
{
protected:
    HistoryPaint() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam()))
    {
        // Three steps, one undone: row 0 redo, row 1 current, row 2 done, row 3 OPENED.
        for (const char* label : { "ONE", "TWO", "THREE" })
            step (HistoryPanel::name (label));
        // Takes back THREE, which becomes the redo row above the current one. The panel is built
        // afterwards, so it starts from this state without a reload().
        undo.undo();
        panel = std::make_unique<HistoryPanel> (undo);
    }

    void step (const juce::String& name)
    {
        undo.beginNewTransaction (name);
        // The undo manager owns the action from here and deletes it. The transaction opened above
        // enters the history only once an action is performed in it.
        undo.perform (new Mark());
    }

    Canvas paintRow (int row, juce::Colour ground)
    {
        Canvas canvas (rowWidth, rowHeight, ground);
        canvas.draw ([&] (juce::Graphics& g) { panel->paintListBoxItem (row, g, (int) rowWidth, (int) rowHeight, false); });
        return canvas;
    }

    // Member order matters: the skin is set before the look and feel is made, and the panel is
    // destroyed before the undo manager it reads.
    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::vorlanix::LookAndFeel lf;
    juce::UndoManager undo { 30000, 50 };
    std::unique_ptr<HistoryPanel> panel;
};

// Sets TZ for one test and puts the previous one back.
class TimeZone
{
public:
    explicit TimeZone (const char* zone)
    {
        // Copied into a String at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* was = std::getenv ("TZ"))
            previous = was;
        ::setenv ("TZ", zone, 1);
        ::tzset();
    }

    ~TimeZone()
    {
        if (previous.isEmpty())
            ::unsetenv ("TZ");
        else
            ::setenv ("TZ", previous.toRawUTF8(), 1);
        ::tzset();
    }

private:
    juce::String previous;
};
} // namespace

TEST_P (HistoryPaint, OnlyTheCurrentRowHasItsBarAndFill)
{
    ASSERT_EQ (panel->currentRow(), 1);
    const auto ground = juce::Colour (0xff202020);
    // The fill is the bar's own colour, p[9], laid thinly over the ground: 0x29 is about 16
    // percent, 0x38 about 22.
    const int fillAlpha = GetParam() == Skin::noche ? 0x29 : 0x38;

    const auto current = paintRow (1, ground);
    EXPECT_TRUE (near (current.at (3.0f, 12.0f), p[9])) << "the bar";
    EXPECT_TRUE (near (current.at (8.0f, 3.0f), over (ground, p[9].withAlpha ((juce::uint8) fillAlpha)))) << "the fill";
    EXPECT_TRUE (near (current.at (3.0f, 3.0f), over (ground, p[9].withAlpha ((juce::uint8) fillAlpha)))) << "above the bar";
    EXPECT_TRUE (near (current.at (0.5f, 12.0f), ground)) << "outside the inner area";

    for (int row : { 0, 2, 3 })
    {
        const auto other = paintRow (row, ground);
        EXPECT_TRUE (near (other.at (3.0f, 12.0f), ground)) << "row " << row;
        EXPECT_TRUE (near (other.at (8.0f, 3.0f), ground)) << "row " << row;
    }
}

TEST_P (HistoryPaint, RedoRowsReadDimmerButLegible)
{
    const auto ground = p[1];
    const juce::Rectangle<float> labelArea (12.0f, 1.0f, 150.0f, 22.0f);
    const juce::Rectangle<float> timeArea (rowWidth - 80.0f, 1.0f, 72.0f, 22.0f);

    const auto redo = paintRow (0, ground);
    const auto redoLabel = redo.strongest (labelArea);
    const auto redoTime = redo.strongest (timeArea);
    EXPECT_GE (tolm::legible::contrast (redoLabel, ground), 3.0 - 0.05) << redoLabel.toDisplayString (true);
    EXPECT_TRUE (near (redoLabel, redoTime, 6)) << "label and time share the redo colour";

    // Dimmer than a done row's label, which is the ink at 0xCC.
    const auto done = paintRow (2, ground).strongest (labelArea);
    EXPECT_TRUE (near (done, over (ground, p[8].withAlpha ((juce::uint8) 0xcc)), 6)) << done.toDisplayString (true);
    EXPECT_LT (tolm::legible::contrast (redoLabel, ground), tolm::legible::contrast (done, ground));

    // The current row's label in full ink.
    const auto current = paintRow (1, ground).strongest (labelArea, over (ground, p[9].withAlpha ((juce::uint8) 0x30)));
    // The ground used above has the fill at 0x30, between the two skins' 0x29 and 0x38, so one
    // value serves both and the tolerance of 10 takes up the difference.
    EXPECT_TRUE (near (current, p[8], 10)) << current.toDisplayString (true);
}

TEST_P (HistoryPaint, TheTimeIsLocalAndOpenedHasNone)
{
    const TimeZone utc ("UTC");
    // Adding a step drops the undone THREE, so this one is the newest and becomes row 0. The time
    // 1700000000123 is 22:13:20 in UTC, with the 123 milliseconds cut off.
    step ("AT ONCE" + juce::String::charToString (HistoryPanel::separator) + "1700000000123");
    panel->reload();

    ASSERT_EQ (panel->currentRow(), 0);
    EXPECT_EQ (panel->rowText (0), "NOW   AT ONCE");
    EXPECT_EQ (panel->rowTime (0), "22:13:20");
    EXPECT_EQ (panel->rowTime (panel->getNumRows() - 1), "");

    // Destroyed before utc, so the zones are put back in reverse order: first UTC, then what the
    // test started with.
    const TimeZone tokyo ("Asia/Tokyo");
    EXPECT_EQ (panel->rowTime (0), "07:13:20") << "local time, not UTC";

    // Times that name no moment: no time text.
    for (const char* time : { "", "0", "-5", "x12" })
    {
        step (juce::String ("ODD") + juce::String::charToString (HistoryPanel::separator) + time);
        panel->reload();
        EXPECT_EQ (panel->rowTime (0), "") << time;
        EXPECT_EQ (panel->rowText (0), "NOW   ODD");
    }
}

TEST_P (HistoryPaint, ThePanelDrawsItsGroundTitleAndHint)
{
    panel->setBounds (0, 0, 320, 400);
    Canvas canvas (320.0f, 400.0f, juce::Colours::black);
    canvas.draw ([&] (juce::Graphics& g) { panel->paint (g); });

    // The body: slot 1 at 0xDB over slot 0 at 0xF5, over the black ground.
    const auto body = over (over (juce::Colours::black, p[0].withAlpha ((juce::uint8) 0xf5)), p[1].withAlpha ((juce::uint8) 0xdb));
    EXPECT_TRUE (near (canvas.at (160.0f, 30.0f), body));
    EXPECT_GT (Canvas::distance (canvas.strongest ({ 12.0f, 9.0f, 80.0f, 15.0f }, body), body), 60) << "the title";

    // The area lies at the foot of the panel and stops at x 200, short of the CLOSE key that
    // starts at 228.
    const auto hint = canvas.strongest ({ 16.0f, 364.0f, 184.0f, 24.0f }, body);
    EXPECT_TRUE (near (hint, tolm::legible::reach (p[7], p[1], 5.0f), 6)) << hint.toDisplayString (true);
}

INSTANTIATE_TEST_SUITE_P (BothSkins, HistoryPaint, ::testing::Values (Skin::noche, Skin::tolm), tolm::looktest::skinName);
