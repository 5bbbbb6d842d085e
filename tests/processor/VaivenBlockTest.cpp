/*
 * Renders blocks through ProcessorRig with Vaiven on and checks when engine B runs (crossfading),
 * where the mix stands (crossfadeWeight) and how the result sounds next to a second rig fed the
 * same noise. The later tests render nothing: they follow the shore slots through putShores,
 * changeShores and resetShores, where p.shores holds the values and ferry the staged copy, and
 * check how those changes fall into undo steps. The flags describe the last rendered block, so
 * rows and shores are set first and the flags read after render.
 */
#include "engine/Rows.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;

namespace
{
    // Writes the rows one at a time through rig.set, so a rig can start from a factory preset or
    // from a set the test has edited.
    void setAll (ProcessorRig& rig, const ParamValues& values)
    {
        for (int i = 0; i < kNumParams; ++i)
            rig.set (i, values[(size_t) i]);
    }
} // namespace

// Bit-exact equality is asked for, so mixing in engine B may not add even a rounding error while
// no shore is stored. The crossfading check at the end shows that the second engine really ran and
// the match did not come from a bypass.
TEST (VaivenBlocks, OnWithNoShoresSoundsExactlyLikeOff)
{
    ProcessorRig off, on;
    for (auto* rig : { &off, &on })
        rig->processor->loadFactoryPreset (77);
    on.set (rows::vaivenOn, 1.0f);
    on.set (rows::vaivenRoute, 3.0f);
    on.set (rows::vaivenPos, 0.6f);

    for (int block = 0; block < 30; ++block)
    {
        // The block number is the seed, so both rigs hear the same input. Each needs its own
        // buffer because render writes its output over it.
        auto a = ProcessorRig::noise (512, block);
        auto b = ProcessorRig::noise (512, block);
        off.render (a);
        on.render (b);
        ASSERT_EQ (ProcessorRig::largestDifference (a, b), 0.0f) << "block " << block;
    }
    EXPECT_TRUE (on.processor->crossfading);
}

TEST (VaivenBlocks, AtTheFarShoreEngineBPlaysThatShoreAlone)
{
    // Shore B differs from the knobs in switched and blended rows; at POSITION 1 with CUT the
    // output is engine B's from the first block on, rendered from a copy of engine A.
    ProcessorRig ferry, reference;
    setAll (ferry, getFactoryPresets()[25].values);
    // Read back from the rig rather than from the preset, so shore B starts from what the
    // parameters really hold and differs from engine A only in the four rows below.
    ParamValues shoreB = ferry.processor->currentValues();
    shoreB[rows::engine] = 1.0f;
    shoreB[rows::stone] = 2.0f;
    shoreB[rows::bite] = 0.9f;
    shoreB[rows::direction] = 2.0f;

    // The reference has shore B's values on its own knobs and gets no shores, so it plays directly
    // what the ferry should reach by crossing.
    setAll (reference, shoreB);
    ferry.set (rows::vaivenOn, 1.0f);
    ferry.set (rows::vaivenRoute, 0.0f);  // 2 SHORES
    ferry.set (rows::vaivenPos, 1.0f);
    ferry.set (rows::vaivenCrossing, 0.0f); // CUT
    TolmVorlanixProcessor::Shores shores;
    shores[1] = TolmVorlanixProcessor::Shore { "B", shoreB };
    ferry.processor->putShores (shores);

    for (int block = 0; block < 20; ++block)
    {
        auto a = ProcessorRig::noise (512, 100 + block);
        auto b = ProcessorRig::noise (512, 100 + block);
        ferry.render (a);
        reference.render (b);
        // Only the rounding of the skewed positions (about 1e-7 of a value) tells them apart.
        ASSERT_LT (ProcessorRig::largestDifference (a, b), 1e-4f) << "block " << block;
    }
    // Compared exactly: at weight 1 nothing of engine A is left in the mix.
    EXPECT_EQ (ferry.processor->crossfadeWeight, 1.0f);
}

// The rig is prepared for 256 samples. A block of 256 crossfades, one of 1024 has to play without
// engine B, and the next block of 256 has to bring it back.
TEST (VaivenBlocks, ABlockLargerThanPreparedDropsEngineBUntilTheNextFittingBlock)
{
    ProcessorRig rig (false, 48000.0, 256);
    rig.set (rows::vaivenOn, 1.0f);
    rig.set (rows::vaivenPos, 0.5f);
    rig.set (rows::vaivenCrossing, 0.0f); // CUT
    TolmVorlanixProcessor::Shores shores;
    auto b = getFactoryPresets()[140].values;
    shores[1] = TolmVorlanixProcessor::Shore { "B", b };
    rig.processor->putShores (shores);

    auto fits = ProcessorRig::noise (256);
    rig.render (fits);
    EXPECT_TRUE (rig.processor->crossfading);

    auto large = ProcessorRig::noise (1024);
    rig.render (large);
    EXPECT_FALSE (rig.processor->crossfading);
    // Checks the whole 1024 samples, also those past the prepared 256, on both channels.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            ASSERT_TRUE (std::isfinite (large.getSample (ch, i)));

    auto again = ProcessorRig::noise (256, 4);
    rig.render (again);
    EXPECT_TRUE (rig.processor->crossfading);
    // With CUT the weight stands at POSITION, 0.5, in the first block after engine B returns, with
    // no glide up from 0.
    EXPECT_NEAR (rig.processor->crossfadeWeight, 0.5f, 1e-6f);
}

// No shore is stored here, as the switch alone starts engine B. A single block after switching off
// must be enough to stop it, with no fade-out in between.
TEST (VaivenBlocks, SwitchingVaivenOffDropsEngineBAtOnce)
{
    ProcessorRig rig;
    rig.set (rows::vaivenOn, 1.0f);
    auto block = ProcessorRig::noise (512);
    rig.render (block);
    EXPECT_TRUE (rig.processor->crossfading);
    rig.set (rows::vaivenOn, 0.0f);
    rig.render (block);
    EXPECT_FALSE (rig.processor->crossfading);
}

// The first change fills slot 1, the second replaces it and adds slot 4. Undo therefore has to
// bring back ONE and also empty slot 4, and redo has to restore both.
TEST (VaivenBlocks, ShoreChangesAreUndoStepsThatStageAgain)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    TolmVorlanixProcessor::Shores first, second;
    first[1] = TolmVorlanixProcessor::Shore { "ONE", getFactoryPresets()[1].values };
    second[1] = TolmVorlanixProcessor::Shore { "TWO", getFactoryPresets()[2].values };
    second[4] = TolmVorlanixProcessor::Shore { "FOUR", getFactoryPresets()[4].values };

    p.changeShores (first, "SHORE B  ONE");
    p.changeShores (second, "SHORE B  TWO");
    EXPECT_EQ (tolm::vorlanix::ui::HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "SHORE B  TWO");
    EXPECT_TRUE (p.ferry.stagedHas[4]);

    p.undoManager.undo();
    // An ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE (p.shores[1].has_value());
    EXPECT_EQ (p.shores[1]->name, "ONE");
    EXPECT_FALSE (p.shores[4].has_value());
    // The staged flags are a second record of the slots, so undo has to update them as well, or
    // engine B would keep a shore that p.shores no longer has.
    EXPECT_FALSE (p.ferry.stagedHas[4]);

    p.undoManager.redo();
    EXPECT_EQ (p.shores[1]->name, "TWO");
    EXPECT_TRUE (p.ferry.stagedHas[4]);

    // RESET's step empties every slot; its undo brings them back.
    p.undoManager.beginNewTransaction ("RESET");
    p.resetShores();
    for (const auto& shore : p.shores)
        EXPECT_FALSE (shore.has_value());
    p.undoManager.undo();
    EXPECT_EQ (p.shores[4]->name, "FOUR");
}

TEST (VaivenBlocks, ANamedShoreChangeLeavesTheChangeBeforeItInItsOwnStep)
{
    // A knob turned in a step of its own and not yet recorded by the parameter state's
    // timer, then a named shore change: undoing the shores leaves the knob where it went.
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.undoManager.beginNewTransaction ("BITE");
    rig.set (rows::bite, 0.9f);

    TolmVorlanixProcessor::Shores shores;
    shores[1] = TolmVorlanixProcessor::Shore { "B", getDefaultValues() };
    // The pending knob change has to be recorded before this opens its own step. Otherwise
    // recordChanges below would add it to the shore step, and the first undo would take back both.
    p.changeShores (shores, "SHORE B  B");
    p.recordChanges(); // what the timer would do next

    p.undoManager.undo();
    EXPECT_FALSE (p.shores[1].has_value());
    EXPECT_NEAR (rig.value (rows::bite), 0.9f, 1e-6f);
    p.undoManager.undo();
    EXPECT_NEAR (rig.value (rows::bite), getParamSpec (rows::bite).defaultValue, 1e-6f);
}

// An empty name opens no new step: the description stays that of the open transaction, and the
// shores are its only action.
TEST (VaivenBlocks, ShoresWithoutANameJoinTheOpenTransaction)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.undoManager.beginNewTransaction ("RANDOM  WHEEL  (BOLD)");
    TolmVorlanixProcessor::Shores shores;
    shores[2] = TolmVorlanixProcessor::Shore { "C", getDefaultValues() };
    p.changeShores (shores, {});
    EXPECT_EQ (p.undoManager.getUndoDescription(), "RANDOM  WHEEL  (BOLD)");
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), 1);
}

TEST (VaivenBlocks, StoredShoresHoldOnlyValuesTheirRowsCanTake)
{
    ProcessorRig rig;
    TolmVorlanixProcessor::Shores shores;
    auto values = getDefaultValues();
    // NaN fails every comparison and so can't be clamped; that row falls back to its default. The
    // two out-of-range values are pulled to the nearest value their row takes: -40 becomes 0 and
    // 17 becomes 2.
    values[rows::edge] = std::numeric_limits<float>::quiet_NaN();
    values[rows::range] = -40.0f;
    values[rows::stone] = 17.0f;
    shores[3] = TolmVorlanixProcessor::Shore { "ODD", values };
    rig.processor->putShores (shores);
    const auto& stored = rig.processor->shores[3]->values;
    EXPECT_EQ (stored[rows::edge], getParamSpec (rows::edge).defaultValue);
    EXPECT_EQ (stored[rows::range], 0.0f);
    EXPECT_EQ (stored[rows::stone], 2.0f);
    // Staged values are normalised to 0..1. A NaN would fail here too, as both comparisons are
    // false for it.
    for (float v : rig.processor->ferry.staged[3])
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f);
}
