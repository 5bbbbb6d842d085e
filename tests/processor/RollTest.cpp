/*
 * Checks the random roll of knob values: which rows a set of parts may move, how far and how
 * often, and in what order random numbers are taken. drawRoll notes a target and a threshold for
 * each row, and blendRoll turns that record and an amount into values. Random behaviour is tested
 * by hard limits over many seeds, by a twin generator that must stay in step, and by counting
 * outcomes against worked-out chances. The seeds are fixed, so a failure repeats. Because the
 * draws share one generator, adding or reordering one shifts those after it and can upset tests of
 * other rules.
 */
#include "RollRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

using namespace tolm::vorlanix;
using tolm::test::everyPart;
using tolm::test::extremeValues;
using tolm::test::isStepped;
using tolm::test::partsOf;
using tolm::test::rollOnce;
using tolm::test::scatteredValues;

namespace
{
    // Row numbers are written out here, with 315 left out between the two runs, so this has to
    // follow if the row table is renumbered. The tests use it in place of partOf for these rows.
    bool isVaivenRow (int row) { return (row >= 308 && row <= 314) || (row >= 316 && row <= 318); }

    // The rows no part of a roll ever draws.
    bool isNeverRolled (int row)
    {
        const int never[] = { rows::freno,  rows::tempo,     rows::mixLock,    rows::engine,     rows::voiceOn,
                              rows::mix,    rows::dryOn,     rows::match,      rows::output,     rows::vaivenCrossing,
                              rows::vaivenPad, rows::vaivenPadX, rows::vaivenPadY };
        return std::find (std::begin (never), std::end (never), row) != std::end (never);
    }

    // Index of the first LFO target named KEEP; the targets from there on are the ones a roll has
    // to avoid. The -1 for a missing name fails the caller's check against 19.
    int mixerTargetsFrom()
    {
        for (size_t n = 0; n < kLfoTargets.size(); ++n)
            if (juce::String (kLfoTargets[n].name) == "KEEP")
                return (int) n;
        return -1;
    }

    // Compares every field exactly, thresholds included, so a single extra or missing random draw
    // before them shows up. A failed ASSERT leaves only this helper, and the calling test carries
    // on.
    void expectSameRecord (const RollRecord& a, const RollRecord& b, const juce::String& what)
    {
        for (size_t i = 0; i < (size_t) kNumParams; ++i)
        {
            ASSERT_EQ (a.from[i], b.from[i]) << what << " row " << i;
            ASSERT_EQ (a.to[i], b.to[i]) << what << " row " << i;
            ASSERT_EQ (a.applied[i], b.applied[i]) << what << " row " << i;
            ASSERT_EQ (a.thresholds[i], b.thresholds[i]) << what << " row " << i;
        }
    }

    // Each row inside its range, and whole where the row has whole numbers.
    void expectValid (const ParamValues& v, const juce::String& what)
    {
        for (int i = 0; i < kNumParams; ++i)
        {
            const auto& p = getParamSpec (i);
            ASSERT_GE (v[(size_t) i], p.minValue) << what << " " << p.id;
            ASSERT_LE (v[(size_t) i], p.maxValue) << what << " " << p.id;
            if (isStepped (i))
            {
                // A whole number equals its own rounding, so 3 passes and 2.5 does not.
                ASSERT_EQ (v[(size_t) i], std::round (v[(size_t) i])) << what << " " << p.id;
            }
        }
    }
} // namespace

TEST (RollLabel, NamesThePartsAsGivenAndTheStrength)
{
    struct Case { juce::StringArray parts; float amount; const char* label; };
    // Each boundary belongs to the stronger word: 0.2499 is SUBTLE and 0.25 MILD, 0.5 starts BOLD
    // and 0.8 starts WILD. Parts keep their order and repeats. With no parts the two double blanks
    // meet, which is why that label has four in a row.
    const Case cases[] = {
        { { "WHEEL", "STEPS" }, 0.6f, "RANDOM  WHEEL STEPS  (BOLD)" },
        { {}, 0.1f, "RANDOM    (SUBTLE)" },
        { { "LFO" }, 0.2499f, "RANDOM  LFO  (SUBTLE)" },
        { { "LFO" }, 0.25f, "RANDOM  LFO  (MILD)" },
        { { "MIXER" }, 0.4999f, "RANDOM  MIXER  (MILD)" },
        { { "MIXER" }, 0.5f, "RANDOM  MIXER  (BOLD)" },
        { { "VAIVEN", "WHEEL", "WHEEL" }, 0.7999f, "RANDOM  VAIVEN WHEEL WHEEL  (BOLD)" },
        { { "FINE" }, 0.8f, "RANDOM  FINE  (WILD)" },
        { { "FINE" }, 1.0f, "RANDOM  FINE  (WILD)" },
        { { "FINE" }, 1.7f, "RANDOM  FINE  (WILD)" },   // the strength word takes the amount unclamped
        { { "FINE" }, -0.3f, "RANDOM  FINE  (SUBTLE)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (rollLabel (c.parts, c.amount), juce::String (c.label));
}

TEST (Roll, AtAmountOneEveryDrawnValueLandsWithinItsLimits)
{
    for (juce::int64 seed = 1; seed <= 300; ++seed)
    {
        // Seeds 1 and 2 start with every row at its bottom or at its top, where a nudge has room
        // on one side only. The other seeds start anywhere in the ranges.
        const ParamValues current = seed == 1 ? extremeValues (false) : seed == 2 ? extremeValues (true) : scatteredValues (seed);
        const auto r = rollOnce (current, everyPart(), 1.0f, seed);
        const auto& out = r.out;

        int moved = 0;
        for (size_t i = 0; i < (size_t) kNumParams; ++i)
        {
            // Compared without tolerance: at amount 1 the blend has to deliver the target itself,
            // not a value rounded on the way there.
            ASSERT_EQ (out[i], r.record.to[i]) << "row " << i;
            moved += out[i] != current[i] ? 1 : 0;
        }
        // Guards against an empty pass, since a roll that left nearly everything in place would
        // still meet the equality above.
        EXPECT_GT (moved, 150) << seed;
        expectValid (out, "seed " + juce::String (seed));

        EXPECT_GE (out[rows::edge], 200.0f);
        EXPECT_LE (out[rows::edge], 6000.0f);
        EXPECT_GE (out[rows::bite], 0.25f);
        EXPECT_LE (out[rows::bite], 1.0f);
        EXPECT_GE (out[rows::highCut], 3000.0f);
        EXPECT_GE (out[rows::coarse], 0.5f);
        EXPECT_GE (out[rows::chance], 0.45f);
        EXPECT_LE (out[rows::jitter], 0.8f);
        EXPECT_LE (out[rows::crush], 0.8f);
        // The offset moves in halves: 1.5 doubles to 3, which is whole, while 1.3 doubles to 2.6
        // and fails.
        EXPECT_EQ (2.0f * out[rows::fineOffset], std::round (2.0f * out[rows::fineOffset])) << out[rows::fineOffset];
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            const float length = out[(size_t) rows::laneLength (lane)];
            // The starting length is scattered and need not be one of kLengths, so a lane the roll
            // leaves alone is accepted with the value it had.
            EXPECT_TRUE (length == current[(size_t) rows::laneLength (lane)]
                         || std::find (kLengths.begin(), kLengths.end(), (int) length) != kLengths.end())
                << length;
        }
    }
}

TEST (Roll, RowsOutsideTheTickedPartsStayForEveryPartSet)
{
    // One bit for each part, so the loop covers every combination, from nothing ticked to
    // everything ticked.
    const int numSets = 1 << kRollParts.size();
    for (int mask = 0; mask < numSets; ++mask)
    {
        const auto parts = partsOf (mask);
        const ParamValues current = scatteredValues (mask + 1);
        const auto r = rollOnce (current, parts, 1.0f, mask + 17);
        for (int i = 0; i < kNumParams; ++i)
        {
            // The VAIVEN rows are assigned by number here, and partOf answers for the rest.
            const juce::String part = isVaivenRow (i) ? juce::String ("VAIVEN") : partOf (i);
            // Only rows that must stay are checked. A row of a ticked part may move or happen to
            // keep its value, so nothing is asked of it here.
            if (isNeverRolled (i) || ! parts.contains (part))
            {
                ASSERT_EQ (r.out[(size_t) i], current[(size_t) i])
                    << parts.joinIntoString (" ") << " " << getParamSpec (i).id;
            }
        }
    }
}

TEST (Roll, AtAmountZeroNothingMovesButVaivenStillTurnsOn)
{
    // Bit 10 stands for VAIVEN and bits 0 to 9 for the parts before it, so these masks depend on
    // the order of kRollParts.
    const int withoutVaiven = (1 << 10) - 1;
    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        const ParamValues current = scatteredValues (seed);
        for (int mask : { withoutVaiven, withoutVaiven | (1 << 10) })
        {
            const auto r = rollOnce (current, partsOf (mask), 0.0f, seed);
            const bool vaiven = (mask & (1 << 10)) != 0;
            for (int i = 0; i < kNumParams; ++i)
            {
                // VAIVEN rows are exempt only while their part is ticked; without it they must
                // stay put like the others.
                if (! (vaiven && isVaivenRow (i)))
                {
                    ASSERT_EQ (r.out[(size_t) i], current[(size_t) i]) << getParamSpec (i).id;
                }
            }
            if (! vaiven)
                continue;

            // These rows take their rolled values even at amount 0: VAIVEN is switched on, its
            // position goes to 0 and the route is one of 0 to 2. Only CROSSING keeps what it had.
            EXPECT_EQ (r.out[rows::vaivenOn], 1.0f);
            EXPECT_EQ (r.out[rows::vaivenPos], 0.0f);
            EXPECT_GE (r.out[rows::vaivenRoute], 0.0f);
            EXPECT_LE (r.out[rows::vaivenRoute], 2.0f);
            EXPECT_EQ (r.out[rows::vaivenCrossing], current[rows::vaivenCrossing]);
            const bool tide = r.out[rows::vaivenTide] == 1.0f;
            EXPECT_TRUE (tide || r.out[rows::vaivenTide] == 0.0f);
            if (tide)
            {
                EXPECT_GE (r.out[rows::vaivenTideRate], 2.0f); // 1 BAR
                EXPECT_LE (r.out[rows::vaivenTideRate], 7.0f); // 32 BARS
                EXPECT_GE (r.out[rows::vaivenTideShape], 0.0f);
                EXPECT_LE (r.out[rows::vaivenTideShape], 3.0f);
            }
            else
            {
                // While TIDE is off, its rate and shape are not rolled, so the user's settings are
                // still there when it is switched on later.
                EXPECT_EQ (r.out[rows::vaivenTideRate], current[rows::vaivenTideRate]);
                EXPECT_EQ (r.out[rows::vaivenTideShape], current[rows::vaivenTideShape]);
            }
            expectValid (r.out, "VAIVEN at 0");
        }
    }
}

TEST (Roll, ShapeStepsAfterTheSixteenthRepeatTheFirstSixteen)
{
    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        const ParamValues current = scatteredValues (seed);
        const auto r = rollOnce (current, { "STEPS" }, 1.0f, seed);
        const auto& v = r.out;
        int repeated = 0;
        for (int s = 17; s <= kMaxSteps; ++s)
        {
            // Maps a later step to its model among the first sixteen: 17 gives 1, 32 gives 16 and
            // 33 gives 1 again.
            const int m = (s - 1) % 16 + 1;
            ASSERT_EQ (v[(size_t) rows::step (laneShape, s)], v[(size_t) rows::step (laneShape, m)]) << s;
            // The other lanes vary a little around the first sixteen or draw afresh.
            EXPECT_LE (std::abs (v[(size_t) rows::step (laneEdge, s)] - v[(size_t) rows::step (laneEdge, m)]), 0.2f + 1e-6f);
            // A later BITE step is either an exact copy of its model or a fresh draw, and a fresh
            // draw is at least 0.3.
            const float bite = v[(size_t) rows::step (laneBite, s)];
            EXPECT_TRUE (bite == v[(size_t) rows::step (laneBite, m)] || bite >= 0.3f) << bite;
            // Counts the steps that differ from the scattered start. A shape that was already
            // right does not count, hence the loose demand for more than none.
            repeated += current[(size_t) rows::step (laneShape, s)] != v[(size_t) rows::step (laneShape, s)] ? 1 : 0;
        }
        EXPECT_GT (repeated, 0) << "the later steps were drawn, not left as they were";
    }
}

TEST (Roll, LfoTargetsNeverLandOnTheMixer)
{
    const int firstMixerTarget = mixerTargetsFrom();
    // Fixes the number of allowed targets, 0 to 18. Inserting a target before KEEP changes this
    // figure and the chances worked out for LFO 3 further down.
    ASSERT_EQ (firstMixerTarget, 19);
    std::set<int> seen;
    for (juce::int64 seed = 1; seed <= 600; ++seed)
    {
        ParamValues current = scatteredValues (seed);
        // Start on the targets a roll may not leave there, so a kept target would show.
        for (int k = 1; k <= 3; ++k)
            current[(size_t) rows::lfo (k, 3)] = (float) (firstMixerTarget + (int) (seed + k) % 5);
        const auto r = rollOnce (current, { "LFO" }, 1.0f, seed);
        for (int k = 1; k <= 3; ++k)
        {
            const float target = r.out[(size_t) rows::lfo (k, 3)];
            ASSERT_LT (target, (float) firstMixerTarget) << getLfoTargetNames()[(int) target];
            ASSERT_GE (target, 0.0f);
            seen.insert ((int) target);
        }
    }
    // 600 rolls of three LFOs give 1800 results to cover 19 targets. The bounds above already hold
    // them to 0 to 18, so a count of 19 means none is missing.
    EXPECT_EQ ((int) seen.size(), firstMixerTarget) << "every target before KEEP comes up";
}

TEST (Roll, IdsThatAreNotPartsAreIgnored)
{
    const ParamValues current = scatteredValues (5);
    juce::Random a (99), b (99);
    const auto none = drawRoll (current, {}, 0.6f, a);
    // Ids are matched exactly: another case, a trailing blank or an accented letter makes a
    // different id.
    juce::StringArray oddIds { "wheel", "Steps", "FOO", "", "LFO " };
    oddIds.add (juce::String::fromUTF8 ("VAIV\xc3\x89N"));
    const auto odd = drawRoll (current, oddIds, 0.6f, b);
    // Both generators start from the same seed, so equal thresholds also show that unknown ids use
    // up no random numbers.
    expectSameRecord (none, odd, "unknown ids");
    // With no valid part ticked, each target is simply the current value.
    for (size_t i = 0; i < (size_t) kNumParams; ++i)
        ASSERT_EQ (odd.to[i], current[i]);

    juce::Random c (3), d (3);
    expectSameRecord (drawRoll (current, { "WHEEL" }, 0.6f, c), drawRoll (current, { "NOISE", "WHEEL", "wheel" }, 0.6f, d),
                      "WHEEL among unknown ids");
}

TEST (Roll, OrderAndRepetitionOfIdsDoNotMatter)
{
    const auto inOrder = everyPart();
    juce::StringArray reversed;
    for (int n = inOrder.size(); --n >= 0;)
        reversed.add (inOrder[n]);
    // Holds each part twice, in both orders, and STEPS a third time.
    juce::StringArray repeated = reversed;
    repeated.addArray (inOrder);
    repeated.add ("STEPS");

    for (juce::int64 seed = 1; seed <= 20; ++seed)
    {
        const ParamValues current = scatteredValues (seed);
        juce::Random a (seed), b (seed), c (seed);
        const auto first = drawRoll (current, inOrder, 0.4f, a);
        expectSameRecord (first, drawRoll (current, reversed, 0.4f, b), "reversed");
        expectSameRecord (first, drawRoll (current, repeated, 0.4f, c), "repeated");
        // The next number from each generator must agree too, which shows that the three calls
        // took equally many draws, including those after the thresholds.
        const int next = a.nextInt();
        EXPECT_EQ (next, b.nextInt());
        EXPECT_EQ (next, c.nextInt());
    }
}

TEST (Roll, ThresholdsAreDrawnAfterThePartsAndBeforeVaiven)
{
    // The parts whose rules always take the same number of draws.
    struct Case { juce::StringArray parts; int draws; };
    // Counts add up when parts are combined: MIXER 7, FOLLOW 4 and VOICE 3 make 14. VAIVEN stands
    // at 0 because its draws come after the thresholds, not because it has none.
    const Case cases[] = {
        { {}, 0 },          { { "FOLLOW" }, 4 }, { { "FINE" }, 5 }, { { "VOICE" }, 3 },
        { { "SPARKS" }, 4 }, { { "MIXER" }, 7 },  { { "MIXER", "FOLLOW", "VOICE" }, 14 },
        { { "VAIVEN" }, 0 },
    };
    for (const auto& c : cases)
    {
        for (juce::int64 seed = 1; seed <= 10; ++seed)
        {
            const ParamValues current = scatteredValues (seed);
            juce::Random generator (seed), copy (seed);
            const auto record = drawRoll (current, c.parts, 0.5f, generator);
            // Skips what the parts consumed. nextFloat serves for any kind of draw, because
            // nextFloat, nextInt and nextBool each advance juce::Random by one step.
            for (int n = 0; n < c.draws; ++n)
                copy.nextFloat();
            for (size_t i = 0; i < (size_t) kNumParams; ++i)
            {
                // A threshold is drawn for every row, ticked or not, so this stretch always has
                // the same length. The scaling keeps it clear of both ends: a draw of 0 gives
                // 0.02, and one of 0.5 gives 0.5.
                const float threshold = 0.02f + 0.96f * copy.nextFloat();
                ASSERT_EQ (record.thresholds[i], threshold) << c.parts.joinIntoString (" ") << " row " << i;
                ASSERT_GE (threshold, 0.02f);
                ASSERT_LE (threshold, 0.98f);
            }
            if (c.parts.contains ("VAIVEN"))
            {
                // The copy has now used exactly the part draws and the thresholds, so its next
                // number must be the one ROUTE was made from. nextInt (3) gives 0 to 2.
                EXPECT_EQ (record.to[rows::vaivenRoute], (float) copy.nextInt (3)) << "ROUTE is the first draw after";
            }
        }
    }
}

TEST (Roll, RulesTakeTheirChances)
{
    // A start on which each rule's chance of changing a row can be worked out by hand.
    ParamValues current = getDefaultValues();
    current[rows::swing] = 0.75f; // a half-reach nudge from the top never reaches 0
    for (int s = 1; s <= kMaxSteps; ++s)
    {
        // Both start away from 1, so the cases below that look for a 1 count only steps the roll
        // has changed.
        current[(size_t) rows::step (laneBite, s)] = 0.5f;
        current[(size_t) rows::step (laneStrikes, s)] = 3.0f;
    }

    // A rule's outcome, read from the blended values, with the share of rolls in which it should
    // occur.
    struct Case
    {
        const char* what;
        double expected;
        std::function<bool (const ParamValues&)> happened;
    };
    // The products follow the rule's own choices. RATE picks among 3 to 7 with chance 0.7 and
    // otherwise among all 13 rates, five of which also fit: 0.7 + 0.3 * 5 / 13 is about 0.815. A
    // changed DIRECTION needs a redraw, 0.72, that misses the present one of five, 0.8, so 0.576.
    // For EDGE LENGTH two of the 15 entries leave it at 16, hence 13 / 15. STRIKES 1 stays at 3
    // when untouched, 0.5, or when redrawn to 3, 0.5 * 0.3 / 3, together 0.55.
    const Case cases[] = {
        { "RATE 1/16T .. 1/8", 0.7 + 0.3 * 5.0 / 13.0, [] (auto& v) { return v[rows::rate] >= 3 && v[rows::rate] <= 7; } },
        { "DIRECTION changed", 0.72 * 0.8, [] (auto& v) { return v[rows::direction] != 0; } },
        { "SWING at 0", 0.5, [] (auto& v) { return v[rows::swing] == 0; } },
        { "STONE WHISTLE", 0.3 * 0.3, [] (auto& v) { return v[rows::stone] == 2; } },
        { "STONE HARD", 0.3 * 0.7 * 0.5, [] (auto& v) { return v[rows::stone] == 1; } },
        { "EDGE LENGTH changed", 0.65 * 13.0 / 15.0, [] (auto& v) { return v[rows::edgeLength] != 16; } },
        { "STRIKES LENGTH 64", 0.65 / 15.0, [] (auto& v) { return v[rows::strikesLength] == 64; } },
        { "BITE 1 at 1", 0.8 * 0.5, [] (auto& v) { return v[(size_t) rows::step (laneBite, 1)] == 1; } },
        { "BITE 20 at 1", 0.4 * 0.5 + 0.6 * 0.4, [] (auto& v) { return v[(size_t) rows::step (laneBite, 20)] == 1; } },
        { "STRIKES 1 at 1", 0.5 * 0.7, [] (auto& v) { return v[(size_t) rows::step (laneStrikes, 1)] == 1; } },
        { "STRIKES 1 kept", 0.5 + 0.5 * 0.3 / 3.0, [] (auto& v) { return v[(size_t) rows::step (laneStrikes, 1)] == 3; } },
        { "SHAPE 1 a vowel", 0.25 * 0.9, [] (auto& v) { return v[(size_t) rows::step (laneShape, 1)] >= 5; } },
        { "FOLLOW on", 0.5, [] (auto& v) { return v[rows::followOn] == 1; } },
        { "FINE STONE on", 0.6, [] (auto& v) { return v[rows::fineOn] == 1; } },
        { "PEDAL on", 0.5, [] (auto& v) { return v[rows::pedalOn] == 1; } },
        { "SHIFT changed", 0.5 * 63.0 / 64.0, [] (auto& v) { return v[rows::shift] != 0; } },
        { "RESTART changed", 0.72 * 0.8, [] (auto& v) { return v[rows::restart] != 0; } },
        { "SPARKS on", 0.5, [] (auto& v) { return v[rows::sparksOn] == 1; } },
        { "STRIKE on", 0.5, [] (auto& v) { return v[rows::strikeOn] == 1; } },
        { "STRIKE SHAPE changed", 0.72 * 2.0 / 3.0, [] (auto& v) { return v[rows::strikeShape] != 0; } },
        { "LFO 1 on", 0.55, [] (auto& v) { return v[(size_t) rows::lfo (1, 0)] == 1; } },
        { "LFO 2 rate 1/4 .. 4 BARS", 0.3 + 0.7 * 5.0 / 12.0,
          [] (auto& v) { return v[(size_t) rows::lfo (2, 2)] >= 5 && v[(size_t) rows::lfo (2, 2)] <= 9; } },
        { "LFO 3 target kept", 0.1 + 0.9 / 19.0, [] (auto& v) { return v[(size_t) rows::lfo (3, 3)] == 1; } },
    };

    constexpr int numRolls = 6000;
    std::vector<int> counts (std::size (cases), 0);
    // One generator runs through all the rolls; seeding it afresh for each would repeat a single
    // result 6000 times.
    juce::Random generator (2024);
    for (int n = 0; n < numRolls; ++n)
    {
        auto record = drawRoll (current, everyPart(), 1.0f, generator);
        const auto out = blendRoll (record, current, 1.0f);
        for (size_t c = 0; c < std::size (cases); ++c)
            counts[c] += cases[c].happened (out) ? 1 : 0;
    }
    for (size_t c = 0; c < std::size (cases); ++c)
    {
        const double p = cases[c].expected;
        // Allows 4.5 standard deviations of a measured share. For p = 0.5 and 6000 rolls one
        // deviation is about 0.0065, so the count may be off by about 0.029.
        const double tolerance = 4.5 * std::sqrt (p * (1.0 - p) / numRolls);
        EXPECT_NEAR ((double) counts[c] / numRolls, p, tolerance) << cases[c].what;
    }
}

TEST (Roll, TideComesOnMoreOftenTheHigherTheAmount)
{
    struct Case { float amount; double chance; };
    // The chance is 0.3 + 0.6 * amount, with the amount itself not limited: amount 2 gives 1.5 and
    // so always on, -1 gives -0.3 and so never. Were the amount held to 1 first, the fourth case
    // would come out at 0.9.
    const Case cases[] = { { 0.0f, 0.3 }, { 0.5f, 0.6 }, { 1.0f, 0.9 }, { 2.0f, 1.0 }, { -1.0f, 0.0 } };
    const ParamValues current = getDefaultValues();
    for (const auto& c : cases)
    {
        constexpr int numRolls = 4000;
        int on = 0;
        juce::Random generator (77);
        for (int n = 0; n < numRolls; ++n)
            on += drawRoll (current, { "VAIVEN" }, c.amount, generator).to[rows::vaivenTide] == 1.0f ? 1 : 0;
        // At a chance of 0 or 1 the tolerance is 0, so those two cases must hold in each of the
        // 4000 rolls.
        const double tolerance = 4.5 * std::sqrt (c.chance * (1.0 - c.chance) / numRolls);
        EXPECT_NEAR ((double) on / numRolls, c.chance, tolerance) << c.amount;
    }
}

TEST (Roll, NudgedRowsMoveAsFarAsTheirPartAllows)
{
    // From the bottom of their travel, rows a part nudges with less than the full reach.
    struct Case { const char* part; int row; float reach; };
    // Reach is the share of a full nudge that the part grants the row.
    const Case cases[] = {
        { "WHEEL", rows::swing, 0.5f },  { "VOICE", rows::voiceSize, 0.6f }, { "MIXER", rows::fine, 0.7f },
        { "MIXER", rows::keep, 0.7f },   { "MIXER", rows::press, 0.7f },     { "MIXER", rows::lowCut, 0.7f },
        { "MIXER", rows::width, 0.7f },
    };
    for (const auto& c : cases)
    {
        ParamValues current = getDefaultValues();
        // From the bottom a nudge can only show upwards, so the highest position reached equals
        // the longest move.
        current[(size_t) c.row] = getParamSpec (c.row).minValue;
        const auto range = tolm::test::knobRangeOf (c.row);
        // Longest move at amount 1, as a share of knob travel: reach 0.5 gives 0.56, 0.6 gives
        // 0.648 and 0.7 gives 0.736.
        const float span = 0.12f + 0.88f * c.reach;
        float largest = 0.0f;
        juce::Random generator (13);
        for (int n = 0; n < 3000; ++n)
        {
            auto record = drawRoll (current, { c.part }, 1.0f, generator);
            // Measured as knob position and not in the row's units, because on a skewed row equal
            // steps of the knob are unequal steps of the value.
            largest = std::max (largest, range.convertTo0to1 (blendRoll (record, current, 1.0f)[(size_t) c.row]));
        }
        EXPECT_LE (largest, span + 1e-5f) << getParamSpec (c.row).id;
        // The lower bound catches a reach that is too short: 3000 rolls must come within 0.01 of
        // the limit.
        EXPECT_GE (largest, span - 0.01f) << getParamSpec (c.row).id;
    }
}

TEST (Roll, EveryChoiceARuleCanMakeComesUpAndNoOther)
{
    // Both ends are included: span (0, 2) is 0, 1 and 2.
    auto span = [] (int first, int last) {
        std::set<int> s;
        for (int v = first; v <= last; ++v)
            s.insert (v);
        return s;
    };
    // A set drops repeated entries of kLengths, as only the distinct lengths matter here.
    const std::set<int> lengths (kLengths.begin(), kLengths.end());
    struct Case { int row; std::set<int> values; };
    const Case cases[] = {
        { rows::rate, span (0, 12) },                  { rows::direction, span (0, 4) },
        { rows::stone, span (0, 2) },                  { rows::edgeLength, lengths },
        { rows::shapeLength, lengths },                { rows::step (laneShape, 1), span (0, 9) },
        { rows::step (laneShape, 40), span (0, 9) },   { rows::step (laneStrikes, 1), span (1, 4) },
        { rows::step (laneStrikes, 64), span (1, 4) }, { rows::fineMode, span (0, 2) },
        { rows::fineLag, span (0, 15) },               { rows::voiceKind, span (0, 3) },
        { rows::shift, span (0, 63) },                 { rows::restart, span (0, 4) },
        { rows::strikeShape, span (0, 2) },            { rows::lfo (1, 1), span (0, 6) },
        { rows::lfo (2, 2), span (0, 11) },            { rows::lfo (3, 3), span (0, 18) },
        { rows::vaivenRoute, span (0, 2) },            { rows::vaivenTideRate, span (2, 7) },
        { rows::vaivenTideShape, span (0, 3) },
    };
    std::vector<std::set<int>> seen (std::size (cases));
    juce::Random generator (404);
    ParamValues current = getDefaultValues();
    current[rows::vaivenTideRate] = 4.0f; // kept when TIDE stays off: inside what a roll may give
    // The rarest values set the number of rolls. A given SHIFT other than the default comes up
    // with chance 0.5 / 64, which is about 47 times in 6000.
    for (int n = 0; n < 6000; ++n)
    {
        auto record = drawRoll (current, everyPart(), 1.0f, generator);
        const auto out = blendRoll (record, current, 1.0f);
        for (size_t c = 0; c < std::size (cases); ++c)
            seen[c].insert ((int) out[(size_t) cases[c].row]);
    }
    for (size_t c = 0; c < std::size (cases); ++c)
        EXPECT_EQ (seen[c], cases[c].values) << getParamSpec (cases[c].row).id;
}
