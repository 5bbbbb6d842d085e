#include "engine/Blades.h"
#include "engine/Prewarp.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace tolm::vorlanix
{
namespace
{
    // Every parameter of a blade glides one sample towards its target, now += (target -
    // now) c: the first two (the pitch, and the bite or the resonance) at the glide's
    // coefficient, all others at the shapes'. Four parameters at a time. True when any
    // parameter changed by a single bit.
    template <typename P>
    bool glide (P& now, const P& target, const BladeContext& ctx) noexcept
    {
        static_assert (std::is_trivially_copyable_v<P> && sizeof (P) % sizeof (float) == 0);
        constexpr size_t count = sizeof (P) / sizeof (float), whole = count / 4;
        auto* to = reinterpret_cast<unsigned char*> (&now);
        const auto* from = reinterpret_cast<const unsigned char*> (&target);
        LaneBits changed {};
        const auto glideLanes = [&] (size_t at, Lanes c) {
            Lanes x, t;
            std::memcpy (&x, to + at, sizeof (Lanes));
            std::memcpy (&t, from + at, sizeof (Lanes));
            const Lanes moved = x + (t - x) * c;
            changed |= (LaneBits) moved != (LaneBits) x;
            std::memcpy (to + at, &moved, sizeof (Lanes));
        };
        glideLanes (0, Lanes { ctx.glideCoef, ctx.glideCoef, ctx.shapeCoef, ctx.shapeCoef });
#pragma GCC unroll 4
        for (size_t i = 1; i < whole; ++i)
            glideLanes (sizeof (Lanes) * i, lanesOf (ctx.shapeCoef));
        bool any = false;
#pragma GCC unroll 4
        for (size_t i = 4 * whole; i < count; ++i)
        {
            float x, t;
            std::memcpy (&x, to + sizeof (float) * i, sizeof (float));
            std::memcpy (&t, from + sizeof (float) * i, sizeof (float));
            const float moved = x + (t - x) * ctx.shapeCoef;
            any = any || std::memcmp (&moved, &x, sizeof x) != 0;
            std::memcpy (to + sizeof (float) * i, &moved, sizeof (float));
        }
        return any || (changed[0] | changed[1] | changed[2] | changed[3]) != 0;
    }
    static_assert (offsetof (TorveParams, pitch) == 0 && offsetof (TorveParams, bite) == sizeof (float));
    static_assert (offsetof (GlassParams, pitch) == 0 && offsetof (GlassParams, res) == sizeof (float));

    // The cutoff in Hz of a pitch (log2 Hz) held to floor..ceiling, and its prewarped
    // coefficient; the previous sample's when the pitch did not move. `valid` tells
    // whether the previous values belong to the same sample rate and floor. True when it
    // computed them anew.
    inline bool cutoffOf (float pitch, float floor, const BladeContext& ctx, bool valid, float& used, float& fc,
                          float& g) noexcept
    {
        if (valid && pitch == used)
            return false;
        used = pitch;
        const float f = std::exp2 (pitch);
        fc = f < floor ? floor : std::min (f, ctx.maxF);
        g = prewarpBlade (fc, ctx.sampleRate);
        return true;
    }

    // Stage factors are divisions: a factor is computed again only when its cutoff or
    // its damping moved.
    inline void dampingOf (float k, bool same, float& kUsed, float& a, float g) noexcept
    {
        if (same && k == kUsed)
            return;
        kUsed = k;
        a = stageFactor (g, k);
    }

    // The formant band-passes follow the edge's extra pitch by 0.3 of it. A centre below
    // 40 Hz is held at 40 Hz; a Q of 0.5 or less damps at 2. `valid` tells whether the
    // record holds the previous sample's formants.
    template <typename P, typename C>
    void formantCoefficients (const P& now, const BladeContext& ctx, float e, bool valid, C& c) noexcept
    {
        for (int i = 0; i < 3; ++i)
        {
            float fc = 0.0f;
            const bool moved = cutoffOf (now.formantPitch[i] + 0.3f * e, 40.0f, ctx, valid, c.formantPitchUsed[i], fc,
                                         c.formantG[i]);
            const float q = now.formantQ[i];
            bool same = ! moved;
            if (! (valid && q == c.formantQUsed[i]))
            {
                const float k = q > 0.5f ? 1.0f / q : 2.0f;
                same = same && k == c.formantK[i];
                c.formantQUsed[i] = q;
                c.formantK[i] = k;
            }
            if (! (valid && same))
                c.formantA[i] = stageFactor (c.formantG[i], c.formantK[i]);
            c.formantGain[i] = now.formantGain[i];
            c.formantGainK[i] = c.formantGain[i] * c.formantK[i];
        }
    }

    // While no vowel sounds the formant fields read zero.
    template <typename C>
    void clearFormantCoefficients (C& c) noexcept
    {
        for (int i = 0; i < 3; ++i)
            c.formantG[i] = c.formantK[i] = c.formantGain[i] = c.formantA[i] = c.formantGainK[i]
                = c.formantPitchUsed[i] = c.formantQUsed[i] = 0.0f;
    }
} // namespace

bool glideParams (TorveParams& now, const TorveParams& target, const BladeContext& ctx) noexcept
{
    return glide (now, target, ctx);
}

bool glideParams (GlassParams& now, const GlassParams& target, const BladeContext& ctx) noexcept
{
    return glide (now, target, ctx);
}

float torveCoefficients (TorveParams& now, const TorveParams& target, const BladeContext& ctx, float e, float eb,
                         Coef& c) noexcept
{
    glideParams (now, target, ctx);
    return torveCoefficientsOf (now, ctx, e, eb, c);
}

float glassCoefficients (GlassParams& now, const GlassParams& target, const BladeContext& ctx, float e,
                         GlassCoef& c) noexcept
{
    glideParams (now, target, ctx);
    return glassCoefficientsOf (now, ctx, e, c);
}

float torveCoefficientsOf (const TorveParams& now, const BladeContext& ctx, float e, float eb, Coef& c) noexcept
{
    const bool valid = c.a > 0.0f && c.stages == (ctx.stone == 1 ? 2 : 1) && c.whistle == (ctx.stone == 2)
                       && c.g > 0.0f;
    const bool formantsValid = c.formants && c.formantA[0] > 0.0f;
    const bool moved = cutoffOf (now.pitch + e, 30.0f, ctx, valid, c.pitchUsed, c.fc, c.g);

    const float bite = std::clamp (now.bite + eb, 0.0f, 1.0f);
    const bool hard = ctx.stone == 1;
    c.stages = hard ? 2 : 1;
    c.whistle = ctx.stone == 2;

    // HARD's two stages give 18 dB together, as SOFT's one does.
    if (! (valid && bite == c.biteUsed))
    {
        c.lift = std::pow (10.0f, (ctx.stone == 0 ? 18.0f : 9.0f) * bite / 20.0f);
        c.rootLift = std::sqrt (c.lift);
    }
    c.biteUsed = bite;
    const float a = c.lift;
    const float rootA = c.rootLift;
    dampingOf (ctx.sharpNow * (hard ? 0.7f : 1.0f), valid && ! moved, c.k, c.a, c.g);

    c.m0 = c.m1 = c.m2 = 0.0f;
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
    c.m1k = c.m1 * c.k;

    if (c.whistle)
    {
        c.kw = 0.5f * (1.0f - bite) * (1.0f - bite) + 0.004f;
        c.aw = stageFactor (c.g, c.kw);
    }
    c.whistleAmount = c.whistle ? bite * bite : 0.0f;
    c.whistleGain = 0.5f * c.whistleAmount;
    c.formantLevel = 1.6f * (a - 1.0f) + 0.6f;
    c.vowel = now.vowel;
    c.formantMix = c.vowel * c.formantLevel;
    c.formants = c.vowel > 0.001f;
    if (c.formants)
        formantCoefficients (now, ctx, e, formantsValid, c);
    else
        clearFormantCoefficients (c);
    return c.fc;
}

float glassCoefficientsOf (const GlassParams& now, const BladeContext& ctx, float e, GlassCoef& c) noexcept
{
    const bool valid = c.a2 > 0.0f && c.g > 0.0f;
    const bool formantsValid = c.formants && c.formantA[0] > 0.0f;
    const bool moved = cutoffOf (now.pitch + e, 16.0f, ctx, valid, c.pitchUsed, c.fc, c.g);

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
    const bool same = valid && ! moved;
    dampingOf (c.scream ? 1.2f - 0.5f * res : 1.414f, same, c.k1, c.a1, c.g);
    dampingOf (c.scream ? 2.0f - 2.08f * res : 2.0f - 1.96f * res, same, c.k2, c.a2, c.g);
    c.drive = c.scream ? 2.5f : 4.0f;
    c.invDrive = c.scream ? 1.0f / 2.5f : 1.0f / 4.0f;
    c.screamGain = 1.0f + 3.0f * res;
    if (! (valid && res == c.resUsed))
    {
        c.screamNorm = 1.0f / (1.0f + 3.0f * res);
        c.resUsed = res;
    }
    c.screamScale = 1.6f * c.screamNorm;
    c.bpScale1 = c.bp * std::max (c.k1, 0.05f);
    c.bpScale2 = c.bp * std::max (c.k2, 0.05f) * c.resGain;

    c.filterOn = c.vowel < 0.999f;
    c.filterMix = 1.0f - c.vowel;
    c.formantMix = 2.0f * c.vowel;
    c.formants = c.vowel > 0.001f;
    if (c.formants)
        formantCoefficients (now, ctx, e, formantsValid, c);
    else
        clearFormantCoefficients (c);
    return c.fc;
}

} // namespace tolm::vorlanix
