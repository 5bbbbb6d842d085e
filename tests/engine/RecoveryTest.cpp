/*
 * Puts values that are not finite into the engine, through the input or straight into its state,
 * and checks that the slice comes back silent, that the bad values are replaced and that sound
 * returns afterwards. The usual path is reset, a warm-up render, the poisoning, then one direct
 * call of process whose buffer is inspected. State is read and written through e.state, while
 * copyView gives the snapshot that process leaves behind. The last test checks that snapshot
 * against the state in normal running.
 */
#include "EngineTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace enginetest;

namespace
{
constexpr double rate = 48000.0;

// Runs a slice with one sample that is not a number and reports whether the slice came
// back silent and marked clear.
bool sliceIsSilenced (juce::AudioBuffer<float>& buffer)
{
    // Reads a buffer that process has already handled. The samples are compared as well as the
    // flag, and reading them with getSample leaves the flag alone.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (buffer.getSample (c, i) != 0.0f)
                return false;
    return buffer.hasBeenCleared();
}
} // namespace

TEST (Recovery, ANonFiniteSampleSilencesItsSliceOnly)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::fineOn] = 1.0f;
    Engine e;
    e.reset (rate);
    Transport t;
    t.inHost = true;
    t.playing = true;
    // Starts between two steps, so the later jump to 7.0 makes the lanes pick up a new step during
    // the bad slice.
    t.ppq = 3.3;
    render (e, v, { sine (300.0, rate, 0.3f, 6400), sine (300.0, rate, 0.3f, 6400) }, t);
    // A twin renders the same slice without the bad sample.
    Engine twin;
    // Copied after the warm-up and before either engine runs the test slice, so both start alike
    // and the bad sample is their only difference.
    twin.copyStateFrom (e);

    // process is called directly because the test needs the buffer itself, with its cleared flag
    // and its third channel.
    juce::ScopedNoDenormals noDenormals;
    juce::AudioBuffer<float> buffer (3, 64); // a third channel is cleared too
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (c, i, 0.2f);
    // One bad sample in one channel is enough: all three channels have to come back silent.
    buffer.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    juce::AudioBuffer<float> clean (3, 64);
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 64; ++i)
            clean.setSample (c, i, 0.2f);
    t.ppq = 7.0;
    twin.process (v, clean, t);
    e.process (v, buffer, t);
    EXPECT_TRUE (sliceIsSilenced (buffer));
    // The twin's buffer keeps its flag down, which ties the clearing to the bad sample and not to
    // the slice or the jump.
    EXPECT_FALSE (clean.hasBeenCleared());
    EXPECT_EQ (e.state.steps, twin.state.steps); // the lanes keep their steps
    EXPECT_EQ (e.state.position, twin.state.position); // and the clock its place
    // Time runs on through a silenced slice: 64 samples at 2 beats per second are 0.00267 beats,
    // which gives 7.00267.
    EXPECT_NEAR (e.state.position, 7.0 + 64 * 2.0 / rate, 1e-9);
    EXPECT_TRUE (e.state.snap);
    // The published step counter reads noStep for this slice, although the lanes in the state did
    // take their steps.
    EXPECT_EQ (e.copyView().stepCounter, Engine::noStep); // the view is still written

    // The next slice starts from silent filters and is finite.
    const auto y = render (e, v, { sine (300.0, rate, 0.3f, 640), sine (300.0, rate, 0.3f, 640) }, t);
    float peak = 0.0f;
    for (float s : y[0])
    {
        // Tested before the peak is updated, since std::max (peak, NaN) returns peak and would
        // hide a bad sample.
        ASSERT_TRUE (std::isfinite (s));
        peak = std::max (peak, std::abs (s));
    }
    // Pure silence would pass the finite test too, so the peak shows that sound has returned.
    EXPECT_GT (peak, 0.01f);
}

TEST (Recovery, EveryLevelAndFollowerIsChecked)
{
    // Each follower, poisoned on its own, triggers the same recovery.
    using State = Engine::State;
    // Pointers to members let one loop poison a different float of the state in each case.
    struct Case { const char* name; float State::* member; };
    const Case cases[] = {
        { "inputPower", &State::inputPower },   { "outputPower", &State::outputPower },
        { "matchGain", &State::matchGain },     { "pressPeak", &State::pressPeak },
        { "pressSlow", &State::pressSlow },     { "pressGain", &State::pressGain },
        { "spinPowerIn", &State::spinPowerIn }, { "spinPowerOut", &State::spinPowerOut },
        { "spinGain", &State::spinGain },       { "followEnv", &State::followEnv },
    };
    auto v = tolm::vorlanix::getDefaultValues();
    // SPIN and FOLLOW are off by default or at rest in part, so they are set here to put their
    // followers to work.
    v[rows::sparksOn] = 1.0f;
    v[rows::spin] = 0.5f;
    v[rows::followOn] = 1.0f;
    for (const auto& c : cases)
    {
        Engine e;
        e.reset (rate);
        render (e, v, { sine (300.0, rate, 0.3f, 640), sine (300.0, rate, 0.3f, 640) });
        // The dot binds tighter than .*, so this is the member of e.state that c.member points to.
        e.state.*c.member = std::numeric_limits<float>::infinity();
        juce::ScopedNoDenormals noDenormals;
        juce::AudioBuffer<float> buffer (2, 64);
        // The input is finite, which leaves the poisoned member as the sole cause of the silence.
        for (int i = 0; i < 64; ++i)
            buffer.setSample (0, i, 0.2f), buffer.setSample (1, i, 0.2f);
        e.process (v, buffer, {});
        EXPECT_TRUE (sliceIsSilenced (buffer)) << c.name;
        // Silence alone would not do: a follower left at infinity would spoil the next slice as
        // well.
        EXPECT_TRUE (std::isfinite (e.state.*c.member)) << c.name;
    }
}

TEST (Recovery, MetersAndTheKickEnvelopeAreChecked)
{
    // A meter gone bad would stick in the view for good (max keeps a NaN), and KICK's
    // envelope is carried from sample to sample: each poisoned on its own.
    using State = Engine::State;
    // Functions instead of member pointers, because the meters are array elements and the kick
    // values are doubles, neither of which a float State::* can name.
    const std::pair<const char*, std::function<void (State&)>> cases[] = {
        { "input meter", [] (State& s) { s.meters[0] = std::numeric_limits<float>::infinity(); } },
        { "output meter", [] (State& s) { s.meters[1] = std::numeric_limits<float>::quiet_NaN(); } },
        { "kick envelope", [] (State& s) { s.kickEnvelope = std::numeric_limits<double>::quiet_NaN(); } },
        { "kick fall", [] (State& s) { s.kickFall = std::numeric_limits<double>::infinity(); } },
    };
    auto v = tolm::vorlanix::getDefaultValues();
    for (const auto& [name, poison] : cases)
    {
        Engine e;
        e.reset (rate);
        render (e, v, { sine (300.0, rate, 0.3f, 640), sine (300.0, rate, 0.3f, 640) });
        poison (e.state);
        juce::ScopedNoDenormals noDenormals;
        juce::AudioBuffer<float> buffer (2, 64);
        for (int i = 0; i < 64; ++i)
            buffer.setSample (0, i, 0.2f), buffer.setSample (1, i, 0.2f);
        e.process (v, buffer, {});
        EXPECT_TRUE (sliceIsSilenced (buffer)) << name;
        const auto view = e.copyView();
        // Both peaks are read from the view written by the poisoned slice itself, so the repair
        // has to come before publishing.
        EXPECT_TRUE (std::isfinite (view.inputPeak) && std::isfinite (view.outputPeak)) << name;
        EXPECT_TRUE (std::isfinite (e.state.kickEnvelope) && std::isfinite (e.state.kickFall)) << name;
    }
}

TEST (Recovery, AnInputFarAboveFullScaleLeavesNoDeadFollower)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::sparksOn] = 1.0f;
    v[rows::spin] = 0.8f;
    Engine e;
    e.reset (rate);
    render (e, v, { sine (300.0, rate, 0.3f, 4800), sine (300.0, rate, 0.3f, 4800) });
    // The samples are finite, but their square, 1e60, is beyond a float's range of about 3.4e38,
    // so a power follower can overflow from valid input.
    render (e, v, { std::vector<float> (64, 1.0e30f), std::vector<float> (64, -1.0e30f) });
    // A full second at normal level gives the followers time to settle again before they are
    // judged.
    const auto y = render (e, v, { sine (300.0, rate, 0.3f, 48000), sine (300.0, rate, 0.3f, 48000) });
    for (float s : y[0])
        ASSERT_TRUE (std::isfinite (s));
    for (float f : { e.state.inputPower, e.state.outputPower, e.state.spinPowerIn, e.state.spinPowerOut,
                     e.state.matchGain, e.state.spinGain })
        EXPECT_TRUE (std::isfinite (f));
    // MATCH and SPIN still work: their gains have moved away from rest.
    EXPECT_NE (e.state.matchGain, 1.0f);
    EXPECT_NE (e.state.spinGain, 1.0f);
    // A sine of amplitude 0.3 has a mean square of 0.045, so a follower that works again stands
    // well above 0.01.
    EXPECT_GT (e.state.inputPower, 0.01f);
}

TEST (EngineView, PublishedEveryRun)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::laneLength (2)] = 7.0f;
    v[rows::fineOn] = 1.0f;
    v[rows::fineLag] = 3.0f;
    v[rows::stone] = 2.0f;
    Engine e;
    e.reset (rate);
    // Taken after reset and before the first process call, so these are the values a reader sees
    // while nothing has run.
    const auto initial = e.copyView();
    EXPECT_FALSE (initial.coarseView.present);
    EXPECT_EQ (initial.laneLengths[0], 16);
    EXPECT_EQ (initial.bpm, 120.0);
    EXPECT_EQ (initial.strikeGate, 1.0f);

    Transport t;
    t.inHost = true;
    t.playing = true;
    t.bpm = 90.0;
    // With steps of 0.25 beats, 10.1 / 0.25 = 40.4, hence step 40. The slice adds 0.002 beats at
    // 90 BPM, so the phase at its end is 0.102 / 0.25 = 0.408.
    t.ppq = 10.1;
    render (e, v, { std::vector<float> (64, 0.2f), std::vector<float> (64, 0.2f) }, t);
    const auto view = e.copyView();
    EXPECT_TRUE (view.coarseView.present);
    EXPECT_TRUE (view.fineView.present);
    EXPECT_FALSE (view.coarseView.glass);
    EXPECT_EQ (view.laneLengths[2], 7);
    EXPECT_EQ (view.stepCounter, 40);
    for (int l = 0; l < 4; ++l)
    {
        EXPECT_EQ (view.steps[l], e.state.steps[(size_t) l]);
        // Three steps back in a ring of 32, for the lag of 3 set above. Adding 29 is the same as
        // subtracting 3 but cannot go negative: index 1 gives 30.
        EXPECT_EQ (view.laggedSteps[l], e.state.stepRing[(e.state.ringIndex + 29) % 32][(size_t) l]);
    }
    EXPECT_NEAR (view.stepPhase, std::fmod (e.state.position, 0.25) / 0.25, 1e-4);
    EXPECT_EQ (view.stoneIndex, 2);
    EXPECT_EQ (view.fineModeIndex, 2);
    EXPECT_TRUE (view.clockRunning);
    EXPECT_EQ (view.bpm, 90.0);
    EXPECT_EQ (view.coarseView.cutoff, e.state.torveCutoff[0]);
    EXPECT_FLOAT_EQ (view.biteNow, e.state.torveNow[0].bite);

    // An empty buffer leaves the view as the last call wrote it.
    juce::AudioBuffer<float> empty (2, 0);
    e.process (v, empty, t);
    const auto after = e.copyView();
    EXPECT_EQ (after.stepCounter, view.stepCounter);
    EXPECT_EQ (after.stepPhase, view.stepPhase);
    EXPECT_EQ (after.inputPeak, view.inputPeak);
    EXPECT_EQ (after.coarseView.cutoff, view.coarseView.cutoff);

    // GLASS heard more: the coarse snapshot carries GLASS's set; the tempo fallback shows.
    v[rows::engine] = 1.0f;
    v[rows::fineOn] = 0.0f;
    t.bpm = 0.0;
    // The 0.1 s gives the change of engine time to finish, since the mix is compared with exactly
    // 1 below.
    render (e, v, { std::vector<float> (4800, 0.2f), std::vector<float> (4800, 0.2f) }, t);
    const auto glass = e.copyView();
    EXPECT_TRUE (glass.coarseView.glass);
    EXPECT_FALSE (glass.fineView.present);
    EXPECT_EQ (glass.coarseView.cutoff, e.state.glassCutoff[0]);
    EXPECT_FLOAT_EQ (glass.coarseView.k, e.state.glassCoef[0].k2);
    EXPECT_EQ (glass.engineMix, 1.0f);
    // A host tempo of 0 is not passed on; the view shows 120 instead.
    EXPECT_EQ (glass.bpm, 120.0);
}
