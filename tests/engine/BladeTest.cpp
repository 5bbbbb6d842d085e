#include "EngineTestKit.h"

#include "engine/Formants.h"
#include "engine/ShapeNames.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace enginetest;
using cd = std::complex<double>;

namespace
{
constexpr double rate = 48000.0;

// The bilinear transform's frequency on the analog prototype: the engine prewarps its
// cutoff, so a digital frequency hz sits at tan (pi hz / rate) / tan (pi fc / rate).
cd relative (double hz, double fc) { return cd (0.0, std::tan (pi * hz / rate) / std::tan (pi * fc / rate)); }

// Second-order sections on the analog prototype: low 1 / D, band s / D, high s^2 / D.
cd section (cd s, double k, double low, double band, double high) { return (low + band * s + high * s * s) / (1.0 + k * s + s * s); }

// The response of a TORVE edge in the usual terms of its shapes, with the lift A at the
// edge and damping k: a high shelf, a bell, a band-pass, a low-pass with the edge lifted,
// and a bell cut by A.
cd torveShape (int shape, cd s, double k, double a)
{
    switch (shape)
    {
        case 0: return section (s, k, 1.0, k * std::sqrt (a), a);
        case 1: return section (s, k, 1.0, k * a, 1.0);
        case 2: return section (s, k, 0.0, k * a, 0.0);
        case 3: return section (s, k, 1.0, k * (std::sqrt (a) - 1.0), 0.0);
        default: return section (s, k, 1.0, k / a, 1.0);
    }
}

ParamValues torveValues (int shape, int stone, float bite, float sharp)
{
    auto v = steadyValues();
    v[rows::edge] = 1000.0f;
    v[rows::stone] = (float) stone;
    v[rows::bite] = bite;
    v[rows::sharp] = sharp;
    setStep (v, 0, 1, 0.5f); // the edge at EDGE
    setStep (v, 1, 1, 1.0f); // the step's bite is the knob's
    setStep (v, 2, 1, (float) shape);
    return v;
}

ParamValues glassValues (int shape, int poles, float bite)
{
    auto v = torveValues (shape, poles, bite, 0.55f);
    v[rows::engine] = 1.0f;
    setStep (v, 0, 1, 0.0f); // GLASS cuts at EDGE for a step of 0
    setStep (v, 1, 1, 0.0f); // the resonance is BITE alone
    return v;
}
} // namespace

TEST (Blades, TorveGainMatchesItsAnalyticResponse)
{
    for (int shape = 0; shape < 5; ++shape)
        for (int stone : { 0, 1 })
            for (float bite : { 0.0f, 0.5f, 1.0f })
            {
                const float sharp = 0.3f;
                const auto v = torveValues (shape, stone, bite, sharp);
                const double lift = std::pow (10.0, (stone == 0 ? 18.0 : 9.0) * bite / 20.0);
                const double k = 1.0 / (0.45 * std::pow (9.0, sharp)) * (stone == 1 ? 0.7 : 1.0);
                for (double hz : { 250.0, 700.0, 1000.0, 1400.0, 4000.0 })
                {
                    Engine e;
                    e.reset (rate);
                    cd h = torveShape (shape, relative (hz, 1000.0), k, lift);
                    if (stone == 1)
                        h *= h;
                    const double measured = measuredGain (e, v, hz);
                    EXPECT_NEAR (measured / std::abs (h), 1.0, 0.01)
                        << "shape " << shape << " stone " << stone << " bite " << bite << " at " << hz << " Hz";
                }
            }
}

TEST (Blades, TorveAnchorsAtTheEdge)
{
    // POINT at full bite under SOFT lifts 18 dB at the edge; BITE 0 passes POINT unchanged.
    Engine a;
    a.reset (rate);
    EXPECT_NEAR (20.0 * std::log10 (measuredGain (a, torveValues (1, 0, 1.0f, 0.55f), 1000.0)), 18.0, 0.1);
    Engine b;
    b.reset (rate);
    EXPECT_NEAR (measuredGain (b, torveValues (1, 0, 0.0f, 0.55f), 3000.0), 1.0, 0.002);
    // HARD: two stages of 9 dB.
    Engine c;
    c.reset (rate);
    EXPECT_NEAR (20.0 * std::log10 (measuredGain (c, torveValues (1, 1, 1.0f, 0.55f), 1000.0)), 18.0, 0.1);
}

TEST (Blades, WhistleSingsBesideTheEdge)
{
    // WHISTLE: the SOFT edge at 9 dB a bite, plus a resonator with damping
    // 0.5 (1 - bite)^2 + 0.004 mixed at bite^2 / 2.
    const float bite = 0.5f;
    const double lift = std::pow (10.0, 9.0 * bite / 20.0);
    const double k = 1.0 / (0.45 * std::pow (9.0, 0.55));
    const double kw = 0.5 * (1.0 - bite) * (1.0 - bite) + 0.004;
    for (double hz : { 500.0, 1000.0, 2000.0 })
    {
        Engine e;
        e.reset (rate);
        const cd s = relative (hz, 1000.0);
        const cd h = torveShape (1, s, k, lift) + 0.5 * bite * bite * section (s, kw, 0.0, 1.0, 0.0);
        EXPECT_NEAR (measuredGain (e, torveValues (1, 2, bite, 0.55f), hz, 0.001f) / std::abs (h), 1.0, 0.01) << hz;
    }
}

TEST (Blades, GlassGainMatchesItsAnalyticResponse)
{
    // LP, BP, HP, NOTCH, PEAK as low / band / high weights.
    const double weights[5][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 }, { 1, 0, -1 } };
    for (int shape = 0; shape < 5; ++shape)
        for (int poles : { 0, 1 })
            for (float res : { 0.0f, 0.5f, 0.9f })
            {
                const auto v = glassValues (shape, poles, res);
                const auto& w = weights[shape];
                const double k2 = 2.0 - 1.96 * res;
                for (double hz : { 300.0, 800.0, 1000.0, 1250.0, 3000.0 })
                {
                    Engine e;
                    e.reset (rate);
                    const cd s = relative (hz, 1000.0);
                    cd h = section (s, k2, w[0], w[1] * std::max (k2, 0.05) * (1.0 + res), w[2]);
                    if (poles == 1)
                        h *= section (s, 1.414, w[0], w[1] * 1.414, w[2]);
                    const double measured = measuredGain (e, v, hz);
                    if (std::abs (h) < 1e-3)
                        EXPECT_LT (measured, 2e-3) << "shape " << shape << " poles " << poles << " at " << hz;
                    else
                        EXPECT_NEAR (measured / std::abs (h), 1.0, 0.01)
                            << "shape " << shape << " poles " << poles << " res " << res << " at " << hz << " Hz";
                }
            }
}

TEST (Blades, VowelsSpeakThroughTheirFormants)
{
    // A vowel step: TORVE passes the sound whole and adds three band-passes at the vowel's
    // formants with peak gains formantLevel x G (formantLevel 0.6 at BITE 0); GLASS plays
    // the formants alone, doubled.
    const auto f = tolm::vorlanix::getFormants (0, 0); // A, HUMAN
    for (int engineChoice : { 0, 1 })
    {
        auto v = torveValues (5, 0, 0.0f, 0.55f);
        v[rows::engine] = (float) engineChoice;
        v[rows::voiceThroat] = 0.5f;
        const double sharpQ = 0.45 * std::pow (9.0, 0.55);
        const double n = engineChoice == 0 ? 0.5 * (1.5 * 0.5 + 0.5) * (0.6 * sharpQ + 0.8)
                                           : (1.2 * 0.5 + 0.4) * (1.5 * 1.0 + 1.0); // res = BITE + (1 - BITE) x 1
        for (double hz : { 400.0, 730.0, 1090.0, 2440.0 })
        {
            cd bank = 0.0;
            for (int i = 0; i < 3; ++i)
            {
                const double k = 1.0 / (n * f.q[i]);
                bank += f.gain[i] * k * section (relative (hz, f.hz[i]), k, 0.0, 1.0, 0.0);
            }
            const cd h = engineChoice == 0 ? 1.0 + 0.6 * bank : 2.0 * bank;
            Engine e;
            e.reset (rate);
            EXPECT_NEAR (measuredGain (e, v, hz, 0.01f, 0.4) / std::abs (h), 1.0, 0.01)
                << (engineChoice == 0 ? "TORVE" : "GLASS") << " at " << hz;
        }
    }

    // VOICE off: a vowel step plays POINT in TORVE.
    auto v = torveValues (5, 0, 1.0f, 0.55f);
    v[rows::voiceOn] = 0.0f;
    Engine e;
    e.reset (rate);
    EXPECT_NEAR (20.0 * std::log10 (measuredGain (e, v, 1000.0)), 18.0, 0.1);
}

TEST (Blades, FormantTable)
{
    using tolm::vorlanix::getFormants;
    const auto human = getFormants (4, 0);
    EXPECT_FLOAT_EQ (human.hz[1], 870.0f);
    EXPECT_FLOAT_EQ (human.gain[2], 0.1f);
    EXPECT_FLOAT_EQ (human.q[2], 12.0f);
    const auto metal = getFormants (0, 1);
    EXPECT_FLOAT_EQ (metal.gain[2], 0.65f);
    EXPECT_FLOAT_EQ (metal.q[0], 18.0f);
    EXPECT_FLOAT_EQ (getFormants (1, 1).gain[2], 0.78f);
    const auto alien = getFormants (2, 2);
    EXPECT_FLOAT_EQ (alien.hz[0], 270.0f * 0.7f);
    EXPECT_FLOAT_EQ (alien.hz[2], 3010.0f * 1.5f);
    EXPECT_FLOAT_EQ (alien.q[1], 14.4f);
    EXPECT_FLOAT_EQ (getFormants (3, 3).hz[1], 840.0f * 0.62f);
    EXPECT_FLOAT_EQ (getFormants (9, 9).hz[0], 300.0f * 0.62f);
    EXPECT_STREQ (tolm::vorlanix::getShapeShort (0), "HO");
    EXPECT_STREQ (tolm::vorlanix::getShapeShort (4), "NK");
    EXPECT_STREQ (tolm::vorlanix::getGlassShapeShort (3), "NO");
    EXPECT_STREQ (tolm::vorlanix::getGlassShapeShort (12), "U");
    EXPECT_STREQ (tolm::vorlanix::getShapeShort (-1), "HO");
}

TEST (Blades, CutoffFloorsAndCeilings)
{
    struct Case { int engine; float edge; float range; float step; double rate; float cutoff; };
    const Case cases[] = {
        { 0, 60.0f, 6.0f, 0.0f, 48000.0, 30.0f },       // 7.5 Hz held at 30
        { 1, 60.0f, 6.0f, 0.0f, 48000.0, 60.0f },       // GLASS at EDGE for a step of 0
        { 0, 12000.0f, 6.0f, 1.0f, 48000.0, 20000.0f },
        { 1, 12000.0f, 6.0f, 1.0f, 44100.0, 19845.0f },
        { 0, 12000.0f, 6.0f, 1.0f, 32000.0, 14400.0f },
    };
    for (const auto& c : cases)
    {
        auto v = steadyValues();
        v[rows::engine] = (float) c.engine;
        v[rows::edge] = c.edge;
        v[rows::range] = c.range;
        setStep (v, 0, 1, c.step);
        Engine e;
        e.reset (c.rate);
        render (e, v, { std::vector<float> (64, 0.1f) });
        EXPECT_NEAR (c.engine == 0 ? e.state.torveCutoff[0] : e.state.glassCutoff[0], c.cutoff, c.cutoff * 1e-5f);
    }

    // KICK-sized extra pitch below the floor: GLASS never cuts below 16 Hz.
    auto v = steadyValues();
    v[rows::engine] = 1.0f;
    v[rows::edge] = 60.0f;
    v[rows::range] = 0.0f;
    tolm::vorlanix::GlassParams now = {}, target = {};
    target.pitch = std::log2 (60.0f);
    now = target;
    tolm::vorlanix::BladeContext ctx;
    tolm::vorlanix::GlassCoef c {};
    EXPECT_FLOAT_EQ (tolm::vorlanix::glassCoefficients (now, target, ctx, -4.0f, c), 16.0f);
}

TEST (Blades, GlassDampingByPoles)
{
    tolm::vorlanix::BladeContext ctx;
    tolm::vorlanix::GlassParams now {}, target {};
    target.pitch = now.pitch = 10.0f;
    target.res = now.res = 0.0f;
    tolm::vorlanix::GlassCoef c {};
    ctx.stone = 1;
    tolm::vorlanix::glassCoefficients (now, target, ctx, 0.0f, c);
    EXPECT_FLOAT_EQ (c.k1, 1.414f);
    EXPECT_FLOAT_EQ (c.k2, 2.0f);
    EXPECT_EQ (c.stages, 2);
    ctx.stone = 2;
    target.res = now.res = 1.0f;
    tolm::vorlanix::glassCoefficients (now, target, ctx, 0.0f, c);
    EXPECT_NEAR (c.k2, -0.08f, 1e-6f);
    EXPECT_TRUE (c.scream);
    EXPECT_FLOAT_EQ (c.drive, 2.5f);
}

TEST (Blades, ScreamStaysBoundedWhileItSings)
{
    auto v = glassValues (0, 2, 1.0f);
    Engine e;
    e.reset (rate);
    auto x = sine (1000.0, rate, 1.0f, 48000);
    const auto y = render (e, v, { x, x });
    float peak = 0.0f;
    for (float s : y[0])
    {
        ASSERT_TRUE (std::isfinite (s));
        peak = std::max (peak, std::abs (s));
    }
    EXPECT_GT (peak, 0.1f);
    EXPECT_LT (peak, 20.0f);
}

TEST (Blades, ShapeChangesCrossOverThreeMilliseconds)
{
    // HONE to BLADE at GLIDE 0: the weights cross with a time constant of 3 ms.
    auto v = torveValues (0, 0, 0.5f, 0.55f);
    Engine e;
    e.reset (rate);
    render (e, v, { std::vector<float> (256, 0.1f) });
    setStep (v, 2, 1, 2.0f);
    render (e, v, { std::vector<float> (144, 0.1f) }); // 3 ms
    EXPECT_NEAR (e.state.torveNow[0].weights[2], 1.0 - std::exp (-1.0), 0.01);
    EXPECT_NEAR (e.state.torveNow[0].weights[0], std::exp (-1.0), 0.01);
}

TEST (Blades, GlideFollowsTheStepLength)
{
    // GLIDE 100 % at 1/16 and 120 BPM: the edge's time constant is the step, 0.125 s.
    auto v = torveValues (1, 0, 0.5f, 0.55f);
    v[rows::glide] = 1.0f;
    v[rows::range] = 4.0f;
    Engine e;
    e.reset (rate);
    render (e, v, { std::vector<float> (64, 0.1f) });
    const float from = e.state.torveNow[0].pitch;
    setStep (v, 0, 1, 1.0f); // two octaves up
    render (e, v, { std::vector<float> (6000, 0.1f) });
    EXPECT_NEAR ((e.state.torveNow[0].pitch - from) / 2.0f, 1.0 - std::exp (-1.0), 0.01);
}

TEST (EngineCrossfade, SixMillisecondsThenASnap)
{
    auto v = steadyValues();
    Engine e;
    e.reset (rate);
    render (e, v, { std::vector<float> (64, 0.1f), std::vector<float> (64, 0.1f) });
    EXPECT_EQ (e.state.engineMix, 0.0f);
    v[rows::engine] = 1.0f;

    std::vector<float> mix;
    for (int i = 0; i < 3000; ++i)
    {
        render (e, v, { std::vector<float> (1, 0.1f), std::vector<float> (1, 0.1f) });
        mix.push_back (e.state.engineMix);
    }
    EXPECT_NEAR (mix[287], 1.0 - std::exp (-1.0), 0.002); // after 288 samples = 6 ms
    // Within 0.0001 of 1 after 6 ms x ln 10000 = 2652 samples, and exactly 1 from there.
    const auto done = std::find (mix.begin(), mix.end(), 1.0f) - mix.begin();
    EXPECT_NEAR ((double) done, 0.006 * rate * std::log (10000.0), 2.0);
    EXPECT_TRUE (std::all_of (mix.begin() + done, mix.end(), [] (float m) { return m == 1.0f; }));

    // Then TORVE's blades are silent and its parameters sit on their targets.
    const Engine::Blade silent {};
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ (std::memcmp (&e.state.blades[b], &silent, sizeof (Engine::Blade)), 0);
    EXPECT_EQ (e.state.torveNow[0].pitch, e.state.torveTarget[0].pitch);

    // A reset snaps the crossfade to the target at the next slice.
    v[rows::engine] = 0.0f;
    e.reset (rate);
    render (e, v, { std::vector<float> (1, 0.1f) });
    EXPECT_EQ (e.state.engineMix, 0.0f);
}

TEST (EngineState, ACopyRendersBitIdentically)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::pedalOn] = 1.0f;
    v[rows::chance] = 0.7f;
    v[rows::jitter] = 0.4f;
    v[rows::direction] = 4.0f;
    v[rows::stone] = 2.0f;
    Engine a;
    a.reset (rate);
    const auto input = noise (48000, 1.0f, 7);
    render (a, v, { input, input });

    Engine b;
    b.copyStateFrom (a);
    v[rows::engine] = 1.0f; // a crossfade under way while they run
    const auto ya = render (a, v, { input, input });
    const auto yb = render (b, v, { input, input });
    EXPECT_EQ (std::memcmp (ya[0].data(), yb[0].data(), ya[0].size() * sizeof (float)), 0);
    EXPECT_EQ (std::memcmp (ya[1].data(), yb[1].data(), ya[1].size() * sizeof (float)), 0);
    EXPECT_EQ (a.state.stepCounter, b.state.stepCounter);
}

TEST (EngineState, EmptyBuffersChangeNothing)
{
    Engine e;
    e.reset (rate);
    const auto v = tolm::vorlanix::getDefaultValues();
    render (e, v, { std::vector<float> (100, 0.3f), std::vector<float> (100, 0.3f) });
    const auto before = e.state;

    juce::AudioBuffer<float> none (2, 0);
    e.process (v, none, {});
    juce::AudioBuffer<float> noChannels (0, 64);
    e.process (v, noChannels, {});
    EXPECT_EQ (e.state.position, before.position);
    EXPECT_EQ (e.state.stepCounter, before.stepCounter);
    EXPECT_EQ (e.state.sinceInput, before.sinceInput);
    EXPECT_EQ (std::memcmp (e.state.blades, before.blades, sizeof (before.blades)), 0);
}

TEST (EngineState, OddValuesGiveDefinedSound)
{
    // Values outside their rows' ranges, or not numbers, are read clamped or as defaults.
    auto v = tolm::vorlanix::getDefaultValues();
    for (auto& x : v)
        x = std::nanf ("");
    Engine e;
    e.reset (rate);
    const auto y = render (e, v, { sine (500.0, rate, 0.5f, 4800), sine (500.0, rate, 0.5f, 4800) });
    for (float s : y[0])
        ASSERT_TRUE (std::isfinite (s));

    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (i % 2 == 0) ? 1.0e9f : -1.0e9f;
    const auto z = render (e, v, { sine (500.0, rate, 0.5f, 4800), sine (500.0, rate, 0.5f, 4800) });
    for (float s : z[0])
        ASSERT_TRUE (std::isfinite (s));
    for (int s : e.state.steps)
        EXPECT_TRUE (s >= 0 && s < 64);
}
