// Drags, presses and popup clicks on the shores strip, by synthetic mouse events on a
// real processor: the rows they set, the undo steps they make, the host gestures they
// open and close, and what they say.

#include "Menus.h"
#include "StripRig.h"
#include "midi/MidiMap.h"
#include "views/StripGeometry.h"

#include <gtest/gtest.h>

#include <map>

using tolm::test::rows::vaivenOn;
using tolm::test::rows::vaivenPad;
using tolm::test::rows::vaivenPadX;
using tolm::test::rows::vaivenPadY;
using tolm::test::rows::vaivenPos;
using tolm::test::rows::vaivenRoute;

namespace
{
    // The accent is outside ASCII, so the literal goes through fromUTF8; a juce::String made
    // straight from a char pointer expects plain ASCII.
    const juce::String vaiven = juce::String::fromUTF8 ("VAIVÉN");

    // The host gestures the processor reports, per parameter index.
    struct Gestures : juce::AudioProcessorListener
    {
        // These two callbacks are pure virtual in the JUCE listener, so they need bodies even
        // though the tests look at gestures alone.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        // operator[] creates a zero entry on first use. Tests that check begun.size() for "no
        // gesture at all" must therefore not read begun[row] beforehand, since even a read adds an
        // entry.
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begun[index]; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ended[index]; }

        std::map<int, int> begun, ended;
    };

    struct StripGestures : ::testing::Test
    {
        StripGestures()
        {
            rig.processor.addListener (&gestures);
        }

        // Open menus are dismissed while the strip they came from still exists. The listener has
        // to be removed here because gestures is declared after rig and so is destroyed first; the
        // processor would otherwise keep a dangling pointer while the strip is torn down.
        ~StripGestures() override
        {
            tolm::test::dismissMenus();
            rig.processor.removeListener (&gestures);
        }

        // Counts the transactions that can be undone, so a test compares it before and after a
        // drag to see how many steps the drag made.
        int steps() const { return rig.processor.undoManager.getUndoDescriptions().size(); }

        tolm::test::StripRig rig;
        Gestures gestures;
    };
} // namespace

TEST_F (StripGestures, AFerryDragSetsPositionAsOneStep)
{
    rig.set (vaivenOn, 1.0f);
    rig.set (vaivenRoute, 6.0f); // eight shores
    rig.set (vaivenPos, 0.25f);
    // Writes the three values set above into the undo history now. Left pending, they could add to
    // the count taken next or mix with the drag, and the undo at the end could not be expected to
    // stop at 0.25.
    rig.processor.recordChanges();
    const int before = steps();

    // The press alone already moves the ferry: 19.5 is the centre of A, so POSITION goes from 0.25
    // to 0 before any drag.
    rig.press (19.5f, 43.0f);
    EXPECT_NEAR (rig.value (vaivenPos), 0.0f, 1e-6f);
    rig.drag (156.0f, 40.0f);
    EXPECT_NEAR (rig.value (vaivenPos), 0.5f, 1e-6f);
    // Once the drag has begun, y no longer matters: 80 lies below the 52-high strip and the ferry
    // still follows x.
    rig.drag (500.0f, 80.0f); // beyond the track: limited
    EXPECT_NEAR (rig.value (vaivenPos), 1.0f, 1e-6f);
    rig.drag (97.5f, 43.0f);
    rig.release (97.5f, 43.0f);

    EXPECT_NEAR (rig.value (vaivenPos), 78.0f / 273.0f, 1e-6f);
    EXPECT_EQ (steps(), before + 1);
    EXPECT_EQ (rig.lastStep(), vaiven + "  THE FERRY");
    // One begin and one end for the whole drag, however many moves it had. A host groups
    // automation by these pairs, so an extra or missing one would break up or leave open its
    // recording.
    EXPECT_EQ (gestures.begun[vaivenPos], 1);
    EXPECT_EQ (gestures.ended[vaivenPos], 1);
    EXPECT_TRUE (rig.said.isEmpty()) << "with VAIVÉN on the release says nothing";

    rig.processor.undoManager.undo();
    EXPECT_NEAR (rig.value (vaivenPos), 0.25f, 1e-6f);
}

// The same x is read twice with the route changed in between. On two shores 58.5 is (58.5 - 19.5)
// / 39 = 1, and on eight it is 39 / 273, so the span cannot be kept from the press.
TEST_F (StripGestures, AFerryDragReadsTheRouteAtThatMoment)
{
    rig.set (vaivenRoute, 0.0f); // two shores: A to B spans one cell
    rig.press (58.5f, 43.0f);
    EXPECT_NEAR (rig.value (vaivenPos), 1.0f, 1e-6f);
    rig.set (vaivenRoute, 6.0f);
    rig.drag (58.5f, 43.0f);
    EXPECT_NEAR (rig.value (vaivenPos), 39.0f / 273.0f, 1e-6f);
    rig.release (58.5f, 43.0f);
}

TEST_F (StripGestures, APuckDragSetsPadXAndYAsOneStep)
{
    rig.layOut (true);
    rig.set (vaivenOn, 1.0f);
    rig.set (vaivenPadX, 0.2f);
    rig.set (vaivenPadY, 0.7f);
    rig.processor.recordChanges();
    const int before = steps();

    rig.press (66.0f, 66.0f);
    EXPECT_NEAR (rig.value (vaivenPadX), 0.5f, 1e-6f);
    EXPECT_NEAR (rig.value (vaivenPadY), 0.5f, 1e-6f);
    rig.drag (131.5f, 0.5f);
    EXPECT_NEAR (rig.value (vaivenPadX), 1.0f, 1e-6f);
    EXPECT_NEAR (rig.value (vaivenPadY), 1.0f, 1e-6f);
    // Each axis is limited on its own: x = -50 gives 0, while y = 33.25 gives 1 - 32.75 / 131 =
    // 0.75.
    rig.drag (-50.0f, 33.25f); // left of the square: X limited, Y still follows
    rig.release (-50.0f, 33.25f);

    EXPECT_NEAR (rig.value (vaivenPadX), 0.0f, 1e-6f);
    EXPECT_NEAR (rig.value (vaivenPadY), 0.75f, 1e-6f);
    EXPECT_EQ (steps(), before + 1);
    EXPECT_EQ (rig.lastStep(), vaiven + "  THE PUCK");
    for (const int row : { vaivenPadX, vaivenPadY })
    {
        EXPECT_EQ (gestures.begun[row], 1) << row;
        EXPECT_EQ (gestures.ended[row], 1) << row;
    }
    EXPECT_EQ (gestures.begun[vaivenPos], 0);

    // A single undo has to bring back both rows, because the two values moved by one drag share
    // one transaction.
    rig.processor.undoManager.undo();
    EXPECT_NEAR (rig.value (vaivenPadX), 0.2f, 1e-6f);
    EXPECT_NEAR (rig.value (vaivenPadY), 0.7f, 1e-6f);
}

TEST_F (StripGestures, AReleaseSaysItsTextOnlyWhileVaivenIsOff)
{
    struct Case
    {
        bool pad, on;
        const char* said;
    };
    const Case cases[] = {
        { false, false, " IS OFF  |  TURN IT ON TO HEAR THE CROSSING" },
        { false, true, nullptr },
        { true, false, " IS OFF  |  TURN IT ON TO HEAR THE PAD" },
        { true, true, nullptr },
    };
    for (const auto& c : cases)
    {
        rig.said.clear();
        rig.layOut (c.pad);
        rig.set (vaivenOn, c.on ? 1.0f : 0.0f);
        // This point suits both faces: y 45 is within the track on the line face, and (60, 45)
        // lies inside the square on the pad face.
        rig.press (60.0f, 45.0f);
        rig.drag (70.0f, 50.0f);
        // The text waits for the release; neither the press nor the drag may say anything.
        EXPECT_TRUE (rig.said.isEmpty());
        rig.release (70.0f, 50.0f);
        if (c.said == nullptr)
            EXPECT_TRUE (rig.said.isEmpty()) << c.pad;
        else
            EXPECT_EQ (rig.said.joinIntoString ("/"), vaiven + c.said) << c.pad;
    }

    // A release without a drag says nothing, and needs no status callback to act.
    rig.said.clear();
    rig.release (60.0f, 45.0f);
    EXPECT_TRUE (rig.said.isEmpty());
    // With the callback empty and VAIVÉN off, the release reaches the case that would speak, and
    // it must still finish the drag.
    rig.strip->say = nullptr;
    rig.set (vaivenOn, 0.0f);
    rig.press (60.0f, 45.0f);
    rig.release (60.0f, 45.0f);
    // The pad face is still laid out from the last case, so this press took the puck. Equal counts
    // show that the release closed the gesture it opened, even without a callback.
    EXPECT_EQ (gestures.begun[vaivenPadX], gestures.ended[vaivenPadX]);
}

TEST_F (StripGestures, ADragDoesNotTakeInTheChangeBeforeIt)
{
    // A knob turned in a step of its own, not yet recorded by the parameter state's timer,
    // then the ferry dragged at once: undoing the drag leaves the knob where it went.
    rig.processor.undoManager.beginNewTransaction ("EDGE");
    rig.set (tolm::test::rows::edge, 3000.0f);
    // The press has to record the pending EDGE change into its own transaction before it begins
    // one for the ferry. In the other order the first undo would take the knob back together with
    // the ferry.
    rig.press (156.0f, 43.0f);
    rig.drag (200.0f, 43.0f);
    rig.release (200.0f, 43.0f);

    rig.processor.undoManager.undo();
    EXPECT_NEAR (rig.value (vaivenPos), 0.0f, 1e-6f);
    EXPECT_NEAR (rig.value (tolm::test::rows::edge), 3000.0f, 0.5f);
    rig.processor.undoManager.undo();
    EXPECT_NEAR (rig.value (tolm::test::rows::edge), tolm::vorlanix::getParamSpec (tolm::test::rows::edge).defaultValue, 0.5f);
}

TEST_F (StripGestures, ADragIsRecordedInItsOwnStepWhenItEnds)
{
    // Right after the release, before any timer ran, the drag is already the last step,
    // so whatever begins next cannot take its moves.
    rig.press (156.0f, 43.0f);
    rig.drag (200.0f, 43.0f);
    rig.release (200.0f, 43.0f);
    EXPECT_EQ (rig.lastStep(), vaiven + "  THE FERRY");

    // A JUCE undo manager creates a transaction only when an action is performed. With nothing
    // left to record, NEXT stays empty and the ferry's step remains the latest; a move still
    // pending here would have landed under NEXT.
    rig.processor.undoManager.beginNewTransaction ("NEXT");
    rig.processor.recordChanges();
    EXPECT_EQ (rig.lastStep(), vaiven + "  THE FERRY");
    rig.processor.undoManager.undo();
    EXPECT_NEAR (rig.value (vaivenPos), 0.0f, 1e-6f);
}

TEST_F (StripGestures, AStripGoneInTheMiddleOfADragClosesItsGestures)
{
    rig.layOut (true);
    rig.press (30.0f, 30.0f);
    rig.drag (40.0f, 40.0f);
    // Destroying the strip stands in for the release that will never come: its destructor has to
    // end both gestures and record the step. The checks below use only the processor and the
    // listener, which outlive it.
    rig.strip.reset();
    for (const int row : { vaivenPadX, vaivenPadY })
        EXPECT_EQ (gestures.ended[row], 1) << row;
    EXPECT_EQ (rig.lastStep(), vaiven + "  THE PUCK");
}

TEST_F (StripGestures, PopupClicksOnTheSquareOpenThePadsMidiMenu)
{
    auto& map = *rig.processor.midiMap;
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    // Outside macOS, JUCE's isPopupMenu() answers only to the right button, so Ctrl with the left
    // button is tried separately.
    const juce::ModifierKeys ctrlLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    rig.layOut (true);
    // Right-click: the first item learns PAD X.
    rig.press (66.0f, 66.0f, right);
    // An assertion rather than an expectation, so that the test stops here instead of choosing an
    // item in a menu that never opened.
    ASSERT_NE (tolm::test::openMenu(), nullptr);
    tolm::test::chooseInMenu (1);
    EXPECT_EQ (map.learnTarget.load(), vaivenPadX);

    // Ctrl with the left button, on the widened edge: the second item learns PAD Y.
    rig.press (-3.0f, 135.0f, ctrlLeft);
    ASSERT_NE (tolm::test::openMenu(), nullptr);
    tolm::test::chooseInMenu (2);
    EXPECT_EQ (map.learnTarget.load(), vaivenPadY);
    // Learning stays armed after a choice, so it is cancelled before the remaining checks.
    map.cancelLearn();

    EXPECT_EQ (gestures.begun.size(), 0u) << "a popup click moves nothing";
    EXPECT_NEAR (rig.value (vaivenPadX), 0.0f, 1e-6f);
}

// A plain click at the first three points would start a drag or open a shore menu. With either
// popup modifier there must be no menu, gesture, undo step or text.
TEST_F (StripGestures, PopupClicksElsewhereDoNothing)
{
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    const juce::ModifierKeys ctrlLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    struct Case
    {
        bool pad;
        float x, y;
    };
    const Case cases[] = {
        { false, 100.0f, 43.0f }, // the track
        { false, 50.0f, 10.0f },  // a cell
        { true, 200.0f, 30.0f },  // a card
        { true, 140.0f, 60.0f },  // beside the widened square
    };
    for (const auto& c : cases)
        for (const auto& mods : { right, ctrlLeft })
        {
            rig.layOut (c.pad);
            const int before = steps();
            rig.press (c.x, c.y, mods);
            rig.release (c.x, c.y);
            EXPECT_EQ (tolm::test::openMenu(), nullptr) << c.x << ", " << c.y;
            EXPECT_EQ (steps(), before);
        }
    EXPECT_EQ (gestures.begun.size(), 0u);
    EXPECT_TRUE (rig.said.isEmpty());
}

// The first press hits cell A on the line face, the second the top card on the pad face. Both
// carry shore index 0 but get different wording.
TEST_F (StripGestures, ShoreAAndCornerWOnlyTellThatTheyAreTheKnobs)
{
    rig.press (20.0f, 15.0f);
    rig.layOut (true);
    rig.press (230.0f, 10.0f);
    ASSERT_EQ (rig.said.size(), 2);
    EXPECT_EQ (rig.said[0], "SHORE A  |  ALWAYS THE KNOBS  |  TURN A KNOB AND SHORE A CHANGES");
    EXPECT_EQ (rig.said[1], "CORNER W  |  ALWAYS THE KNOBS  |  TURN A KNOB AND W CHANGES");
    EXPECT_EQ (tolm::test::openMenu(), nullptr);
}

TEST_F (StripGestures, ACellOrACardOpensTheShoreMenuAtTheLineCell)
{
    const auto cellOnScreen = [this] (int k)
    {
        return rig.strip->localAreaToGlobal (tolm::vorlanix::ui::strip::menuArea (k, (float) rig.strip->getWidth()));
    };

    // Moving the strip off the origin separates local from screen coordinates, so a menu placed
    // with unconverted local values would be seen. Events are given in strip units and do not
    // change.
    rig.strip->setTopLeftPosition (300, 200);
    rig.press (60.0f, 15.0f); // cell B
    auto* menu = tolm::test::openMenu();
    ASSERT_NE (menu, nullptr);
    const int cellX = cellOnScreen (1).getX();
    EXPECT_NEAR (menu->getScreenBounds().getX(), cellX, 4);
    // Closes the first menu so that openMenu() below can only find the one opened by the card.
    tolm::test::dismissMenus();

    rig.layOut (true);
    // layOut sets the bounds back to the origin, so the offset has to be applied again after it.
    rig.strip->setTopLeftPosition (300, 200);
    rig.press (230.0f, 30.0f); // card X, the menu of shore B
    menu = tolm::test::openMenu();
    ASSERT_NE (menu, nullptr);
    // The card starts 160 units into the strip and cell B only 41, so a tolerance of 4 clearly
    // tells the two places apart.
    EXPECT_NEAR (menu->getScreenBounds().getX(), cellX, 4) << "at cell B, not at the card";
    tolm::test::dismissMenus();

    EXPECT_TRUE (rig.said.isEmpty());
    EXPECT_EQ (gestures.begun.size(), 0u);
}

TEST_F (StripGestures, TheStripCarriesItsTooltip)
{
    EXPECT_TRUE (rig.strip->getTooltip().startsWith ("THE SHORES. A is always the knobs. Click B .. H"));
    EXPECT_TRUE (rig.strip->getTooltip().endsWith ("Shores live in the song, not in presets"));
}
