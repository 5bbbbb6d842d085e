/*
 * Hands made-up mouse events straight to the editor's knobs and buttons and checks which presses
 * may change a value: a plain left press does, while a right press or one begun with ctrl must
 * open the MIDI menu and leave the value alone. Results are read back from the processor's
 * parameters, the count of change gestures and a click counter. A press that opened a menu has to
 * be followed by closing it, which doubles as the check that it was open. The hover tests need the
 * real pointer, so they put the editor in its own window and return early when there is no private
 * display.
 */
#include "EditorRig.h"

#include "engine/Rows.h"
#include "support/OwnDisplay.h"
#include "support/XDisplay.h"

#include <gtest/gtest.h>

using tolm::test::EditorRig;
using tolm::test::GestureCount;
using tolm::test::mouseAt;
namespace rows = tolm::vorlanix::rows;

namespace
{
using Mods = juce::ModifierKeys;
const Mods left { Mods::leftButtonModifier };
const Mods right { Mods::rightButtonModifier };
// The tests expect this press to open the MIDI menu just as the right button does.
const Mods ctrlLeft { Mods::leftButtonModifier | Mods::ctrlModifier };

struct Learnable : ::testing::Test
{
    EditorRig rig;

    float value (int row) { return rig.rig.value (row); }
    juce::RangedAudioParameter& parameter (int row) { return *rig.rig.processor->tableParams[(size_t) row]; }

    // A press with `down`, a drag `distance` pixels up and a release with `then` held.
    static void drag (juce::Component& control, Mods down, Mods then, float distance = 60.0f)
    {
        const auto from = control.getLocalBounds().getCentre().toFloat();
        // y grows downwards, so a positive distance becomes a negative offset.
        const auto to = from.translated (0.0f, -distance);
        control.mouseDown (mouseAt (control, from, down));
        // The drag and the release carry `then` instead of `down`; with ctrlLeft and left this
        // plays a user who lets ctrl go after pressing.
        control.mouseDrag (mouseAt (control, to, then, from, 1, true));
        control.mouseUp (mouseAt (control, to, then, from, 1, true));
    }

    // The editor in a window of its own at (40, 40).
    TolmVorlanixEditor& showOnScreen()
    {
        auto& editor = *rig.editor;
        editor.setTopLeftPosition (40, 40);
        editor.addToDesktop (0);
        editor.setVisible (true);
        // Gives the message loop 300 ms to handle the new window's events before a test moves the
        // pointer over it.
        mm->runDispatchLoopUntil (300);
        return editor;
    }

    // Closes the MIDI menu a popup press opened, so the next press is not blocked by it;
    // false when no menu was open.
    bool closeMidiMenu()
    {
        const bool open = juce::PopupMenu::dismissAllActiveMenus();
        // Menus go away through the message loop, so it has to run a little before the next press.
        mm->runDispatchLoopUntil (20);
        return open;
    }

    juce::MessageManager* mm = juce::MessageManager::getInstance();
};
} // namespace

TEST_F (Learnable, AKnobMovesOnPlainLeftPressesOnly)
{
    auto* edge = rig.find<juce::Slider> (rows::edge);
    ASSERT_NE (edge, nullptr);
    rig.rig.set (rows::edge, 200.0f);
    // Counts from here on, so setting the start value of 200 above is not part of the count.
    GestureCount gestures (parameter (rows::edge));

    struct Case
    {
        Mods down, then;
        const char* what;
    };
    // The last case starts as a popup press but looks like a plain left drag from its first move
    // on, so a control that checks only the current modifiers would fail it.
    const Case popups[] = {
        { right, right, "right button" },
        { ctrlLeft, ctrlLeft, "ctrl with the left" },
        { ctrlLeft, left, "ctrl let go during the drag" },
    };
    for (const auto& c : popups)
    {
        drag (*edge, c.down, c.then);
        EXPECT_TRUE (closeMidiMenu()) << c.what;
        EXPECT_FLOAT_EQ (value (rows::edge), 200.0f) << c.what;
        // A gesture without a value change would still reach the host as a touch of the knob, so
        // none may begin.
        EXPECT_EQ (gestures.begun, 0) << c.what;
    }

    drag (*edge, left, left);
    const float moved = value (rows::edge);
    EXPECT_GT (moved, 200.0f);
    // One begin and one end: the host must see a closed gesture for the whole drag.
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);

    // After a real drag the slider keeps that press's anchor; a popup press that loses
    // ctrl on the way must not drag from it.
    for (const auto& c : popups)
    {
        // Twice the distance of the plain drag: another 60 pixels from the old anchor could land
        // on the same value again and hide the mistake.
        drag (*edge, c.down, c.then, 120.0f);
        EXPECT_TRUE (closeMidiMenu()) << c.what;
        EXPECT_FLOAT_EQ (value (rows::edge), moved) << c.what;
        EXPECT_EQ (gestures.begun, 1) << c.what;
    }
}

TEST_F (Learnable, ASwitchAndALearnableKeyPressOnPlainLeftPressesOnly)
{
    auto* freno = rig.find<juce::Button> (rows::freno);
    auto* random = rig.find<juce::Button> (100000);
    ASSERT_NE (freno, nullptr);
    ASSERT_NE (random, nullptr);

    int randomClicks = 0;
    // The clicks of this key are counted here, in place of what its onClick did before.
    random->onClick = [&] { ++randomClicks; };

    for (const auto mods : { right, ctrlLeft })
    {
        drag (*freno, mods, mods);
        EXPECT_TRUE (closeMidiMenu()) << "the editor's MIDI menu takes the popup press";
        drag (*random, mods, mods);
        EXPECT_TRUE (closeMidiMenu());
    }
    // Both keys have now ignored whole popup presses; this one loses ctrl before the release.
    drag (*freno, ctrlLeft, left);
    EXPECT_TRUE (closeMidiMenu());
    EXPECT_EQ (value (rows::freno), 0.0f);
    EXPECT_EQ (randomClicks, 0);

    // Press and release at one point with no drag between, the shortest plain click.
    const auto click = [] (juce::Component& control) {
        const auto at = control.getLocalBounds().getCentre().toFloat();
        control.mouseDown (mouseAt (control, at, left));
        control.mouseUp (mouseAt (control, at, left));
    };
    click (*freno);
    EXPECT_EQ (value (rows::freno), 1.0f);
    click (*random);
    EXPECT_EQ (randomClicks, 1);
}

TEST_F (Learnable, DoubleClicksAndTheWheelStillReachTheSlider)
{
    auto* edge = rig.find<juce::Slider> (rows::edge);
    ASSERT_NE (edge, nullptr);
    const auto at = edge->getLocalBounds().getCentre().toFloat();

    rig.rig.set (rows::edge, 200.0f);
    // Starting at 200 makes the jump to 1800 visible; the tolerance allows for the trip through
    // the normalised parameter.
    edge->mouseDoubleClick (mouseAt (*edge, at, left, at, 2));
    EXPECT_NEAR (value (rows::edge), 1800.0f, 0.1f);

    juce::MouseWheelDetails wheel {};
    // The braces zero the other wheel fields, so the direction is not reversed and a positive
    // delta turns the value up.
    wheel.deltaY = 0.5f;
    edge->mouseWheelMove (mouseAt (*edge, at, Mods()), wheel);
    EXPECT_GT (value (rows::edge), 1800.0f);
}

// A button presses on a drag while the pointer is over it, so a popup press that lost ctrl
// on the way would toggle the switch on its release.
TEST_F (Learnable, ASwitchUnderThePointerIgnoresAPopupPressThatLetsCtrlGo)
{
    if (! tolm::test::onOwnDisplay())
        return;

    auto* freno = rig.find<juce::Button> (rows::freno);
    ASSERT_NE (freno, nullptr);
    auto& editor = showOnScreen();

    // Stops here if the pointer cannot be brought over the switch, since the checks below would
    // then prove nothing.
    ASSERT_TRUE (tolm::test::hoverOver (*freno));

    // Two pixels keep the release inside the switch; the default of 60 could leave it and so never
    // toggle it.
    drag (*freno, ctrlLeft, left, 2.0f);
    EXPECT_EQ (value (rows::freno), 0.0f);
    EXPECT_FALSE (freno->isDown());
    EXPECT_TRUE (closeMidiMenu());

    drag (*freno, left, left, 2.0f);
    EXPECT_EQ (value (rows::freno), 1.0f) << "a plain press still toggles it";
    editor.removeFromDesktop();
}

// The value bubble is a window of its own; hovering needs the real pointer.
TEST_F (Learnable, HoverAndDragShowTheValueBubbleAndAHoveredOneGoesTwoSecondsAfterTheLastMove)
{
    if (! tolm::test::onOwnDisplay())
        return;

    auto* edge = rig.find<juce::Slider> (rows::edge);
    ASSERT_NE (edge, nullptr);
    auto& editor = showOnScreen();

    const auto at = edge->getLocalBounds().getCentre().toFloat();
    // A press without a drag is enough to bring the bubble up.
    edge->mouseDown (mouseAt (*edge, at, left));
    ASSERT_NE (edge->getCurrentPopupDisplay(), nullptr) << "dragging shows it";
    EXPECT_TRUE (edge->getCurrentPopupDisplay()->isOnDesktop());
    edge->mouseUp (mouseAt (*edge, at, left));
    EXPECT_EQ (edge->getCurrentPopupDisplay(), nullptr) << "letting go hides it";

    // When the pointer last moved over the knob, as the knob heard it.
    struct LastMove : juce::MouseListener
    {
        explicit LastMove (juce::Component& c) : knob (c) {}
        void mouseMove (const juce::MouseEvent& e) override
        {
            // A global listener hears moves over other components too; only those the knob itself
            // received count.
            if (e.eventComponent == &knob)
                ms = juce::Time::getMillisecondCounterHiRes();
        }
        juce::Component& knob;
        // Stays 0 until the knob hears a move, which the check after the wait relies on.
        double ms = 0;
    } lastMove (*edge);
    // The desktop keeps a pointer to this local object. The checks up to its removal are EXPECTs
    // because a failing ASSERT would return and leave that pointer dangling.
    juce::Desktop::getInstance().addGlobalMouseListener (&lastMove);

    // Parks the pointer in the editor's corner first, so that going to the knob is a real move
    // onto it.
    tolm::test::movePointer (editor.getScreenPosition() + juce::Point<int> (2, 2));
    mm->runDispatchLoopUntil (400);
    EXPECT_TRUE (tolm::test::hoverOver (*edge));
    // Waits up to 200 times 10 ms, about two seconds, and stops as soon as the bubble is there.
    for (int i = 0; i < 200 && edge->getCurrentPopupDisplay() == nullptr; ++i)
        mm->runDispatchLoopUntil (10);
    EXPECT_NE (edge->getCurrentPopupDisplay(), nullptr) << "hovering shows it";

    // About five seconds at most, well past the two that the bubble should stay.
    for (int i = 0; i < 500 && edge->getCurrentPopupDisplay() != nullptr; ++i)
        mm->runDispatchLoopUntil (10);
    // Polling can only notice the end late, never early, so the lower bound below holds for a slow
    // loop as well.
    const double goneMs = juce::Time::getMillisecondCounterHiRes();
    juce::Desktop::getInstance().removeGlobalMouseListener (&lastMove);

    EXPECT_EQ (edge->getCurrentPopupDisplay(), nullptr) << "it goes while the pointer rests";
    EXPECT_GT (lastMove.ms, 0.0);
    // Leaves 10 ms of slack: 1995 ms after the last move passes, 1980 ms fails.
    EXPECT_GE (goneMs - lastMove.ms, 1990.0) << "not before 2000 ms";
    editor.removeFromDesktop();
}
