#pragma once

#include "engine/Blades.h"
#include "engine/Prewarp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

// The blade coefficients as the engine's samples compute them, inline, so that they are
// compiled into each of the sample loops (SSE and AVX2) as the loops themselves are.
// BladeCoefficients.cpp offers them as the functions of Blades.h.

namespace tolm::vorlanix
{
namespace detail
{
    // Every parameter of a blade glides one sample towards its target, now += (target -
    // now) c: the first two (the pitch, and the bite or the resonance) at the glide's
    // coefficient, all others at the shapes'. Four parameters at a time: all are read
    // before any is written, so the last four, which overlap the four before them when
    // the count is not a multiple of four, come out the same from both. True when any
    // parameter changed by a single bit.
    template <typename P, size_t... group>
    forcedinline bool glideGroups (P& now, const P& target, const BladeContext& ctx, std::index_sequence<group...>) noexcept
    {
        constexpr size_t count = sizeof (P) / sizeof (float);
        constexpr size_t offsets[] = { sizeof (float) * std::min (4 * group, count - 4)... };
        auto* to = reinterpret_cast<unsigned char*> (&now);
        const auto* from = reinterpret_cast<const unsigned char*> (&target);
        const auto load = [] (const unsigned char* at) {
            Lanes v;
            std::memcpy (&v, at, sizeof v);
            return v;
        };
        const Lanes x[] = { load (to + offsets[group])... };
        const Lanes t[] = { load (from + offsets[group])... };
        const Lanes first { ctx.glideCoef, ctx.glideCoef, ctx.shapeCoef, ctx.shapeCoef }, shape = lanesOf (ctx.shapeCoef);
        const Lanes moved[] = { x[group] + (t[group] - x[group]) * (group == 0 ? first : shape)... };
        (std::memcpy (to + offsets[group], &moved[group], sizeof (Lanes)), ...);
        return anyLane ((((LaneBits) moved[group] != (LaneBits) x[group]) | ...));
    }

    template <typename P>
    forcedinline bool glide (P& now, const P& target, const BladeContext& ctx) noexcept
    {
        static_assert (std::is_trivially_copyable_v<P> && sizeof (P) % sizeof (float) == 0);
        constexpr size_t count = sizeof (P) / sizeof (float);
        static_assert (count >= 8);
        return glideGroups (now, target, ctx, std::make_index_sequence<(count + 3) / 4> {});
    }
    static_assert (offsetof (TorveParams, pitch) == 0 && offsetof (TorveParams, bite) == sizeof (float));
    static_assert (offsetof (GlassParams, pitch) == 0 && offsetof (GlassParams, res) == sizeof (float));

    // The cutoff in Hz of a pitch (log2 Hz) held to floor..ceiling.
    forcedinline float cutoffHz (float pitch, float floor, float ceiling) noexcept
    {
        const float f = std::exp2 (pitch);
        return f < floor ? floor : std::min (f, ceiling);
    }

    // The cutoff and its prewarped coefficient; the previous sample's when the pitch did
    // not move. `valid` tells whether the previous values belong to the same sample rate
    // and floor. True when it computed them anew.
    forcedinline bool cutoffOf (float pitch, float floor, const BladeContext& ctx, bool valid, float& used, float& fc,
                          float& g) noexcept
    {
        if (valid && pitch == used)
            return false;
        used = pitch;
        fc = cutoffHz (pitch, floor, ctx.maxF);
        g = prewarpBlade (fc, ctx.sampleRate);
        return true;
    }

    // The first three lanes of v into an array of three.
    forcedinline void storeThree (Lanes v, float (&to)[3]) noexcept
    {
        to[0] = v[0];
        to[1] = v[1];
        to[2] = v[2];
    }

    // The formant band-passes follow the edge's extra pitch by 0.3 of it. A centre below
    // 40 Hz is held at 40 Hz; a Q of 0.5 or less damps at 2. `valid` tells whether the
    // record holds the previous sample's formants. The three are worked out side by side,
    // and only when a centre or a Q moved.
    template <typename P, typename C>
    forcedinline void formantCoefficients (const P& now, const BladeContext& ctx, float e, bool valid, C& c) noexcept
    {
        const float shift = 0.3f * e;
        const Lanes pitch { now.formantPitch[0] + shift, now.formantPitch[1] + shift, now.formantPitch[2] + shift, 0.0f };
        const Lanes q { now.formantQ[0], now.formantQ[1], now.formantQ[2], 1.0f };
        const Lanes used { c.formantPitchUsed[0], c.formantPitchUsed[1], c.formantPitchUsed[2], 0.0f };
        const Lanes qUsed { c.formantQUsed[0], c.formantQUsed[1], c.formantQUsed[2], 1.0f };
        if (! valid || anyLane ((pitch != used) | (q != qUsed)))
        {
            const Lanes fc { cutoffHz (pitch[0], 40.0f, ctx.maxF), cutoffHz (pitch[1], 40.0f, ctx.maxF),
                             cutoffHz (pitch[2], 40.0f, ctx.maxF), 40.0f };
            const Lanes g = prewarpBlade (fc, ctx.sampleRate);
            const Lanes k = q > 0.5f ? 1.0f / q : lanesOf (2.0f);
            storeThree (pitch, c.formantPitchUsed);
            storeThree (q, c.formantQUsed);
            storeThree (g, c.formantG);
            storeThree (k, c.formantK);
            storeThree (stageFactor (g, k), c.formantA);
        }
        for (int i = 0; i < 3; ++i)
        {
            c.formantGain[i] = now.formantGain[i];
            c.formantGainK[i] = c.formantGain[i] * c.formantK[i];
        }
    }

    // While no vowel sounds the formant fields read zero; they are cleared when the vowel
    // goes.
    template <typename C>
    void clearFormantCoefficients (C& c, bool wereOn) noexcept
    {
        if (! wereOn)
            return;
        for (int i = 0; i < 3; ++i)
            c.formantG[i] = c.formantK[i] = c.formantGain[i] = c.formantA[i] = c.formantGainK[i]
                = c.formantPitchUsed[i] = c.formantQUsed[i] = 0.0f;
    }
} // namespace detail

// Fill `c` from the parameters as they stand (see torveCoefficientsOf).
forcedinline float computeTorve (const TorveParams& now, const BladeContext& ctx, float e, float eb, Coef& c) noexcept
{
    const bool hard = ctx.stone == 1, whistle = ctx.stone == 2;
    const bool valid = c.a > 0.0f && c.stages == (hard ? 2 : 1) && c.whistle == whistle && c.g > 0.0f;
    const bool formantsWere = c.formants, formantsValid = c.formants && c.formantA[0] > 0.0f;
    const bool moved = detail::cutoffOf (now.pitch + e, 30.0f, ctx, valid, c.pitchUsed, c.fc, c.g);

    const float bite = std::clamp (now.bite + eb, 0.0f, 1.0f);
    c.stages = hard ? 2 : 1;
    c.whistle = whistle;

    // HARD's two stages give 18 dB together, as SOFT's one does.
    const bool biteMoved = ! (valid && bite == c.biteUsed);
    if (biteMoved)
    {
        c.lift = std::pow (10.0f, (ctx.stone == 0 ? 18.0f : 9.0f) * bite / 20.0f);
        c.rootLift = std::sqrt (c.lift);
        c.biteUsed = bite;
    }
    const float a = c.lift;
    const float rootA = c.rootLift;
    const float k = ctx.sharpNow * (hard ? 0.7f : 1.0f);
    if (! (valid && ! moved && k == c.k))
    {
        c.k = k;
        c.a = stageFactor (c.g, k);
    }

    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f;
    const float* w = now.weights;
    if (w[0] >= 0.0001f) { m0 += w[0]; m1 += w[0] * rootA; m2 += w[0] * a; }    // HONE: high shelf
    if (w[1] >= 0.0001f) { m0 += w[1]; m1 += w[1] * a; m2 += w[1]; }            // POINT: bell
    if (w[2] >= 0.0001f) { m1 += w[2] * a; }                                    // BLADE: band
    if (w[3] >= 0.0001f) { m0 += w[3]; m1 += w[3] * (rootA - 1.0f); }           // STROP: low-pass, edge lifted
    if (w[4] >= 0.0001f) { m0 += w[4]; m1 += w[4] / a; m2 += w[4]; }            // NICK: notch-like bell

    // A vowel passes the sound through whole (low + band + high = input) and lets the
    // formants speak over it.
    c.m0 = m0 + now.vowel;
    c.m1 = m1 + now.vowel;
    c.m2 = m2 + now.vowel;
    c.m1k = c.m1 * c.k;

    if (whistle)
    {
        const float kw = 0.5f * (1.0f - bite) * (1.0f - bite) + 0.004f;
        if (! (valid && ! moved && kw == c.kw && c.aw > 0.0f))
            c.aw = stageFactor (c.g, kw);
        c.kw = kw;
    }
    c.whistleAmount = whistle ? bite * bite : 0.0f;
    c.whistleGain = 0.5f * c.whistleAmount;
    c.formantLevel = 1.6f * (a - 1.0f) + 0.6f;
    c.vowel = now.vowel;
    c.formantMix = c.vowel * c.formantLevel;
    c.formants = c.vowel > 0.001f;
    if (c.formants)
        detail::formantCoefficients (now, ctx, e, formantsValid, c);
    else
        detail::clearFormantCoefficients (c, formantsWere);
    return c.fc;
}

// Fill `c` from the parameters as they stand (see glassCoefficientsOf).
forcedinline float computeGlass (const GlassParams& now, const BladeContext& ctx, float e, GlassCoef& c) noexcept
{
    const bool scream = ctx.stone == 2;
    const bool valid = c.a2 > 0.0f && c.g > 0.0f;
    const bool formantsWere = c.formants, formantsValid = c.formants && c.formantA[0] > 0.0f;
    const bool moved = detail::cutoffOf (now.pitch + e, 16.0f, ctx, valid, c.pitchUsed, c.fc, c.g);

    // Under SCREAM k2 turns negative above res 2 / 2.08: the filter sings by itself, held
    // by the saturated states.
    const float res = now.res;
    const bool resMoved = ! (valid && res == c.resUsed && scream == c.scream);
    if (resMoved)
    {
        c.resGain = res + 1.0f;
        c.k1 = scream ? 1.2f - 0.5f * res : 1.414f;
        c.k2 = scream ? 2.0f - 2.08f * res : 2.0f - 1.96f * res;
        c.screamGain = 1.0f + 3.0f * res;
        c.screamNorm = 1.0f / (1.0f + 3.0f * res);
        c.screamScale = 1.6f * c.screamNorm;
        c.resUsed = res;
    }
    if (resMoved || moved)
    {
        c.a1 = stageFactor (c.g, c.k1);
        c.a2 = stageFactor (c.g, c.k2);
    }
    c.scream = scream;
    c.stages = ctx.stone == 0 ? 1 : 2;
    c.drive = scream ? 2.5f : 4.0f;
    c.invDrive = scream ? 1.0f / 2.5f : 1.0f / 4.0f;

    c.lp = now.lp;
    c.bp = now.bp;
    c.hp = now.hp;
    c.vowel = now.vowel;
    c.bpScale1 = c.bp * std::max (c.k1, 0.05f);
    c.bpScale2 = c.bp * std::max (c.k2, 0.05f) * c.resGain;

    c.filterOn = c.vowel < 0.999f;
    c.filterMix = 1.0f - c.vowel;
    c.formantMix = 2.0f * c.vowel;
    c.formants = c.vowel > 0.001f;
    if (c.formants)
        detail::formantCoefficients (now, ctx, e, formantsValid, c);
    else
        detail::clearFormantCoefficients (c, formantsWere);
    return c.fc;
}

// What a blade's coefficients were last computed from within one slice. Once a glide
// leaves the parameters exactly as they were, they stand for the rest of the slice (or
// until a step sets new targets); while the extra pitch, the extra bite and TORVE's
// damping are the same again too, so are the coefficients.
struct HeldCoefficients
{
    bool paramsStand = false;
    float e = 0.0f, eb = 0.0f, sharp = 0.0f;

    // Glides `now` unless it stands, then computes the coefficients unless they hold.
    template <typename P, typename Compute>
    forcedinline void update (P& now, const P& target, const BladeContext& ctx, float extraPitch, float extraBite, float damping,
                 Compute&& compute) noexcept
    {
        const bool stood = paramsStand;
        if (! stood)
            paramsStand = ! detail::glide (now, target, ctx);
        if (stood && extraPitch == e && extraBite == eb && damping == sharp)
            return;
        compute();
        e = extraPitch;
        eb = extraBite;
        sharp = damping;
    }
};

} // namespace tolm::vorlanix
