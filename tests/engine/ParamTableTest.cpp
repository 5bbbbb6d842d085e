/*
 * Pins down the parameter table without running the engine: ids and names, limits and defaults per
 * kind, the arithmetic that finds lane and LFO rows, the list of LFO targets and the rounding of
 * whole values. Rows are read through getParamSpec, first by general rules over the whole table,
 * then by literal indices and numbers for chosen rows. The tests share no changing state, so their
 * order does not matter. Moving a row, renaming an id or changing a default shows up here as a
 * failure.
 */
#include "engine/ParamTable.h"
#include "engine/RowValues.h"
#include "engine/Rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tolm::vorlanix;

TEST (ParamTable, HasExactlyOneDistinctIdPerRow)
{
    // A set drops duplicates, so its size reaches kNumParams only if no two rows share an id. One
    // blank id would still count as distinct, hence the separate look for the empty string.
    std::set<juce::String> ids;
    for (int i = 0; i < kNumParams; ++i)
        ids.insert (getParamSpec (i).id);
    EXPECT_EQ ((int) ids.size(), kNumParams);
    EXPECT_FALSE (ids.count ({}));
}

TEST (ParamTable, IndexIsClamped)
{
    // Row 0 is "rate" and the last row, 335, is "engine", so -1 clamps up to the first and both
    // 336 and 100000 clamp down to the last.
    EXPECT_EQ (getParamSpec (-1).id, "rate");
    EXPECT_EQ (getParamSpec (336).id, "engine");
    EXPECT_EQ (getParamSpec (100000).id, "engine");
    // Comparing addresses shows that a clamped index yields the very same table entry, not an
    // equal copy.
    EXPECT_EQ (&getParamSpec (-5), &getParamSpec (0));
}

TEST (ParamTable, EveryRowKeepsTheInvariantsOfItsKind)
{
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& p = getParamSpec (i);
        // The checks below run for hundreds of rows from the same lines; the trace puts the row's
        // id into a failure message.
        SCOPED_TRACE (p.id);
        EXPECT_GE (p.defaultValue, p.minValue);
        EXPECT_LE (p.defaultValue, p.maxValue);
        switch (p.kind)
        {
            case kindReal:
                EXPECT_LT (p.minValue, p.maxValue);
                // A centre of 0 passes whatever the limits are; any other centre has to lie
                // strictly inside them.
                EXPECT_TRUE (p.centre == 0.0f || (p.minValue < p.centre && p.centre < p.maxValue));
                EXPECT_TRUE (p.choices.isEmpty());
                break;
            case kindInt:
                // A value equal to its own floor is whole, so limits and default of an integer row
                // cannot carry a fraction.
                EXPECT_EQ (p.minValue, std::floor (p.minValue));
                EXPECT_EQ (p.maxValue, std::floor (p.maxValue));
                EXPECT_EQ (p.defaultValue, std::floor (p.defaultValue));
                EXPECT_TRUE (p.unit.isEmpty());
                break;
            case kindBool:
                EXPECT_EQ (p.minValue, 0.0f);
                EXPECT_EQ (p.maxValue, 1.0f);
                EXPECT_TRUE (p.defaultValue == 0.0f || p.defaultValue == 1.0f);
                EXPECT_TRUE (p.unit.isEmpty());
                break;
            case kindChoice:
                EXPECT_EQ (p.minValue, 0.0f);
                // A choice row stores an index, so its maximum is one less than the number of
                // names: a maximum of 12, as for "rate", needs 13 names. An empty list would ask
                // for -1 and fail.
                EXPECT_EQ (p.maxValue, (float) (p.choices.size() - 1));
                EXPECT_EQ (p.defaultValue, std::floor (p.defaultValue));
                EXPECT_TRUE (p.unit.isEmpty());
                break;
            default:
                // A row of a kind without a case here fails instead of passing with only its
                // default checked.
                ADD_FAILURE() << "unknown kind " << p.kind;
        }
    }
}

TEST (ParamTable, LaneRowsFollowTheirStemAndStepNumber)
{
    // The lane number indexes both arrays, so their order has to match the lane constants.
    const char* stems[] = { "edge", "bite", "shape", "strikes" };
    const char* names[] = { "EDGE ", "BITE ", "SHAPE ", "STRIKES " };
    for (int lane = 0; lane < kNumLanes; ++lane)
        for (int n = 1; n <= kMaxSteps; ++n)
        {
            const auto& p = getParamSpec (rows::step (lane, n));
            EXPECT_EQ (p.id, juce::String (stems[lane]) + juce::String (n));
            EXPECT_EQ (p.name, juce::String (names[lane]) + juce::String (n));
            EXPECT_TRUE (p.unit.isEmpty());
            EXPECT_EQ (p.centre, 0.0f);
        }

    // The lanes lie end to end from row 14, 64 rows each: STRIKES is lane 3, so its step 64 is 14
    // + 3 x 64 + 63 = 269.
    EXPECT_EQ (rows::step (laneEdge, 1), 14);
    EXPECT_EQ (rows::step (laneStrikes, 64), 269);
    // Row 30 is EDGE 17, sixteen rows after EDGE 1, and starts from the same default.
    EXPECT_EQ (getParamSpec (30).defaultValue, getParamSpec (14).defaultValue);
    EXPECT_FLOAT_EQ (getParamSpec (14).defaultValue, 0.35f);
    EXPECT_FLOAT_EQ (getParamSpec (93).defaultValue, 0.7f);   // bite16
    EXPECT_FLOAT_EQ (getParamSpec (rows::step (laneBite, 15)).defaultValue, 0.9f);
    EXPECT_FLOAT_EQ (getParamSpec (rows::step (laneEdge, 64)).defaultValue, 0.65f);
    for (int n = 1; n <= kMaxSteps; ++n)
    {
        EXPECT_EQ (getParamSpec (rows::step (laneShape, n)).defaultValue, 2.0f);
        EXPECT_EQ (getParamSpec (rows::step (laneShape, n)).choices.size(), 10);
        EXPECT_EQ (getParamSpec (rows::step (laneStrikes, n)).defaultValue, 1.0f);
        EXPECT_EQ (getParamSpec (rows::step (laneStrikes, n)).maxValue, 4.0f);
    }
}

TEST (ParamTable, ScalarRowsMatchTheirIndices)
{
    struct Case { int row; const char* id; int kind; float minValue, maxValue, defaultValue; };
    // The indices are written as plain numbers, not taken from rows::, so inserting a row fails
    // here even when the constants move along with it.
    const Case cases[] = {
        { 0, "rate", kindChoice, 0, 12, 4 },           { 1, "direction", kindChoice, 0, 4, 0 },
        { 4, "edge", kindReal, 60, 12000, 1800 },      { 9, "freno", kindBool, 0, 1, 0 },
        { 10, "edgeLength", kindInt, 1, 64, 16 },      { 13, "strikesLength", kindInt, 1, 64, 16 },
        { 270, "followOn", kindBool, 0, 1, 0 },        { 272, "followAttack", kindReal, 0.5f, 200, 5 },
        { 276, "fineMode", kindChoice, 0, 2, 2 },      { 277, "fineLag", kindInt, 0, 15, 2 },
        { 279, "voiceOn", kindBool, 0, 1, 1 },         { 286, "shift", kindInt, 0, 63, 0 },
        { 294, "pulseLength", kindReal, 0.05f, 1, 0.5f }, { 298, "dryOn", kindBool, 0, 1, 1 },
        { 306, "match", kindBool, 0, 1, 1 },           { 307, "output", kindReal, -24, 12, 0 },
        { 310, "vaivenRoute", kindChoice, 0, 6, 0 },   { 312, "vaivenTideRate", kindChoice, 0, 8, 4 },
        { 314, "vaivenCrossing", kindChoice, 0, 8, 4 }, { 315, "tempo", kindReal, 40, 240, 110 },
        { 318, "vaivenPadY", kindReal, 0, 1, 0 },      { 319, "mixLock", kindBool, 0, 1, 0 },
        { 321, "lfo1Wave", kindChoice, 0, 6, 0 },      { 327, "lfo2Rate", kindChoice, 0, 11, 9 },
        { 328, "lfo2Target", kindChoice, 0, 23, 5 },   { 331, "lfo3Wave", kindChoice, 0, 6, 5 },
        { 333, "lfo3Target", kindChoice, 0, 23, 1 },   { 334, "lfo3Depth", kindReal, -1, 1, 0.3f },
        { 335, "engine", kindChoice, 0, 1, 0 },
    };
    for (const auto& c : cases)
    {
        const auto& p = getParamSpec (c.row);
        SCOPED_TRACE (c.id);
        EXPECT_EQ (p.id, c.id);
        EXPECT_EQ (p.kind, c.kind);
        EXPECT_FLOAT_EQ (p.minValue, c.minValue);
        EXPECT_FLOAT_EQ (p.maxValue, c.maxValue);
        EXPECT_FLOAT_EQ (p.defaultValue, c.defaultValue);
    }
}

TEST (ParamTable, AccentedNamesAreUtf8)
{
    // The two escaped bytes are one accented letter in UTF-8, and CharPointer_UTF8 has them
    // decoded as such. The N behind them is no hex digit, so it ends the second escape.
    EXPECT_EQ (getParamSpec (rows::vaivenOn).name, juce::String (juce::CharPointer_UTF8 ("VAIV\xc3\x89N")));
    // length() counts characters, not bytes: 6 + 1 + 8 = 15, while the UTF-8 form takes 16 bytes.
    EXPECT_EQ (getParamSpec (rows::vaivenPos).name.length(), 15);
    // With a std::string on the right the text is compared; two char pointers would compare
    // addresses.
    EXPECT_EQ (getParamSpec (rows::vaivenPos).name.toRawUTF8(), std::string ("VAIV\xc3\x89N POSITION"));
}

TEST (ParamTable, LfoRowsAreBuiltByOneRule)
{
    // LFOs count from 1 and their fields from 0, five rows apiece from row 320: the target (field
    // 3) of LFO 3 is 320 + 2 x 5 + 3 = 333, as in the scalar cases above.
    for (int k = 1; k <= 3; ++k)
    {
        const juce::String n (k);
        EXPECT_EQ (getParamSpec (rows::lfo (k, 0)).id, "lfo" + n + "On");
        EXPECT_EQ (getParamSpec (rows::lfo (k, 0)).name, "LFO " + n);
        EXPECT_EQ (getParamSpec (rows::lfo (k, 4)).id, "lfo" + n + "Depth");
        EXPECT_EQ (getParamSpec (rows::lfo (k, 3)).name, "LFO " + n + " TARGET");
        EXPECT_EQ (getParamSpec (rows::lfo (k, 3)).choices, getLfoTargetNames());
    }
}

TEST (ParamTable, DefaultValuesAreTheRowDefaults)
{
    const auto& d = getDefaultValues();
    // Exact equality holds because both sides are the same stored default with no arithmetic
    // between them.
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ (d[(size_t) i], getParamSpec (i).defaultValue);
}

TEST (ParamTable, PartOfNamesTheModuleAtItsEdges)
{
    struct Case { int index; const char* part; };
    // Both ends of each module are listed, so a boundary off by one is caught. Outside the table
    // partOf gives an empty name, unlike getParamSpec, which clamps: 336 is "" here but "engine"
    // there.
    const Case cases[] = {
        { -1, "" },        { 0, "WHEEL" },    { 9, "WHEEL" },    { 10, "STEPS" },   { 269, "STEPS" },
        { 270, "FOLLOW" }, { 273, "FOLLOW" }, { 274, "FINE" },   { 278, "FINE" },   { 279, "VOICE" },
        { 282, "VOICE" },  { 283, "PEDAL" },  { 287, "PEDAL" },  { 288, "SPARKS" }, { 291, "SPARKS" },
        { 292, "STRIKE" }, { 296, "STRIKE" }, { 297, "MIXER" },  { 307, "MIXER" },  { 308, "" },
        { 315, "" },       { 319, "" },       { 320, "LFO" },    { 334, "LFO" },    { 335, "" },
        { 336, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (partOf (c.index), c.part) << c.index;
}

TEST (ParamTable, LfoTargetsMoveRealRowsExceptShift)
{
    // ASSERT rather than EXPECT, since the loop and the fixed positions up to 23 would read past a
    // shorter list.
    ASSERT_EQ (kLfoTargets.size(), 24u);
    const auto names = getLfoTargetNames();
    ASSERT_EQ (names.size(), 24);
    for (size_t i = 0; i < kLfoTargets.size(); ++i)
    {
        EXPECT_EQ (names[(int) i], kLfoTargets[i].name);
        const auto& p = getParamSpec (kLfoTargets[i].row);
        // SHIFT is the one whole-number target; the others have to be continuous rows.
        EXPECT_EQ (p.kind, kLfoTargets[i].row == rows::shift ? kindInt : kindReal) << p.id;
    }
    // A target row holds a position in this list, so reordering the list would redirect settings.
    // LFO 2's default target of 5, for instance, means voiceSize.
    EXPECT_EQ (kLfoTargets[19].row, rows::keep);
    EXPECT_EQ (kLfoTargets[11].row, rows::shift);
    EXPECT_EQ (kLfoTargets[0].row, rows::edge);
    EXPECT_EQ (kLfoTargets[23].row, rows::width);
    EXPECT_EQ (getParamSpec (kLfoTargets[5].row).id, "voiceSize");
    EXPECT_EQ (getParamSpec (kLfoTargets[18].row).id, "followAmount");
}

// The engine's whole numbers: every row, at values on, beside and between the halves of
// its range, and outside it, rounds as std::lround rounds the clamped value.
TEST (ParamTable, WholeRowsRoundAsTheLibraryRounds)
{
    ParamValues values = getDefaultValues();
    for (int row = 0; row < kNumParams; ++row)
    {
        const auto& spec = getParamSpec (row);
        // 0.49999997 is the float just below a half: adding 0.5 in float gives 1, so rounding by
        // add and truncate would return 1 where lround returns 0. The exact halves tell rounding
        // away from zero (2.5 to 3) from rounding to even (2.5 to 2).
        for (float v : { spec.minValue, spec.maxValue, spec.minValue - 7.0f, spec.maxValue + 7.0f, -2.5f, -0.5f, -0.49999997f,
                         -0.0f, 0.49999997f, 0.5f, 1.5f, 2.5f, 3.4999998f, 0.5f * (spec.minValue + spec.maxValue) })
        {
            values[(std::size_t) row] = v;
            EXPECT_EQ (rowWhole (values, row), (int) std::lround (rowValue (values, row))) << row << " at " << v;
        }
        // Back to the default, so that only the row under test is ever off its default.
        values[(std::size_t) row] = spec.defaultValue;
    }
}
