/*
 * Drives the processor's reset by part through a real processor and checks the parameter rows, the
 * stored shores, the undo history and what host listeners hear. The fixture puts every row away
 * from its default and empties the history, so a row that goes back, or wrongly moves, is visible.
 * Tests then call applyReset with part ids and compare currentValues with either the defaults or
 * the saved start values. The history is read through stepLabels, so tests that reset more than
 * once clear it in between wherever they count steps.
 */
#include "engine/Rows.h"
#include "panels/HistoryPanel.h"
#include "processor/RollRig.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::test::scatteredValues;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
    // The order matters: the names applyReset returns are compared with this list as it stands.
    const juce::StringArray everyId { "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL",
                                      "SPARKS", "STRIKE", "MIXER", "LFO", "SHORES" };

    // The tolerance is relative above 1 and absolute below it: for b = 1000 a difference of 0.01
    // passes, for b = 0.5 only 0.00001. A NaN on either side never matches.
    bool sameValue (float a, float b) { return std::abs (a - b) <= 1.0e-5f * std::max (1.0f, std::abs (b)); }

    // Both ends of a range are included, so { 0, 9 } covers ten rows.
    bool inRows (int row, const std::vector<std::pair<int, int>>& ranges)
    {
        return std::any_of (ranges.begin(), ranges.end(), [row] (auto r) { return row >= r.first && row <= r.second; });
    }

    // Fills slots 1 and 3 and leaves the others empty, so a test of undo also sees an empty slot
    // wrongly filled.
    tolm::vaiven::Shores twoShores()
    {
        tolm::vaiven::Shores s;
        s[1] = tolm::vaiven::Shore { "MINE", scatteredValues (70) };
        s[3] = tolm::vaiven::Shore { "OURS", scatteredValues (71) };
        return s;
    }
} // namespace

// The real processor, every row away from its default and an empty history.
class ProcessorReset : public ::testing::Test
{
protected:
    ProcessorReset()
    {
        // A scattered value may land on the default by chance, and then a reset of that row would
        // prove nothing. Such a row goes to its maximum, or to its minimum if the maximum is the
        // default: range 0 to 1 with default 1 gives 0.
        auto values = scatteredValues (5);
        for (int i = 0; i < kNumParams; ++i)
            if (sameValue (values[(size_t) i], getParamSpec (i).defaultValue))
                values[(size_t) i] = getParamSpec (i).maxValue == getParamSpec (i).defaultValue ? getParamSpec (i).minValue
                                                                                               : getParamSpec (i).maxValue;
        p.setValues (values, "START");
        // Recording before clearing keeps the setup out of the undo steps the tests count.
        p.recordChanges();
        p.undoManager.clearUndoHistory();
        // Read back from the processor, so later comparisons use what it really holds.
        start = p.currentValues();
    }

    juce::StringArray stepLabels()
    {
        juce::StringArray labels;
        for (const auto& name : p.undoManager.getUndoDescriptions())
            labels.add (HistoryPanel::labelOf (name));
        return labels;
    }

    ProcessorRig rig;
    // Refers into rig, so rig must stay declared above it.
    TolmVorlanixProcessor& p = *rig.processor;
    ParamValues start {};
};

TEST_F (ProcessorReset, EachPartGoesBackToItsDefaultsAndNothingElseMoves)
{
    struct Case
    {
        juce::StringArray ids;
        std::vector<std::pair<int, int>> rows;   // the rows that go back
        juce::StringArray names;
    };
    // Rows 308 to 319 and 335 are in no range here, so they must keep their start values in every
    // case. The last case asks for SHORES too, but none are stored, so that name is missing from
    // the result.
    const Case cases[] = {
        { { "WHEEL" }, { { 0, 9 } }, { "WHEEL" } },
        { { "STEPS" }, { { 10, 269 } }, { "STEPS" } },
        { { "FOLLOW", "FINE" }, { { 270, 278 } }, { "FOLLOW", "FINE" } },
        { { "VOICE", "PEDAL", "SPARKS", "STRIKE" }, { { 279, 296 } }, { "VOICE", "PEDAL", "SPARKS", "STRIKE" } },
        { { "MIXER" }, { { 297, 307 } }, { "MIXER" } },
        { { "LFO" }, { { 320, 334 } }, { "LFO" } },
        { { "NOISE", "LFO", "wheel", "" }, { { 320, 334 } }, { "LFO" } },     // other words are dropped
        { { "LFO", "WHEEL" }, { { 0, 9 }, { 320, 334 } }, { "LFO", "WHEEL" } }, // in the order given
        { everyId, { { 0, 307 }, { 320, 334 } }, { "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "MIXER", "LFO" } },
    };

    for (const auto& c : cases)
    {
        // Each case starts from the same values and an empty history, or the rows and steps of the
        // case before would show up in it.
        p.setValues (start, "BACK");
        p.undoManager.clearUndoHistory();

        const auto names = p.applyReset (c.ids);
        EXPECT_EQ (names, c.names) << c.ids.joinIntoString (" ");

        const auto now = p.currentValues();
        for (int i = 0; i < kNumParams; ++i)
        {
            const float expected = inRows (i, c.rows) ? getParamSpec (i).defaultValue : start[(size_t) i];
            EXPECT_TRUE (sameValue (now[(size_t) i], expected))
                << c.ids.joinIntoString (" ") << ": row " << i << " is " << now[(size_t) i] << ", expected " << expected;
        }

        // Comparing the whole list also proves that several parts make one undo step.
        EXPECT_EQ (stepLabels(), juce::StringArray ("RESET  " + c.names.joinIntoString (" "))) << c.ids.joinIntoString (" ");
    }
}

TEST_F (ProcessorReset, TheWheelLetsGoOfFrenoAndTheMixerIgnoresMixLock)
{
    rig.set (rows::freno, 1.0f);
    rig.set (rows::mixLock, 1.0f);
    // Records the two switches first, so they aren't still pending when the reset starts.
    p.recordChanges();

    p.applyReset ({ "WHEEL" });
    EXPECT_EQ (rig.value (rows::freno), 0.0f);

    p.applyReset ({ "MIXER" });
    // Relies on the mixer rows from mix to output being consecutive, both ends included.
    for (int row = rows::mix; row <= rows::output; ++row)
        EXPECT_TRUE (sameValue (rig.value (row), getParamSpec (row).defaultValue)) << row;
    EXPECT_EQ (rig.value (rows::mixLock), 1.0f) << "MIX LOCK itself stays";
}

TEST_F (ProcessorReset, EverythingLeavesTheFerryTempoMixLockAndEngineAndEmptiesTheShores)
{
    p.putShores (twoShores());
    const auto names = p.applyReset (everyId);
    EXPECT_EQ (names, everyId);

    const auto now = p.currentValues();
    for (int i = 0; i < kNumParams; ++i)
    {
        // The fixture keeps start values off the defaults, so a kept row that was reset by mistake
        // fails here.
        const bool kept = (i >= 308 && i <= 319) || i == 335;
        EXPECT_TRUE (sameValue (now[(size_t) i], kept ? start[(size_t) i] : getParamSpec (i).defaultValue)) << "row " << i;
    }
    for (const auto& shore : p.shores)
        EXPECT_FALSE (shore.has_value());
    EXPECT_EQ (stepLabels(), juce::StringArray ("RESET  WHEEL STEPS FOLLOW FINE VOICE PEDAL SPARKS STRIKE MIXER LFO SHORES"));
}

TEST_F (ProcessorReset, ShoresAloneWithoutShoresIsNothingToReset)
{
    EXPECT_TRUE (p.applyReset ({ "SHORES" }).isEmpty());
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.currentValues(), start);

    // Nothing is left pending either: the next change is a change of its own.
    p.undoManager.beginNewTransaction();
    // If the empty reset had left its name behind, this change would be listed under it.
    rig.set (rows::edge, 1234.0f);
    p.recordChanges();
    EXPECT_EQ (stepLabels(), juce::StringArray ("CHANGE"));
}

TEST_F (ProcessorReset, ShoresAloneWithShoresIsOneStepThatUndoBringsBack)
{
    p.putShores (twoShores());
    // A copy, taken before the reset empties the slots.
    const auto stored = p.shores;

    EXPECT_EQ (p.applyReset ({ "SHORES" }), juce::StringArray ("SHORES"));
    EXPECT_EQ (p.currentValues(), start) << "the parameters are untouched";
    for (const auto& shore : p.shores)
        EXPECT_FALSE (shore.has_value());
    EXPECT_EQ (stepLabels(), juce::StringArray ("RESET  SHORES"));

    ASSERT_TRUE (p.undoManager.undo());
    for (size_t slot = 0; slot < p.shores.size(); ++slot)
    {
        // Both sides must agree on being filled before either is dereferenced below, hence ASSERT.
        ASSERT_EQ (p.shores[slot].has_value(), stored[slot].has_value()) << slot;
        if (stored[slot])
        {
            EXPECT_EQ (p.shores[slot]->name, stored[slot]->name);
            EXPECT_EQ (p.shores[slot]->values, stored[slot]->values);
        }
    }
    // One undo uses up the history, so putShores added no step of its own.
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST_F (ProcessorReset, OneUndoBringsBackTheValuesAndTheShoresTogether)
{
    p.putShores (twoShores());
    p.applyReset ({ "STEPS", "SHORES" });
    EXPECT_EQ (stepLabels(), juce::StringArray ("RESET  STEPS SHORES"));
    ASSERT_TRUE (p.shores[1] == std::nullopt);

    ASSERT_TRUE (p.undoManager.undo());
    const auto now = p.currentValues();
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_TRUE (sameValue (now[(size_t) i], start[(size_t) i])) << "row " << i;
    ASSERT_TRUE (p.shores[1].has_value());
    EXPECT_EQ (p.shores[1]->name, "MINE");
    EXPECT_FALSE (p.undoManager.canUndo());

    // Redo has to repeat both halves of the step; edgeLength stands for the STEPS rows.
    ASSERT_TRUE (p.undoManager.redo());
    EXPECT_FALSE (p.shores[1].has_value());
    EXPECT_TRUE (sameValue (rig.value (rows::edgeLength), getParamSpec (rows::edgeLength).defaultValue));
}

TEST_F (ProcessorReset, AResetThatChangesNothingLeavesNoNameForTheNextChange)
{
    // The first reset does the real work, and clearing the history leaves the second with nothing
    // to change. Its name is still returned, unlike SHORES with no shores stored.
    p.applyReset ({ "FOLLOW" });
    p.undoManager.clearUndoHistory();

    // Everything in FOLLOW is at its default already: nothing is recorded...
    EXPECT_EQ (p.applyReset ({ "FOLLOW" }), juce::StringArray ("FOLLOW"));
    EXPECT_FALSE (p.undoManager.canUndo());

    // ...and a change that follows, flushed as the parameter state's timer would, is listed
    // as what it is, not as that RESET.
    rig.set (rows::edge, 1234.0f);
    p.recordChanges();
    ASSERT_EQ (p.undoManager.getUndoDescriptions().size(), 1);
    EXPECT_EQ (stepLabels(), juce::StringArray ("CHANGE"));
    EXPECT_LE (HistoryPanel::timeOf (p.undoManager.getUndoDescriptions()[0]), 0) << "and it has no time";
}

TEST_F (ProcessorReset, ItSetsEveryRowInsideAHostGesture)
{
    // Values set inside a gesture apart from those reported to the host outside one.
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        // A value that arrives while a gesture is open counts as a set, otherwise as a report.
        void parameterValueChanged (int index, float) override { ++(open[(size_t) index] > 0 ? sets : reports)[(size_t) index]; }
        void parameterGestureChanged (int index, bool starting) override
        {
            ++(starting ? begins : ends)[(size_t) index];
            // Goes up on begin and down on end, so it is above zero only within a gesture.
            open[(size_t) index] += starting ? 1 : -1;
        }
        std::array<int, 340> sets {}, reports {}, begins {}, ends {}, open {};
    } counter;

    // Listening starts after the fixture's setup, so only the reset is counted.
    for (auto* param : p.tableParams)
        param->addListener (&counter);
    p.applyReset ({ "STEPS" });
    // The counter lives on the stack and must be detached before the test returns.
    for (auto* param : p.tableParams)
        param->removeListener (&counter);

    for (int i = 0; i < kNumParams; ++i)
    {
        // The 260 STEPS rows get exactly one begin, one set and one end; a gesture on any other
        // row fails.
        const int expected = (i >= 10 && i <= 269) ? 1 : 0;
        EXPECT_EQ (counter.sets[(size_t) i], expected) << i;
        EXPECT_EQ (counter.begins[(size_t) i], expected) << i;
        EXPECT_EQ (counter.ends[(size_t) i], expected) << i;

        // Afterwards the host hears every whole-number row once more.
        const bool stepped = p.tableParams[(size_t) i]->getNormalisableRange().interval > 0.0f;
        EXPECT_EQ (counter.reports[(size_t) i], stepped ? 1 : 0) << i;
    }
}
