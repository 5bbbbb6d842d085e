#pragma once

#include "engine/Blades.h"
#include "engine/EngineView.h"
#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "engine/SliceCache.h"
#include "engine/Transport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <limits>

namespace tolm::vorlanix
{

struct Slice;
struct LaneStates;

// One complete sound-engine state. A plain value type: no heap memory, no virtual
// functions. Everything but the view lock lives in `state`, so one engine can start as
// an exact copy of another (`copyStateFrom`) and go on where that one stands.
//
// Threads: process and reset run on the audio thread only.
class Engine
{
public:
    using Blade = BladeState;

    // The step counter's value while no step sounds.
    static constexpr std::int64_t noStep = std::numeric_limits<std::int64_t>::min();

    // Indices into `blades`.
    enum BladeIndex : int
    {
        torveCoarse = 0, // left, right
        torveFine = 2,
        glassCoarse = 4,
        glassFine = 6
    };

    struct State
    {
        double sampleRate = 48000.0;
        Blade blades[8] {};
        TorveParams torveNow[2] {}, torveTarget[2] {}; // 0 coarse, 1 fine
        GlassParams glassNow[2] {}, glassTarget[2] {};
        float engineMix = 0.0f;  // 0 TORVE .. 1 GLASS
        bool snap = true;        // the next slice starts every smoothed value at its target

        float keepState[2][8] {};
        float sparksState[2][6] {};
        float pressPeak = 0.0f, pressSlow = 0.0f, pressGain = 1.0f;
        float inputPower = 0.0f, outputPower = 0.0f, matchGain = 1.0f;
        float spinPowerIn = 0.0f, spinPowerOut = 0.0f, spinGain = 1.0f;

        std::int64_t stepCounter = noStep;
        std::int32_t strikeIndex = -1;
        LaneSteps steps {};
        std::int32_t drunk[kNumLanes] {};
        LaneSteps stepRing[32] {};
        std::int32_t ringIndex = 0;
        float jitter = 0.0f;      // octaves
        bool skipped = false;     // the current step did not come (CHANCE)
        double position = 0.0;    // clock position at the end of the last slice, beats
        bool running = false;
        double sinceInput = 3.0;  // seconds since input was last heard (standalone)
        double sinceStrike = 10.0;
        double strikeSeconds = 1.0;
        float strikeTrigger = 0.0f;
        float followEnv = 0.0f;
        // FOLLOW's opening and its power 0.6, kept while the opening stands (at full, 1,
        // for as long as the input stays loud).
        float followOpened = -1.0f, followPower = 0.0f;
        float strikeGate = 1.0f;
        float kickOctaves = 0.0f, kickBite = 0.0f;
        // KICK's envelope exp (-sinceStrike / kickTau) and its fall per sample, carried from
        // sample to sample while the strike and its time constant stand.
        double kickEnvelope = 0.0, kickTau = -1.0, kickFall = 0.0, kickSince = -1.0;
        float frenoFade = 0.0f;
        float crushHeld[2] {};
        float crushCount = 0.0f;
        float lowCutState[2][2] {}, highCutState[2][2] {};
        float dcIn[2] {}, dcOut[2] {};

        float dryNow = 0.0f, mixNow = 1.0f, outNow = 1.0f, outNow2 = 1.0f, coarseNow = 0.8f, fineNow = 0.8f,
              sharpNow = 1.0f, spreadNow = 0.0f, widthNow = 1.0f, sparksNow = 0.0f, followNow = 0.0f,
              sparksFade = 0.0f, keepPitch = 7.0f, lowCutPitch = 4.3f, highCutPitch = 14.3f;
        bool crushWasOn = true;

        // The coefficients each blade ran with last, and the cutoffs they returned.
        Coef torveCoef[2] {};
        GlassCoef glassCoef[2] {};
        float torveCutoff[2] { 1000.0f, 1000.0f };
        float glassCutoff[2] { 1000.0f, 1000.0f };

        // The SPARKS exciter's cutoff coefficient and stage factor as the last slice that
        // counted its samples from its own position set them: a slice that counts on from
        // an earlier one (Transport::offset) keeps them. Not above 0: none yet.
        float heldSparkG = 0.0f, heldSparkA = 1.0f;

        SliceCache cache;

        EngineView view;         // written under viewLock at the end of every run
        float meters[4] {};      // decaying peaks: input, output, sparks, edge
    };

    // Renders the buffer (its first two channels) in place from a value snapshot and the
    // slice's transport. An empty buffer, or one without channels, changes nothing.
    void process (const ParamValues& values, juce::AudioBuffer<float>& buffer, const Transport& transport);

    // Silent filters, no step sounding, the walk at zero, smoothed values snapping to
    // their targets at the next slice. A rate that is not above 0 counts as 48000 Hz.
    void reset (double sampleRate);

    // Makes this engine an exact copy of `other`, all but the view lock.
    void copyStateFrom (const Engine& other) noexcept { state = other.state; }

    // A copy of the view, taken inside the view lock (message thread).
    EngineView copyView() const noexcept
    {
        const juce::SpinLock::ScopedLockType hold (viewLock);
        return state.view;
    }

    State state;

    // Guards state.view: the audio thread holds it while it writes the record at the end
    // of process, a reader while it copies it.
    mutable juce::SpinLock viewLock;

private:
    template <bool wide>
    void renderSamples (const ParamValues& values, Slice& slice, LaneStates& lanes, const float* const* in,
                        float* const* out) noexcept;
    void renderSse (const ParamValues& values, Slice& slice, LaneStates& lanes, const float* const* in,
                    float* const* out) noexcept;
    void renderWide (const ParamValues& values, Slice& slice, LaneStates& lanes, const float* const* in,
                     float* const* out) noexcept;
    void startClock (const juce::AudioBuffer<float>& buffer, const Transport& transport, Slice& slice);
    // The targets of one blade (0 coarse, 1 fine) from a set of lane steps and the slice's
    // values, which process has noted in the cache: kept while they and the jitter stand.
    void computeTargets (const ParamValues& values, int blade, const LaneSteps& steps);
    void walk (const ParamValues& values, Slice& slice, int sample);
    void beginStep (const ParamValues& values, const Slice& slice, std::int64_t number);
    const LaneSteps& laggedSteps (const Slice& slice) const noexcept;
    void moduleEnvelopes (const Slice& slice, const float (&x)[2], float& torvePitch, float& torveBite,
                          float& glassPitch) noexcept;
    void snapToTargets (const Slice& slice);
    bool recoverIfNotFinite (juce::AudioBuffer<float>& buffer, int channels);
    void publish (const Slice& slice);
};

} // namespace tolm::vorlanix
