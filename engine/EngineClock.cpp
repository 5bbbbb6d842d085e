#include "engine/Engine.h"
#include "engine/RowValues.h"
#include "engine/Slice.h"
#include "engine/StepClock.h"
#include "engine/StepWalk.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{

void Engine::startClock (const juce::AudioBuffer<float>& buffer, const Transport& transport, Slice& slice)
{
    auto& s = state;
    const int n = slice.numSamples;

    bool runs = false;
    if (transport.inHost)
    {
        runs = transport.playing;
    }
    else
    {
        // The standalone clock runs while sound comes in, and stops two seconds after it.
        float peak = 0.0f;
        if (! buffer.hasBeenCleared())
            for (int c = 0; c < slice.numChannels; ++c)
                peak = std::max (peak, buffer.getMagnitude (c, 0, n));
        if (peak > 0.001f)
            s.sinceInput = 0.0;
        else
            s.sinceInput += (double) n / s.sampleRate;
        runs = s.sinceInput < 2.0;
    }

    if (runs)
    {
        // A tempo so large that one slice would leave the 64-bit step range plays at 120.
        if (! isSafePosition ((double) n * slice.bpm / 60.0 / s.sampleRate, slice.stepBeats))
            slice.bpm = 120.0;
        slice.bps = slice.bpm / 60.0 / s.sampleRate;

        double p0 = transport.inHost ? transport.ppq : (s.running ? s.position : 0.0);
        const int first = transport.inHost ? std::max (transport.offset, 0) : 0;
        // A song position that is not finite, or whose step number would not fit, reads 0.
        if (! isSafePosition (std::abs (p0) + ((double) first + n) * slice.bps, slice.stepBeats))
            p0 = 0.0;
        slice.p0 = p0;
        slice.first = first;

        if (! s.running)
            s.stepCounter = noStep;
        s.running = true;
    }
    else
    {
        if (s.running)
            s.stepCounter = noStep;
        s.running = false;
        slice.bps = 0.0;
        slice.p0 = 0.0;
        slice.first = 0;
    }
    s.position = slice.p0 + (double) (slice.first + n) * slice.bps;
}

const LaneSteps& Engine::laggedSteps (const Slice& slice) const noexcept
{
    return state.stepRing[(state.ringIndex - slice.fineLag + 32) % 32];
}

void Engine::walk (const ParamValues& values, Slice& slice, int sample)
{
    auto& s = state;
    if (sample > 0 && slice.walkStands)
    {
        s.sinceStrike += slice.sampleStep;
        return;
    }

    const auto at = stepPositionAt (slice.p0 + (double) (slice.first + sample) * slice.bps, slice.stepBeats, slice.swing,
                                    slice.restartBeats);

    // FRENO holds the steps where they stand.
    if (! slice.freno && at.number != s.stepCounter)
    {
        beginStep (values, slice, at.number);
        slice.targetsMoved = true;
    }

    // The step's STRIKES, read again only when the strike lane moved.
    if (! slice.strikesRead || s.steps[laneStrikes] != slice.strikesStep)
    {
        slice.strikesRead = true;
        slice.strikesStep = s.steps[laneStrikes];
        slice.strikes = rowWhole (values, rows::step (laneStrikes, s.steps[laneStrikes] + 1));
    }
    const int strikes = slice.strikes;
    const auto strikeOf = [strikes] (const StepPosition& p) { return std::min ((int) (strikes * p.phase), strikes - 1); };
    const int j = strikeOf (at);
    if (j != s.strikeIndex)
    {
        s.strikeIndex = j;
        if (! slice.freno && ! s.skipped)
        {
            s.sinceStrike = 0.0;
            s.strikeSeconds = std::max (at.length * 60.0 / slice.bpm / strikes, 0.002);
            s.strikeTrigger = 1.0f;
        }
    }
    s.sinceStrike += slice.sampleStep;

    // Without RESTART's fold the step number and the strike only grow with the position,
    // so when the last sample of the slice still stands in this step and this strike,
    // every sample between does too.
    if (sample == 0 && slice.restartBeats <= 0.0)
    {
        const auto last = stepPositionAt (slice.p0 + (double) (slice.first + slice.numSamples - 1) * slice.bps, slice.stepBeats,
                                          slice.swing, slice.restartBeats);
        slice.walkStands = last.number == at.number && strikeOf (last) == j;
    }
}

void Engine::beginStep (const ParamValues& values, const Slice& slice, std::int64_t number)
{
    auto& s = state;

    s.skipped = slice.pedal && stepHash (number, kChanceSalt) >= slice.chance;

    // A skipped step keeps the lanes and the jitter where they are.
    if (! s.skipped)
    {
        const std::int64_t q = number + (slice.pedal ? slice.shift : 0);
        for (int lane = 0; lane < kNumLanes; ++lane)
            s.steps[(std::size_t) lane] = walkLane (slice.direction, number, q, slice.laneLengths[lane], lane,
                                                    s.drunk[lane]);

        s.jitter = slice.pedal ? (2.0f * stepHash (number, kJitterSalt) - 1.0f) * slice.jitterAmount * 2.0f : 0.0f;
    }

    s.ringIndex = (s.ringIndex + 1) % 32;
    s.stepRing[s.ringIndex] = s.steps;
    s.stepCounter = number;
    s.strikeIndex = -1;
    computeTargets (values, 0, s.steps);
    computeTargets (values, 1, laggedSteps (slice));
}

} // namespace tolm::vorlanix
