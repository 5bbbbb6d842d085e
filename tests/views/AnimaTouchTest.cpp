// The drawing played by hand through the wheel view's mouse handlers: the cut dragged
// sideways for EDGE and down for BITE, the rest up and down for RATE, the wheel's
// nudges, the double-click on FRENO and the MIDI menus, each touch one undo step with
// its gestures closed; then where the cut point stands and how finely its curve is cut.

#include "Menus.h"
#include "WheelRig.h"
#include "midi/MidiMap.h"
#include "views/CutPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolm::viewtest;

namespace
{
// A wheel view whose drawing has its zones and one frame behind it (horizon at 0.72), on
// EDGE 1000 Hz, BITE 0.5 and RATE 4 with an empty undo history.
struct Played : WheelRig
{
    // Sets the values first and clears the history last, so that canUndo() starts out false and a
    // step found later belongs to the touch under test.
    Played()
    {
        view.getPane().setupZones();
        set (rows::edge, 1000.0f);
        set (rows::bite, 0.5f);
        set (rows::rate, 4.0f);
        set (rows::freno, 0.0f);
        view.frame (quietRecord());
        processor.recordChanges();
        processor.undoManager.clearUndoHistory();
    }

    juce::Point<float> cut() const { return view.getPane().cutPoint(); }

    // A point of the glass, far from the cut.
    juce::Point<float> glass() const { return { cut().x > 200.0f ? 60.0f : 500.0f, 120.0f }; }

    // A press with the given buttons and modifiers and a release with none, at the same point and
    // without a drag between them.
    void popup (juce::Point<float> p, int mods)
    {
        downAt = p;
        view.mouseDown (event (p, juce::ModifierKeys (mods)));
        view.mouseUp (event (p, {}));
    }

    bool hasUndo() const { return processor.undoManager.canUndo(); }
};

constexpr float notch = 50.0f / 256.0f;   // one notch of a wheel under X11
// The height of the drawing. In the expected values BITE crosses its range of 1 over 0.9 of it,
// 132.3 px.
constexpr float h = 147.0f;
} // namespace

TEST (AnimaTouch, DragsMoveTheirParameterOnceTheAxisIsDecided)
{
    struct Case
    {
        const char* what;
        // Where the press lands: on the cut point, or on the glass far from it.
        bool onCut;
        std::vector<juce::Point<float>> moves;   // offsets from the press
        int mods;
        int row;
        // In the row's own units: hertz for EDGE, 0 to 1 for BITE, the index of the choice for
        // RATE.
        float expected;
        const char* label;                       // the undo step, "" for none
    };
    // EDGE covers three decades over the width of 576 px, so 192 px multiply it by ten. A drag of
    // 6 px gives 1000 * 10^(18/576), about 1074.6 Hz.
    const float third = 576.0f / 3.0f;
    // On the cut the axis is decided at 5 px. Shift quarters the movement before that test, so 19
    // px count as 4.75 and 20 px as 5. A lead of 5 to 4 sideways still reads as vertical, 6 to 4
    // as horizontal. The glass cases fit 18 px a step, rounded to the nearest with halves going to
    // the even number: 9 px are 0.5 and give 0, 27 px are 1.5 and give 2.
    const Case cases[] = {
        { "4 px on the cut: nothing", true, { { 4, 0 }, { 0, 4 } }, 0, rows::edge, 1000.0f, "" },
        { "(5, 4): vertical", true, { { 5, 4 } }, 0, rows::bite, 0.5f + 4.0f / (0.9f * h), "BITE" },
        { "(6, 4): horizontal", true, { { 6, 4 } }, 0, rows::edge, 1000.0f * std::pow (10.0f, 18.0f / 576.0f), "EDGE" },
        { "the axis holds", true, { { 6, 0 }, { 6, 40 } }, 0, rows::bite, 0.5f, "EDGE" },
        { "shift: 19 px are not enough", true, { { 19, 0 } }, shift, rows::edge, 1000.0f, "" },
        { "shift: 20 px move at a quarter", true, { { 20, 0 } }, shift, rows::edge, 1000.0f * std::pow (10.0f, 15.0f / 576.0f), "EDGE" },
        { "a third of the width from 1 kHz", true, { { 10, 0 }, { third, 0 } }, 0, rows::edge, 10000.0f, "EDGE" },
        { "the whole width is held at 12 kHz", true, { { 576, 0 } }, 0, rows::edge, 12000.0f, "EDGE" },
        { "dragging up lets go", true, { { 0, -40 } }, 0, rows::bite, 0.5f - 40.0f / (0.9f * h), "BITE" },
        { "glass: 1 px is nothing", false, { { 0, 1 } }, 0, rows::rate, 4.0f, "" },
        { "glass: 9 px down leave RATE", false, { { 0, 9 } }, 0, rows::rate, 4.0f, "" },
        { "glass: 10 px down, one slower", false, { { 0, 10 } }, 0, rows::rate, 5.0f, "RATE" },
        { "glass: 27 px down, two (the even one)", false, { { 0, 27 } }, 0, rows::rate, 6.0f, "RATE" },
        { "glass: 40 px up, two faster", false, { { 0, -40 } }, 0, rows::rate, 2.0f, "RATE" },
        { "glass: sideways moves nothing", false, { { 80, 0 } }, 0, rows::rate, 4.0f, "" },
    };
    for (const auto& c : cases)
    {
        // A new rig for each case, so no value, gesture or undo step carries over from the one
        // before.
        Played w;
        const float before = w.value (c.row);
        const auto start = c.onCut ? w.cut() : w.glass();
        w.press (start, c.mods);
        for (const auto& m : c.moves)
            w.drag (start + m, c.mods);
        // Checked while the button is still down, because the release empties the readout. The
        // label is followed by two blanks and then the value.
        if (juce::String (c.label).isNotEmpty())
        {
            EXPECT_TRUE (w.view.getPane().touch.readout.startsWith (juce::String (c.label) + "  ")) << c.what;
            EXPECT_EQ (w.view.getPane().labelKey, c.label) << c.what;
        }
        // Released at the offset of the last move, so the release itself adds no distance.
        w.release (start + c.moves.back(), c.mods);

        // The tolerance grows with the value, since the rows run from about 0.2 to 12000; the
        // small constant covers values near 0.
        EXPECT_NEAR (w.value (c.row), c.expected, std::abs (c.expected) * 1.0e-4f + 1.0e-5f) << c.what;
        EXPECT_TRUE (w.gestures.allEnded()) << c.what;
        EXPECT_TRUE (w.view.getPane().touch.readout.isEmpty()) << c.what;
        EXPECT_FALSE (w.view.getPane().isPressed()) << c.what;
        // A touch that changed nothing must leave no empty step in the history.
        EXPECT_EQ (w.hasUndo(), juce::String (c.label).isNotEmpty()) << c.what;
        if (w.hasUndo())
        {
            EXPECT_EQ (w.undoLabel(), c.label) << c.what;
            w.processor.undoManager.undo();
            // A single undo has to bring back the starting value, however many moves the drag was
            // made of.
            EXPECT_NEAR (w.value (c.row), before, std::abs (before) * 1.0e-4f + 1.0e-5f) << c.what << ": undone";
        }
    }
}

TEST (AnimaTouch, APressAloneNamesNothing)
{
    Played w;
    for (const auto p : { w.cut(), w.glass() })
    {
        w.press (p);
        EXPECT_TRUE (w.view.getPane().isPressed());
        w.release (p);
    }
    EXPECT_FALSE (w.hasUndo());
    // No gesture may open on the press: the parameter is not known until the axis is decided, and
    // a host would take an opened one for a touch.
    EXPECT_EQ (w.gestures.begun, 0);
    EXPECT_TRUE (w.view.getPane().labelKey.isEmpty());
}

TEST (AnimaTouch, TouchesFollowOneAnotherAsStepsOfTheirOwn)
{
    Played w;
    const auto cut = w.cut();
    w.press (cut);
    w.drag (cut + juce::Point<float> (0, 30));
    w.release (cut + juce::Point<float> (0, 30));
    // 30 px down give 0.5 + 30 / 132.3, about 0.727. It is kept here to show later that undoing
    // RATE leaves it alone.
    const float pressed = w.value (rows::bite);

    const auto glass = w.glass();
    w.press (glass);
    w.drag (glass + juce::Point<float> (0, 36));
    w.release (glass + juce::Point<float> (0, 36));
    // 36 px at 18 a step are two choices, from 4 to 6.
    EXPECT_EQ (w.value (rows::rate), 6.0f);

    EXPECT_EQ (w.undoLabel(), "RATE");
    // If both touches shared one transaction, this undo would take BITE back as well and the next
    // check would fail.
    w.processor.undoManager.undo();
    EXPECT_EQ (w.value (rows::rate), 4.0f);
    EXPECT_NEAR (w.value (rows::bite), pressed, 1.0e-6f) << "the BITE step stands apart";
    EXPECT_EQ (w.undoLabel(), "BITE");
    w.processor.undoManager.undo();
    EXPECT_NEAR (w.value (rows::bite), 0.5f, 1.0e-6f);
}

TEST (AnimaTouch, PopupClicksOpenTheMidiMenuOfBiteOnTheCutAndOfRateElsewhere)
{
    // The target is the row that the MIDI learn must be waiting for once the menu entry is chosen.
    struct Case { const char* what; bool onCut; int mods; int target; };
    const Case cases[] = {
        { "right-click on the cut", true, right, rows::bite },
        { "ctrl and the left button on the cut", true, left | ctrl, rows::bite },
        { "right-click on the glass", false, right, rows::rate },
        { "ctrl and the left button on the glass", false, left | ctrl, rows::rate },
    };
    for (const auto& c : cases)
    {
        Played w;
        juce::StringArray said;
        w.view.getPane().onStatus = [&said] (const juce::String& text) { said.add (text); };
        w.popup (c.onCut ? w.cut() : w.glass(), c.mods);
        // Fatal, because the next line needs an open menu to choose from.
        ASSERT_NE (tolm::test::openMenu(), nullptr) << c.what;
        tolm::test::chooseInMenu (1);
        EXPECT_EQ (w.processor.midiMap->learnTarget.load(), c.target) << c.what;
        EXPECT_EQ (said.size(), 1) << c.what << ": the learn is told";
        // Ends the learn that the menu started. Learning is no edit of a parameter, so neither an
        // undo step nor a gesture may come of it.
        w.processor.midiMap->cancelLearn();
        EXPECT_FALSE (w.hasUndo()) << c.what;
        EXPECT_EQ (w.gestures.begun, 0) << c.what;
    }

    // Below the drawing a popup click opens nothing of the drawing's.
    Played w;
    // y = 200 lies below the drawing, which is 147 high, but still inside the view.
    w.popup ({ 100, 200 }, right);
    EXPECT_EQ (tolm::test::openMenu(), nullptr);
}

TEST (AnimaTouch, ADoubleClickTogglesFrenoOnce)
{
    Played w;
    // The toggle is tried once on each zone, first on the glass and then on the cut, since a
    // double-click means FRENO on both. A toggle that ran twice for one double-click would leave
    // the value where it was.
    w.doubleClick (w.glass());
    EXPECT_EQ (w.value (rows::freno), 1.0f);
    EXPECT_EQ (w.undoLabel(), "FRENO  ON");
    w.doubleClick (w.cut());
    EXPECT_EQ (w.value (rows::freno), 0.0f);
    EXPECT_EQ (w.undoLabel(), "FRENO  OFF");
    EXPECT_TRUE (w.gestures.allEnded());

    w.doubleClick ({ 100, 200 });
    EXPECT_EQ (w.value (rows::freno), 0.0f) << "a double-click on a lane is not the drawing's";
}

TEST (AnimaTouch, AWheelNotchNudgesTheZoneUnderIt)
{
    struct Case { const char* what; bool onCut; float deltaY; int mods; int row; float expected; const char* label; };
    // A notch counts as 60 * 50 / 256, about 11.7 px of dragging. On the cut that is 11.7 / 132.3,
    // or 0.089 of BITE; on the glass 11.7 / 18 is 0.65 and rounds to one choice. With shift it is
    // 2.9 px, which still moves BITE by 0.022 but rounds to no choice at all. Up works like a drag
    // down on the cut and like a drag up on the glass.
    const Case cases[] = {
        { "a notch up on the cut presses in", true, notch, 0, rows::bite, 0.5f + notch * 60.0f / (0.9f * h), "BITE" },
        { "a notch down lets go", true, -notch, 0, rows::bite, 0.5f - notch * 60.0f / (0.9f * h), "BITE" },
        { "with shift a quarter as far", true, notch, shift, rows::bite, 0.5f + notch * 15.0f / (0.9f * h), "BITE" },
        { "a notch up on the glass, one faster", false, notch, 0, rows::rate, 3.0f, "RATE" },
        { "a notch down, one slower", false, -notch, 0, rows::rate, 5.0f, "RATE" },
        { "with shift a notch moves no choice", false, notch, shift, rows::rate, 4.0f, "" },
    };
    for (const auto& c : cases)
    {
        Played w;
        const float before = w.value (c.row);
        w.wheel (c.onCut ? w.cut() : w.glass(), c.deltaY, c.mods);
        EXPECT_NEAR (w.value (c.row), c.expected, 1.0e-4f) << c.what;
        // The wheel has no release that could close a touch, so each notch has to open and close
        // its gesture and tidy up the readout by itself.
        EXPECT_TRUE (w.gestures.allEnded()) << c.what;
        EXPECT_TRUE (w.view.getPane().touch.readout.isEmpty()) << c.what;
        EXPECT_TRUE (w.view.getPane().labelKey.isEmpty()) << c.what;
        EXPECT_EQ (w.hasUndo(), juce::String (c.label).isNotEmpty()) << c.what;
        if (w.hasUndo())
        {
            EXPECT_EQ (w.undoLabel(), c.label) << c.what;
            w.processor.undoManager.undo();
            EXPECT_NEAR (w.value (c.row), before, 1.0e-5f) << c.what << ": undone";
        }
    }
}

TEST (AnimaTouch, HoverShowsTheZonesTipAndCursor)
{
    Played w;
    w.move (w.cut());
    const auto& pane = w.view.getPane();
    // Fatal, because the pointer is followed in the next lines. It is read again from the pane
    // after each move.
    ASSERT_NE (pane.touch.hovered, nullptr);
    EXPECT_EQ (pane.touch.hovered->id, "strike");
    // The dragging hand on other platforms; X11's own four-way move cursor here.
    EXPECT_EQ (pane.touch.hovered->cursor, (int) juce::MouseCursor::UpDownLeftRightResizeCursor);
    EXPECT_EQ (w.view.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor));
    EXPECT_TRUE (pane.touch.hovered->tip.startsWith ("THE CUT: SIDEWAYS = EDGE  "));

    w.move (w.cut() + juce::Point<float> (0, 29.5f));
    EXPECT_EQ (pane.touch.hovered->id, "strike") << "within 30 px";
    // The radius is exclusive: 29.5 px still belong to the cut, exactly 30 px already to the
    // glass.
    w.move (w.cut() + juce::Point<float> (30, 0));
    EXPECT_EQ (pane.touch.hovered->id, "glass");
    EXPECT_EQ (w.view.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    w.move ({ 100, 200 });
    EXPECT_EQ (pane.touch.hovered, nullptr) << "a move below the drawing leaves it";
    EXPECT_FALSE (pane.hasHover());

    // Registering again does not double the zones.
    w.view.getPane().setupZones();
    // The rig has set the zones up once already, so two after a second call means that the list
    // was replaced and not added to.
    EXPECT_EQ (pane.touch.zones.size(), 2u);
}

TEST (AnimaTouch, AViewGoneInTheMiddleOfATouchClosesItsGestures)
{
    Played w;
    // A second view on the rig's processor, held by pointer so that it can be destroyed in
    // mid-drag while the rig goes on counting gestures.
    auto view = std::make_unique<WheelView> (w.processor);
    view->setBounds (0, 0, 576, 262);
    view->getPane().setupZones();
    view->frame (quietRecord());

    const auto cut = view->getPane().cutPoint();
    view->mouseDown (w.event (cut, juce::ModifierKeys (left)));
    view->mouseDrag (w.event (cut + juce::Point<float> (40, 0), juce::ModifierKeys (left)));
    // Fatal, because without an open gesture at this point the check after the reset would prove
    // nothing.
    ASSERT_FALSE (w.gestures.allEnded());
    // No mouse-up ever comes, so the closing must happen on destruction; otherwise the host would
    // go on believing that the parameter is held.
    view.reset();
    EXPECT_TRUE (w.gestures.allEnded());
}

TEST (AnimaTouch, TheCutPointStandsOnTheCoarseBladesLevel)
{
    using tolm::vorlanix::BladeView;
    const juce::Rectangle<float> area (0, 0, 500, 200);
    // The height of the band above the horizon, 144. The level runs from +24 dB at 16 to -36 dB at
    // 6 above the band's foot, so 0 dB lies at 24 / 60 = 0.4 of the way: 16 + 122 * 0.4 = 64.8.
    const float band = 200.0f * 0.72f;

    // Three equal mix values make a blade with the same gain at every frequency, so the height
    // depends on the gain alone and the cutoff only moves the point sideways.
    const auto flat = [] (float gain, float cutoff)
    {
        BladeView b;
        b.cutoff = cutoff;
        b.m0 = b.m1 = b.m2 = gain;
        b.keepHz = 1.0f;
        return b;
    };
    struct Case { const char* what; BladeView blade; float x, y; };
    // Sideways the cutoff runs over three decades from 20 Hz and is held between 5 % and 95 % of
    // the width. 1000 Hz lies at log10(50) / 3 = 0.566, or x = 283. The lowest level would reach
    // 138, but the point is held at 144 - 8 = 136 to stay clear of the horizon. NaN and infinity
    // must still give a point inside the area.
    const Case cases[] = {
        { "at 20 Hz the cut sits at 5 %", flat (1.0f, 20.0f), 25.0f, 16.0f + (band - 22.0f) * 0.4f },
        { "below 20 Hz too", flat (1.0f, 5.0f), 25.0f, 16.0f + (band - 22.0f) * 0.4f },
        { "at 20 kHz at 95 %", flat (1.0f, 20000.0f), 475.0f, 16.0f + (band - 22.0f) * 0.4f },
        { "+24 dB and more lie 16 below the top", flat (100.0f, 1000.0f), 500.0f * std::log10 (50.0f) / 3.0f, 16.0f },
        { "no response lies at B - 8", flat (0.0f, 1000.0f), 500.0f * std::log10 (50.0f) / 3.0f, band - 8.0f },
        { "a broken cutoff reads as 20 Hz, where the broken blade has no response", flat (1.0f, std::numeric_limits<float>::quiet_NaN()), 25.0f, band - 8.0f },
        { "an endless cutoff too", flat (1.0f, std::numeric_limits<float>::infinity()), 25.0f, 16.0f + (band - 22.0f) * 0.4f },
        { "a broken magnitude reads as -36 dB", flat (std::numeric_limits<float>::quiet_NaN(), 1000.0f), 500.0f * std::log10 (50.0f) / 3.0f, band - 8.0f },
    };
    for (const auto& c : cases)
    {
        const auto p = tolm::anima::cutPoint (c.blade, area, 0.72f);
        EXPECT_NEAR (p.x, c.x, 1.0e-3f) << c.what;
        EXPECT_NEAR (p.y, c.y, 2.0e-3f) << c.what;
    }

    // A band lower than 22 units holds the point at 14.
    EXPECT_EQ (tolm::anima::cutPoint (flat (0.0f, 1000.0f), { 0, 0, 100, 20 }, 0.72f).y, 14.0f);
    // The point moves down by the top of the area, to 30 + 64.8 = 94.8; the width and the left
    // edge do not touch it.
    EXPECT_FLOAT_EQ (tolm::anima::cutPoint (flat (1.0f, 1000.0f), { 10, 30, 100, 200 }, 0.72f).y, 30.0f + 16.0f + (band - 22.0f) * 0.4f)
        << "the area's origin counts";
}

TEST (AnimaTouch, CurvesAreCutIntoAThirdOfTheWidthAndAtLeastSixtySegments)
{
    Played w;
    auto& pane = w.view.getPane();
    tolm::vorlanix::BladeView silent;
    silent.m0 = silent.m1 = silent.m2 = 0.0f;
    silent.keepHz = 1.0f;   // nothing passes clean below KEEP either

    struct Case { float width; int segments; };
    // 182 and 183 stand on either side of the change: 182 / 3 is cut down to 60, the minimum, and
    // 183 / 3 is the first width to give 61.
    for (const auto c : { Case { 100, 60 }, Case { 182, 60 }, Case { 183, 61 }, Case { 300, 100 }, Case { 576, 192 } })
    {
        // Only the area is replaced. The scene stays the one from the rig's frame, with its
        // horizon at 0.72.
        pane.area = { 0, 0, c.width, h };
        const auto path = pane.cutPath (silent);
        int lines = 0, starts = 0;
        for (juce::Path::Iterator i (path); i.next();)
        {
            lines += i.elementType == juce::Path::Iterator::lineTo;
            starts += i.elementType == juce::Path::Iterator::startNewSubPath;
        }
        // One start means that the curve is a single unbroken line, so its line count is its
        // segment count.
        EXPECT_EQ (starts, 1) << c.width;
        EXPECT_EQ (lines, c.segments) << c.width;

        // No response: every vertex at the band's foot, moved by its row's tear.
        const float foot = h * pane.scene.horizonAt - 6.0f;
        // With every vertex at the same height, all of them take the same shift and the bounds are
        // flat. The top of the bounds is then the height of the line: 147 * 0.72 - 6 = 99.84, plus
        // a quarter of that row's shift.
        const auto bounds = path.getBounds();
        EXPECT_NEAR (bounds.getX(), 0.0f, 1.0e-4f);
        EXPECT_NEAR (bounds.getRight(), c.width, 1.0e-3f);
        EXPECT_NEAR (bounds.getY(), foot + 0.25f * pane.scene.rowShift (foot), 1.0e-3f);
    }
}
