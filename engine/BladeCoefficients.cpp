#include "engine/Blades.h"

#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    constexpr float pi = 3.14159265358979323846f;

    inline void glide (float& now, float target, float c) noexcept { now += (target - now) * c; }

    template <typename P>
    void glideFormants (P& now, const P& target, float c) noexcept
    {
        for (int i = 0; i < 3; ++i)
        {
            glide (now.formantPitch[i], target.formantPitch[i], c);
            glide (now.formantGain[i], target.formantGain[i], c);
            glide (now.formantQ[i], target.formantQ[i], c);
        }
    }

    inline float prewarp (float hz, double sampleRate) noexcept
    {
        return (float) std::tan (pi * hz / (float) sampleRate);
    }

    // The cutoff in Hz of a pitch (log2 Hz) held to floor..ceiling, and its prewarped
    // coefficient; the previous sample's when the pitch did not move. `valid` tells
    // whether the previous values belong to the same sample rate and floor.
    inline void cutoffOf (float pitch, float floor, const BladeContext& ctx, bool valid, float& used, float& fc,
                          float& g) noexcept
    {
        if (valid && pitch == used)
            return;
        used = pitch;
        const float f = std::exp2 (pitch);
        fc = f < floor ? floor : std::min (f, ctx.maxF);
        g = prewarp (fc, ctx.sampleRate);
    }

    // The edge's cutoff for this sample, carried over from the previous record `was` when
    // its pitch did not move.
    template <typename C>
    float edgeCutoff (const C& was, C& c, float pitch, float floor, const BladeContext& ctx, bool valid) noexcept
    {
        c.g = was.g;
        c.pitchUsed = was.pitchUsed;
        c.fc = was.fc;
        cutoffOf (pitch, floor, ctx, valid, c.pitchUsed, c.fc, c.g);
        return c.fc;
    }

    // The formant band-passes follow the edge's extra pitch by 0.3 of it. A centre below
    // 40 Hz is held at 40 Hz; a Q of 0.5 or less damps at 2.
    template <typename P, typename C>
    void formantCoefficients (const P& now, const BladeContext& ctx, float e, const C& previous, C& c) noexcept
    {
        const bool valid = previous.formants && previous.formantA[0] > 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            float fc = 0.0f;
            c.formantG[i] = previous.formantG[i];
            c.formantPitchUsed[i] = previous.formantPitchUsed[i];
            cutoffOf (now.formantPitch[i] + 0.3f * e, 40.0f, ctx, valid, c.formantPitchUsed[i], fc, c.formantG[i]);
            c.formantK[i] = now.formantQ[i] > 0.5f ? 1.0f / now.formantQ[i] : 2.0f;
            c.formantGain[i] = now.formantGain[i];
            c.formantA[i] = stageFactor (c.formantG[i], c.formantK[i]);
        }
    }
} // namespace

float torveCoefficients (TorveParams& now, const TorveParams& target, const BladeContext& ctx, float e, float eb,
                         Coef& c) noexcept
{
    glide (now.pitch, target.pitch, ctx.glideCoef);
    glide (now.bite, target.bite, ctx.glideCoef);
    glide (now.vowel, target.vowel, ctx.shapeCoef);
    for (int i = 0; i < 5; ++i)
        glide (now.weights[i], target.weights[i], ctx.shapeCoef);
    glideFormants (now, target, ctx.shapeCoef);

    const Coef previous = c;
    const bool valid = previous.a > 0.0f && previous.stages == (ctx.stone == 1 ? 2 : 1)
                       && previous.whistle == (ctx.stone == 2) && previous.g > 0.0f;
    c = Coef {};
    const float fc = edgeCutoff (previous, c, now.pitch + e, 30.0f, ctx, valid);

    const float bite = std::clamp (now.bite + eb, 0.0f, 1.0f);
    const bool hard = ctx.stone == 1;
    c.stages = hard ? 2 : 1;
    c.whistle = ctx.stone == 2;

    // HARD's two stages give 18 dB together, as SOFT's one does.
    c.biteUsed = bite;
    c.lift = (valid && bite == previous.biteUsed) ? previous.lift
                                                  : std::pow (10.0f, (ctx.stone == 0 ? 18.0f : 9.0f) * bite / 20.0f);
    const float a = c.lift;
    const float rootA = std::sqrt (a);
    c.k = ctx.sharpNow * (hard ? 0.7f : 1.0f);

    const float* w = now.weights;
    if (w[0] >= 0.0001f) { c.m0 += w[0]; c.m1 += w[0] * rootA; c.m2 += w[0] * a; }    // HONE: high shelf
    if (w[1] >= 0.0001f) { c.m0 += w[1]; c.m1 += w[1] * a; c.m2 += w[1]; }            // POINT: bell
    if (w[2] >= 0.0001f) { c.m1 += w[2] * a; }                                        // BLADE: band
    if (w[3] >= 0.0001f) { c.m0 += w[3]; c.m1 += w[3] * (rootA - 1.0f); }             // STROP: low-pass, edge lifted
    if (w[4] >= 0.0001f) { c.m0 += w[4]; c.m1 += w[4] / a; c.m2 += w[4]; }            // NICK: notch-like bell

    // A vowel passes the sound through whole (low + band + high = input) and lets the
    // formants speak over it.
    c.m0 += now.vowel;
    c.m1 += now.vowel;
    c.m2 += now.vowel;

    c.a = stageFactor (c.g, c.k);
    c.kw = 0.5f * (1.0f - bite) * (1.0f - bite) + 0.004f;
    c.aw = stageFactor (c.g, c.kw);
    c.whistleAmount = c.whistle ? bite * bite : 0.0f;
    c.formantLevel = 1.6f * (a - 1.0f) + 0.6f;
    c.vowel = now.vowel;
    c.formants = c.vowel > 0.001f;
    if (c.formants)
        formantCoefficients (now, ctx, e, previous, c);
    return fc;
}

float glassCoefficients (GlassParams& now, const GlassParams& target, const BladeContext& ctx, float e,
                         GlassCoef& c) noexcept
{
    glide (now.pitch, target.pitch, ctx.glideCoef);
    glide (now.res, target.res, ctx.glideCoef);
    glide (now.lp, target.lp, ctx.shapeCoef);
    glide (now.bp, target.bp, ctx.shapeCoef);
    glide (now.hp, target.hp, ctx.shapeCoef);
    glide (now.vowel, target.vowel, ctx.shapeCoef);
    glideFormants (now, target, ctx.shapeCoef);

    const GlassCoef previous = c;
    const bool valid = previous.a2 > 0.0f && previous.g > 0.0f;
    c = GlassCoef {};
    const float fc = edgeCutoff (previous, c, now.pitch + e, 16.0f, ctx, valid);

    const float res = now.res;
    c.lp = now.lp;
    c.bp = now.bp;
    c.hp = now.hp;
    c.vowel = now.vowel;
    c.resGain = res + 1.0f;
    c.scream = ctx.stone == 2;
    c.stages = ctx.stone == 0 ? 1 : 2;

    // Under SCREAM k2 turns negative above res 2 / 2.08: the filter sings by itself, held
    // by the saturated states.
    if (c.scream)
    {
        c.k1 = 1.2f - 0.5f * res;
        c.k2 = 2.0f - 2.08f * res;
    }
    else
    {
        c.k1 = 1.414f;
        c.k2 = 2.0f - 1.96f * res;
    }
    c.a1 = stageFactor (c.g, c.k1);
    c.a2 = stageFactor (c.g, c.k2);
    c.drive = c.scream ? 2.5f : 4.0f;
    c.invDrive = 1.0f / c.drive;
    c.screamGain = 1.0f + 3.0f * res;
    c.screamNorm = 1.0f / (1.0f + 3.0f * res);

    c.filterOn = c.vowel < 0.999f;
    c.formants = c.vowel > 0.001f;
    if (c.formants)
        formantCoefficients (now, ctx, e, previous, c);
    return fc;
}

} // namespace tolm::vorlanix
