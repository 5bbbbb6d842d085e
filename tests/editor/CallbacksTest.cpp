/*
 * Presses the editor's keys and checks what reaches the processor: parameter values, undo steps
 * and their names, the status text and the readout. The fixture plays the audio side by writing
 * heard values, the ferry position and the puck straight into the processor, so no audio has to
 * run. Changes made with a plain set are still unrecorded when a key is clicked, and several tests
 * depend on the key recording them before it starts its own step. Step counts are compared with a
 * count taken earlier in the same test.
 */
#include "LiveRig.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "panels/HistoryPanel.h"
#include "support/Gestures.h"

#include <gtest/gtest.h>

using tolm::test::LiveRig;
namespace rows = tolm::vorlanix::rows;

namespace
{
struct Callbacks : ::testing::Test
{
    LiveRig live;
    // Bound to the member above it, so it has to stay declared after the rig.
    TolmVorlanixProcessor& p = live.processor;

    float normalised (int row, float real) const { return p.tableParams[(size_t) row]->convertTo0to1 (real); }
    float real (int row, float normalisedValue) const { return p.tableParams[(size_t) row]->convertFrom0to1 (normalisedValue); }

    // Shore `slot` holds the knobs' values with `changes` on top.
    void storeShore (int slot, std::initializer_list<std::pair<int, float>> changes)
    {
        // The whole set is copied, one slot is replaced and the set is put back, which leaves the
        // other slots as they were.
        auto shores = p.shores;
        // The knobs are read at the moment of the call, so a test sets its knobs first and stores
        // the shore afterwards.
        tolm::vaiven::Shore shore { "SHORE " + juce::String (slot), p.currentValues() };
        for (const auto& [row, value] : changes)
            shore.values[(size_t) row] = value;
        shores[(size_t) slot] = shore;
        p.putShores (shores);
    }

    void clickKey (const juce::String& text) { tolm::test::click (live.button<juce::Button> (text)); }

    // The values as `expected`, up to the rounding of a trip through normalised units.
    ::testing::AssertionResult valuesAre (const tolm::vorlanix::ParamValues& expected) const
    {
        for (int row = 0; row < tolm::vorlanix::kNumParams; ++row)
        {
            const float want = expected[(size_t) row], is = live.value (row);
            // The tolerance is relative above 1 and absolute below it: 1800 may be off by 0.18,
            // while 0.3 may be off by 0.0001.
            if (std::abs (is - want) > 1.0e-4f * std::max (1.0f, std::abs (want)))
                return ::testing::AssertionFailure() << "row " << row << " is " << is << ", not " << want;
        }
        return ::testing::AssertionSuccess();
    }
};

const juce::String keepLabel = juce::String::fromUTF8 ("VAIVÉN  KEEP");
} // namespace

TEST_F (Callbacks, TheReadoutShowsHeardValuesWhileFreshInEitherEngine)
{
    struct Case
    {
        float engine, knobEdge, heardEdge;
        juce::uint32 age;
        const char* text;
    };
    auto& wheel = live.rig.wheelView();
    ASSERT_TRUE (wheel.readoutProvider);
    // The first two rows show the same values in the wording of the two engines. The unit is
    // chosen before rounding, so 999.6 reads 1000 Hz and not 1.0 kHz. The ages 399 and 400 sit on
    // the two sides of the limit: at 399 the heard EDGE is shown, at 400 the knob's.
    const Case cases[] = {
        { 0, 1800, 1800, 0, "1/16   FORWARD   EDGE 1.8 kHz   BITE +9.0 dB   SOFT" },
        { 1, 1800, 1800, 0, "1/16   FORWARD   1.8 kHz   RES 50%   12 dB" },
        { 0, 1800, 600, 0, "1/16   FORWARD   EDGE 600 Hz   BITE +9.0 dB   SOFT" },
        { 0, 1800, 999.6f, 399, "1/16   FORWARD   EDGE 1000 Hz   BITE +9.0 dB   SOFT" },
        { 1, 2400, 600, 400, "1/16   FORWARD   2.4 kHz   RES 50%   12 dB" },   // stale: the knobs
    };
    for (const auto& c : cases)
    {
        live.set (rows::engine, c.engine);
        live.set (rows::edge, c.knobEdge);
        // Heard values start equal to the knobs, so EDGE alone can make a difference. Its own
        // heard value must follow this loop, which would otherwise overwrite it.
        for (int row = 0; row < tolm::vorlanix::kNumParams; ++row)
            live.hear (row, live.value (row));
        live.hear (rows::edge, c.heardEdge);
        live.audioAged (c.age);
        EXPECT_EQ (live.editor.readout(), c.text);
        EXPECT_EQ (wheel.readoutProvider(), c.text) << "the wheel view's";
        EXPECT_EQ (wheel.getPane().readoutProvider(), c.text) << "the drawing shows the view's";
    }

    // The engine is the knob's, whatever is heard; the other values are the heard ones.
    live.set (rows::engine, 0.0f);
    // The knob's engine stays 0, and the text must keep that engine's wording with EDGE and BITE
    // in it.
    live.hear (rows::engine, 1.0f);
    live.hear (rows::rate, 12.0f);
    live.hear (rows::direction, 4.0f);
    live.hear (rows::bite, 2.0f);
    live.hear (rows::stone, 7.0f);
    live.audioAged (0);
    // EDGE is still heard at 600 from the last case, while its knob stands at 2400. BITE 0.5 read
    // +9.0 dB above, yet 2.0 reads +18.0 dB and not +36, so it is held at 1. STONE 7 yields no
    // name, which leaves the text ending in spaces.
    EXPECT_EQ (live.editor.readout(), "1 BAR   DRUNK   EDGE 600 Hz   BITE +18.0 dB   ");
}

TEST_F (Callbacks, AnEngineKeyMakesOneNamedStepAndNoneForTheEngineAlreadyOn)
{
    const int before = p.undoManager.getUndoDescriptions().size();
    auto& freno = live.control<juce::Button> (rows::freno);

    clickKey ("GLASS");
    EXPECT_EQ (live.value (rows::engine), 1.0f);
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), before + 1);
    EXPECT_EQ (live.lastStep(), "ENGINE  GLASS");
    EXPECT_EQ (freno.getButtonText(), "ESPEJO");
    // A click does not toggle an engine key by itself, so its lit state has to come from the
    // engine row.
    EXPECT_TRUE (live.button<juce::Button> ("GLASS").getToggleState());

    clickKey ("GLASS");
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), before + 1) << "GLASS again: no step";

    // A change made just before the key belongs to the step before it.
    live.set (rows::swing, 0.3f);
    clickKey ("TORVE");
    EXPECT_EQ (live.lastStep(), "ENGINE  TORVE");
    p.undoManager.undo();
    EXPECT_EQ (live.value (rows::engine), 1.0f);
    EXPECT_FLOAT_EQ (live.value (rows::swing), 0.3f) << "undoing the engine leaves SWING";
}

TEST_F (Callbacks, KeepOnTheLineTakesTheBlendAsOneStepThatUndoTakesBack)
{
    live.set (rows::vaivenOn, 1.0f);
    live.set (rows::vaivenTide, 1.0f);
    live.set (rows::vaivenPos, 0.5f);
    live.set (rows::vaivenRoute, 0.0f);
    storeShore (1, { { rows::edge, 3000.0f }, { rows::stone, 2.0f }, { rows::mix, 0.3f } });
    // The blend is taken at the heard position, which the test writes here in place of the audio
    // thread.
    p.ferry.heardPosition = 0.5f;
    // Filled beforehand so that the check further down can see KEEP empty it.
    p.preRollValues = p.currentValues();
    const auto knobs = p.currentValues();

    clickKey ("KEEP");

    // The middle is taken in normalised units and then converted back. On a skewed range that is
    // not the plain mean of 1800 and 3000, which would be 2400.
    const float edge = real (rows::edge, 0.5f * (normalised (rows::edge, 1800.0f) + normalised (rows::edge, 3000.0f)));
    EXPECT_NEAR (live.value (rows::edge), edge, 0.01f) << "a blending row takes the middle of A and B";
    EXPECT_EQ (live.value (rows::stone), 2.0f) << "a switching row takes B at the middle";
    // The shore holds 0.3 for MIX, so an unchanged knob shows that this row takes no part in the
    // blend.
    EXPECT_EQ (live.value (rows::mix), knobs[(size_t) rows::mix]) << "a row that stays on the knobs";
    for (const int row : { rows::vaivenOn, rows::vaivenPos, rows::vaivenTide, rows::vaivenPadX, rows::vaivenPadY })
        EXPECT_EQ (live.value (row), 0.0f) << row;
    EXPECT_EQ (live.lastStep(), keepLabel);
    EXPECT_FALSE (p.preRollValues.has_value()) << "ORIGINAL has nothing left to go back to";
    EXPECT_EQ (live.editor.getStatusText(),
               juce::String::fromUTF8 ("VAIVÉN  |  KEPT  |  THE KNOBS ARE THE BLEND NOW (UNDO TAKES IT BACK)"));

    p.undoManager.undo();
    EXPECT_TRUE (valuesAre (knobs)) << "one undo brings the knobs and VAIVEN back";
}

TEST_F (Callbacks, KeepOnTheSquareWeighsTheFourCornersAndATieGoesToTheKnobs)
{
    live.set (rows::vaivenOn, 1.0f);
    live.set (rows::vaivenPad, 1.0f);
    storeShore (1, { { rows::bite, 0.2f }, { rows::stone, 1.0f } });
    storeShore (2, { { rows::bite, 0.4f }, { rows::stone, 2.0f } });
    storeShore (3, { { rows::bite, 1.0f }, { rows::stone, 2.0f } });
    p.ferry.heardPuck[0] = 0.5f;
    p.ferry.heardPuck[1] = 0.5f;

    clickKey ("KEEP");
    // The four corners count a quarter each, with the knobs' 0.5 as the first: 0.25 * 2.1 = 0.525.
    EXPECT_NEAR (live.value (rows::bite), 0.25f * (0.5f + 0.2f + 0.4f + 1.0f), 1.0e-5f);
    // Weights are not added up per choice. Two corners hold STONE 2 and would reach 0.5 together,
    // but corners are compared singly, and a tie goes to the knobs. On the line above, a tie at
    // the middle went to B.
    EXPECT_EQ (live.value (rows::stone), 0.0f) << "four equal weights: corner W, the knobs";

    // Nearer Z, Z's STONE.
    p.undoManager.undo();
    live.set (rows::vaivenPad, 1.0f);
    p.ferry.heardPuck[0] = 0.9f;
    p.ferry.heardPuck[1] = 0.8f;
    clickKey ("KEEP");
    EXPECT_EQ (live.value (rows::stone), 2.0f);
}

TEST_F (Callbacks, KeepWithTheFerryAtAKeepsTheKnobsAndWithVaivenOffDoesNothing)
{
    const int before = p.undoManager.getUndoDescriptions().size();
    clickKey ("KEEP");
    EXPECT_EQ (live.editor.getStatusText(), juce::String::fromUTF8 ("VAIVÉN IS OFF  |  NOTHING TO KEEP"));
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), before);

    live.set (rows::vaivenOn, 1.0f);
    live.set (rows::vaivenTide, 1.0f);
    live.set (rows::vaivenPadX, 0.7f);
    storeShore (1, { { rows::edge, 3000.0f } });
    p.ferry.heardPosition = 0.0f;
    auto knobs = p.currentValues();
    // Records the pending sets now. Otherwise KEEP would record them itself and the count could
    // grow by more than its own step.
    p.recordChanges();
    const int steps = p.undoManager.getUndoDescriptions().size();
    clickKey ("KEEP");

    // At A the blend equals the knobs, so the five VAIVÉN rows are the whole difference. PAD X
    // goes from 0.7 to 0.
    for (const int row : { rows::vaivenOn, rows::vaivenPos, rows::vaivenTide, rows::vaivenPadX, rows::vaivenPadY })
        knobs[(size_t) row] = 0.0f;
    EXPECT_TRUE (valuesAre (knobs));
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), steps + 1);
    EXPECT_EQ (live.lastStep(), keepLabel);
}

TEST_F (Callbacks, UndoAndRedoKeysStepThroughWhatWasRecordedUpToThem)
{
    // Closes off whatever is pending, so the step named SWING holds just what this test changes.
    p.recordChanges();
    p.undoManager.beginNewTransaction (tolm::vorlanix::ui::HistoryPanel::name ("SWING"));
    live.setAndRecord (rows::swing, 0.3f);

    // A move the parameter state has not recorded yet when UNDO is pressed belongs to
    // the open step; left to the state's timer it would land after the undo, as a step
    // of its own that throws the redo away.
    live.set (rows::edge, 500.0f);
    clickKey ("UNDO (ctrl-Z)");
    // SWING and the late EDGE move share one step: a single undo takes both back, and a single
    // redo returns both.
    EXPECT_NEAR (live.value (rows::edge), 1800.0f, 0.01f);
    EXPECT_FLOAT_EQ (live.value (rows::swing), 0.0f);
    EXPECT_TRUE (p.undoManager.canRedo());

    clickKey ("REDO (ctrl-shift-Z)");
    EXPECT_NEAR (live.value (rows::edge), 500.0f, 0.01f);
    EXPECT_FLOAT_EQ (live.value (rows::swing), 0.3f);
    EXPECT_EQ (live.lastStep(), "SWING");
}

// The keys undo and redo a pad touch with the targets it moved: the pad does not write
// them again from its axes.
TEST_F (Callbacks, UndoAndRedoKeysLeaveThePadsTargetsAsTheStepsHadThem)
{
    auto& edge = *p.tableParams[rows::edge];
    edge.setValueNotifyingHost (0.3f);
    p.recordChanges();
    // With the starting value of 0.3 recorded and the history emptied, the pad touch is the one
    // step UNDO can take back.
    p.undoManager.clearUndoHistory();

    p.beginStep ("WXYZ");
    p.padEngine->axis (0)->setValueNotifyingHost (0.9f);
    // The pad moves its targets in its timer callback. Calling it by hand puts the target's new
    // value in before the step is recorded.
    p.padEngine->timerCallback();
    p.recordChanges();
    ASSERT_NEAR (edge.getValue(), 0.9f, 1e-6f);

    clickKey ("UNDO (ctrl-Z)");
    // These ticks give the pad its chance to react to the restored axis. A write from it would
    // pull EDGE away from 0.3.
    p.padEngine->timerCallback();
    p.padEngine->timerCallback();
    EXPECT_NEAR (edge.getValue(), 0.3f, 1e-6f);

    clickKey ("REDO (ctrl-shift-Z)");
    p.padEngine->timerCallback();
    p.padEngine->timerCallback();
    EXPECT_NEAR (edge.getValue(), 0.9f, 1e-6f);
}

TEST_F (Callbacks, TheMidiKeyOpensTheLinksMenuOrCancelsAnArmedLearn)
{
    clickKey ("MIDI");
    EXPECT_NE (tolm::test::openMenu(), nullptr);
    // The menu has to be gone before the second click, or the last check would find this one still
    // open.
    tolm::test::dismissMenus();

    p.midiMap->armLearn (rows::edge);
    clickKey ("MIDI");
    // A negative target means that no learn is armed.
    EXPECT_LT (p.midiMap->learnTarget.load(), 0);
    EXPECT_EQ (tolm::test::openMenu(), nullptr) << "a click while a learn is armed only cancels it";
}
