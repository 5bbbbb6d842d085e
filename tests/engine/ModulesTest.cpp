#include "EngineTestKit.h"

#include <gtest/gtest.h>

#include <set>

using namespace enginetest;

namespace
{
constexpr double rate = 48000.0;

// Renders `seconds` of a constant input in the host at 120 BPM from song position 0 and
// calls `each` after every 64-sample slice with the time at its end.
template <typename Each>
void play (Engine& e, const ParamValues& v, double seconds, float input, Each each)
{
    Transport t;
    t.inHost = true;
    t.playing = true;
    const int slices = (int) std::ceil (seconds * rate / 64);
    for (int k = 0; k < slices; ++k)
    {
        std::vector<float> x (64, input);
        render (e, v, { x, x }, t);
        t.ppq += 64 * 2.0 / rate;
        each ((k + 1) * 64 / rate);
    }
}

ParamValues strikeValues (int shape, float chop, float length)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::strikeOn] = 1.0f;
    v[rows::strikeShape] = (float) shape;
    v[rows::pulseDepth] = chop;
    v[rows::pulseLength] = length;
    return v;
}
} // namespace

TEST (Strike, SquareRampAndSwellGates)
{
    // 1/16 at 120 BPM: a strike of 0.125 s each step.
    struct Case { int shape; float chop; float length; double at; float low; float high; };
    const Case cases[] = {
        { 0, 1.0f, 0.05f, 0.004, 0.75f, 1.0f },   // SQUARE: open for 6.25 ms ...
        { 0, 1.0f, 0.05f, 0.030, 0.0f, 0.001f },  // ... then shut
        { 0, 0.0f, 0.05f, 0.030, 1.0f, 1.0f },    // CHOP 0 never cuts
        { 0, 0.5f, 1.0f, 0.100, 0.99f, 1.0f },    // LENGTH 1: open the whole strike
        { 1, 1.0f, 0.5f, 0.034, 0.45f, 0.55f },   // RAMP: halfway down at half of LENGTH (+ the 2.5 ms lag)
        { 1, 1.0f, 0.5f, 0.080, 0.0f, 0.001f },   // shut after LENGTH until the next strike
        { 2, 1.0f, 0.5f, 0.034, 0.45f, 0.55f },   // SWELL rises from 1 - CHOP
        { 2, 0.6f, 0.5f, 0.0005, 0.0f, 0.9f },
    };
    for (const auto& c : cases)
    {
        Engine e;
        e.reset (rate);
        float gate = -1.0f;
        bool done = false;
        play (e, strikeValues (c.shape, c.chop, c.length), 0.125 + c.at + 0.001, 0.3f, [&] (double t) {
            if (! done && t >= 0.125 + c.at)
            {
                gate = e.state.strikeGate;
                done = true;
            }
        });
        EXPECT_GE (gate, c.low) << "shape " << c.shape << " chop " << c.chop << " at " << c.at;
        EXPECT_LE (gate, c.high) << "shape " << c.shape << " chop " << c.chop << " at " << c.at;
    }
}

TEST (Strike, KickThrowsTheEdge)
{
    for (int engine : { 0, 1 })
        for (float kick : { -1.0f, 1.0f })
        {
            auto v = strikeValues (0, 0.0f, 0.5f);
            v[rows::kick] = kick;
            v[rows::engine] = (float) engine;
            v[rows::edge] = 1000.0f;
            v[rows::range] = 0.0f;
            Engine e;
            e.reset (rate);
            std::vector<float> cutoffs;
            play (e, v, 0.3, 0.3f, [&] (double) { cutoffs.push_back (engine == 0 ? e.state.torveCutoff[0] : e.state.glassCutoff[0]); });
            // Right after a strike (the step at 0.125 s begins at slice 94) the edge stands
            // 3 (TORVE) or 4 (GLASS) octaves away, and falls back within the strike.
            const double octaves = std::log2 (cutoffs[94] / 1000.0);
            EXPECT_NEAR (octaves, (engine == 0 ? 3.0 : 4.0) * kick, 0.35) << "engine " << engine << " kick " << kick;
            EXPECT_NEAR (std::log2 (cutoffs[185] / 1000.0), 0.0, 0.05);
            if (engine == 0)
            {
                EXPECT_GT (e.state.torveCoef[0].m1, 1.0f) << "KICK adds bite to TORVE either way";
            }
        }
}

// KICK's envelope is exp (-t / (0.4 LENGTH x strike + 0.1 ms)) from each strike on: 3
// octaves times KICK at the strike, falling within a millionth of the exponential all the
// way, through strikes of every length and a LENGTH that moves between slices.
TEST (Strike, KickFallsExponentiallyOverTheStrike)
{
    for (int strikes : { 1, 3 })
    {
        auto v = strikeValues (0, 0.0f, 0.5f);
        v[rows::kick] = 0.8f;
        v[rows::rate] = 11.0f; // two beats a step: 1 s at 120 BPM
        for (int s = 1; s <= 64; ++s)
            setStep (v, 3, s, (float) strikes);
        Engine e;
        e.reset (rate);
        double worst = 0.0;
        int slices = 0;
        play (e, v, 2.5, 0.3f, [&] (double) {
            const double tau = 0.4 * std::max ((double) v[rows::pulseLength] * e.state.strikeSeconds, 0.001) + 0.0001;
            const double expected = 3.0 * 0.8 * std::exp (-e.state.sinceStrike / tau);
            worst = std::max (worst, std::abs (e.state.kickOctaves - expected) / std::max (expected, 1e-3));
            v[rows::pulseLength] = (++slices % 200 < 100) ? 0.5f : 0.3f;
        });
        EXPECT_LT (worst, 1e-6) << strikes << " strikes";
    }
}

TEST (Strike, FrenoOpensTheGateAndTheClockStopCutsTheKick)
{
    auto v = strikeValues (0, 1.0f, 0.05f);
    v[rows::kick] = 1.0f;
    Engine e;
    e.reset (rate);
    play (e, v, 0.1, 0.3f, [] (double) {});
    EXPECT_LT (e.state.strikeGate, 0.01f);

    v[rows::freno] = 1.0f;
    std::vector<float> fades;
    play (e, v, 0.2, 0.3f, [&] (double) { fades.push_back (e.state.frenoFade); });
    EXPECT_NEAR (fades[24], 1.0 - std::exp (-1600.0 / 2400.0), 0.01); // 50 ms time constant
    EXPECT_GT (e.state.strikeGate, 0.99f);

    // The host stops: the gate opens and the kick ends at once.
    v[rows::freno] = 0.0f;
    Transport stopped;
    stopped.inHost = true;
    render (e, v, { std::vector<float> (64, 0.3f), std::vector<float> (64, 0.3f) }, stopped);
    EXPECT_EQ (e.state.kickOctaves, 0.0f);
    render (e, v, { std::vector<float> (512, 0.3f), std::vector<float> (512, 0.3f) }, stopped);
    EXPECT_GT (e.state.strikeGate, 0.99f);
}

TEST (Follow, TheEnvelopeMovesTheEdge)
{
    struct Case { int engine; float amount; float input; double octaves; };
    const Case cases[] = {
        { 0, 1.0f, 0.5f, 4.0 },  { 0, -1.0f, 0.5f, -4.0 }, { 1, 1.0f, 0.5f, 5.0 },
        { 0, 1.0f, 1.0f / 6.0f, 4.0 * std::pow (0.5, 0.6) }, { 0, 0.0f, 0.5f, 0.0 },
    };
    for (const auto& c : cases)
    {
        auto v = tolm::vorlanix::getDefaultValues();
        v[rows::followOn] = 1.0f;
        v[rows::followAmount] = c.amount;
        v[rows::engine] = (float) c.engine;
        v[rows::edge] = 500.0f;
        v[rows::range] = 0.0f;
        Engine e;
        e.reset (rate);
        const std::vector<float> x (24000, c.input);
        render (e, v, { x, x });
        const float cutoff = c.engine == 0 ? e.state.torveCutoff[0] : e.state.glassCutoff[0];
        EXPECT_NEAR (std::log2 (cutoff / 500.0), c.octaves, 0.01) << "amount " << c.amount;
    }

    // Turned off, the amount glides to 0 over 20 ms.
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::followOn] = 1.0f;
    Engine e;
    e.reset (rate);
    render (e, v, { std::vector<float> (64, 0.5f) });
    v[rows::followOn] = 0.0f;
    render (e, v, { std::vector<float> (960, 0.5f) });
    EXPECT_NEAR (e.state.followNow, 0.5 * std::exp (-1.0), 0.005);
}

TEST (Sparks, SpinZeroChangesNothingAndCrushHolds)
{
    const auto x = sine (220.0, rate, 0.4f, 9600);
    auto v = tolm::vorlanix::getDefaultValues();
    Engine off;
    off.reset (rate);
    const auto plain = render (off, v, { x, x });

    // SPARKS on with SPIN, SPARKS AMOUNT and CRUSH at 0: nothing is driven, excited or
    // crushed, and the level keeping rests at 1.
    v[rows::sparksOn] = 1.0f;
    v[rows::spin] = 0.0f;
    v[rows::sparks] = 0.0f;
    v[rows::crush] = 0.0f;
    Engine on;
    on.reset (rate);
    EXPECT_EQ (render (on, v, { x, x }), plain);
    EXPECT_EQ (on.state.spinGain, 1.0f);

    struct Case { float crush; float levels; int hold; };
    for (const Case c : { Case { 1.0f, 8.0f, 41 }, Case { 0.5f, std::pow (2.0f, 9.5f), 11 } })
    {
        v[rows::crush] = c.crush;
        Engine e;
        e.reset (rate);
        std::vector<float> held;
        for (int k = 0; k < 600; ++k)
        {
            render (e, v, { std::vector<float> (1, x[(size_t) k]), std::vector<float> (1, x[(size_t) k]) });
            held.push_back (e.state.crushHeld[0]);
        }
        // New values come every `hold` samples, on a grid of 1 / levels.
        int changes = 0;
        size_t phase = 0;
        for (size_t k = 1; k < held.size(); ++k)
        {
            const float steps = held[k] * c.levels;
            EXPECT_NEAR (steps, std::round (steps), 1e-3f);
            if (held[k] != held[k - 1])
            {
                if (changes++ == 0)
                    phase = k % (size_t) c.hold;
                EXPECT_EQ (k % (size_t) c.hold, phase) << "crush " << c.crush << " took a value at " << k;
            }
        }
        EXPECT_GT (changes, 5);
        EXPECT_EQ (e.copyView().crushLevel, c.crush);
    }
}

TEST (Sparks, SpinHoldsTheLevelAndTheExciterAddsPartials)
{
    // SPIN 1 drives hard; the level keeping brings the mean power back.
    const auto x = noise (48000, 0.3f, 11);
    auto v = steadyValues();
    v[rows::bite] = 0.0f;
    setStep (v, 2, 1, 1.0f); // POINT at BITE 0: the blade passes the drive through
    v[rows::sparksOn] = 1.0f;
    v[rows::sparks] = 0.0f;
    v[rows::spin] = 1.0f;
    Engine e;
    e.reset (rate);
    const auto y = render (e, v, { x, x });
    double in = 0.0, out = 0.0;
    for (size_t i = 24000; i < x.size(); ++i)
    {
        in += (double) x[i] * x[i];
        out += (double) y[0][i] * y[0][i];
    }
    EXPECT_NEAR (10.0 * std::log10 (out / in), 0.0, 1.0);
    EXPECT_GE (e.state.spinGain, 0.25f);
    EXPECT_LE (e.state.spinGain, 4.0f);
    EXPECT_LT (e.state.spinGain, 0.9f);

    // The exciter adds partials above 2.5 kHz to a tone that has none (its |x| term gives
    // the even ones).
    v[rows::spin] = 0.0f;
    v[rows::sparks] = 1.0f;
    const auto tone = sine (1000.0, rate, 0.5f, 24000);
    Engine a;
    a.reset (rate);
    const auto excited = render (a, v, { tone, tone });
    EXPECT_GT (a.state.meters[2], 0.001f);
    const double fourth = std::abs (lockIn (excited[0], 12000, 12000, 4000.0, rate)) / 6000.0;
    EXPECT_GT (fourth, 2e-4); // the clean render below stays under 1e-5
    v[rows::sparks] = 0.0f;
    Engine b;
    b.reset (rate);
    const auto clean = render (b, v, { tone, tone });
    EXPECT_LT (std::abs (lockIn (clean[0], 12000, 12000, 4000.0, rate)) / 6000.0, 1e-5);
    EXPECT_EQ (b.state.meters[2], 0.0f);
}

TEST (Sparks, TurningOffFadesSpinAndCrush)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::sparksOn] = 1.0f;
    v[rows::crush] = 0.5f;
    Engine e;
    e.reset (rate);
    render (e, v, { sine (300.0, rate, 0.3f, 640) });
    v[rows::sparksOn] = 0.0f;
    render (e, v, { sine (300.0, rate, 0.3f, 480) }); // 10 ms
    EXPECT_NEAR (e.state.sparksFade, std::exp (-1.0), 0.01);
    EXPECT_NEAR (e.state.sparksNow, 0.4 * std::exp (-0.5), 0.01);
    render (e, v, { sine (300.0, rate, 0.3f, 48000) });
    EXPECT_EQ (e.state.sparksFade, 0.0f);
    render (e, v, { sine (300.0, rate, 0.3f, 64) });
    EXPECT_EQ (e.copyView().spinLevel, 0.0f);
    EXPECT_EQ (e.copyView().crushLevel, 0.0f);
}

TEST (FineStone, TheFineBladeRestsWhileOff)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::fineOn] = 0.0f;
    Engine e;
    e.reset (rate);
    render (e, v, { std::vector<float> (64, 0.3f) });
    const auto rest = e.state.torveNow[1];
    v[rows::fineOffset] = -3.0f;
    render (e, v, { std::vector<float> (4800, 0.3f) });
    EXPECT_EQ (e.state.torveNow[1].pitch, rest.pitch);
    EXPECT_FALSE (e.copyView().fineView.present);

    // On, it glides from where it stood.
    v[rows::fineOn] = 1.0f;
    render (e, v, { std::vector<float> (1, 0.3f) });
    EXPECT_LT (e.state.torveNow[1].pitch, rest.pitch);
    EXPECT_GT (e.state.torveNow[1].pitch, e.state.torveTarget[1].pitch);
    render (e, v, { std::vector<float> (64, 0.3f) });
    EXPECT_TRUE (e.copyView().fineView.present);
}
