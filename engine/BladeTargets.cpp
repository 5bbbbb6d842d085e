#include "engine/Blades.h"
#include "engine/Formants.h"
#include "engine/RowValues.h"

#include <cmath>

namespace tolm::vorlanix
{

void computeBladeTargets (const ParamValues& values, const LaneSteps& steps, float fineOffset, float jitter,
                          TorveParams& torve, GlassParams& glass) noexcept
{
    const auto stepRow = [&] (int lane) { return rows::step (lane, std::clamp (steps[(std::size_t) lane], 0, 63) + 1); };

    const float e = rowValue (values, stepRow (laneEdge));
    const float s = rowValue (values, stepRow (laneBite));
    const int sh = rowWhole (values, stepRow (laneShape));
    const bool voiceOn = rowOn (values, rows::voiceOn);
    const float base = std::log2 (std::max (rowValue (values, rows::edge), 20.0f));
    const float range = rowValue (values, rows::range);
    const float bite = rowValue (values, rows::bite);

    // A vowel step without VOICE plays POINT (TORVE) or BP (GLASS).
    const int shape = (sh < 5 || voiceOn) ? sh : 1;
    const bool isVowel = shape >= 5;

    // TORVE: a lane value of 0.5 bites at EDGE, the steps reach RANGE / 2 either way.
    torve.pitch = base + range * (e - 0.5f) + jitter + fineOffset;
    torve.bite = std::clamp (bite * s, 0.0f, 1.0f);
    torve.vowel = isVowel ? 1.0f : 0.0f;
    for (auto& w : torve.weights)
        w = 0.0f;
    if (shape < 5)
        torve.weights[shape] = 1.0f;

    // GLASS: the steps reach RANGE octaves above EDGE; BITE is the resonance floor that a
    // step's BITE lifts towards 1.
    glass.pitch = base + range * e + jitter + fineOffset;
    glass.res = std::clamp (bite + (1.0f - bite) * s, 0.0f, 1.0f);
    static constexpr float outputs[5][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 1 }, { 1, 0, -1 } };
    const auto& o = outputs[isVowel ? 1 : shape];
    glass.lp = o[0];
    glass.bp = o[1];
    glass.hp = o[2];
    glass.vowel = isVowel ? 1.0f : 0.0f;

    if (! isVowel)
        return;

    const auto f = getFormants (shape - 5, rowWhole (values, rows::voiceKind));
    // The edge lane moves the mouth a little.
    const float shift = rowValue (values, rows::voiceSize) + 0.15f * range * (e - 0.5f) + 0.3f * jitter
                        + 0.25f * fineOffset;
    const float throat = rowValue (values, rows::voiceThroat);
    const float sharpQ = 0.45f * std::pow (9.0f, rowValue (values, rows::sharp));
    const float torveN = (1.5f * throat + 0.5f) * (0.6f * sharpQ + 0.8f);
    const float glassN = (1.2f * throat + 0.4f) * (1.5f * glass.res + 1.0f);

    for (int i = 0; i < 3; ++i)
    {
        const float pitch = std::log2 (f.hz[i]) + shift;
        torve.formantPitch[i] = glass.formantPitch[i] = pitch;
        torve.formantGain[i] = glass.formantGain[i] = f.gain[i];
        torve.formantQ[i] = 0.5f * torveN * f.q[i];
        glass.formantQ[i] = glassN * f.q[i];
    }
}

} // namespace tolm::vorlanix
