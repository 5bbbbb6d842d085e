#include "EngineTestKit.h"

#include "engine/BladeView.h"

#include <gtest/gtest.h>

using namespace enginetest;
using tolm::vorlanix::BladeView;

TEST (BladeView, EdgeCasesOfTheDrawing)
{
    const BladeView flat;
    for (float hz : { 0.0f, 10.0f, 500.0f, 1000.0f, 5000.0f, 20000.0f })
        EXPECT_NEAR (flat.magnitudeAt (hz), 1.0f, 1e-5f) << hz;

    BladeView lowPass;
    lowPass.m1 = lowPass.m2 = 0.0f;
    EXPECT_NEAR (lowPass.magnitudeAt (500.0f), 1.1094f, 1e-4f); // 1 / |0.75 + 0.5j|
    EXPECT_NEAR (lowPass.magnitudeAt (0.0f), 1.0f, 1e-6f);
    lowPass.stages = 2;
    EXPECT_NEAR (lowPass.magnitudeAt (500.0f), 1.1094f * 1.1094f, 1e-3f);

    // Frequencies below 1 Hz count as 1 Hz.
    BladeView tiny = lowPass;
    tiny.stages = 1;
    tiny.cutoff = 0.001f;
    BladeView one = tiny;
    one.cutoff = 1.0f;
    EXPECT_FLOAT_EQ (tiny.magnitudeAt (30.0f), one.magnitudeAt (30.0f));

    // GLASS with vowel 1: the formant bank alone, crossed over at KEEP.
    BladeView vowel;
    vowel.glass = true;
    vowel.vowel = 1.0f;
    vowel.formantHz[0] = 700.0f;
    vowel.formantK[0] = 0.1f;
    vowel.formantGain[0] = 1.0f;
    EXPECT_NEAR (vowel.magnitudeAt (700.0f), 2.0f, 1e-3f); // a band-pass peaking at 2 x gain
    vowel.formantGain[0] = 0.0f;
    EXPECT_NEAR (vowel.magnitudeAt (700.0f), 0.0f, 1e-6f);

    // GLASS band-pass at k 0.01: 0.05 in the numerator, 0.01 in the denominator (held at
    // 0.05 there too, so the peak stays finite): 0.05 x resGain / 0.05.
    BladeView band;
    band.glass = true;
    band.lp = 0.0f;
    band.bp = 1.0f;
    band.k = 0.01f;
    band.resGain = 2.0f;
    EXPECT_NEAR (band.magnitudeAt (1000.0f), 2.0f, 1e-3f);
    EXPECT_NEAR (band.magnitudeAt (2000.0f), std::abs (0.05 * 2.0 * 2.0 / std::complex<double> (-3.0, 0.1)), 1e-3);

    // A vowel amount of 0.001 or less: the formants play no part.
    BladeView quiet;
    quiet.vowel = 0.001f;
    quiet.formantLevel = 5.0f;
    quiet.formantHz[0] = 1000.0f;
    quiet.formantK[0] = 0.1f;
    quiet.formantGain[0] = 1.0f;
    EXPECT_NEAR (quiet.magnitudeAt (1000.0f), 1.0f, 1e-5f);

    // present is the caller's business.
    BladeView shown = lowPass;
    shown.present = true;
    EXPECT_EQ (shown.magnitudeAt (700.0f), lowPass.magnitudeAt (700.0f));
}

TEST (BladeView, FiniteEverywhereUnderScream)
{
    // SCREAM's last stage has k = 2 - 2.08 res, zero near res 0.96 and negative above.
    for (float res = 0.0f; res <= 1.0f; res += 0.0025f)
        for (float shape : { 0.0f, 1.0f, 2.0f, 3.0f })
        {
            BladeView v;
            v.glass = true;
            v.stages = 2;
            v.k = 2.0f - 2.08f * res;
            v.resGain = 1.0f + res;
            v.lp = shape == 0.0f || shape == 3.0f ? 1.0f : 0.0f;
            v.bp = shape == 1.0f ? 1.0f : 0.0f;
            v.hp = shape >= 2.0f ? 1.0f : 0.0f;
            for (float hz : { 0.0f, 1.0f, 999.0f, 1000.0f, 1000.5f, 1001.0f, 20000.0f, 1.0e30f })
            {
                const float m = v.magnitudeAt (hz);
                ASSERT_TRUE (std::isfinite (m)) << "res " << res << " at " << hz;
                ASSERT_GE (m, 0.0f);
            }
        }
    BladeView v;
    EXPECT_EQ (v.magnitudeAt (std::nanf ("")), 0.0f);
    EXPECT_TRUE (std::isfinite (v.magnitudeAt (std::numeric_limits<float>::infinity())));
}

namespace
{
// The engine's published coarse view against its own rendered response: the drawing
// follows the analog prototype, so the test runs at 96 kHz, where the bilinear warping
// below 2 kHz stays under 0.3 %.
void expectDrawingMatchesSound (const ParamValues& v, const char* what)
{
    constexpr double rate = 96000.0;
    for (double hz : { 250.0, 600.0, 1000.0, 1500.0, 2000.0 })
    {
        Engine e;
        e.reset (rate);
        const double measured = measuredGain (e, v, hz, 0.01f, 0.2, 0.2);
        const auto view = e.copyView();
        ASSERT_TRUE (view.coarseView.present);
        const double drawn = view.coarseView.magnitudeAt ((float) hz);
        EXPECT_NEAR (drawn, measured, 0.02 * measured + 0.001) << what << " at " << hz;
    }
}

ParamValues drawnValues (int engine, int shape, int stone, float bite)
{
    auto v = steadyValues();
    v[rows::engine] = (float) engine;
    v[rows::edge] = 1000.0f;
    v[rows::keep] = 120.0f; // the crossover is part of the drawing
    v[rows::stone] = (float) stone;
    v[rows::bite] = bite;
    setStep (v, 0, 1, engine == 0 ? 0.5f : 0.0f);
    setStep (v, 1, 1, engine == 0 ? 1.0f : 0.0f);
    setStep (v, 2, 1, (float) shape);
    return v;
}
} // namespace

TEST (BladeView, DrawingMatchesTheRenderedResponse)
{
    for (int shape = 0; shape < 5; ++shape)
    {
        for (int stone : { 0, 1 })
            expectDrawingMatchesSound (drawnValues (0, shape, stone, 0.7f),
                                       (std::string ("TORVE shape ") + std::to_string (shape) + " stone "
                                        + std::to_string (stone)).c_str());
        expectDrawingMatchesSound (drawnValues (1, shape, 0, 0.6f),
                                   (std::string ("GLASS 12 dB shape ") + std::to_string (shape)).c_str());
    }
    // A vowel in both engines.
    expectDrawingMatchesSound (drawnValues (0, 5, 0, 0.3f), "TORVE vowel A");
    expectDrawingMatchesSound (drawnValues (1, 7, 0, 0.3f), "GLASS vowel I");
}
