/*
 * Draws random target values for the chosen parts and blends the current values towards them.
 * drawRoll fills a record with a start, a target and a switching threshold for each row; blendRoll
 * then turns that record and an amount into the values to set. The draw hardly depends on the
 * amount, since the strength is applied in the blend. Neither function sets a parameter: the
 * caller does that, and a row that moved between draw and blend keeps its moved value.
 */
#include "processor/Roll.h"

#include "engine/Rows.h"
#include "engine/Skew.h"

#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    // A row counts as moved by someone else once it drifts further than this from the
    // value the roll last put there; the same threshold decides which rows get set.
    constexpr float moveTolerance = 0.000001f;

    // Steps below this are drawn afresh; a later step s takes step s % 16 as its model.
    constexpr int kDrawnSteps = 16;

    // The row of step s (0..63) of a lane.
    constexpr int stepRow (int lane, int s) { return rows::step (lane, s + 1); }

    // The part rules, drawing in the order they are written: each call below is one or
    // more draws, and a rule that draws conditionally does so only when its condition holds.
    struct Roller
    {
        // Both members are references: the draws advance the caller's generator and land directly
        // in the caller's values. A row no rule writes therefore keeps what it held.
        juce::Random& generator;
        ParamValues& to;

        float u() { return generator.nextFloat(); }
        int pick (int n) { return generator.nextInt (n); }
        // nextFloat stays below 1, so a p of 1 succeeds every time and a p of 0 does not succeed.
        bool chance (float p) { return u() < p; }

        float& at (int row) { return to[(size_t) row]; }
        void set (int row, int value) { at (row) = (float) value; }

        // A switch row becomes 0 when it is on (above 0.5), else 1.
        void flip (int row, float p)
        {
            if (chance (p))
                at (row) = at (row) > 0.5f ? 0.0f : 1.0f;
        }

        void nudgeRow (int row, float reach) { at (row) = nudge (at (row), row, reach, generator); }

        // The limits are applied after the nudge, so a row that started outside lo..hi is pulled
        // inside even when the nudge itself was tiny.
        void nudgeRow (int row, float reach, float lo, float hi)
        {
            nudgeRow (row, reach);
            at (row) = juce::jlimit (lo, hi, at (row));
        }

        // Two times in three (u <= 0.72) a fresh choice among n, which may be the same one.
        void maybePick (int row, int n)
        {
            if (u() <= 0.72f)
                set (row, pick (n));
        }

        // Half the time full bite, otherwise 0.3 up to just under 1: a second draw of 0.5 gives
        // 0.65.
        float newBite() { return chance (0.5f) ? 1.0f : 0.3f + 0.7f * u(); }
        // One strike in 70 percent of draws, otherwise 2, 3 or 4 with equal odds.
        int newStrikes() { return chance (0.7f) ? 1 : 2 + pick (3); }

        void wheel()
        {
            // Mostly 1/16T .. 1/8, sometimes anything.
            set (rows::rate, chance (0.7f) ? 3 + pick (5) : pick (13));
            maybePick (rows::direction, 5);
            if (chance (0.5f))
                at (rows::swing) = 0.0f;
            else
                nudgeRow (rows::swing, 0.5f);
            nudgeRow (rows::glide, 1.0f);
            nudgeRow (rows::edge, 1.0f, 200.0f, 6000.0f);
            nudgeRow (rows::range, 1.0f);
            nudgeRow (rows::bite, 1.0f, 0.25f, 1.0f);
            nudgeRow (rows::sharp, 1.0f);
            // The row is touched in 30 percent of rolls. Within those, 2 comes up 30 percent of
            // the time, else 0 or 1 evenly.
            if (chance (0.3f))
                set (rows::stone, chance (0.3f) ? 2 : pick (2));
        }

        // The first 16 steps are drawn around two to four edge levels and one main shape;
        // steps 16..63 repeat them with small variations, SHAPE exactly.
        void steps()
        {
            const int numLevels = 2 + pick (3);
            // All four levels are drawn even when fewer are used, so the number of draws here does
            // not depend on numLevels.
            float levels[4];
            for (auto& level : levels)
                level = u();
            // Drawn once for the whole part, so all newly drawn shapes come from the same family:
            // 5..9 when it is below 0.25, otherwise 0..4.
            const float vowelDraw = u();
            const int mainShape = pick (5);

            for (int s = 0; s < kDrawnSteps; ++s)
            {
                const float level = levels[pick (numLevels)];
                // The offset is up to 0.25 either way, and the limit keeps the edge in 0..1: level
                // 0.9 with an offset of 0.2 ends at 1, not 1.1.
                at (stepRow (laneEdge, s)) = juce::jlimit (0.0f, 1.0f, level + (u() - 0.5f) * 0.5f);

                if (chance (0.8f))
                    at (stepRow (laneBite, s)) = newBite();

                if (chance (0.9f))
                {
                    if (vowelDraw < 0.25f)
                        set (stepRow (laneShape, s), 5 + pick (5));
                    else
                        set (stepRow (laneShape, s), u() < 0.75f ? mainShape : pick (5));
                }

                if (chance (0.5f))
                    set (stepRow (laneStrikes, s), newStrikes());
            }

            for (int s = kDrawnSteps; s < kMaxSteps; ++s)
            {
                // Step 37 follows step 5. The first 16 steps must be finished before this loop,
                // because it reads them back.
                const int m = s % kDrawnSteps;
                const float edge = at (stepRow (laneEdge, m));
                at (stepRow (laneEdge, s)) = chance (0.4f) ? juce::jlimit (0.0f, 1.0f, edge + (u() - 0.5f) * 0.4f)
                                                           : edge;
                at (stepRow (laneBite, s)) = chance (0.4f) ? newBite() : at (stepRow (laneBite, m));
                at (stepRow (laneShape, s)) = at (stepRow (laneShape, m));
                at (stepRow (laneStrikes, s)) = chance (0.4f) ? (float) newStrikes() : at (stepRow (laneStrikes, m));
            }

            for (int lane = 0; lane < kNumLanes; ++lane)
                if (chance (0.65f))
                    set (rows::laneLength (lane), kLengths[(size_t) pick ((int) kLengths.size())]);
        }

        void follow()
        {
            flip (rows::followOn, 0.5f);
            nudgeRow (rows::followAmount, 1.0f);
            nudgeRow (rows::followAttack, 1.0f);
            nudgeRow (rows::followRelease, 1.0f);
        }

        void fine()
        {
            flip (rows::fineOn, 0.6f);
            nudgeRow (rows::fineOffset, 1.0f);
            // Doubling before rounding makes the grid 0.5 wide: 1.3 becomes 2.6, then 3, then 1.5.
            at (rows::fineOffset) = std::round (2.0f * at (rows::fineOffset)) / 2.0f; // whole half octaves
            set (rows::fineMode, pick (3));
            nudgeRow (rows::fineLag, 1.0f);
            nudgeRow (rows::fineSpread, 1.0f);
        }

        void voice()
        {
            set (rows::voiceKind, pick (4));
            nudgeRow (rows::voiceSize, 0.6f);
            nudgeRow (rows::voiceThroat, 1.0f);
        }

        void pedal()
        {
            flip (rows::pedalOn, 0.5f);
            nudgeRow (rows::chance, 1.0f, 0.45f, 1.0f);
            nudgeRow (rows::jitter, 1.0f, 0.0f, 0.8f);
            // Half the time the shift stays as it was; otherwise it is any of 0..63.
            if (! chance (0.5f))
                set (rows::shift, pick (64));
            maybePick (rows::restart, 5);
        }

        void sparks()
        {
            flip (rows::sparksOn, 0.5f);
            nudgeRow (rows::spin, 1.0f);
            nudgeRow (rows::sparks, 1.0f);
            nudgeRow (rows::crush, 1.0f, 0.0f, 0.8f);
        }

        void strike()
        {
            flip (rows::strikeOn, 0.5f);
            nudgeRow (rows::pulseDepth, 1.0f);
            nudgeRow (rows::pulseLength, 1.0f);
            nudgeRow (rows::kick, 1.0f);
            maybePick (rows::strikeShape, 3);
        }

        void mixer()
        {
            nudgeRow (rows::coarse, 0.7f, 0.5f, 1.0f);
            nudgeRow (rows::fine, 0.7f);
            nudgeRow (rows::keep, 0.7f);
            nudgeRow (rows::press, 0.7f);
            nudgeRow (rows::lowCut, 0.7f);
            nudgeRow (rows::highCut, 0.7f, 3000.0f, 20000.0f);
            nudgeRow (rows::width, 0.7f);
        }

        // The targets from KEEP on move the mixer, which a roll leaves to the MIXER part: a
        // target there is always replaced, even when the draw would have kept it.
        void lfos()
        {
            // Looked up once and used as the bound of the target draw, so only targets listed
            // before KEEP can be drawn. KEEP must be in the list and not first, as nextInt needs a
            // bound above zero.
            static const int firstMixerTarget = getLfoTargetNames().indexOf ("KEEP");
            for (int k = 1; k <= 3; ++k)
            {
                flip (rows::lfo (k, 0), 0.55f);
                set (rows::lfo (k, 1), pick (7));
                set (rows::lfo (k, 2), chance (0.3f) ? 5 + pick (5) : pick (12)); // often 1/4 .. 4 BARS
                const int target = rows::lfo (k, 3);
                // The chance is drawn first in either case. When it fails, the old target survives
                // only if it lies before KEEP; the negated comparison also replaces a value that
                // is not a number.
                if (chance (0.9f) || ! (at (target) < (float) firstMixerTarget))
                    set (target, pick (firstMixerTarget));
                nudgeRow (rows::lfo (k, 4), 1.0f, -1.0f, 1.0f);
            }
        }
    };

    // The parts' rules in the fixed order they run; VAIVÉN comes after the thresholds.
    struct PartRule
    {
        const char* id;
        void (Roller::*rule)();
    };

    // drawRoll walks this table, not the caller's list, so the order of the words in parts has no
    // effect on the result. Reordering the entries changes what a given seed produces.
    constexpr PartRule partRules[] = {
        { "WHEEL", &Roller::wheel },   { "STEPS", &Roller::steps },   { "FOLLOW", &Roller::follow },
        { "FINE", &Roller::fine },     { "VOICE", &Roller::voice },   { "PEDAL", &Roller::pedal },
        { "SPARKS", &Roller::sparks }, { "STRIKE", &Roller::strike }, { "MIXER", &Roller::mixer },
        { "LFO", &Roller::lfos },
    };

    bool has (const juce::StringArray& parts, const char* id) { return parts.contains (id); }

    // Limits the amount to 0..1. An amount that is not a number fails the first comparison and
    // becomes 0.
    float blendAmount (float amount) { return amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f; }
} // namespace

// Moves a value by a random distance along the row's normalised travel instead of in its own
// units, so a skewed row is nudged evenly over its travel. Kinds other than real are rounded to a
// whole number.
float nudge (float value, int row, float reach, juce::Random& generator)
{
    const auto& spec = getParamSpec (row);
    // The largest move either way: reach 0 still allows 0.12 of the travel, 0.5 allows 0.56 and 1
    // allows all of it.
    const float span = 0.12f + 0.88f * reach;
    const float q = juce::jlimit (0.0f, 1.0f, positionOf (spec, value) + span * (2.0f * generator.nextFloat() - 1.0f));
    const float result = valueAtPosition (spec, q);
    return spec.kind == kindReal ? result : std::round (result);
}

// A limit belongs to the stronger word: exactly 0.25 is MILD and exactly 0.8 is WILD.
juce::String strengthWord (float amount)
{
    if (amount < 0.25f)
        return "SUBTLE";
    if (amount < 0.5f)
        return "MILD";
    if (amount < 0.8f)
        return "BOLD";
    return "WILD";
}

// WHEEL and STEPS at amount 0.6 give "RANDOM  WHEEL STEPS  (BOLD)".
juce::String rollLabel (const juce::StringArray& parts, float amount)
{
    return "RANDOM  " + parts.joinIntoString (" ") + "  (" + strengthWord (amount) + ")";
}

// Starts both ends at the current values and lets the chosen rules overwrite the target end at
// full strength. The amount only sets the odds of the tide.
RollRecord drawRoll (const ParamValues& current, const juce::StringArray& parts, float amount,
                     juce::Random& generator)
{
    RollRecord record;
    record.from = current;
    record.to = current;
    // The reference blendRoll compares against to find rows that have moved since the draw.
    record.applied = current;

    Roller roller { generator, record.to };
    for (const auto& part : partRules)
        if (has (parts, part.id))
            (roller.*part.rule)();

    // Thresholds run from 0.02 to about 0.98, so amount 0 switches nothing and amount 1 switches
    // every changed row. They are drawn for all rows, whatever their kind.
    for (auto& threshold : record.thresholds)
        threshold = 0.02f + 0.96f * generator.nextFloat();

    if (has (parts, "VAIVEN"))
    {
        // Written into both ends, so VAIVÉN is on at position 0 even at amount 0.
        auto jump = [&record] (int row, int value) {
            // applied is left alone on purpose of the comparison: it still matches the current
            // value, so blendRoll does not take the jump for an outside move.
            record.from[(size_t) row] = (float) value;
            record.to[(size_t) row] = (float) value;
        };
        jump (rows::vaivenRoute, generator.nextInt (3));
        jump (rows::vaivenOn, 1);
        jump (rows::vaivenPos, 0);
        // The odds rise with the amount, from 0.3 at 0 to 0.9 at 1.
        const bool tide = generator.nextFloat() < 0.3f + 0.6f * amount;
        jump (rows::vaivenTide, tide ? 1 : 0);
        // Without the tide its rate and shape stay as they were. With it, the rate index runs from
        // 2 to the choice count minus 2, leaving out the first two choices and the last.
        if (tide)
        {
            // 1 BAR .. 32 BARS, and any shape.
            jump (rows::vaivenTideRate, 2 + generator.nextInt (getParamSpec (rows::vaivenTideRate).choices.size() - 3));
            jump (rows::vaivenTideShape, generator.nextInt (getParamSpec (rows::vaivenTideShape).choices.size()));
        }
    }
    return record;
}

// Returns a preset index per slot, with -1 for an empty one. Slot 0 stays empty, preset 0 is not
// drawn, and two slots may get the same preset.
std::array<int, tolm::vaiven::kNumShores> pickShorePresets (int route, int presetCount, juce::Random& generator)
{
    std::array<int, tolm::vaiven::kNumShores> presets;
    presets.fill (-1);
    if (presetCount < 2)
        return presets;

    // Route 0 fills slot 1 only and route 2 fills slots 1 to 3. The limit of 6 caps the highest
    // slot at 7.
    const int numSlots = juce::jlimit (0, 6, route) + 2;
    for (int slot = 1; slot < numSlots; ++slot)
        presets[(size_t) slot] = 1 + generator.nextInt (presetCount - 1);
    return presets;
}

// Computes the values for an amount without setting them. It also edits the record: a row moved
// from outside has both ends replaced by its present value.
ParamValues blendRoll (RollRecord& record, const ParamValues& current, float amount)
{
    const float a = blendAmount (amount);
    ParamValues out {};
    for (size_t i = 0; i < out.size(); ++i)
    {
        // Not within the tolerance also catches a value that is not a number: left alone.
        if (! (std::abs (current[i] - record.applied[i]) <= moveTolerance))
        {
            record.from[i] = current[i];
            record.to[i] = current[i];
            out[i] = current[i];
            continue;
        }

        const float from = record.from[i];
        const float to = record.to[i];
        const auto& spec = getParamSpec ((int) i);
        // Equal ends, and amounts of 0 or 1, return the stored value itself, with no rounding from
        // a trip through positions. Rows that are not real have no in-between and switch whole
        // once the amount passes their threshold.
        if (from == to)
            out[i] = from;
        else if (spec.kind != kindReal)
            out[i] = record.thresholds[i] < a ? to : from;
        else if (a <= 0.0f)
            out[i] = from;
        else if (a >= 1.0f)
            out[i] = to;
        else
        {
            // The blend runs along the travel, not the raw values: positions 0.2 and 0.6 at amount
            // 0.5 meet at 0.4, which is then turned back into a value.
            const float pf = positionOf (spec, from);
            const float pt = positionOf (spec, to);
            out[i] = valueAtPosition (spec, pf + (pt - pf) * a);
        }
    }
    return out;
}

} // namespace tolm::vorlanix
