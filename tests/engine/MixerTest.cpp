#include "EngineTestKit.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace
{
constexpr double rate = 48000.0;

// POINT at BITE 0 passes the sound unchanged through every blade (low + band + high is
// the input), so the routing of FINE STONE shows in the output as plain gains on the
// band above KEEP.
ParamValues identityBlades()
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::bite] = 0.0f;
    for (int s = 1; s <= 64; ++s)
        setStep (v, 2, s, 1.0f);
    v[rows::press] = 0.0f;
    v[rows::match] = 0.0f;
    v[rows::keep] = 300.0f;
    v[rows::fineOffset] = 2.0f;
    return v;
}

std::vector<std::vector<float>> renderFresh (const ParamValues& v, const std::vector<std::vector<float>>& x)
{
    Engine e;
    e.reset (rate);
    return render (e, v, x);
}

// out = gain x (the band above KEEP, as the chain after the blades renders it) + the band
// below KEEP: both references come from renders with the coarse blade at unity and at 0.
void expectGains (const std::vector<float>& out, const std::vector<float>& high, const std::vector<float>& low,
                  double gain, const std::vector<float>* otherHigh, double otherGain, const char* what)
{
    double worst = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double expected = gain * high[i] + (otherHigh ? otherGain * (*otherHigh)[i] : 0.0) + low[i];
        worst = std::max (worst, std::abs (out[i] - expected));
    }
    EXPECT_LT (worst, 2e-6) << what;
}
} // namespace

TEST (FineStone, RoutingGainsAreExact)
{
    const int n = 4800;
    const auto l = noise (n, 0.3f, 1), r = noise (n, 0.3f, 2);
    auto v = identityBlades();

    // References: the coarse edge alone at unity (COARSE 80 %), and nothing through it.
    v[rows::fineOn] = 0.0f;
    v[rows::coarse] = 0.8f;
    const auto unity = renderFresh (v, { l, r });
    v[rows::coarse] = 0.0f;
    const auto none = renderFresh (v, { l, r });
    std::vector<float> highL (n), highR (n);
    for (int i = 0; i < n; ++i)
    {
        highL[(size_t) i] = unity[0][(size_t) i] - none[0][(size_t) i];
        highR[(size_t) i] = unity[1][(size_t) i] - none[1][(size_t) i];
    }

    const float coarse = 0.4f, fine = 1.0f, spread = 0.3f;
    const double cg = coarse / 0.8, fg = fine / 0.8;
    v[rows::coarse] = coarse;
    v[rows::fine] = fine;
    v[rows::fineSpread] = spread;

    v[rows::fineOn] = 0.0f;
    auto y = renderFresh (v, { l, r });
    expectGains (y[0], highL, none[0], cg, nullptr, 0.0, "off, left");

    v[rows::fineOn] = 1.0f;
    v[rows::fineMode] = 0.0f;
    y = renderFresh (v, { l, r });
    expectGains (y[0], highL, none[0], cg * fg, nullptr, 0.0, "SERIES, left");
    expectGains (y[1], highR, none[1], cg * fg, nullptr, 0.0, "SERIES, right");

    v[rows::fineMode] = 1.0f;
    y = renderFresh (v, { l, r });
    const double tc = (1.0 - spread) * pi / 4.0, tf = (1.0 + spread) * pi / 4.0;
    expectGains (y[0], highL, none[0], std::cos (tc) * cg + std::cos (tf) * fg, nullptr, 0.0, "PARALLEL, left");
    expectGains (y[1], highR, none[1], std::sin (tc) * cg + std::sin (tf) * fg, nullptr, 0.0, "PARALLEL, right");

    v[rows::fineMode] = 2.0f;
    y = renderFresh (v, { l, r });
    const double p = 0.5 + 0.5 * spread;
    expectGains (y[0], highL, none[0], p * cg, &highR, (1.0 - p) * fg, "STEREO, left");
    expectGains (y[1], highR, none[1], p * fg, &highL, (1.0 - p) * cg, "STEREO, right");

    // Mono: PARALLEL whatever the mode, the two edges added at -3 dB.
    v[rows::fineOn] = 0.0f;
    v[rows::coarse] = 0.8f;
    const auto unityMono = renderFresh (v, { l });
    v[rows::coarse] = 0.0f;
    const auto noneMono = renderFresh (v, { l });
    std::vector<float> highMono (n);
    for (int i = 0; i < n; ++i)
        highMono[(size_t) i] = unityMono[0][(size_t) i] - noneMono[0][(size_t) i];
    v[rows::coarse] = coarse;
    v[rows::fineOn] = 1.0f;
    for (float mode : { 1.0f, 2.0f })
    {
        v[rows::fineMode] = mode;
        y = renderFresh (v, { l });
        expectGains (y[0], highMono, noneMono[0], 0.7071 * (cg + fg), nullptr, 0.0, "mono");
    }
}

TEST (Mixer, DryAndWetIdentities)
{
    const auto x = noise (4800, 0.2f, 3);
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::stone] = 1.0f;
    v[rows::mix] = 0.0f;
    v[rows::output] = -6.0f;
    const float outGain = std::pow (10.0f, -6.0f / 20.0f);

    // MIX 0 with DRY on: the input times OUT, exactly.
    v[rows::dryOn] = 1.0f;
    auto y = renderFresh (v, { x, x });
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (y[0][i], x[i] * outGain) << i;

    // DRY off: silence.
    v[rows::dryOn] = 0.0f;
    y = renderFresh (v, { x, x });
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (y[1][i], 0.0f);

    // MIX 1: the wet alone, with or without DRY.
    v[rows::mix] = 1.0f;
    const auto withDry = renderFresh (v, { x, x });
    v[rows::dryOn] = 1.0f;
    EXPECT_EQ (renderFresh (v, { x, x }), withDry);
}

TEST (Mixer, WidthMakesMonoOrLeavesAlone)
{
    const auto l = noise (4800, 0.2f, 4), r = noise (4800, 0.2f, 5);
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::match] = 0.0f;
    v[rows::press] = 0.0f; // PRESS reads both channels' peak
    v[rows::width] = 1.0f;
    const auto wide1 = renderFresh (v, { l, r });
    v[rows::width] = 0.0f;
    const auto mono = renderFresh (v, { l, r });
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_EQ (mono[0][i], mono[1][i]);
        ASSERT_NEAR (mono[0][i], 0.5f * (wide1[0][i] + wide1[1][i]), 1e-6f);
    }
    v[rows::width] = 2.0f;
    const auto wide2 = renderFresh (v, { l, r });
    for (size_t i = 0; i < l.size(); ++i)
        ASSERT_NEAR (wide2[0][i], 0.5f * (wide1[0][i] + wide1[1][i]) + (wide1[0][i] - wide1[1][i]), 1e-6f);

    // A mono buffer ignores WIDTH.
    v[rows::width] = 0.0f;
    const auto m0 = renderFresh (v, { l });
    v[rows::width] = 2.0f;
    EXPECT_EQ (renderFresh (v, { l }), m0);

    // WIDTH 1 changes nothing: the channels of a stereo render equal two mono renders.
    v[rows::width] = 1.0f;
    v[rows::fineOn] = 0.0f;
    const auto monoL = renderFresh (v, { l });
    EXPECT_EQ (wide1[0], monoL[0]);
}

TEST (Mixer, SoftKneeAboveFullScale)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::mix] = 0.0f;
    v[rows::output] = 12.0f;
    const float g = std::pow (10.0f, 12.0f / 20.0f);
    const auto x = sine (441.0, rate, 1.0f, 4800);
    const auto y = renderFresh (v, { x, x });
    float peak = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const float o = x[i] * g;
        const float expected = std::abs (o) > 1.0f ? std::copysign (1.0f + std::tanh (std::abs (o) - 1.0f), o) : o;
        ASSERT_NEAR (y[0][i], expected, 1e-6f);
        peak = std::max (peak, std::abs (y[0][i]));
    }
    EXPECT_GT (peak, 1.9f);
    EXPECT_LT (peak, 2.0f);
}

TEST (Mixer, HighCutIsHeldBelowTheCeiling)
{
    // HIGH CUT 20 kHz at 44.1 kHz acts at 19845 Hz: a Butterworth low-pass is 3 dB down there.
    auto v = steadyValues();
    v[rows::bite] = 0.0f;
    setStep (v, 2, 1, 1.0f);
    v[rows::sharp] = 0.55f;
    Engine e;
    e.reset (44100.0);
    EXPECT_NEAR (measuredGain (e, v, 19845.0, 0.1f, 0.1, 0.2), std::sqrt (0.5), 0.01);
    Engine f;
    f.reset (44100.0);
    v[rows::highCut] = 1000.0f;
    EXPECT_NEAR (measuredGain (f, v, 1000.0, 0.1f, 0.1, 0.2), std::sqrt (0.5), 0.01);
}

TEST (Mixer, KeepPassesTheLowBandAroundTheEdge)
{
    // BLADE at a high edge with COARSE 0: only the band below KEEP is heard.
    auto v = steadyValues();
    v[rows::keep] = 500.0f;
    v[rows::coarse] = 0.0f;
    Engine a;
    a.reset (rate);
    EXPECT_NEAR (measuredGain (a, v, 100.0, 0.1f), 1.0, 0.01);
    Engine b;
    b.reset (rate);
    EXPECT_NEAR (measuredGain (b, v, 500.0, 0.1f), 0.5, 0.01); // Linkwitz-Riley: -6 dB at the split
    Engine c;
    c.reset (rate);
    EXPECT_LT (measuredGain (c, v, 5000.0, 0.1f), 0.001);
}

TEST (Mixer, PressStaysWithinSixDecibels)
{
    // Loud and quiet halves of a second: PRESS holds the onsets down and lifts the tails.
    std::vector<float> x (48000 * 3);
    juce::Random random (9);
    for (size_t i = 0; i < x.size(); ++i)
    {
        const bool loud = std::fmod ((double) i / rate, 1.0) < 0.5;
        x[i] = (random.nextFloat() * 2.0f - 1.0f) * (loud ? 0.8f : 0.01f);
    }
    for (float press : { 0.0f, 0.5f, 1.0f })
    {
        auto v = tolm::vorlanix::getDefaultValues();
        v[rows::press] = press;
        v[rows::match] = 0.0f;
        Engine e;
        e.reset (rate);
        float lowest = 10.0f, highest = 0.0f;
        for (size_t start = 0; start < x.size(); start += 64)
        {
            std::vector<float> slice (x.begin() + (long) start, x.begin() + (long) (start + 64));
            render (e, v, { slice, slice });
            lowest = std::min (lowest, e.state.pressGain);
            highest = std::max (highest, e.state.pressGain);
        }
        if (press == 0.0f)
        {
            EXPECT_EQ (lowest, 1.0f);
            EXPECT_EQ (highest, 1.0f);
        }
        else
        {
            EXPECT_GE (lowest, 0.5f);
            EXPECT_LE (highest, 2.0f);
        }
        if (press == 1.0f)
        {
            EXPECT_LT (lowest, 0.6f);
            EXPECT_GT (highest, 1.8f);
        }
    }
}

TEST (Mixer, MatchLiftsAtMostSixDecibels)
{
    // BLADE is a band-pass: a sine far below the edge comes out quiet, MATCH lifts it by
    // 2 and no more.
    auto v = steadyValues();
    v[rows::match] = 1.0f;
    v[rows::edge] = 8000.0f;
    setStep (v, 2, 1, 2.0f);
    v[rows::bite] = 0.0f;
    Engine e;
    e.reset (rate);
    const auto x = sine (300.0, rate, 0.3f, 48000 * 3);
    render (e, v, { x, x });
    EXPECT_NEAR (e.state.matchGain, 2.0f, 0.01f);
    EXPECT_LE (e.state.matchGain, 2.0f);

    // Silence in: the target is 1.
    Engine f;
    f.reset (rate);
    const std::vector<float> quiet (48000, 0.0f);
    render (f, v, { quiet, quiet });
    EXPECT_EQ (f.state.matchGain, 1.0f);
}

TEST (Mixer, MetersDecayPerCall)
{
    auto v = tolm::vorlanix::getDefaultValues();
    Engine e;
    e.reset (rate);
    render (e, v, { std::vector<float> (64, 0.5f), std::vector<float> (64, -0.25f) });
    EXPECT_FLOAT_EQ (e.state.meters[0], 0.5f);
    EXPECT_FLOAT_EQ (e.copyView().inputPeak, 0.5f);
    render (e, v, { std::vector<float> (64, 0.0f), std::vector<float> (64, 0.0f) });
    EXPECT_FLOAT_EQ (e.state.meters[0], 0.5f * 0.85f);
    EXPECT_GT (e.state.meters[1], 0.0f);
}
