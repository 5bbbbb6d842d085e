/*
 * Plays seeded noise through Engine and checks what each channel and blade does on its own. One
 * test compares a stereo render with two mono ones sample for sample; the other two copy the
 * engine's state between renders and compare it byte by byte afterwards. perChannelValues supplies
 * settings under which the channels do not depend on each other, and playing supplies a running
 * host transport.
 */
#include "EngineTestKit.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace enginetest;

// The chain renders both channels of a buffer side by side. Nothing may leak from one
// channel into the other, and a blade or channel the slice does not run keeps its state.
namespace
{
constexpr double rate = 48000.0;

// Everything that runs per channel, nothing that links the channels (FOLLOW's peak, SPIN's
// and MATCH's powers, PRESS's peak, WIDTH).
ParamValues perChannelValues (int engine, int stone, int fineMode)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::engine] = (float) engine;
    v[rows::stone] = (float) stone;
    v[rows::bite] = 0.7f;
    // A fineMode of -1 turns FINE STONE off; the mode row is still held at 0, so only fineOn tells
    // that case from SERIES.
    v[rows::fineOn] = fineMode >= 0 ? 1.0f : 0.0f;
    v[rows::fineMode] = (float) std::max (fineMode, 0);
    v[rows::voiceOn] = 1.0f;
    for (int s = 1; s <= 64; ++s)
        setStep (v, 2, s, (float) (s % 7)); // every shape, vowels among them
    v[rows::sparksOn] = 1.0f;
    v[rows::sparks] = 0.8f;
    v[rows::spin] = 0.0f;
    v[rows::crush] = 0.3f;
    v[rows::strikeOn] = 1.0f;
    v[rows::kick] = 0.6f;
    v[rows::followOn] = 0.0f;
    v[rows::press] = 0.0f;
    v[rows::match] = 0.0f;
    v[rows::width] = 1.0f;
    return v;
}

// render takes the transport by value and moves its own copy on slice by slice, so each render
// given playing() begins at the same song position.
Transport playing()
{
    Transport t;
    t.inHost = true;
    t.playing = true;
    return t;
}

// Compares bytes, not values: -0.0 differs from 0.0, and a NaN matches a NaN with the same bits.
bool same (const void* a, const void* b, size_t bytes) { return std::memcmp (a, b, bytes) == 0; }
} // namespace

TEST (Channels, StereoChannelsComeOutAsTwoMonoRenders)
{
    const auto l = noise (9600, 0.5f, 3), r = noise (9600, 0.3f, 4);
    // Only off and SERIES can match mono renders: PARALLEL and STEREO spread the two blades across
    // the channels, which one channel cannot do.
    for (int engine : { 0, 1 })
        for (int stone : { 0, 1, 2 })
            for (int fineMode : { -1, 0 })
            {
                const auto v = perChannelValues (engine, stone, fineMode);
                Engine stereo, left, right;
                for (Engine* e : { &stereo, &left, &right })
                    e->reset (rate);
                const auto y = render (stereo, v, { l, r }, playing());
                const auto yl = render (left, v, { l }, playing());
                // The right channel's noise goes in as channel 0 here, so its result is yr[0].
                const auto yr = render (right, v, { r }, playing());
                EXPECT_EQ (y[0], yl[0]) << "engine " << engine << " stone " << stone << " fine " << fineMode;
                EXPECT_EQ (y[1], yr[0]) << "engine " << engine << " stone " << stone << " fine " << fineMode;
            }
}

TEST (Channels, StereoFineStoneLeavesTheOtherTwoBladesAsTheyStand)
{
    for (int engine : { 0, 1 })
    {
        auto v = perChannelValues (engine, 1, 0);
        Engine e;
        e.reset (rate);
        const auto x = noise (4800, 0.5f, 5);
        render (e, v, { x, x }, playing());
        // An engine's four blades lie in a row: coarse left, coarse right, fine left, fine right.
        const int first = engine == 0 ? Engine::torveCoarse : Engine::glassCoarse;
        const Engine::Blade zero {};
        // Each blade must have left zero first, or the later checks for unchanged and for cleared
        // blades would also pass on blades that never ran.
        for (int b = first; b < first + 4; ++b)
            ASSERT_FALSE (same (&e.state.blades[b], &zero, sizeof zero)) << "SERIES runs blade " << b;

        // STEREO runs the coarse blade on the left and the fine one on the right only.
        const auto before = e.state;
        v[rows::fineMode] = 2.0f;
        render (e, v, { x, x }, playing());
        EXPECT_FALSE (same (&e.state.blades[first], &before.blades[first], sizeof zero));
        EXPECT_TRUE (same (&e.state.blades[first + 1], &before.blades[first + 1], sizeof zero));
        EXPECT_TRUE (same (&e.state.blades[first + 2], &before.blades[first + 2], sizeof zero));
        EXPECT_FALSE (same (&e.state.blades[first + 3], &before.blades[first + 3], sizeof zero));

        // An engine that falls silent silences all four, the two it did not run as well.
        v[rows::engine] = engine == 0 ? 1.0f : 0.0f;
        // With the other engine selected, 9600 samples (0.2 s) must be enough for the old one to
        // fall silent.
        render (e, v, { noise (9600, 0.5f, 6), noise (9600, 0.5f, 7) }, playing());
        for (int b = first; b < first + 4; ++b)
            EXPECT_TRUE (same (&e.state.blades[b], &zero, sizeof zero)) << "blade " << b;
    }
}

TEST (Channels, AMonoBufferLeavesTheRightChannelAsItStands)
{
    auto v = perChannelValues (1, 2, 0);
    v[rows::fineOffset] = 1.0f;
    Engine e;
    e.reset (rate);
    render (e, v, { noise (4800, 0.5f, 8), noise (4800, 0.5f, 9) }, playing());
    const auto before = e.state;
    // before is a copy and s a reference, so s shows the state after the mono render.
    const auto& s = e.state;

    render (e, v, { noise (4800, 0.5f, 10) }, playing());
    // Odd blades belong to the right channel: 5 and 7 to GLASS, which is playing, 1 and 3 to the
    // other engine.
    for (int b : { 1, 3, 5, 7 })
        EXPECT_TRUE (same (&s.blades[b], &before.blades[b], sizeof (Engine::Blade))) << "blade " << b;
    for (int b : { 4, 6 })
        EXPECT_FALSE (same (&s.blades[b], &before.blades[b], sizeof (Engine::Blade))) << "blade " << b;
    EXPECT_TRUE (same (s.keepState[1], before.keepState[1], sizeof s.keepState[1]));
    EXPECT_TRUE (same (s.sparksState[1], before.sparksState[1], sizeof s.sparksState[1]));
    EXPECT_TRUE (same (s.lowCutState[1], before.lowCutState[1], sizeof s.lowCutState[1]));
    EXPECT_TRUE (same (s.highCutState[1], before.highCutState[1], sizeof s.highCutState[1]));
    EXPECT_EQ (s.dcIn[1], before.dcIn[1]);
    EXPECT_EQ (s.dcOut[1], before.dcOut[1]);
    EXPECT_EQ (s.crushHeld[1], before.crushHeld[1]);
    // The left channel has to move on, or an unchanged right channel would prove nothing.
    EXPECT_FALSE (same (s.keepState[0], before.keepState[0], sizeof s.keepState[0]));
    EXPECT_NE (s.dcOut[0], before.dcOut[0]);
}
