#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;

// The pad moves its targets only when it is played: a restored state, an undo and a redo
// set the axes together with the targets they once moved, and the pad leaves those
// targets as the operation set them.
namespace
{
    // MIDI target 336: the pad's axis X.
    constexpr int padXTarget = kNumParams;

    // The targets of "THE EDGE", axis X, Y, Z, W in that order.
    constexpr std::array<int, 4> edgeTargets { rows::edge, rows::bite, rows::sharp, rows::range };

    struct PadRig
    {
        PadRig() : p (*rig.processor) {}

        juce::RangedAudioParameter& axis (int n) { return *p.padEngine->axis (n); }
        juce::RangedAudioParameter& param (int row) { return *p.tableParams[(size_t) row]; }

        // Past two pad ticks, as its own timer would run them.
        void ticks()
        {
            p.padEngine->timerCallback();
            p.padEngine->timerCallback();
        }

        std::array<float, 4> targets()
        {
            std::array<float, 4> values {};
            for (size_t n = 0; n < edgeTargets.size(); ++n)
                values[n] = param (edgeTargets[n]).getValue();
            return values;
        }

        void expectTargets (const std::array<float, 4>& expected, const char* when)
        {
            const auto now = targets();
            for (size_t n = 0; n < now.size(); ++n)
                EXPECT_NEAR (now[n], expected[n], 1e-6f) << when << ", " << param (edgeTargets[n]).getName (20);
        }

        juce::MemoryBlock state()
        {
            juce::MemoryBlock block;
            p.getStateInformation (block);
            return block;
        }

        void restore (const juce::MemoryBlock& block) { p.setStateInformation (block.getData(), (int) block.getSize()); }

        // One audio block carrying a CC for axis X, as a learned controller sends it.
        void playAxisX (int value)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, value), 0);
            auto buffer = ProcessorRig::noise (128);
            rig.render (buffer, midi);
        }

        ProcessorRig rig;
        TolmVorlanixProcessor& p;
    };
} // namespace

TEST (PadState, UndoAndRedoLeaveTheTargetsAsEachStepHadThem)
{
    PadRig r;
    auto& p = r.p;
    ASSERT_FALSE (p.padEngine->isCorners());

    // Targets away from where the axes would put them.
    for (size_t n = 0; n < edgeTargets.size(); ++n)
        r.param (edgeTargets[n]).setValueNotifyingHost (0.1f + 0.15f * (float) n);
    p.recordChanges();
    p.undoManager.clearUndoHistory();
    r.ticks();
    const auto before = r.targets();

    // A touch that moves X and Y, so EDGE and BITE, as one step.
    p.beginStep ("WXYZ");
    r.axis (0).setValueNotifyingHost (0.9f);
    r.axis (1).setValueNotifyingHost (0.8f);
    r.ticks();
    p.recordChanges();
    const auto touched = r.targets();
    EXPECT_NEAR (touched[0], 0.9f, 1e-6f);
    EXPECT_NEAR (touched[1], 0.8f, 1e-6f);
    EXPECT_NEAR (touched[2], before[2], 1e-6f);

    // Then EDGE turned by hand.
    p.beginStep ("EDGE");
    r.param (rows::edge).setValueNotifyingHost (0.2f);
    p.recordChanges();
    const auto turned = r.targets();

    ASSERT_TRUE (p.undoStep());
    r.ticks();
    r.expectTargets (touched, "undo of the hand turn");

    ASSERT_TRUE (p.undoStep());
    r.ticks();
    r.expectTargets (before, "undo of the touch");
    EXPECT_NEAR (r.axis (0).getValue(), 0.5f, 1e-6f);

    ASSERT_TRUE (p.redoStep());
    r.ticks();
    r.expectTargets (touched, "redo of the touch");

    ASSERT_TRUE (p.redoStep());
    r.ticks();
    r.expectTargets (turned, "redo of the hand turn");
    EXPECT_NEAR (r.axis (0).getValue(), 0.9f, 1e-6f);
}

// The same through the MIDI worker's UNDO and REDO actions.
TEST (PadState, MidiUndoAndRedoAreNoPadMovesEither)
{
    constexpr int actionUndo = 5, actionRedo = 6;
    PadRig r;
    auto& p = r.p;
    r.param (rows::edge).setValueNotifyingHost (0.3f);
    p.recordChanges();
    p.undoManager.clearUndoHistory();

    p.beginStep ("WXYZ");
    r.axis (0).setValueNotifyingHost (0.9f);
    r.ticks();
    p.recordChanges();
    ASSERT_NEAR (r.param (rows::edge).getValue(), 0.9f, 1e-6f);

    p.midiMap->pendingAction.exchange (actionUndo);
    p.runMidi();
    r.ticks();
    EXPECT_NEAR (r.param (rows::edge).getValue(), 0.3f, 1e-6f);

    p.midiMap->pendingAction.exchange (actionRedo);
    p.runMidi();
    r.ticks();
    EXPECT_NEAR (r.param (rows::edge).getValue(), 0.9f, 1e-6f);
}

TEST (PadState, ARestoredStateKeepsTheTargetsItSaved)
{
    PadRig saver;
    saver.axis (0).setValueNotifyingHost (0.9f);
    saver.axis (1).setValueNotifyingHost (0.7f);
    saver.axis (2).setValueNotifyingHost (0.6f);
    saver.axis (3).setValueNotifyingHost (0.4f);
    saver.ticks();
    ASSERT_NEAR (saver.param (rows::edge).getValue(), 0.9f, 1e-6f);
    const std::array<float, 4> saved { 0.2f, 0.3f, 0.15f, 0.05f };
    for (size_t n = 0; n < edgeTargets.size(); ++n)
        saver.param (edgeTargets[n]).setValueNotifyingHost (saved[n]);
    const auto state = saver.state();

    // Into a fresh instance: a session reload.
    PadRig fresh;
    fresh.restore (state);
    fresh.ticks();
    fresh.expectTargets (saved, "restored into a fresh instance");
    EXPECT_NEAR (fresh.axis (0).getValue(), 0.9f, 1e-6f);

    // The pad starts afresh from the restored dot.
    EXPECT_FALSE (fresh.p.padEngine->isTouchOpen());
    EXPECT_EQ (fresh.p.padEngine->getAnchor(), juce::Point<float> (0.9f, 0.7f));

    // Into the instance that saved it, after the pad was played on.
    saver.axis (0).setValueNotifyingHost (0.3f);
    saver.axis (1).setValueNotifyingHost (0.2f);
    saver.ticks();
    ASSERT_NEAR (saver.param (rows::edge).getValue(), 0.3f, 1e-6f);
    saver.restore (state);
    saver.ticks();
    saver.expectTargets (saved, "restored into the instance that saved it");
}

namespace
{
    struct QuietCase
    {
        const char* name;
        std::function<void (PadRig&)> run;
    };

    // Failures name the case.
    [[maybe_unused]] void PrintTo (const QuietCase& c, std::ostream* out) { *out << c.name; }

    const QuietCase quietCases[] = {
        { "restore", [] (PadRig& r) {
              PadRig other;
              other.axis (0).setValueNotifyingHost (0.7f);
              r.restore (other.state());
          } },
        { "undo", [] (PadRig& r) {
              r.p.beginStep ("WXYZ");
              r.axis (0).setValueNotifyingHost (0.7f);
              r.p.recordChanges();
              r.p.undoStep();
          } },
        { "redo", [] (PadRig& r) {
              r.p.beginStep ("WXYZ");
              r.axis (0).setValueNotifyingHost (0.7f);
              r.p.recordChanges();
              r.p.undoStep();
              r.p.redoStep();
          } },
    };
} // namespace

class PadMovesAfter : public ::testing::TestWithParam<QuietCase>
{
};

// The guard ends with the operation: MIDI on WXYZ X still moves EDGE afterwards.
TEST_P (PadMovesAfter, MidiOnAxisXStillMovesEdge)
{
    PadRig r;
    GetParam().run (r);
    r.ticks();

    // Linked afterwards, since a restored state brings a MIDI map of its own.
    ASSERT_TRUE (r.p.midiMap->linkUser (tolm::MidiMap::ccSource, 1, 21, padXTarget));

    r.playAxisX (100);
    EXPECT_NEAR (r.axis (0).getValue(), 100.0f / 127.0f, 1e-6f);
    r.ticks();
    EXPECT_NEAR (r.param (rows::edge).getValue(), 100.0f / 127.0f, 1e-6f);
    EXPECT_TRUE (r.p.padEngine->isTouchOpen());
}

INSTANTIATE_TEST_SUITE_P (EveryOperation, PadMovesAfter, ::testing::ValuesIn (quietCases),
                          [] (const auto& testCase) { return std::string (testCase.param.name); });
