#pragma once

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "engine/Stage.h"

#include <algorithm>
#include <cstdint>

namespace tolm::vorlanix
{

// The state of one blade on one channel: two edge stages (the second is HARD's second
// stage or WHISTLE's resonator in TORVE, the second pole pair in GLASS) and three formant
// band-passes.
struct BladeState
{
    float stage1[2] {};
    float stage2[2] {};
    float formant[3][2] {};
};

// One TORVE blade's parameters; pitches are log2 Hz.
struct TorveParams
{
    float pitch = 0.0f;
    float bite = 0.0f;                              // 0..1
    float vowel = 0.0f;                             // 1 on a vowel step
    float weights[5] { 0.0f, 1.0f, 0.0f, 0.0f, 0.0f }; // HONE, POINT, BLADE, STROP, NICK
    float formantPitch[3] {};
    float formantGain[3] {};
    float formantQ[3] { 6.0f, 9.0f, 12.0f };
};

// One GLASS blade's parameters.
struct GlassParams
{
    float pitch = 0.0f;
    float res = 0.0f; // 0..1
    float lp = 1.0f, bp = 0.0f, hp = 0.0f;
    float vowel = 0.0f;
    float formantPitch[3] {};
    float formantGain[3] {};
    float formantQ[3] { 6.0f, 9.0f, 12.0f };
};

// TORVE coefficients of one blade for one sample. Declared zeroed (`Coef c {}`) so that
// the formant fields, filled only while a vowel sounds, are never read uninitialised.
struct Coef
{
    float g = 0.0f;             // prewarped cutoff, tan (pi fc / rate)
    float k = 0.0f;             // damping of the edge stages
    float kw = 0.0f;            // damping of the WHISTLE resonator (set while WHISTLE plays)
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f; // low, band (times k) and high weights
    std::int32_t stages = 1;
    bool whistle = false;
    bool formants = false;
    float whistleAmount = 0.0f;
    float vowel = 0.0f;
    float formantLevel = 0.0f;
    float formantG[3] {};
    float formantK[3] {};
    float formantGain[3] {};
    // Feedback factors of the edge stage, the resonator and the formants (stageFactor).
    float a = 0.0f, aw = 0.0f;
    float formantA[3] {};
    // Products the samples use as they are: m1 k, whistleAmount / 2, vowel formantLevel
    // and each formant's gain times its damping.
    float m1k = 0.0f, whistleGain = 0.0f, formantMix = 0.0f;
    float formantGainK[3] {};
};

// GLASS coefficients of one blade for one sample; zeroed like Coef.
struct GlassCoef
{
    float g = 0.0f;
    float k1 = 0.0f;       // damping of the first of two stages
    float k2 = 0.0f;       // damping of the single stage, or of the second
    float lp = 0.0f, bp = 0.0f, hp = 0.0f;
    float vowel = 0.0f;
    float resGain = 0.0f;  // res + 1, the lift of the band-pass
    std::int32_t stages = 1;
    bool scream = false;
    bool filterOn = false;
    bool formants = false;
    float drive = 0.0f;    // state saturation level
    float screamGain = 0.0f;
    float screamNorm = 0.0f;
    float formantG[3] {};
    float formantK[3] {};
    float formantGain[3] {};
    // Feedback factors of the two stages and the formants, and 1 / drive.
    float a1 = 0.0f, a2 = 0.0f, invDrive = 0.0f;
    float formantA[3] {};
    // Products the samples use as they are: the band-pass weights of the first and the
    // last stage (bp times the held damping, times resGain for the last), 1.6 screamNorm,
    // the filter's and the formants' shares of a vowel, each formant's gain times its
    // damping.
    float bpScale1 = 0.0f, bpScale2 = 0.0f, screamScale = 0.0f, filterMix = 0.0f, formantMix = 0.0f;
    float formantGainK[3] {};
};

// What every blade's coefficient computation shares within a slice.
struct BladeContext
{
    double sampleRate = 48000.0;
    float maxF = 20000.0f;     // cutoff ceiling: min (0.45 rate, 20 kHz)
    int stone = 0;             // STONE (TORVE) or POLES (GLASS), 0..2
    float sharpNow = 1.0f;     // TORVE's smoothed damping

    // The glide's coefficients of eight parameters side by side, as the glide reads them
    // (see glideGroups): `firstEight` holds the glide's for the first two parameters (the
    // pitch, and the bite or the resonance) and the shapes' for the six after them;
    // `shapeEight` the shapes' for all eight.
    float firstEight[8] { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    float shapeEight[8] { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };

    void setGlide (float glideCoef, float shapeCoef) noexcept
    {
        for (int i = 0; i < 8; ++i)
        {
            firstEight[i] = i < 2 ? glideCoef : shapeCoef;
            shapeEight[i] = shapeCoef;
        }
    }
};

// The targets of one blade from the values, a set of lane steps, the fine blade's FINE
// OFFSET (0 for the coarse blade) and the step's JITTER, octaves.
void computeBladeTargets (const ParamValues& values, const LaneSteps& steps, float fineOffset, float jitter,
                          TorveParams& torve, GlassParams& glass) noexcept;

// Glide `now` one sample towards `target` and fill `c`; extra pitch `e` in octaves and
// extra bite `eb`. Return the cutoff in Hz.
float torveCoefficients (TorveParams& now, const TorveParams& target, const BladeContext& ctx, float e, float eb,
                         Coef& c) noexcept;
float glassCoefficients (GlassParams& now, const GlassParams& target, const BladeContext& ctx, float e,
                         GlassCoef& c) noexcept;

// The glide of `now` one sample towards `target`; true when it changed any parameter.
bool glideParams (TorveParams& now, const TorveParams& target, const BladeContext& ctx) noexcept;
bool glideParams (GlassParams& now, const GlassParams& target, const BladeContext& ctx) noexcept;

// One blade's state for both channels while a slice runs (see LaneStates): the same
// stages as BladeState, each state holding the left and the right channel.
struct BladeLanes
{
    Lanes stage1[2] {};
    Lanes stage2[2] {};
    Lanes formant[3][2] {};
    bool formantsRest = false; // the formant states are silent and stay so until they run
};

// The three formant band-passes on x, each with unity gain at its centre before its gain.
template <typename C>
forcedinline Lanes runFormants (BladeLanes& s, const C& c, Lanes x) noexcept
{
    s.formantsRest = false;
    Lanes sum {};
    for (int i = 0; i < 3; ++i)
        sum += c.formantGainK[i] * runStage (s.formant[i], x, c.formantG[i], c.formantK[i], c.formantA[i]).bp;
    return sum;
}

// Silences the formants once while no vowel sounds.
forcedinline void clearFormants (BladeLanes& s) noexcept
{
    if (s.formantsRest)
        return;
    for (auto& f : s.formant)
        clearStage (f);
    s.formantsRest = true;
}

// One sample through a TORVE blade: the edge stage (twice under HARD), WHISTLE's resonator
// beside it, and the formants speaking over it.
template <typename C>
forcedinline Lanes runTorve (BladeLanes& s, const C& c, Lanes x) noexcept
{
    constexpr float edgeLevel = 6.0f, resonatorLevel = 1.2f;
    Lanes y;
    if (c.whistle)
    {
        // The edge and the resonator both hear x: their states saturate in one call.
        Lanes edgeStates, resonatorStates;
        const auto e = runStageBeforeSaturation (s.stage1, x, c.g, c.k, c.a, 1.0f / edgeLevel, edgeStates);
        const auto w = runStageBeforeSaturation (s.stage2, x, c.g, c.kw, c.aw, 1.0f / resonatorLevel, resonatorStates);
        saturateBeside (edgeStates, resonatorStates);
        keepSaturated (s.stage1, edgeStates, edgeLevel);
        keepSaturated (s.stage2, resonatorStates, resonatorLevel);
        y = c.m0 * e.lp + c.m1k * e.bp + c.m2 * e.hp;
        y += c.whistleGain * w.bp;
    }
    else
    {
        const auto e = runSaturatedStage (s.stage1, x, c.g, c.k, c.a, edgeLevel, 1.0f / edgeLevel);
        y = c.m0 * e.lp + c.m1k * e.bp + c.m2 * e.hp;
        if (c.stages == 2)
        {
            const auto e2 = runSaturatedStage (s.stage2, y, c.g, c.k, c.a, edgeLevel, 1.0f / edgeLevel);
            y = c.m0 * e2.lp + c.m1k * e2.bp + c.m2 * e2.hp;
        }
        else
        {
            clearStage (s.stage2);
        }
    }

    if (c.formants)
        y += c.formantMix * runFormants (s, c, x);
    else
        clearFormants (s);
    return y;
}

// One sample through a GLASS blade. The band-pass is scaled by its damping (held at 0.05
// or more), so BP has unity gain at the cutoff at low resonance; resGain lifts it.
template <typename C>
forcedinline Lanes runGlass (BladeLanes& s, const C& c, Lanes x) noexcept
{
    Lanes y {};
    if (c.filterOn)
    {
        if (c.stages == 1)
        {
            const auto o = runSaturatedStage (s.stage1, x, c.g, c.k2, c.a2, c.drive, c.invDrive);
            y = c.lp * o.lp + c.bpScale2 * o.bp + c.hp * o.hp;
        }
        else
        {
            Lanes y1;
            if (c.scream)
            {
                // SCREAM's shaper hears the first stage's outputs, which come before its
                // states saturate: the two share one call.
                Lanes states;
                const auto o1 = runStageBeforeSaturation (s.stage1, x, c.g, c.k1, c.a1, c.invDrive, states);
                Lanes shaped = c.screamGain * (c.lp * o1.lp + c.bpScale1 * o1.bp + c.hp * o1.hp);
                saturateBeside (states, shaped);
                keepSaturated (s.stage1, states, c.drive);
                y1 = c.screamScale * shaped;
            }
            else
            {
                const auto o1 = runSaturatedStage (s.stage1, x, c.g, c.k1, c.a1, c.drive, c.invDrive);
                y1 = c.lp * o1.lp + c.bpScale1 * o1.bp + c.hp * o1.hp;
            }
            const auto o2 = runSaturatedStage (s.stage2, y1, c.g, c.k2, c.a2, c.drive, c.invDrive);
            y = c.lp * o2.lp + c.bpScale2 * o2.bp + c.hp * o2.hp;
            if (c.scream)
                y *= 0.6f;
        }
    }
    else
    {
        clearStage (s.stage1);
        clearStage (s.stage2);
    }

    if (c.formants)
        return c.filterMix * y + c.formantMix * runFormants (s, c, x);

    clearFormants (s);
    return y;
}

} // namespace tolm::vorlanix
