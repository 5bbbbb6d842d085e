#include "EngineTestKit.h"
#include "engine/WideLanes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

using namespace enginetest;

// Once the walk, the smoothers and the ENGINE crossfade stand in a slice, its later samples
// take a short loop that moves only the envelopes, what hears the input and the running
// engine's glides, and a shorter one once FOLLOW and the STRIKE gate stand too. RESTART keeps the walk from ever standing, so the same
// song within its first bar, with PEDAL on but neither skipping nor jittering, runs
// every sample through the whole loop: both renders must be the same to the bit. On the
// SSE path, that is: the AVX2 path fuses multiplies with adds wherever the compiler sees
// fit in each loop, so it agrees with itself only within float rounding.
namespace
{
struct Setting
{
    const char* name;
    float engine, fineOn, fineMode, glide;
    int slice;
    bool mono;
    bool envelopes = false; // FOLLOW, and STRIKE with KICK

};

void PrintTo (const Setting& setting, std::ostream* os)
{
    *os << setting.name;
}

class SettledSamples : public ::testing::TestWithParam<Setting>
{
};

std::vector<std::vector<float>> renderWithRestart (const Setting& setting, float restart)
{
    ParamValues v = tolm::vorlanix::getDefaultValues();
    v[rows::engine] = setting.engine;
    v[rows::fineOn] = setting.fineOn;
    v[rows::fineMode] = setting.fineMode;
    v[rows::glide] = setting.glide;
    if (setting.envelopes)
    {
        v[rows::followOn] = 1.0f;
        v[rows::strikeOn] = 1.0f;
        v[rows::kick] = 0.5f;
        setStep (v, tolm::vorlanix::laneStrikes, 3, 3.0f);
    }
    v[rows::pedalOn] = 1.0f;
    v[rows::chance] = 1.0f;
    v[rows::jitter] = 0.0f;
    v[rows::shift] = 0.0f;
    v[rows::restart] = restart;

    Engine engine;
    engine.reset (48000.0);
    // 1.5 s: within the first bar at 120 BPM, where RESTART folds nothing.
    constexpr int length = 72000;
    std::vector<std::vector<float>> audio { noise (length, 0.3f, 5) };
    if (! setting.mono)
        audio.push_back (noise (length, 0.3f, 6));
    return render (engine, v, audio, {}, setting.slice);
}
} // namespace

TEST_P (SettledSamples, SoundAsSamplesThatTakeTheWholeLoop)
{
    const auto& setting = GetParam();
    tolm::vorlanix::useWideLanes (false);
    const auto settled = renderWithRestart (setting, 0.0f);
    const auto whole = renderWithRestart (setting, 1.0f);
    tolm::vorlanix::useWideLanes (true);
    ASSERT_EQ (settled.size(), whole.size());
    for (size_t c = 0; c < settled.size(); ++c)
    {
        ASSERT_EQ (settled[c].size(), whole[c].size());
        size_t first = settled[c].size();
        for (size_t i = 0; i < settled[c].size() && first == settled[c].size(); ++i)
            if (std::memcmp (&settled[c][i], &whole[c][i], sizeof (float)) != 0)
                first = i;
        EXPECT_EQ (first, settled[c].size()) << setting.name << ": channel " << c << " differs from sample " << first;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Engines, SettledSamples,
    ::testing::Values (Setting { "TorveGliding", 0.0f, 0.0f, 2.0f, 0.1f, 64, false },
                       Setting { "TorveStanding", 0.0f, 0.0f, 2.0f, 0.0f, 64, false },
                       Setting { "GlassFineSeries", 1.0f, 1.0f, 0.0f, 0.1f, 64, false },
                       Setting { "TorveFineStereoOddSlices", 0.0f, 1.0f, 2.0f, 0.3f, 37, false },
                       Setting { "GlassFineParallelMono", 1.0f, 1.0f, 1.0f, 0.1f, 100, true },
                       Setting { "TorveFollowAndStrike", 0.0f, 0.0f, 2.0f, 0.1f, 64, false, true },
                       Setting { "GlassFollowAndStrikeFineSeries", 1.0f, 1.0f, 0.0f, 0.1f, 48, false, true }),
    [] (const ::testing::TestParamInfo<Setting>& p) { return std::string (p.param.name); });
