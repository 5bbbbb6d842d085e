#pragma once

#include "engine/BladeRuns.h"
#include "engine/Blades.h"
#include "engine/Exponentials.h"
#include "engine/Prewarp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

// The blade coefficients, written once for a float (one sample) or for a vector whose
// lanes are four samples, inline, so that they are compiled into each of the sample
// loops (SSE and AVX2) as the loops themselves are. BladeCoefficients.cpp offers them as
// the functions of Blades.h, one sample at a time.

namespace tolm::vorlanix
{
namespace detail
{
    // Every parameter of a blade glides one sample towards its target, now += (target -
    // now) c: the first two (the pitch, and the bite or the resonance) at the glide's
    // coefficient, all others at the shapes'. Eight parameters at a time (one AVX register
    // on the wide path, two SSE ones otherwise, the same operations on each lane): all are
    // read before any is written, so the last eight, which overlap the eight before them
    // when the count is not a multiple of eight, come out the same from both. True when
    // any parameter changed by a single bit.
    // `copy`, when given, takes the glided parameters too, from the registers: reading
    // them back from `now` would wait on the overlapping stores just made there.
    template <typename P, size_t... group>
    forcedinline bool glideGroups (P& now, const P& target, const BladeContext& ctx, float* copy,
                                   std::index_sequence<group...>) noexcept
    {
        using Eight = float __attribute__ ((vector_size (32)));
        using EightBits = std::int32_t __attribute__ ((vector_size (32)));
        constexpr size_t count = sizeof (P) / sizeof (float);
        constexpr size_t offsets[] = { sizeof (float) * std::min (8 * group, count - 8)... };
        auto* to = reinterpret_cast<unsigned char*> (&now);
        const auto* from = reinterpret_cast<const unsigned char*> (&target);
        Eight x[sizeof... (group)], t[sizeof... (group)];
        (std::memcpy (&x[group], to + offsets[group], sizeof (Eight)), ...);
        (std::memcpy (&t[group], from + offsets[group], sizeof (Eight)), ...);
        Eight first, shape;
        std::memcpy (&first, ctx.firstEight, sizeof first);
        std::memcpy (&shape, ctx.shapeEight, sizeof shape);
        const Eight moved[] = { x[group] + (t[group] - x[group]) * (group == 0 ? first : shape)... };
        (std::memcpy (to + offsets[group], &moved[group], sizeof (Eight)), ...);
        if (copy != nullptr)
            (std::memcpy (reinterpret_cast<unsigned char*> (copy) + offsets[group], &moved[group], sizeof (Eight)), ...);
        const EightBits changed = (((EightBits) moved[group] != (EightBits) x[group]) | ...);
        return anyLane (__builtin_shufflevector (changed, changed, 0, 1, 2, 3)
                        | __builtin_shufflevector (changed, changed, 4, 5, 6, 7));
    }

    template <typename P>
    forcedinline bool glide (P& now, const P& target, const BladeContext& ctx, float* copy = nullptr) noexcept
    {
        static_assert (std::is_trivially_copyable_v<P> && sizeof (P) % sizeof (float) == 0);
        constexpr size_t count = sizeof (P) / sizeof (float);
        static_assert (count >= 8);
        return glideGroups (now, target, ctx, copy, std::make_index_sequence<(count + 7) / 8> {});
    }
    static_assert (offsetof (TorveParams, pitch) == 0 && offsetof (TorveParams, bite) == sizeof (float));
    static_assert (offsetof (GlassParams, pitch) == 0 && offsetof (GlassParams, res) == sizeof (float));

    template <typename T>
    using MaskOf = decltype (T {} < T {});

    template <typename T>
    forcedinline T every (float v) noexcept
    {
        return T {} + v;
    }

    // std::max (v, lo) and std::min (v, hi) lane by lane, not-a-number kept as they keep it.
    template <typename T>
    forcedinline T atLeast (T v, float lo) noexcept
    {
        return v < lo ? every<T> (lo) : v;
    }

    template <typename T>
    forcedinline T atMost (T v, float hi) noexcept
    {
        return hi < v ? every<T> (hi) : v;
    }

    template <typename T>
    forcedinline T squareRoot (T v) noexcept
    {
        if constexpr (std::is_same_v<T, float>)
            return std::sqrt (v);
        else
            return _mm_sqrt_ps (v);
    }

    // The cutoff in Hz of a pitch (log2 Hz) held to floor..ceiling.
    template <typename T>
    forcedinline T cutoffHz (T pitch, float floor, float ceiling) noexcept
    {
        const T f = exp2Of (pitch);
        return f < floor ? every<T> (floor) : atMost (f, ceiling);
    }
} // namespace detail

// The coefficients of one TORVE blade, for one sample (T float) or four (T Lanes).
template <typename T>
struct TorveValues
{
    T g, k, a, m0, m1, m2, m1k, kw, aw, whistleAmount, whistleGain, formantLevel, vowel, formantMix, fc;
    detail::MaskOf<T> formants;
    T formantG[3], formantK[3], formantGain[3], formantA[3], formantGainK[3];
};

// The coefficients of one GLASS blade.
template <typename T>
struct GlassValues
{
    T g, k1, a1, k2, a2, lp, bp, hp, vowel, resGain, screamGain, screamNorm, screamScale, bpScale1, bpScale2;
    T filterMix, formantMix, fc;
    detail::MaskOf<T> filterOn, formants;
    T formantG[3], formantK[3], formantGain[3], formantA[3], formantGainK[3];
};

namespace detail
{
    // The formant band-passes follow the edge's extra pitch by 0.3 of it. A centre below
    // 40 Hz is held at 40 Hz; a Q of 0.5 or less damps at 2.
    template <typename P, typename T, typename V>
    forcedinline void formantValues (const P& p, const BladeContext& ctx, T e, V& v) noexcept
    {
        const T shift = 0.3f * e;
        for (int i = 0; i < 3; ++i)
        {
            v.formantG[i] = prewarpBlade (cutoffHz (p.formantPitch[i] + shift, 40.0f, ctx.maxF), ctx.sampleRate);
            const T q = p.formantQ[i];
            v.formantK[i] = q > 0.5f ? 1.0f / q : every<T> (2.0f);
            v.formantA[i] = stageFactor (v.formantG[i], v.formantK[i]);
            v.formantGain[i] = p.formantGain[i];
            v.formantGainK[i] = v.formantGain[i] * v.formantK[i];
        }
    }

    // The formant coefficients of one sample while its vowel sounds, zero while none does.
    template <typename P, typename V>
    forcedinline void formantsOfSample (const P& p, const BladeContext& ctx, float e, V& v) noexcept
    {
        if (v.formants)
            formantValues (p, ctx, e, v);
        else
            for (int i = 0; i < 3; ++i)
                v.formantG[i] = v.formantK[i] = v.formantGain[i] = v.formantA[i] = v.formantGainK[i] = 0.0f;
    }
} // namespace detail

// A TORVE blade's coefficients from its parameters as they stand (P is TorveParams, or the
// same fields in lanes), extra pitch e in octaves, extra bite eb and the smoothed damping;
// all but the formants' (formantValues), which only a sounding vowel needs.
template <typename P, typename T>
forcedinline void torveValues (const P& p, const BladeContext& ctx, T e, T eb, T sharp, TorveValues<T>& v) noexcept
{
    using namespace detail;
    const bool hard = ctx.stone == 1, whistle = ctx.stone == 2;
    v.fc = cutoffHz (p.pitch + e, 30.0f, ctx.maxF);
    v.g = prewarpBlade (v.fc, ctx.sampleRate);

    // HARD's two stages give 18 dB together, as SOFT's one does: 10^(dB / 20).
    const T bite = atMost (atLeast (p.bite + eb, 0.0f), 1.0f);
    const T a = exp2Of (3.32192809488736f * ((ctx.stone == 0 ? 18.0f : 9.0f) * bite / 20.0f));
    const T rootA = squareRoot (a);
    v.k = sharp * (hard ? 0.7f : 1.0f);
    v.a = stageFactor (v.g, v.k);

    // The five shapes' weights, each left out while below 0.0001.
    const auto weight = [] (T w) { return w >= 0.0001f ? w : T {}; };
    const T hone = weight (p.weights[0]), point = weight (p.weights[1]), blade = weight (p.weights[2]),
            strop = weight (p.weights[3]), nick = weight (p.weights[4]);
    const T m0 = hone + point + strop + nick;                                          // HONE, POINT, STROP, NICK
    const T m1 = hone * rootA + point * a + blade * a + strop * (rootA - 1.0f) + nick / a; // + BLADE: band
    const T m2 = hone * a + point + nick;                                              // high shelf, bell, notch

    // A vowel passes the sound through whole (low + band + high = input) and lets the
    // formants speak over it.
    v.m0 = m0 + p.vowel;
    v.m1 = m1 + p.vowel;
    v.m2 = m2 + p.vowel;
    v.m1k = v.m1 * v.k;

    v.kw = whistle ? 0.5f * (1.0f - bite) * (1.0f - bite) + 0.004f : T {};
    v.aw = whistle ? stageFactor (v.g, v.kw) : T {};
    v.whistleAmount = whistle ? bite * bite : T {};
    v.whistleGain = 0.5f * v.whistleAmount;
    v.formantLevel = 1.6f * (a - 1.0f) + 0.6f;
    v.vowel = p.vowel;
    v.formantMix = v.vowel * v.formantLevel;
    v.formants = v.vowel > 0.001f;
}

// A GLASS blade's coefficients from its parameters as they stand, all but the formants'.
template <typename P, typename T>
forcedinline void glassValues (const P& p, const BladeContext& ctx, T e, GlassValues<T>& v) noexcept
{
    using namespace detail;
    const bool scream = ctx.stone == 2;
    v.fc = cutoffHz (p.pitch + e, 16.0f, ctx.maxF);
    v.g = prewarpBlade (v.fc, ctx.sampleRate);

    // Under SCREAM k2 turns negative above res 2 / 2.08: the filter sings by itself, held
    // by the saturated states.
    const T res = p.res;
    v.resGain = res + 1.0f;
    v.k1 = scream ? 1.2f - 0.5f * res : every<T> (1.414f);
    v.k2 = scream ? 2.0f - 2.08f * res : 2.0f - 1.96f * res;
    v.a1 = stageFactor (v.g, v.k1);
    v.a2 = stageFactor (v.g, v.k2);
    v.screamGain = 1.0f + 3.0f * res;
    v.screamNorm = 1.0f / v.screamGain;
    v.screamScale = 1.6f * v.screamNorm;

    v.lp = p.lp;
    v.bp = p.bp;
    v.hp = p.hp;
    v.vowel = p.vowel;
    v.bpScale1 = v.bp * atLeast (v.k1, 0.05f);
    v.bpScale2 = v.bp * atLeast (v.k2, 0.05f) * v.resGain;

    v.filterOn = v.vowel < 0.999f;
    v.filterMix = 1.0f - v.vowel;
    v.formantMix = 2.0f * v.vowel;
    v.formants = v.vowel > 0.001f;
}

namespace detail
{
    // The three formants' coefficients of one sample's values into a blade's record.
    template <typename Values, typename Coef>
    forcedinline void copyFormants (const Values& v, Coef& c) noexcept
    {
        for (int i = 0; i < 3; ++i)
        {
            c.formantG[i] = v.formantG[i];
            c.formantK[i] = v.formantK[i];
            c.formantGain[i] = v.formantGain[i];
            c.formantA[i] = v.formantA[i];
            c.formantGainK[i] = v.formantGainK[i];
        }
    }
} // namespace detail

// The coefficients of one sample into a Coef or GlassCoef, as the view and the tests read
// them.
forcedinline float computeTorve (const TorveParams& now, const BladeContext& ctx, float e, float eb, Coef& c) noexcept
{
    TorveValues<float> v;
    torveValues (now, ctx, e, eb, ctx.sharpNow, v);
    detail::formantsOfSample (now, ctx, e, v);
    c.g = v.g;
    c.k = v.k;
    c.kw = v.kw;
    c.m0 = v.m0;
    c.m1 = v.m1;
    c.m2 = v.m2;
    c.stages = ctx.stone == 1 ? 2 : 1;
    c.whistle = ctx.stone == 2;
    c.formants = v.formants;
    c.whistleAmount = v.whistleAmount;
    c.vowel = v.vowel;
    c.formantLevel = v.formantLevel;
    c.a = v.a;
    c.aw = v.aw;
    c.m1k = v.m1k;
    c.whistleGain = v.whistleGain;
    c.formantMix = v.formantMix;
    detail::copyFormants (v, c);
    return v.fc;
}

forcedinline float computeGlass (const GlassParams& now, const BladeContext& ctx, float e, GlassCoef& c) noexcept
{
    GlassValues<float> v;
    glassValues (now, ctx, e, v);
    detail::formantsOfSample (now, ctx, e, v);
    c.g = v.g;
    c.k1 = v.k1;
    c.k2 = v.k2;
    c.lp = v.lp;
    c.bp = v.bp;
    c.hp = v.hp;
    c.vowel = v.vowel;
    c.resGain = v.resGain;
    c.stages = ctx.stone == 0 ? 1 : 2;
    c.scream = ctx.stone == 2;
    c.filterOn = v.filterOn;
    c.formants = v.formants;
    c.drive = c.scream ? 2.5f : 4.0f;
    c.screamGain = v.screamGain;
    c.screamNorm = v.screamNorm;
    c.a1 = v.a1;
    c.a2 = v.a2;
    c.invDrive = c.scream ? 1.0f / 2.5f : 1.0f / 4.0f;
    c.bpScale1 = v.bpScale1;
    c.bpScale2 = v.bpScale2;
    c.screamScale = v.screamScale;
    c.filterMix = v.filterMix;
    c.formantMix = v.formantMix;
    detail::copyFormants (v, c);
    return v.fc;
}

namespace detail
{
    forcedinline void transpose (Lanes& a, Lanes& b, Lanes& c, Lanes& d) noexcept
    {
        const Lanes t0 = __builtin_shufflevector (a, b, 0, 4, 1, 5), t1 = __builtin_shufflevector (a, b, 2, 6, 3, 7);
        const Lanes t2 = __builtin_shufflevector (c, d, 0, 4, 1, 5), t3 = __builtin_shufflevector (c, d, 2, 6, 3, 7);
        a = __builtin_shufflevector (t0, t2, 0, 1, 4, 5);
        b = __builtin_shufflevector (t0, t2, 2, 3, 6, 7);
        c = __builtin_shufflevector (t1, t3, 0, 1, 4, 5);
        d = __builtin_shufflevector (t1, t3, 2, 3, 6, 7);
    }

    forcedinline Lanes loadLanes (const float* at) noexcept
    {
        Lanes v;
        std::memcpy (&v, at, sizeof v);
        return v;
    }

    forcedinline void storeLanes (float* at, Lanes v) noexcept
    {
        std::memcpy (at, &v, sizeof v);
    }

    // The groups of four floats `from` up to `to` of the parameter rows of samples j ..
    // j + 3, turned into one vector per parameter, each holding the four samples, into P,
    // whose members are Lanes in the order of the rows. The rows go straight into the
    // fields (P is nothing but Lanes).
    template <int from, int to, typename P>
    forcedinline void paramLanes (P& p, const BladeBlock& b, int j) noexcept
    {
        constexpr int fields = (int) (sizeof (P) / sizeof (Lanes));
        static_assert (fields <= BladeBlock::kParamFloats && alignof (P) == alignof (Lanes));
        Lanes* rows = reinterpret_cast<Lanes*> (&p);
        const auto put = [rows] (int at, Lanes v) __attribute__ ((always_inline)) {
            if (at < fields)
                rows[at] = v;
        };
        for (int g = from; g < to; ++g)
        {
            Lanes r0 = loadLanes (b.params[j] + 4 * g), r1 = loadLanes (b.params[j + 1] + 4 * g),
                  r2 = loadLanes (b.params[j + 2] + 4 * g), r3 = loadLanes (b.params[j + 3] + 4 * g);
            transpose (r0, r1, r2, r3);
            put (4 * g, r0);
            put (4 * g + 1, r1);
            put (4 * g + 2, r2);
            put (4 * g + 3, r3);
        }
    }

    // The groups of four that hold the parameters before the formants', and all groups
    // that hold any (GLASS leaves the last one out).
    template <typename P>
    constexpr int edgeGroups = (int) (offsetof (P, formantPitch) / sizeof (Lanes) + 3) / 4;
    template <typename P>
    constexpr int paramGroups = (int) (sizeof (P) / sizeof (Lanes) + 3) / 4;

    forcedinline void storeLanes (std::int32_t* at, LaneBits v) noexcept
    {
        std::memcpy (at, &v, sizeof v);
    }

    // The same fields as TorveParams and GlassParams, each holding four samples.
    struct TorveParamLanes
    {
        Lanes pitch, bite, vowel, weights[5], formantPitch[3], formantGain[3], formantQ[3];
    };
    struct GlassParamLanes
    {
        Lanes pitch, res, lp, bp, hp, vowel, formantPitch[3], formantGain[3], formantQ[3];
    };
    static_assert (sizeof (TorveParamLanes) == 17 * sizeof (Lanes) && sizeof (TorveParams) == 17 * sizeof (float));
    static_assert (sizeof (GlassParamLanes) == 15 * sizeof (Lanes) && sizeof (GlassParams) == 15 * sizeof (float));

    // The three formants' coefficients of samples j .. j + 3 into their rows, when one of
    // the samples has a vowel: only then are the formants' parameters turned into lanes.
    template <typename P, typename V, typename Rows>
    forcedinline void blockFormants (P& p, const BladeBlock& b, int j, const BladeContext& ctx, Lanes e, V& v,
                                     Rows& rows) noexcept
    {
        if (! anyLane (v.formants))
            return;
        paramLanes<edgeGroups<P>, paramGroups<P>> (p, b, j);
        formantValues (p, ctx, e, v);
        for (int i = 0; i < 3; ++i)
        {
            storeLanes (rows.formantG[i] + j, v.formantG[i]);
            storeLanes (rows.formantK[i] + j, v.formantK[i]);
            storeLanes (rows.formantA[i] + j, v.formantA[i]);
            storeLanes (rows.formantGainK[i] + j, v.formantGainK[i]);
        }
    }
} // namespace detail

// The coefficients of the samples 0 .. block.last of a stretch, four samples side by side.
forcedinline void computeTorveBlock (TorveBlock& b, const BladeContext& ctx) noexcept
{
    using namespace detail;
    const LaneBits stages = LaneBits {} + (ctx.stone == 1 ? 2 : 1);
    const LaneBits whistle = LaneBits {} + (ctx.stone == 2 ? -1 : 0);
    auto& r = b.runs;
    for (int j = 0; j <= b.last; j += 4)
    {
        TorveParamLanes p;
        paramLanes<0, edgeGroups<TorveParamLanes>> (p, b, j);
        TorveValues<Lanes> v;
        const Lanes e = loadLanes (b.e + j);
        torveValues (p, ctx, e, loadLanes (b.eb + j), loadLanes (b.sharp + j), v);
        storeLanes (r.g + j, v.g);
        storeLanes (r.k + j, v.k);
        storeLanes (r.a + j, v.a);
        storeLanes (r.m0 + j, v.m0);
        storeLanes (r.m1k + j, v.m1k);
        storeLanes (r.m2 + j, v.m2);
        storeLanes (r.kw + j, v.kw);
        storeLanes (r.aw + j, v.aw);
        storeLanes (r.whistleGain + j, v.whistleGain);
        storeLanes (r.formantMix + j, v.formantMix);
        storeLanes (r.fc + j, v.fc);
        storeLanes (r.formants + j, v.formants);
        storeLanes (r.stages + j, stages);
        storeLanes (r.whistle + j, whistle);
        blockFormants (p, b, j, ctx, e, v, r);
    }
}

forcedinline void computeGlassBlock (GlassBlock& b, const BladeContext& ctx) noexcept
{
    using namespace detail;
    const bool scream = ctx.stone == 2;
    const LaneBits stages = LaneBits {} + (ctx.stone == 0 ? 1 : 2);
    const LaneBits screams = LaneBits {} + (scream ? -1 : 0);
    const Lanes drive = lanesOf (scream ? 2.5f : 4.0f), invDrive = lanesOf (scream ? 1.0f / 2.5f : 1.0f / 4.0f);
    auto& r = b.runs;
    for (int j = 0; j <= b.last; j += 4)
    {
        GlassParamLanes p;
        paramLanes<0, edgeGroups<GlassParamLanes>> (p, b, j);
        GlassValues<Lanes> v;
        const Lanes e = loadLanes (b.e + j);
        glassValues (p, ctx, e, v);
        storeLanes (r.g + j, v.g);
        storeLanes (r.k1 + j, v.k1);
        storeLanes (r.a1 + j, v.a1);
        storeLanes (r.k2 + j, v.k2);
        storeLanes (r.a2 + j, v.a2);
        storeLanes (r.lp + j, v.lp);
        storeLanes (r.hp + j, v.hp);
        storeLanes (r.bpScale1 + j, v.bpScale1);
        storeLanes (r.bpScale2 + j, v.bpScale2);
        storeLanes (r.screamGain + j, v.screamGain);
        storeLanes (r.screamScale + j, v.screamScale);
        storeLanes (r.filterMix + j, v.filterMix);
        storeLanes (r.formantMix + j, v.formantMix);
        storeLanes (r.fc + j, v.fc);
        storeLanes (r.drive + j, drive);
        storeLanes (r.invDrive + j, invDrive);
        storeLanes (r.formants + j, v.formants);
        storeLanes (r.filterOn + j, v.filterOn);
        storeLanes (r.stages + j, stages);
        storeLanes (r.scream + j, screams);
        blockFormants (p, b, j, ctx, e, v, r);
    }
}

// One blade's glide within a slice: once a glide leaves its parameters exactly as they
// were, they stand for the rest of the slice, or until a step sets new targets.
struct BladeGlide
{
    bool stands = false;

    // Glides `now` one sample unless it stands; true when a parameter moved. `copy`
    // receives `now` as it leaves it.
    template <typename P>
    forcedinline bool step (P& now, const P& target, const BladeContext& ctx, float* copy) noexcept
    {
        if (stands)
        {
            std::memcpy (copy, &now, sizeof now);
            return false;
        }
        const bool moved = detail::glide (now, target, ctx, copy);
        stands = ! moved;
        return moved;
    }
};

} // namespace tolm::vorlanix
