/*
 * Runs whole rolls on a real processor and checks what they leave in the parameters, shores, names
 * and undo history. The fixture seeds the processor's generator, so a twin generator with the same
 * seed can repeat the draws through drawRoll and pickShorePresets and predict the result. Most
 * tests put the rows at known values with start, roll some parts at some amount, then compare. The
 * last group follows toggleOriginal, which switches between the values from before a series of
 * rolls and the rolled ones.
 */
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "processor/RollRig.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tolm::vorlanix;
using tolm::test::everyPart;
using tolm::test::extremeValues;
using tolm::test::knobRangeOf;
using tolm::test::ProcessorRig;
using tolm::test::scatteredValues;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
    // Rows that no part of a roll may touch.
    const std::vector<int> neverRolled { rows::freno, rows::tempo, rows::mixLock, rows::engine, rows::voiceOn,
                                         rows::mix, rows::dryOn, rows::match, rows::output, rows::vaivenCrossing,
                                         rows::vaivenPad, rows::vaivenPadX, rows::vaivenPadY };

    // A value set through a host parameter reads back through its normalised form.
    bool sameValue (float a, float b) { return std::abs (a - b) <= 1.0e-5f * std::max (1.0f, std::abs (b)); }

    // Allows a small relative error, since values set through a parameter pass through its
    // normalised form: a row at 6000 may be off by 0.06, and one below 1 by 0.00001. Failures do
    // not stop the loop, so a broken roll lists every wrong row.
    void expectSameValues (const ParamValues& actual, const ParamValues& expected, const char* what)
    {
        for (int i = 0; i < kNumParams; ++i)
            EXPECT_TRUE (sameValue (actual[(size_t) i], expected[(size_t) i]))
                << what << ": row " << i << " is " << actual[(size_t) i] << ", expected " << expected[(size_t) i];
    }

    // Counts each parameter's gestures and host-notified sets.
    // Counts the values set inside a host gesture apart from those reported outside one.
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int index, float) override
        {
            // The open count picks the array: a change between a gesture's begin and end goes to
            // sets, any other to reports.
            ++(open[(size_t) index] > 0 ? sets : reports)[(size_t) index];
        }

        void parameterGestureChanged (int index, bool starting) override
        {
            ++(starting ? begins : ends)[(size_t) index];
            // Back to 0 once each begin has had its end.
            open[(size_t) index] += starting ? 1 : -1;
        }

        // Indexed by the host's parameter index, so there is room for the 336 table rows and the
        // four pad axes.
        std::array<int, 340> sets {}, reports {}, begins {}, ends {}, open {};
    };
} // namespace

// The real processor with a seeded generator and an empty history.
class ProcessorRoll : public ::testing::Test
{
protected:
    // The members declared at the bottom are ready before this body runs, so reset can already use
    // p.
    ProcessorRoll() { reset (1); }

    // Makes the next draws repeatable and empties the history. The parameter values stay as they
    // are.
    void reset (juce::int64 seed)
    {
        p.randomSource.setSeed (seed);
        p.undoManager.clearUndoHistory();
    }

    // Puts every row at `values` and forgets how it got there; returns the values as the
    // parameters hold them (real values pass through their normalised form).
    ParamValues start (const ParamValues& values)
    {
        p.setValues (values, "START");
        p.undoManager.clearUndoHistory();
        // The values as held, not as passed in. Tests can therefore compare later readings with
        // them exactly where nothing should move.
        return p.currentValues();
    }

    juce::String lastStepLabel() { return HistoryPanel::labelOf (p.undoManager.getUndoDescription()); }

    ProcessorRig rig;
    // Must stay declared after rig, since it is bound to the processor that rig owns.
    TolmVorlanixProcessor& p = *rig.processor;
};

TEST_F (ProcessorRoll, AtAmountZeroNothingTickedMovesAndNoStepIsRecorded)
{
    auto parts = everyPart();
    // Left out because VAIVEN changes rows even at amount 0, as the next test shows.
    parts.removeString ("VAIVEN");

    for (juce::int64 seed = 1; seed <= 5; ++seed)
    {
        reset (seed);
        start (scatteredValues (seed));
        const auto before = p.currentValues();

        p.roll (parts, 0.0f);

        // An exact comparison: at amount 0 even a tiny shift in a row would count as a move.
        EXPECT_EQ (p.currentValues(), before) << seed;
        EXPECT_FALSE (p.undoManager.canUndo()) << seed;
    }
}

TEST_F (ProcessorRoll, AtAmountZeroVaivenStillTurnsOnAtTheStartWithNewShores)
{
    auto values = scatteredValues (7);
    // Off and away from the start, so that both the switch to on and the return to position 0 can
    // be seen.
    values[rows::vaivenOn] = 0.0f;
    values[rows::vaivenPos] = 0.7f;
    values = start (values);

    p.roll ({ "VAIVEN" }, 0.0f);

    const auto now = p.currentValues();
    EXPECT_EQ (now[rows::vaivenOn], 1.0f);
    EXPECT_EQ (now[rows::vaivenPos], 0.0f);
    const int route = (int) now[rows::vaivenRoute];
    EXPECT_GE (route, 0);
    EXPECT_LE (route, 2);
    for (int i = 0; i < kNumParams; ++i)
    {
        // VAIVEN's rows lie together in the table, so everything outside this range must be
        // exactly as before.
        if (i < rows::vaivenOn || i > rows::vaivenTideShape)
        {
            EXPECT_EQ (now[(size_t) i], values[(size_t) i]) << i;
        }
    }

    // Route index r crosses r + 2 shores: the knobs (A) and r + 1 presets, never INIT.
    const auto& presets = getFactoryPresets();
    // Slot 0 stands for the knobs themselves, so it holds no stored shore.
    EXPECT_FALSE (p.shores[0].has_value());
    for (int slot = 1; slot < tolm::vaiven::kNumShores; ++slot)
    {
        // With route index 1 there are three shores: the knobs, then slots 1 and 2. Slots from 3
        // on must be empty.
        ASSERT_EQ (p.shores[(size_t) slot].has_value(), slot < route + 2) << slot;
        if (! p.shores[(size_t) slot])
            continue;

        const auto& shore = *p.shores[(size_t) slot];
        // The search starts after the first preset, so a shore named INIT would not be found and
        // would fail the check below.
        const auto preset = std::find_if (presets.begin() + 1, presets.end(), [&] (const Preset& x) { return x.name == shore.name; });
        ASSERT_NE (preset, presets.end()) << shore.name;
        for (int i = 0; i < kNumParams; ++i)
            EXPECT_EQ (shore.values[(size_t) i], limitToRow (i, preset->values[(size_t) i])) << shore.name << " row " << i;
    }
}

TEST_F (ProcessorRoll, AtAmountOneEveryDrawnValueLandsWithinItsLimits)
{
    // From every row at its minimum or maximum, any blend short of the whole roll would
    // leave these limits broken.
    std::vector<ParamValues> starts { extremeValues (false), extremeValues (true) };
    for (juce::int64 seed = 1; seed <= 6; ++seed)
        starts.push_back (scatteredValues (seed));

    // The seed keeps counting across all starts, so the eight starts with five repeats use seeds
    // 100 to 139 and no two rolls share their draws.
    juce::int64 seed = 100;
    for (const auto& values : starts)
    {
        for (int repeat = 0; repeat < 5; ++repeat, ++seed)
        {
            reset (seed);
            start (values);
            p.roll (everyPart(), 1.0f);
            const auto v = p.currentValues();

            EXPECT_GE (v[rows::edge], 200.0f) << seed;
            EXPECT_LE (v[rows::edge], 6000.0f) << seed;
            EXPECT_GE (v[rows::bite], 0.25f) << seed;
            EXPECT_GE (v[rows::highCut], 3000.0f) << seed;
            EXPECT_GE (v[rows::coarse], 0.5f) << seed;
            EXPECT_GE (v[rows::chance], 0.45f) << seed;
            EXPECT_LE (v[rows::jitter], 0.8f) << seed;
            EXPECT_LE (v[rows::crush], 0.8f) << seed;
            // FINE OFFSET must land on half steps, so twice the value is whole: 3.5 gives 7. The
            // float comparison forgives the rounding of the normalised form.
            EXPECT_FLOAT_EQ (2.0f * v[rows::fineOffset], std::round (2.0f * v[rows::fineOffset])) << seed;

            // Shapes beyond step 16 repeat the first sixteen: step 17 equals step 1, and step 20
            // equals step 4.
            for (int s = 17; s <= kMaxSteps; ++s)
                EXPECT_EQ (v[(size_t) rows::step (laneShape, s)], v[(size_t) rows::step (laneShape, (s - 1) % 16 + 1)]) << seed;

            static const int keep = getLfoTargetNames().indexOf ("KEEP");
            // The drawn targets stop short of KEEP in the list of names, so KEEP and whatever
            // follows it cannot be picked.
            for (int k = 1; k <= 3; ++k)
                EXPECT_LT (v[(size_t) rows::lfo (k, 3)], (float) keep) << seed;

            EXPECT_EQ (v[rows::vaivenOn], 1.0f);
            EXPECT_EQ (v[rows::vaivenPos], 0.0f);
        }
    }
}

TEST_F (ProcessorRoll, TheProcessorAppliesTheDrawnRollThenFillsTheShoresFromTheNextDraws)
{
    const auto values = start (scatteredValues (3));
    // Seeded after start, so the roll begins with the first draw of seed 42, where the twin begins
    // too.
    reset (42);
    p.roll (everyPart(), 1.0f);

    // The same draws, made by hand from the same seed.
    juce::Random twin (42);
    // The order matters, since both calls draw from the same twin: the rows come first, then the
    // shores. Swapping them would give both different numbers from the processor's.
    const auto record = drawRoll (values, everyPart(), 1.0f, twin);
    const auto picks = pickShorePresets ((int) record.to[rows::vaivenRoute], (int) getFactoryPresets().size(), twin);

    ParamValues expected {};
    // At amount 1 nothing of the old value is blended in, so the prediction is the drawn target,
    // limited to its row.
    for (int i = 0; i < kNumParams; ++i)
        expected[(size_t) i] = limitToRow (i, record.to[(size_t) i]);
    expectSameValues (p.currentValues(), expected, "rolled");

    for (size_t slot = 0; slot < picks.size(); ++slot)
    {
        // A negative pick means the slot stays empty.
        ASSERT_EQ (p.shores[slot].has_value(), picks[slot] >= 0) << slot;
        if (picks[slot] >= 0)
        {
            EXPECT_EQ (p.shores[slot]->name, getFactoryPresets()[(size_t) picks[slot]].name) << slot;
        }
    }
}

TEST_F (ProcessorRoll, AtHalfAmountRealRowsMeetHalfwayAndSteppedRowsFollowTheirThresholds)
{
    const auto values = start (scatteredValues (11));
    reset (5);
    p.roll ({ "WHEEL", "PEDAL" }, 0.5f);

    juce::Random twin (5);
    const auto record = drawRoll (values, { "WHEEL", "PEDAL" }, 0.5f, twin);

    int realMoved = 0, steppedMoved = 0;
    for (int row : { rows::rate, rows::direction, rows::swing, rows::glide, rows::edge, rows::range, rows::bite, rows::sharp,
                     rows::stone, rows::pedalOn, rows::chance, rows::jitter, rows::shift, rows::restart })
    {
        const float from = record.from[(size_t) row], to = record.to[(size_t) row];
        const float now = p.currentValues()[(size_t) row];

        if (tolm::test::isStepped (row))
        {
            // A stepped row has no halfway value, so it switches as a whole once the amount passes
            // its threshold. At 0.5 a threshold of 0.3 gives the new value and one of 0.7 keeps
            // the old.
            EXPECT_EQ (now, record.thresholds[(size_t) row] < 0.5f ? to : from) << row;
            steppedMoved += now != from ? 1 : 0;
        }
        else
        {
            // Halfway in knob travel, by JUCE's own skewed range.
            const auto range = knobRangeOf (row);
            // Travel is averaged, not the value. On EDGE, halfway between 60 and 12000 is its
            // centre of 1200, where a plain average would give 6030.
            const float half = range.convertFrom0to1 (0.5f * (range.convertTo0to1 (from) + range.convertTo0to1 (to)));
            EXPECT_NEAR (now, half, 1.0e-4f * std::max (1.0f, std::abs (half))) << row;
            realMoved += std::abs (now - from) > 1.0e-4f ? 1 : 0;
        }
    }
    // Without a move of each kind, the comparisons above could pass on rows that stood still.
    EXPECT_GT (realMoved, 0);
    EXPECT_GT (steppedMoved, 0);
}

TEST_F (ProcessorRoll, RowsNeverRolledStay)
{
    for (juce::int64 seed = 1; seed <= 8; ++seed)
    {
        reset (seed);
        const auto values = start (scatteredValues (seed + 20));
        p.roll (everyPart(), 1.0f);

        // Compared exactly, because these rows must not even be written back through their
        // normalised form with a different result.
        for (int row : neverRolled)
            EXPECT_EQ (p.currentValues()[(size_t) row], values[(size_t) row]) << "seed " << seed << " row " << row;
    }
}

TEST_F (ProcessorRoll, EachPartMovesOnlyItsOwnRows)
{
    struct Case
    {
        const char* part;
        std::vector<std::pair<int, int>> rows; // inclusive ranges the part may move
    };
    // The ranges do not overlap and leave gaps: rows 9, 279, 297, 298, 306, 307, 314 to 319 and
    // 335 belong to no part. A row added to the table shifts the numbers after it.
    const Case cases[] = {
        { "WHEEL", { { 0, 8 } } },
        { "STEPS", { { 10, 269 } } },
        { "FOLLOW", { { 270, 273 } } },
        { "FINE", { { 274, 278 } } },
        { "VOICE", { { 280, 282 } } },
        { "PEDAL", { { 283, 287 } } },
        { "SPARKS", { { 288, 291 } } },
        { "STRIKE", { { 292, 296 } } },
        { "MIXER", { { 299, 305 } } },
        { "LFO", { { 320, 334 } } },
        { "VAIVEN", { { 308, 313 } } },
    };

    for (const auto& c : cases)
    {
        reset (9);
        const auto values = start (scatteredValues (9));
        p.roll ({ c.part }, 1.0f);

        const auto now = p.currentValues();
        int moved = 0;
        for (int i = 0; i < kNumParams; ++i)
        {
            const bool mayMove = std::any_of (c.rows.begin(), c.rows.end(), [i] (auto r) { return i >= r.first && i <= r.second; });
            if (mayMove)
                moved += now[(size_t) i] != values[(size_t) i] ? 1 : 0;
            else
                EXPECT_EQ (now[(size_t) i], values[(size_t) i]) << c.part << " moved row " << i;
        }
        // Shows that the part's name was recognised. An unknown name moves nothing and would pass
        // the checks above.
        EXPECT_GT (moved, 0) << c.part;
    }
}

TEST_F (ProcessorRoll, TheStepIsNamedAfterThePartsAndTheStrength)
{
    struct Case
    {
        juce::StringArray parts;
        float amount;
        const char* label;
    };
    // Parts are listed in the order given, so LFO WHEEL is not sorted into table order. An amount
    // above 1, such as 1.7, still gets the strongest word.
    const Case cases[] = {
        { { "WHEEL", "STEPS" }, 0.6f, "RANDOM  WHEEL STEPS  (BOLD)" },
        { { "LFO", "WHEEL" }, 0.1f, "RANDOM  LFO WHEEL  (SUBTLE)" },
        { { "MIXER" }, 0.25f, "RANDOM  MIXER  (MILD)" },
        { { "FOLLOW", "VAIVEN" }, 0.8f, "RANDOM  FOLLOW VAIVEN  (WILD)" },
        { { "SPARKS" }, 1.7f, "RANDOM  SPARKS  (WILD)" },
    };

    for (const auto& c : cases)
    {
        start (scatteredValues (2));
        p.roll (c.parts, c.amount);

        const auto name = p.undoManager.getUndoDescription();
        EXPECT_EQ (HistoryPanel::labelOf (name), c.label);
        const auto time = name.fromFirstOccurrenceOf (juce::String::charToString (HistoryPanel::separator), false, false);
        // The description is the label, a separator and a time in digits. The check for emptiness
        // is needed because containsOnly also accepts an empty text.
        EXPECT_TRUE (time.isNotEmpty() && time.containsOnly ("0123456789")) << name;
        EXPECT_GT (p.undoManager.getNumActionsInCurrentTransaction(), 0) << c.label;
    }
}

TEST_F (ProcessorRoll, NoPartOrOnlyUnknownWordsChangeNothingAndLeaveNoStep)
{
    const auto values = start (scatteredValues (4));

    // Part names are case-sensitive, so wheel and Steps count as unknown just as NOISE does.
    for (const juce::StringArray& parts : { juce::StringArray(), juce::StringArray { "wheel", "NOISE", "Steps" } })
    {
        p.roll (parts, 1.0f);
        EXPECT_EQ (p.currentValues(), values) << parts.joinIntoString (",");
        EXPECT_FALSE (p.undoManager.canUndo()) << parts.joinIntoString (",");
        EXPECT_FALSE (p.shores[1].has_value());
    }
}

TEST_F (ProcessorRoll, OneUndoBringsBackTheValuesAndTheShoresTogether)
{
    const auto values = start (scatteredValues (6));
    tolm::vaiven::Shores earlier;
    earlier[1] = tolm::vaiven::Shore { "MINE", scatteredValues (60) };
    earlier[4] = tolm::vaiven::Shore { "OURS", scatteredValues (61) };
    p.putShores (earlier);
    // Read back from the processor, so the undo is compared with the shores it really held, not
    // with the ones handed in.
    const auto earlierStaged = p.shores;

    p.roll (everyPart(), 0.8f);
    const auto rolled = p.currentValues();
    const auto rolledShores = p.shores;
    EXPECT_NE (rolled, values);
    ASSERT_TRUE (p.shores[1].has_value());
    // Makes sure the roll replaced the shore. Otherwise finding MINE again after the undo would
    // prove nothing.
    EXPECT_NE (p.shores[1]->name, "MINE");

    ASSERT_TRUE (p.undoManager.undo());
    expectSameValues (p.currentValues(), values, "after undo");
    for (size_t slot = 0; slot < p.shores.size(); ++slot)
    {
        ASSERT_EQ (p.shores[slot].has_value(), earlierStaged[slot].has_value()) << slot;
        if (p.shores[slot])
        {
            EXPECT_EQ (p.shores[slot]->name, earlierStaged[slot]->name);
            EXPECT_EQ (p.shores[slot]->values, earlierStaged[slot]->values);
        }
    }
    // This also requires that putShores left no step of its own before the roll.
    EXPECT_FALSE (p.undoManager.canUndo()); // the roll was one step

    ASSERT_TRUE (p.undoManager.redo());
    expectSameValues (p.currentValues(), rolled, "after redo");
    ASSERT_TRUE (p.shores[1].has_value());
    EXPECT_EQ (p.shores[1]->name, rolledShores[1]->name);
}

TEST_F (ProcessorRoll, ARollKeepsTheNamesAndUndoesToTheLoadedPreset)
{
    p.loadFactoryPreset (7);
    p.soundName = "GRIT";
    p.undoManager.clearUndoHistory();
    const auto loaded = p.currentValues();
    // Taken before the roll, since a roll changes values but must leave all the names alone.
    const auto names = p.currentNames();

    p.roll ({ "WHEEL", "STEPS" }, 0.7f);
    EXPECT_EQ (p.presetName, names.presetName);
    EXPECT_EQ (p.factory, 7);
    EXPECT_EQ (p.soundName, "GRIT");
    EXPECT_EQ (p.sequenceName, names.sequenceName);
    EXPECT_NE (p.currentValues(), loaded);

    p.undoManager.undo();
    expectSameValues (p.currentValues(), loaded, "after undo");
    EXPECT_EQ (p.presetName, names.presetName);
}

TEST_F (ProcessorRoll, EveryRowItSetsIsSetInsideAHostGestureAndPickupIsDropped)
{
    start (scatteredValues (8));
    GestureCounter counter;
    // Only the table's rows are listened to, so changes of the pad axes would not be counted here.
    for (auto* param : p.tableParams)
        param->addListener (&counter);
    const int generation = p.midiMap->valueGeneration.load();

    const auto before = p.currentValues();
    p.roll (everyPart(), 0.9f);
    const auto after = p.currentValues();

    // The counter lives only in this test while the parameters belong to the fixture, so it has to
    // be taken off before it goes out of scope.
    for (auto* param : p.tableParams)
        param->removeListener (&counter);

    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
    {
        // Afterwards the host hears every whole-number row once more, outside any gesture.
        const bool stepped = p.tableParams[i]->getNormalisableRange().interval > 0.0f;
        EXPECT_EQ (counter.reports[i], stepped ? 1 : 0) << i;

        if (after[i] != before[i])
        {
            ++changed;
            // Exactly one set inside exactly one gesture, so a host that records automation gets a
            // single clean move per row.
            EXPECT_EQ (counter.sets[i], 1) << i;
            EXPECT_EQ (counter.begins[i], 1) << i;
            EXPECT_EQ (counter.ends[i], 1) << i;
        }
        else
        {
            // A row that kept its value gets no gesture either, though a whole-number row still
            // has its one report from above.
            EXPECT_EQ (counter.sets[i], 0) << i;
            EXPECT_EQ (counter.begins[i], 0) << i;
        }
    }
    EXPECT_GT (changed, 100);
    // The MIDI map's generation has to grow, which marks positions picked up before the roll as
    // out of date.
    EXPECT_GT (p.midiMap->valueGeneration.load(), generation);
}

TEST_F (ProcessorRoll, ARowMovedWhileTheRollRunsKeepsThatMove)
{
    // Stands in for MIDI on the audio thread: as soon as the roll sets GLIDE, EDGE moves.
    struct MoveEdge : juce::AudioProcessorParameter::Listener
    {
        explicit MoveEdge (juce::RangedAudioParameter& e) : edge (e) {}
        // Listeners are called within the set itself, so this runs while the roll is still working
        // through its rows.
        void parameterValueChanged (int, float) override { edge.setValueNotifyingHost (edge.convertTo0to1 (1234.0f)); }
        void parameterGestureChanged (int, bool) override {}
        juce::RangedAudioParameter& edge;
    };

    for (juce::int64 seed = 1; seed <= 5; ++seed)
    {
        reset (seed);
        auto values = scatteredValues (seed);
        // Fixed starting points for both rows, well away from the 1234 that the listener writes.
        values[rows::glide] = 0.5f;
        values[rows::edge] = 4000.0f;
        start (values);

        MoveEdge mover (*p.tableParams[rows::edge]);
        p.tableParams[rows::glide]->addListener (&mover);
        p.roll ({ "WHEEL" }, 1.0f);
        p.tableParams[rows::glide]->removeListener (&mover);

        // If the roll had left GLIDE where it was, the listener might not have run and the next
        // check would say nothing about a move during a roll.
        ASSERT_NE (p.currentValues()[rows::glide], 0.5f) << seed;
        // The outside move has to outlast the roll, whatever the roll drew for EDGE.
        EXPECT_NEAR (p.currentValues()[rows::edge], 1234.0f, 0.05f) << seed;
    }
}

//==============================================================================
TEST_F (ProcessorRoll, OriginalDoesNothingWithoutARoll)
{
    const auto values = start (scatteredValues (12));

    // Before any roll there is nothing to switch to, so no message is returned and neither the
    // values nor the history change.
    EXPECT_EQ (p.toggleOriginal(), juce::String());
    EXPECT_EQ (p.currentValues(), values);
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_FALSE (p.showingPreRoll);
}

TEST_F (ProcessorRoll, OriginalAfterTwoRollsBringsBackWhatWasThereBeforeTheFirstAndBack)
{
    p.loadFactoryPreset (7);
    p.undoManager.clearUndoHistory();
    const auto original = p.currentValues();
    const auto originalNames = p.currentNames();

    p.roll ({ "WHEEL" }, 1.0f);
    // The second roll must not replace the remembered values, or the original would be the result
    // of the first roll.
    p.roll ({ "WHEEL" }, 1.0f);
    // Turned and renamed after the last roll, as a knob and a preset save would.
    p.tableParams[rows::sharp]->setValueNotifyingHost (0.25f);
    p.presetName = "MY SAVE";
    // Taken after the knob turn and the new name, because the way back must return to this state
    // and not to the bare result of the second roll.
    const auto rolled = p.currentValues();
    ASSERT_NE (rolled, original);

    EXPECT_EQ (p.toggleOriginal(), "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED");
    EXPECT_TRUE (p.showingPreRoll);
    expectSameValues (p.currentValues(), original, "original");
    EXPECT_EQ (p.presetName, originalNames.presetName);
    EXPECT_EQ (p.factory, 7);
    EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "ORIGINAL");

    // The second call returns to what was there when the original was called up, with SHARP as
    // turned by hand and the name MY SAVE.
    EXPECT_EQ (p.toggleOriginal(), "BACK TO THE ROLL");
    EXPECT_FALSE (p.showingPreRoll);
    expectSameValues (p.currentValues(), rolled, "back to the roll");
    EXPECT_EQ (p.presetName, "MY SAVE");
    EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "BACK TO RANDOM");

    // Each switch is one step that carries the values and the names.
    p.undoManager.undo();
    expectSameValues (p.currentValues(), original, "undone back");
    EXPECT_EQ (p.presetName, originalNames.presetName);
    p.undoManager.undo();
    expectSameValues (p.currentValues(), rolled, "undone original");
    EXPECT_EQ (p.presetName, "MY SAVE");
}

TEST_F (ProcessorRoll, ARollWhileTheOriginalShowsStartsANewSeriesFromIt)
{
    const auto first = start (scatteredValues (13));

    p.roll ({ "WHEEL", "MIXER" }, 1.0f);
    p.toggleOriginal();
    expectSameValues (p.currentValues(), first, "original");

    // The original, changed by hand, is where the next series starts.
    p.tableParams[rows::edge]->setValueNotifyingHost (p.tableParams[rows::edge]->convertTo0to1 (777.0f));
    // The state the next roll starts from: the first original with EDGE at 777.
    const auto second = p.currentValues();

    // Rolling while the original shows makes the present values the new original. Had the roll
    // kept the old one, the toggle below would bring back first.
    p.roll ({ "WHEEL", "MIXER" }, 1.0f);
    EXPECT_FALSE (p.showingPreRoll);
    const auto rolled = p.currentValues();

    EXPECT_EQ (p.toggleOriginal(), "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED");
    expectSameValues (p.currentValues(), second, "the new series' original");
    // The hand-set 777 tells the new original from the old one. The tolerance covers the
    // normalised form.
    EXPECT_NEAR (p.currentValues()[rows::edge], 777.0f, 0.05f);

    p.toggleOriginal();
    expectSameValues (p.currentValues(), rolled, "back");
}

TEST_F (ProcessorRoll, ALoadEndsTheComparison)
{
    p.roll ({ "WHEEL" }, 1.0f);
    // There must be something to forget, or the check after the load would pass without the load
    // doing anything.
    ASSERT_TRUE (p.preRollValues.has_value());

    p.loadFactoryPreset (3);
    // With the remembered values gone, toggleOriginal has nothing to switch to and must leave the
    // loaded preset alone.
    EXPECT_FALSE (p.preRollValues.has_value());
    const auto loaded = p.currentValues();
    EXPECT_EQ (p.toggleOriginal(), juce::String());
    EXPECT_EQ (p.currentValues(), loaded);
}

TEST_F (ProcessorRoll, ARollThatMovesNothingLeavesNoNameForTheNextChange)
{
    start (scatteredValues (12));

    // Two ways to roll without moving anything: known parts at amount 0, and no parts at all.
    for (const juce::StringArray& parts : { juce::StringArray { "WHEEL", "STEPS" }, juce::StringArray() })
    {
        p.undoManager.clearUndoHistory();
        p.roll (parts, 0.0f);
        ASSERT_FALSE (p.undoManager.canUndo()) << parts.joinIntoString (" ");

        // A change flushed as the parameter state's timer would flush it is listed as
        // what it is, not as that roll.
        rig.set (rows::edge, 300.0f + (float) parts.size());
        // EDGE is at 302 on the first pass and 300 on the second, so both passes have a change to
        // record. The same value twice would leave the second pass without a step.
        p.recordChanges();
        ASSERT_EQ (p.undoManager.getUndoDescriptions().size(), 1);
        EXPECT_EQ (lastStepLabel(), "CHANGE") << parts.joinIntoString (" ");
        // A roll's step carries a time, so a positive one here would mean that the empty roll's
        // name had stayed behind for this change.
        EXPECT_LE (HistoryPanel::timeOf (p.undoManager.getUndoDescription()), 0);
    }
}
