#include "engine/Rows.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cmath>
#include <limits>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

namespace
{
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float subnormal = std::numeric_limits<float>::denorm_min() * 1000.0f;

    struct Poison
    {
        const char* name;
        float value;
        int every; // every n-th sample of both channels is the value; 1 is the whole block
        // Whether the value is gone before anything hears it (replaced or flushed to zero),
        // so that the sound afterwards is exactly what it would have been. A huge finite
        // value is heard: the levels it leaves fall back over seconds, the engine's
        // recovery may restart its filters, and CRUSH's hold then keeps another phase.
        bool unheard;

        friend void PrintTo (const Poison& c, std::ostream* os) { *os << c.name; }
    };

    int countSubnormals (const juce::AudioBuffer<float>& b)
    {
        int n = 0;
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = 0; i < b.getNumSamples(); ++i)
                n += std::fpclassify (b.getSample (ch, i)) == FP_SUBNORMAL ? 1 : 0;
        return n;
    }

    // Every module that keeps a state of its own, so that a poisoned state would stay.
    void setEverythingOn (ProcessorRig& rig)
    {
        for (int row : { rows::followOn, rows::fineOn, rows::pedalOn, rows::sparksOn, rows::strikeOn, rows::match })
            rig.set (row, 1.0f);
        rig.set (rows::crush, 0.5f);
        rig.set (rows::kick, 0.5f);
        rig.set (rows::press, 1.0f);
        rig.set (rows::bite, 0.9f);
        rig.set (rows::keep, 250.0f);
        rig.set (rows::mix, 0.7f);
    }
} // namespace

// Whatever the input carries, the output stays finite and bounded, and once sound comes
// in again it is heard as it would have been without the bad block: nothing stays
// poisoned or silent.
class BadInput : public ::testing::TestWithParam<Poison>
{
};

TEST_P (BadInput, OutputStaysFiniteAndTheSoundComesBack)
{
    const auto& poison = GetParam();
    ProcessorRig hit, clean;
    auto headHit = TestPlayHead::playing (120.0, 0.0);
    auto headClean = TestPlayHead::playing (120.0, 0.0);
    hit.processor->setPlayHead (&headHit);
    clean.processor->setPlayHead (&headClean);
    for (auto* rig : { &hit, &clean })
        setEverythingOn (*rig);

    // Sound, then half a second of the bad input where the clean rig hears silence.
    auto warmHit = ProcessorRig::noise (4800, 1);
    auto warmClean = ProcessorRig::noise (4800, 1);
    hit.renderInBlocks (warmHit, { 480 }, &headHit);
    clean.renderInBlocks (warmClean, { 480 }, &headClean);

    auto bad = ProcessorRig::noise (24000, 2);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < bad.getNumSamples(); i += poison.every)
            bad.setSample (ch, i, poison.value);
    juce::AudioBuffer<float> quiet (2, 24000);
    quiet.clear();
    {
        tolm::test::AllocationGuard guard;
        hit.renderInBlocks (bad, { 480 }, &headHit);
        EXPECT_EQ (guard.count(), 0);
    }
    clean.renderInBlocks (quiet, { 480 }, &headClean);
    EXPECT_TRUE (ProcessorRig::allFinite (bad));
    EXPECT_LE (ProcessorRig::peak (bad), ProcessorRig::outputBound);
    EXPECT_EQ (countSubnormals (bad), 0);

    // The engine's running levels are usable again.
    const auto& state = hit.processor->engineA.state;
    for (float level : { state.inputPower, state.outputPower, state.matchGain, state.pressPeak, state.pressSlow,
                         state.pressGain, state.spinGain, state.followEnv })
        EXPECT_TRUE (std::isfinite (level));

    // Four seconds of noise: the rig that was hit sounds, and ends as the clean one does.
    auto afterHit = ProcessorRig::noise (4 * 48000, 3);
    auto afterClean = ProcessorRig::noise (4 * 48000, 3);
    hit.renderInBlocks (afterHit, { 480 }, &headHit);
    clean.renderInBlocks (afterClean, { 480 }, &headClean);
    EXPECT_TRUE (ProcessorRig::allFinite (afterHit));
    EXPECT_GT (afterHit.getRMSLevel (0, 0, 4800), 0.01f); // heard from the first 100 ms on

    juce::AudioBuffer<float> lastHit (afterHit.getArrayOfWritePointers(), 2, afterHit.getNumSamples() - 4800, 4800);
    juce::AudioBuffer<float> lastClean (afterClean.getArrayOfWritePointers(), 2, afterClean.getNumSamples() - 4800, 4800);
    if (poison.unheard)
        EXPECT_LT (ProcessorRig::largestDifference (lastHit, lastClean), 1e-3f);
    EXPECT_GT (lastHit.getRMSLevel (0, 0, 4800), 0.5f * lastClean.getRMSLevel (0, 0, 4800));

    hit.processor->setPlayHead (nullptr);
    clean.processor->setPlayHead (nullptr);
}

INSTANTIATE_TEST_SUITE_P (HostInput, BadInput,
                          ::testing::Values (Poison { "scatteredNaN", notANumber, 7, true },
                                             Poison { "allNaN", notANumber, 1, true },
                                             Poison { "positiveInfinity", infinity, 1, true },
                                             Poison { "negativeInfinityClicks", -infinity, 97, true },
                                             Poison { "subnormals", subnormal, 1, true },
                                             Poison { "negativeSubnormals", -subnormal, 3, true },
                                             Poison { "largestFloat", largest, 1, false },
                                             Poison { "largestFloatClicks", -largest, 31, false },
                                             Poison { "farAboveFullScale", 1.0e18f, 1, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (BadInput, ADecayingTailLeavesNoSubnormalSamples)
{
    // Filters ringing out into silence pass through the subnormal range on their way to
    // zero; none of it reaches the output.
    ProcessorRig rig;
    setEverythingOn (rig);
    auto loud = ProcessorRig::noise (4800, 5, 2, 0.9f);
    rig.render (loud);
    juce::AudioBuffer<float> silence (2, 10 * 48000);
    silence.clear();
    rig.renderInBlocks (silence, { 512 });
    EXPECT_EQ (countSubnormals (silence), 0);
    EXPECT_TRUE (ProcessorRig::allFinite (silence));
}
