/*
 * Works out for each block where the sound lies between the knobs, which are shore 0, and the
 * stored shores, and writes one set of values for each of two engines plus the share of the
 * second. Stored shores are staged under a lock and copied aboard by the audio thread when the
 * lock is free. blend then finds the position from the tide, a timed crossing or the knob, on a
 * line or a square. Continuous rows are mixed here and are equal in both engines; rows that switch
 * get one shore per engine and are mixed as sound.
 */
#include "processor/Ferry.h"

#include "engine/Rows.h"
#include "engine/Skew.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tolm::vaiven
{

namespace vor = tolm::vorlanix;

namespace
{
    constexpr double twoPi = 6.283185307179586476925286766559;

    // Lengths in beats, indexed by the choice.
    constexpr std::array<double, 9> tideLengths { 1, 2, 4, 8, 16, 32, 64, 128, 256 };
    // The leading 0 means no crossing time: blend then puts the position straight on the knob.
    constexpr std::array<double, 9> crossingLengths { 0, 0.25, 1, 2, 4, 8, 16, 32, 64 };

    // The order in which the tide tours the corners: A, B, D, C.
    constexpr std::array<Point, 4> tour { { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } } };

    // 0..1; anything that is not a number reads as 0.
    float unit (float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
    double unit (double v) { return v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0; }

    // NaN gives lo, because the first comparison is false for it.
    float limit (float lo, float hi, float v) { return v > lo ? (v < hi ? v : hi) : lo; }

    // A choice or other whole-number row's value as its index, clamped; not a number reads as lo.
    int wholeNumber (float v, int lo, int hi)
    {
        // Written as a negation so that NaN is caught here and never reaches the cast to int,
        // which is undefined for it.
        if (! (v > (float) lo))
            return lo;
        if (! (v < (float) hi))
            return hi;
        return (int) std::floor (v + 0.5f);
    }

    // Starts and ends with zero slope, so a crossing has no corner at either shore: 0.25 gives
    // 0.156 and 0.5 gives 0.5.
    double smoothStep (double s) { return s * s * (3.0 - 2.0 * s); }

    bool isOn (float v) { return v >= 0.5f; }

    float moveToward (float from, float to, double maxStep)
    {
        const double gap = (double) to - (double) from;
        // Returning the target itself prevents overshoot and lets the position settle on an exact
        // value.
        if (std::abs (gap) <= maxStep)
            return to;
        return (float) ((double) from + (gap > 0.0 ? maxStep : -maxStep));
    }

    // Moves along the straight line, so the speed is the same in every direction: from (0, 0)
    // toward (1, 1) with maxStep 0.5 the result is about (0.354, 0.354).
    Point moveToward (Point from, Point to, double maxStep)
    {
        const double dx = (double) to.x - (double) from.x;
        const double dy = (double) to.y - (double) from.y;
        const double distance = std::sqrt (dx * dx + dy * dy);
        if (distance <= maxStep)
            return to;
        const double k = maxStep / distance;
        return { (float) ((double) from.x + dx * k), (float) ((double) from.y + dy * k) };
    }

    // A side's position back in real units. A position the knob already has gives the
    // knob's own value, so crossing between equal shores changes no value at all; the
    // whole-number rows are rounded (halves away from zero) so the engines always see
    // whole numbers there.
    float valueOf (const vor::ParamSpec& spec, int kind, float side, float knob, float knobPosition)
    {
        // The exact comparison works because a side that stands for the knob hands back this very
        // position, with no arithmetic in between.
        if (side == knobPosition && std::isfinite (knob))
            return knob;
        const float v = vor::valueAtPosition (spec, side);
        return kind == switches ? std::round (v) : v;
    }
} // namespace

int crossingKindOf (int row)
{
    const int r = juce::jlimit (0, vor::kNumParams - 1, row);
    // The second test relies on the order of the row table: a row inserted between mix and lastLfo
    // stays on the knobs as well.
    if (r == vor::rows::freno || (r >= vor::rows::mix && r <= vor::rows::lastLfo))
        return staysOnKnobs;
    return vor::getParamSpec (r).kind == vor::kindReal ? blends : switches;
}

double tideBeats (int choice) { return tideLengths[(size_t) juce::jlimit (0, 8, choice)]; }

double crossingBeats (int choice) { return crossingLengths[(size_t) juce::jlimit (0, 8, choice)]; }

// Splits the line into legs between neighbouring shores. With 3 shores, position 0.6 gives x =
// 1.2, so leg 1, along 0.2 and share 0.8.
LineSpot lineSpot (float position, int numShores)
{
    const int n = std::max (2, numShores);
    const float x = unit (position) * (float) (n - 1);
    LineSpot spot;
    // At position 1 the floor would name a leg past the last shore; the limit keeps the last leg,
    // with along at 1.
    spot.leg = juce::jlimit (0, n - 2, (int) std::floor (x));
    spot.along = unit (x - (float) spot.leg);
    // Odd legs run backwards so that the shore between two legs stays on one engine. Leg 0 has
    // shore 0 on A and shore 1 on B, leg 1 has shore 2 on A and shore 1 still on B, and the share
    // is 1 on both sides of the change.
    spot.share = spot.leg % 2 == 0 ? spot.along : 1.0f - spot.along;
    return spot;
}

float linePositionFromTide (int shape, double f, int numShores)
{
    const int n = std::max (2, numShores);
    const int legs = n - 1;
    f = unit (f);

    switch (juce::jlimit (0, 3, shape))
    {
        case tideSine:
            return unit ((float) (0.5 - 0.5 * std::cos (twoPi * f)));
        case tideRamp:
            return (float) f;
        case tideStep:
            // Each shore gets an equal part of the cycle: with 3 shores, f = 0.5 gives floor (1.5)
            // / 2 = 0.5, the middle one. The minimum covers f = 1.
            return (float) std::min (std::floor ((double) n * f), (double) legs) / (float) legs;
        default:
        {
            // Out and back; on each leg it waits at the shore for half the leg's time and
            // crosses in the other half.
            const double u = (1.0 - std::abs (2.0 * f - 1.0)) * legs;
            // At the turning point u equals the number of legs, so k is held at the last leg,
            // whose end is the far shore.
            const double k = std::min (std::floor (u), (double) (legs - 1));
            // Zero for the first half of a leg, then 0 to 1. With 3 shores, f = 0.2 gives u = 0.8,
            // s = 0.6 and a final position of about 0.324.
            const double s = unit ((u - k - 0.5) * 2.0);
            return unit ((float) ((k + smoothStep (s)) / legs));
        }
    }
}

Point squarePointFromTide (int shape, double f, Point middle)
{
    f = unit (f);
    // The limits keep a swing of 0.3 to either side inside the square, so the path is not
    // flattened at an edge.
    const float mx = limit (0.3f, 0.7f, middle.x);
    const float my = limit (0.3f, 0.7f, middle.y);
    Point p;

    switch (juce::jlimit (0, 3, shape))
    {
        case tideSine: // a circle
            p = { mx + (float) (0.3 * std::cos (twoPi * f)), my + (float) (0.3 * std::sin (twoPi * f)) };
            break;
        case tideRamp: // a figure of eight
            p = { mx + (float) (0.3 * std::sin (twoPi * f)), my + (float) (0.18 * std::sin (2.0 * twoPi * f)) };
            break;
        case tideStep:
            p = tour[(size_t) std::min ((int) std::floor (4.0 * f), 3)];
            break;
        default:
        {
            // Waits at each corner, then crosses to the next one with a smooth step.
            const double u = 4.0 * f;
            const int j = std::min ((int) std::floor (u), 3);
            // For f = 0.2, u is 0.8 and s about 0.648, so the puck is roughly two thirds of the
            // way from A to B.
            const float s = (float) smoothStep (unit ((u - j - 0.5) * 2.0));
            const Point from = tour[(size_t) j];
            const Point to = tour[(size_t) ((j + 1) % 4)];
            p = { from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s };
            break;
        }
    }
    return { unit (p.x), unit (p.y) };
}

// Bilinear weights in the order A, B, C, D, which add up to 1. The point (0.25, 0.5) gives 0.375,
// 0.125, 0.375 and 0.125.
std::array<float, 4> cornerWeights (Point p)
{
    const float x = unit (p.x);
    const float y = unit (p.y);
    return { (1.0f - x) * (1.0f - y), x * (1.0f - y), (1.0f - x) * y, x * y };
}

CornerPair strongestCorners (const std::array<float, 4>& weights)
{
    auto strongestBut = [&weights] (int skip)
    {
        int best = -1;
        // The strict comparison gives a tie to the lower index, so equal weights pick the same
        // corners each time.
        for (int j = 0; j < 4; ++j)
            if (j != skip && (best < 0 || weights[(size_t) j] > weights[(size_t) best]))
                best = j;
        return best;
    };

    CornerPair c;
    c.first = strongestBut (-1);
    c.second = strongestBut (c.first);
    return c;
}

// Keeps a corner on the engine that already plays it and replaces only the other entry: pair {0,
// 1} with strongest corners 2 and 0 becomes {0, 2}. While the puck moves smoothly, the corner that
// enters weighs about as much as the one that leaves, so the share barely moves at the change.
std::array<int, 2> followCorners (std::array<int, 2> pair, CornerPair strongest, const std::array<float, 4>& weights)
{
    pair[0] = juce::jlimit (0, 3, pair[0]);
    pair[1] = juce::jlimit (0, 3, pair[1]);
    const int first = strongest.first;
    const int second = strongest.second;

    auto entryOf = [&pair] (int corner) { return pair[0] == corner ? 0 : (pair[1] == corner ? 1 : -1); };
    const int firstAt = entryOf (first);
    const int secondAt = entryOf (second);

    if (firstAt >= 0 && secondAt >= 0 && firstAt != secondAt)
        return pair;

    if (firstAt >= 0)
    {
        pair[(size_t) (1 - firstAt)] = second;
        return pair;
    }
    if (secondAt >= 0)
    {
        pair[(size_t) (1 - secondAt)] = first;
        return pair;
    }

    // Neither old corner is among the strongest two, as after a jump. The strongest goes to the
    // side whose old corner weighs less now.
    if (weights[(size_t) pair[1]] < weights[(size_t) pair[0]])
        return { second, first };
    return { first, second };
}

float pairShare (const std::array<float, 4>& weights, std::array<int, 2> pair)
{
    const float w0 = weights[(size_t) juce::jlimit (0, 3, pair[0])];
    const float w1 = weights[(size_t) juce::jlimit (0, 3, pair[1])];
    const float sum = w0 + w1;
    // Scales the two weights to a share of their own sum; with next to nothing on either corner it
    // falls back to the middle instead of dividing by zero.
    return sum > 0.000001f ? w1 / sum : 0.5f;
}

Ferry::Ferry()
    : kinds ((size_t) vor::kNumParams, 0)
{
    for (int i = 0; i < vor::kNumParams; ++i)
        kinds[(size_t) i] = crossingKindOf (i);
    size = (int) kinds.size();

    // Full size from the start, so that staging and taking over later only copy into memory that
    // exists.
    for (auto& v : staged)
        v.assign ((size_t) vor::kNumParams, 0.0f);
    for (auto& v : aboard)
        v.assign ((size_t) vor::kNumParams, 0.0f);
}

void Ferry::stage (int slot, const Normalised& positions)
{
    // Slot 0 is refused because it stands for the knobs.
    if (slot < 1 || slot >= kNumShores || size != vor::kNumParams)
        return;

    Normalised clean;
    // Done before the lock is taken, which keeps the time under it short. NaN becomes 0 here.
    std::transform (positions.begin(), positions.end(), clean.begin(), [] (float v) { return unit (v); });

    const juce::SpinLock::ScopedLockType hold (lock);
    std::copy (clean.begin(), clean.end(), staged[(size_t) slot].begin());
    stagedHas[(size_t) slot] = true;
    // Only a difference between the versions matters, so the counter can start again at 0, which
    // avoids signed overflow.
    stagedVersion = stagedVersion == std::numeric_limits<int>::max() ? 0 : stagedVersion + 1;
}

void Ferry::unstage (int slot)
{
    if (slot < 1 || slot >= kNumShores)
        return;

    const juce::SpinLock::ScopedLockType hold (lock);
    // The stored positions stay in place; clearing the flag is enough to empty the slot.
    stagedHas[(size_t) slot] = false;
    stagedVersion = stagedVersion == std::numeric_limits<int>::max() ? 0 : stagedVersion + 1;
}

void Ferry::stageShores (const Shores& shores)
{
    for (int k = 1; k < kNumShores; ++k)
    {
        const auto& shore = shores[(size_t) k];
        if (! shore.has_value())
        {
            unstage (k);
            continue;
        }

        Normalised positions;
        // Shores hold real values, but mixing happens in knob positions, so each row is converted
        // through its own spec first.
        for (int i = 0; i < vor::kNumParams; ++i)
            positions[(size_t) i] = vor::positionOf (vor::getParamSpec (i), shore->values[(size_t) i]);
        stage (k, positions);
    }
}

void Ferry::takeOver()
{
    // The audio thread must not wait, so if the lock is taken this block sails with the old
    // shores. The versions still differ, and the next block tries again.
    const juce::SpinLock::ScopedTryLockType attempt (lock);
    if (! attempt.isLocked() || aboardVersion == stagedVersion)
        return;

    for (size_t k = 1; k < (size_t) kNumShores; ++k)
    {
        aboardHas[k] = stagedHas[k];
        if (stagedHas[k])
            std::copy (staged[k].begin(), staged[k].end(), aboard[k].begin());
    }
    aboardVersion = stagedVersion;
}

double Ferry::tidePhaseFor (double blockBeats, double cycleBeats, const HostPosition& host)
{
    if (host.hasPpq && host.inHost && host.playing && std::isfinite (host.ppq))
    {
        // Taken straight from the song position, so the tide follows loops and jumps: at ppq 10
        // with a cycle of 16 beats the phase is 0.625.
        tidePhase = host.ppq / cycleBeats;
    }
    else
    {
        // Kept within one cycle so that a long run on the ferry's own clock loses no precision.
        tidePhase += blockBeats / cycleBeats;
        tidePhase -= std::floor (tidePhase);
    }
    // The floor also brings a position before the song's start into range: -0.25 becomes 0.75.
    return tidePhase - std::floor (tidePhase);
}

template <typename Sides>
void Ferry::writeSides (const vor::ParamValues& block, vor::ParamValues& engineA, vor::ParamValues& engineB,
                        Sides&& sidesOf) const
{
    for (size_t i = 0; i < (size_t) vor::kNumParams; ++i)
    {
        // Read before anything is written, since engineA may be the same array as block.
        const float knob = block[i];
        const int kind = kinds[i];
        engineB[i] = knob;
        if (kind == staysOnKnobs)
        {
            engineA[i] = knob;
            continue;
        }

        const auto& spec = vor::getParamSpec ((int) i);
        const float knobPosition = vor::positionOf (spec, knob);
        const auto [a, b] = sidesOf ((int) i, kind, knobPosition);
        engineA[i] = valueOf (spec, kind, a, knob, knobPosition);
        engineB[i] = valueOf (spec, kind, b, knob, knobPosition);
    }
}

BlockBlend Ferry::blend (const vor::ParamValues& block, double rawTempo, const HostPosition& host, int numSamples,
                         double sampleRate, vor::ParamValues& engineA, vor::ParamValues& engineB)
{
    using namespace vor::rows;

    if (! isOn (block[vaivenOn]))
    {
        // While switched off, position and puck track their knobs, so switching on starts a
        // crossing from there and not from an old place.
        position = unit (block[vaivenPos]);
        puck = { unit (block[vaivenPadX]), unit (block[vaivenPadY]) };
        heardPosition.store (position, std::memory_order_relaxed);
        heardPuck[0].store (puck.x, std::memory_order_relaxed);
        heardPuck[1].store (puck.y, std::memory_order_relaxed);
        if (&engineA != &block)
            engineA = block;
        engineB = block;
        return {};
    }

    takeOver();

    const int route = wholeNumber (block[vaivenRoute], 0, 6);
    // Routes 0 to 6 give lines of 2 to 8 shores.
    const int numShores = route + 2;

    const double tempo = juce::jlimit (20.0, 999.0, rawTempo > 0.0 ? rawTempo : 120.0);
    // 512 samples at 48000 Hz and 120 BPM are about 0.021 beats.
    const double blockBeats = sampleRate > 0.0 && numSamples > 0 ? (double) numSamples / sampleRate * tempo / 60.0 : 0.0;

    const bool tide = isOn (block[vaivenTide]);
    const int shape = wholeNumber (block[vaivenTideShape], 0, 3);
    const double f = tide ? tidePhaseFor (blockBeats, tideBeats (wholeNumber (block[vaivenTideRate], 0, 8)), host) : 0.0;
    const double crossing = crossingBeats (wholeNumber (block[vaivenCrossing], 0, 8));

    if (! isOn (block[vaivenPad]))
    {
        // The tide takes precedence over a crossing. A crossing time applies to one leg, hence the
        // division by route + 1: at 4 beats, a line of 3 shores takes 8 beats from end to end.
        if (tide)
            position = linePositionFromTide (shape, f, numShores);
        else if (crossing > 0.0)
            position = moveToward (unit (position), unit (block[vaivenPos]), blockBeats / crossing / (route + 1));
        else
            position = unit (block[vaivenPos]);
        heardPosition.store (position, std::memory_order_relaxed);

        const LineSpot spot = lineSpot (position, numShores);
        const bool evenLeg = spot.leg % 2 == 0;
        writeSides (block, engineA, engineB, [&] (int row, int kind, float knobPosition)
        {
            const float lo = shoreAt (spot.leg, row, knobPosition);
            const float hi = shoreAt (spot.leg + 1, row, knobPosition);
            // A switch has no value in between, so each engine gets one whole shore. The swap on
            // odd legs must match the reversed share in lineSpot.
            if (kind == switches)
                return evenLeg ? std::pair { lo, hi } : std::pair { hi, lo };
            // Exact at both ends of the leg, so a shore that is reached sounds as stored.
            const float mixed = spot.along < 1.0f ? lo + (hi - lo) * spot.along : hi;
            return std::pair { mixed, mixed };
        });
        return { true, spot.share };
    }

    const Point target { unit (block[vaivenPadX]), unit (block[vaivenPadY]) };
    if (tide)
        puck = squarePointFromTide (shape, f, target);
    else if (crossing > 0.0)
        puck = moveToward (Point { unit (puck.x), unit (puck.y) }, target, blockBeats / crossing);
    else
        puck = target;
    heardPuck[0].store (puck.x, std::memory_order_relaxed);
    heardPuck[1].store (puck.y, std::memory_order_relaxed);

    const auto weights = cornerWeights (puck);
    // The pair is kept from block to block, which is how a corner holds on to its engine.
    pair = followCorners (pair, strongestCorners (weights), weights);
    const int sideA = pair[0];
    const int sideB = pair[1];
    writeSides (block, engineA, engineB, [&] (int row, int kind, float knobPosition)
    {
        if (kind == switches)
            return std::pair { shoreAt (sideA, row, knobPosition), shoreAt (sideB, row, knobPosition) };

        // The weighted sum of the four corners, written as the knobs (corner A) plus each
        // other corner's weighted distance from them: the same sum, and exactly the knob
        // when every corner stands for the knobs.
        float mixed = knobPosition;
        // With weights 0.375, 0.125, 0.375 and 0.125, a knob at 0.2 and only corner C different at
        // 0.6, the result is 0.2 + 0.375 * 0.4 = 0.35.
        for (int j = 1; j < 4; ++j)
            mixed += weights[(size_t) j] * (shoreAt (j, row, knobPosition) - knobPosition);
        return std::pair { mixed, mixed };
    });
    return { true, pairShare (weights, pair) };
}

} // namespace tolm::vaiven
