#include "engine/Engine.h"

#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    template <size_t N>
    float sum (const float (&x)[N]) noexcept
    {
        float total = 0.0f;
        for (float v : x)
            total += v;
        return total;
    }
} // namespace

// A state that has turned infinite or not a number (a sum of finite floats can overflow
// too, which counts as well: such a level is useless) silences its slice and starts the
// engine again from silent filters at the same clock position.
bool Engine::recoverIfNotFinite (juce::AudioBuffer<float>& buffer, int channels)
{
    auto& s = state;

    // Every running level and follower: any of them going bad would otherwise hold its
    // gain still (or poison the signal) until the next prepare.
    const float levels = s.inputPower + s.outputPower + s.matchGain + s.pressPeak + s.pressSlow + s.pressGain
                         + s.spinPowerIn + s.spinPowerOut + s.spinGain + s.followEnv + s.strikeGate
                         + s.strikeTrigger + s.crushHeld[0] + s.crushHeld[1] + s.crushCount + sum (s.meters);
    bool bad = ! std::isfinite (levels) || ! std::isfinite (s.kickEnvelope) || ! std::isfinite (s.kickFall);

    for (auto& blade : s.blades)
    {
        const float total = sum (blade.stage1) + sum (blade.stage2) + sum (blade.formant[0]) + sum (blade.formant[1])
                            + sum (blade.formant[2]);
        if (! std::isfinite (total))
        {
            blade = Blade {};
            bad = true;
        }
    }

    for (int c = 0; c < channels; ++c)
    {
        const float total = s.dcOut[c] + s.dcIn[c] + s.lowCutState[c][0] + s.highCutState[c][0] + sum (s.keepState[c])
                            + sum (s.sparksState[c]);
        if (! std::isfinite (total))
            bad = true;
    }

    if (! bad)
        return false;

    for (auto& blade : s.blades)
        blade = Blade {};
    for (int c = 0; c < 2; ++c)
    {
        for (auto& v : s.keepState[c]) v = 0.0f;
        for (auto& v : s.sparksState[c]) v = 0.0f;
        for (auto& v : s.lowCutState[c]) v = 0.0f;
        for (auto& v : s.highCutState[c]) v = 0.0f;
        s.dcIn[c] = s.dcOut[c] = 0.0f;
        s.crushHeld[c] = 0.0f;
    }
    s.crushCount = 0.0f;
    s.crushWasOn = true;
    s.pressPeak = s.pressSlow = 0.0f;
    s.pressGain = 1.0f;
    s.inputPower = s.outputPower = 0.0f;
    s.matchGain = 1.0f;
    s.spinPowerIn = s.spinPowerOut = 0.0f;
    s.spinGain = 1.0f;
    s.stepCounter = noStep;
    s.strikeIndex = -1;
    for (auto& d : s.drunk) d = 0;
    for (auto& r : s.stepRing) r = LaneSteps {};
    s.ringIndex = 0;
    s.jitter = 0.0f;
    s.skipped = false;
    s.kickBite = s.frenoFade = 0.0f;
    s.sinceInput = 3.0;
    s.sinceStrike = 10.0;
    s.strikeSeconds = 1.0;
    s.strikeTrigger = s.followEnv = 0.0f;
    s.strikeGate = 1.0f;
    s.kickOctaves = 0.0f;
    s.kickEnvelope = s.kickFall = 0.0;
    s.kickTau = s.kickSince = -1.0; // computed afresh at the next strike
    for (auto& m : s.meters) m = 0.0f;
    s.snap = true;

    // Every channel, also those beyond the two the engine renders.
    buffer.clear();
    return true;
}

} // namespace tolm::vorlanix
