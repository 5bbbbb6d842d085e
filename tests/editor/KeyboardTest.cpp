/*
 * Sends key presses straight to the editor's keyPressed() and checks both the answer, used or not,
 * and what changed in the processor. Esc works through layers in a fixed order, one per press: an
 * armed MIDI learn, the credits page, FRENO, then the pad's drive and hold. The undo keys are run
 * against a short history of SWING steps. Recording matters throughout, since undo and the step
 * names see recorded changes.
 */
#include "LiveRig.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "panels/HistoryPanel.h"

#include <gtest/gtest.h>

using tolm::test::LiveRig;
namespace rows = tolm::vorlanix::rows;
using Mods = juce::ModifierKeys;

namespace
{
struct Keyboard : ::testing::Test
{
    LiveRig live;
    TolmVorlanixProcessor& p = live.processor;

    bool press (int code, int mods = 0) { return live.editor.keyPressed (juce::KeyPress (code, Mods (mods), 0)); }
    bool escape (int mods = 0) { return press (juce::KeyPress::escapeKey, mods); }

    // One named step that moves SWING, recorded.
    void swingStep (float value)
    {
        // The name has to come first, so that the recorded change lands in a step of its own.
        p.beginStep ("SWING");
        live.setAndRecord (rows::swing, value);
    }
};
} // namespace

TEST_F (Keyboard, EscapeLetsGoOfOneLayerPerPress)
{
    // The engine's value changes just the wording of the status line; the order of the layers is
    // the same for both.
    for (const float engine : { 0.0f, 1.0f })
    {
        live.set (rows::engine, engine);
        live.set (rows::freno, 1.0f);
        p.midiMap->armLearn (rows::edge);

        EXPECT_TRUE (escape());
        // A negative learnTarget means that no learn is armed.
        EXPECT_LT (p.midiMap->learnTarget.load(), 0);
        EXPECT_EQ (live.editor.getStatusText(), "MIDI LEARN CANCELLED");
        EXPECT_EQ (live.value (rows::freno), 1.0f) << "one layer per press";

        EXPECT_TRUE (escape());
        EXPECT_EQ (live.value (rows::freno), 0.0f);
        EXPECT_EQ (live.lastStep(), "FRENO  OFF");
        EXPECT_EQ (live.editor.getStatusText(), engine > 0.5f ? "ESPEJO  |  LET GO  |  THE SHARDS MOVE AGAIN"
                                                              : "FRENO  |  LET GO  |  THE STEPS MOVE AGAIN");
    }

    // The loop has let go of each layer it set, and the status is emptied so that a message from
    // the next Esc would show.
    live.editor.say ({});
    const int steps = p.undoManager.getUndoDescriptions().size();
    EXPECT_TRUE (escape()) << "nothing to back out of: still used";
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), steps);
    EXPECT_TRUE (live.editor.getStatusText().isEmpty());

    EXPECT_FALSE (escape (Mods::shiftModifier)) << "shift-Esc is not used";
    EXPECT_FALSE (escape (Mods::ctrlModifier));
}

TEST_F (Keyboard, EscapeSwitchesThePadsDriveAndHoldOffAsOneStep)
{
    auto& pad = *p.padEngine;
    live.set (rows::freno, 1.0f);
    pad.setDrive (true);
    pad.setHold (true);
    // Drive and hold are recorded as on before Esc, which gives the undo below a state to return
    // to.
    p.recordChanges();

    EXPECT_TRUE (escape());
    EXPECT_EQ (live.value (rows::freno), 0.0f) << "FRENO first";
    EXPECT_TRUE (pad.isDriveOn());

    // A knob moved since is not part of the pad's step.
    live.set (rows::swing, 0.4f);
    EXPECT_TRUE (escape());
    EXPECT_FALSE (pad.isDriveOn());
    EXPECT_FALSE (pad.isHold());
    EXPECT_EQ (live.lastStep(), "WXYZ DRIVE AND HOLD OFF");
    EXPECT_EQ (live.editor.getStatusText(), "WXYZ  |  DRIVE AND HOLD OFF");

    // Undo must bring back drive and hold together and leave SWING at 0.4, which shows that the
    // knob's move was kept out of the pad's step.
    p.undoManager.undo();
    EXPECT_TRUE (pad.isDriveOn());
    EXPECT_TRUE (pad.isHold());
    EXPECT_FLOAT_EQ (live.value (rows::swing), 0.4f);

    // Hold alone is left on, with the pad itself off, so this Esc has nothing to release.
    pad.setDrive (false);
    pad.set ("on", false);
    EXPECT_TRUE (escape());
    EXPECT_TRUE (pad.isHold()) << "a pad that is off keeps its hold";
}

TEST_F (Keyboard, CtrlZUndoesAndCtrlShiftZOrCtrlYRedo)
{
    swingStep (0.2f);
    swingStep (0.4f);
    p.undoManager.beginNewTransaction();

    struct Case
    {
        int code, mods;
        bool used;
        float swing;
    };
    // JUCE's commandModifier is Ctrl on Windows and Linux and Cmd on macOS.
    constexpr int ctrl = Mods::commandModifier, shift = Mods::shiftModifier, alt = Mods::altModifier;
    // The cases share one history, so their order matters. SWING starts at 0.4 and goes 0.2, 0.0,
    // 0.2, 0.4, 0.2. The four unused presses come at 0.2, where both an undo and a redo are open,
    // so a combination wrongly accepted would move the value. The last redo to 0.4 shows that they
    // left the history whole.
    const Case cases[] = {
        { 'Z', ctrl, true, 0.2f },
        { 'z', ctrl, true, 0.0f },
        { 'Z', ctrl | shift, true, 0.2f },
        { 'Y', ctrl, true, 0.4f },
        { 'Z', ctrl, true, 0.2f },
        { 'y', ctrl | shift, false, 0.2f },
        { 'Z', 0, false, 0.2f },
        { 'Z', ctrl | alt, false, 0.2f },
        { 'Z', ctrl | Mods::leftButtonModifier, false, 0.2f },
        { 'Y', ctrl, true, 0.4f },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (press (c.code, c.mods), c.used) << (char) c.code << " " << c.mods;
        EXPECT_FLOAT_EQ (live.value (rows::swing), c.swing) << (char) c.code << " " << c.mods;
    }
}

TEST_F (Keyboard, EscapeHidesTheCreditsPageAfterALearnAndBeforeFreno)
{
    auto& credits = live.editor.getCreditsPage();
    live.editor.openCredits();
    ASSERT_TRUE (credits.isVisible());
    // With the page already open, FRENO and a learn are added, so three layers wait at once and
    // each Esc below must take exactly one.
    live.set (rows::freno, 1.0f);
    p.midiMap->armLearn (rows::edge);

    EXPECT_TRUE (escape());
    EXPECT_LT (p.midiMap->learnTarget.load(), 0);
    EXPECT_TRUE (credits.isVisible());

    EXPECT_TRUE (escape());
    EXPECT_FALSE (credits.isVisible());
    EXPECT_EQ (live.value (rows::freno), 1.0f);

    EXPECT_TRUE (escape());
    EXPECT_EQ (live.value (rows::freno), 0.0f);
}
