/*
 * Checks which factory presets are drawn for the shore slots of a route. A second generator with
 * the same seed is advanced by hand beside the one under test, so the presets picked and the
 * number of draws taken are both pinned. The last test feeds in a route that came from a real
 * roll.
 */
#include "RollRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tolm::vorlanix;

namespace
{
    constexpr int kFactoryCount = 206;
}

TEST (RollShores, SlotsOneToTheRouteTakePresetsAfterTheFirst)
{
    // ROUTE index -> shores on the route (slot 0 is the knobs and stays empty).
    struct Case { int route; int numSlots; };
    // The filled slots end before route + 2, held between 2 and 8: route 5 gives 7, route 9 gives
    // 8 instead of 11, and route -3 gives 2.
    const Case cases[] = { { 0, 2 }, { 1, 3 }, { 2, 4 }, { 5, 7 }, { 6, 8 }, { 9, 8 }, { -3, 2 } };
    for (const auto& c : cases)
    {
        for (juce::int64 seed = 1; seed <= 20; ++seed)
        {
            juce::Random generator (seed), copy (seed);
            const auto slots = pickShorePresets (c.route, kFactoryCount, generator);
            EXPECT_EQ (slots[0], -1);
            for (int slot = 1; slot < tolm::vaiven::kNumShores; ++slot)
            {
                // nextInt (205) yields 0 to 204, so adding 1 gives presets 1 to 205 and passes
                // over preset 0.
                if (slot < c.numSlots)
                    EXPECT_EQ (slots[(size_t) slot], 1 + copy.nextInt (kFactoryCount - 1)) << c.route << " slot " << slot;
                else
                    EXPECT_EQ (slots[(size_t) slot], -1) << c.route << " slot " << slot;
            }
            EXPECT_EQ (generator.nextInt(), copy.nextInt()) << "one draw per filled slot";
        }
    }
}

TEST (RollShores, EveryPresetButTheFirstCanServe)
{
    std::vector<int> seen (kFactoryCount, 0);
    juce::Random generator (9);
    // Seven slots a call make 21000 draws over 205 presets, about 102 each.
    for (int n = 0; n < 3000; ++n)
        for (int preset : pickShorePresets (6, kFactoryCount, generator))
            if (preset >= 0)
            {
                ASSERT_LT (preset, kFactoryCount);
                ++seen[(size_t) preset];
            }
    EXPECT_EQ (seen[0], 0);
    for (int p = 1; p < kFactoryCount; ++p)
        EXPECT_GT (seen[(size_t) p], 0) << p;
}

TEST (RollShores, NoPresetToDrawFromLeavesEverySlotEmpty)
{
    for (int count : { 1, 0, -4 })
    {
        juce::Random generator (4), copy (4);
        for (int preset : pickShorePresets (2, count, generator))
            EXPECT_EQ (preset, -1) << count;
        // With nothing to pick from, the generator must not advance either.
        EXPECT_EQ (generator.nextInt(), copy.nextInt());
    }
}

TEST (RollShores, FollowTheRolledRoute)
{
    // As the processor runs it: the shores are drawn right after the record, from its ROUTE.
    for (juce::int64 seed = 1; seed <= 100; ++seed)
    {
        juce::Random generator (seed);
        const auto record = drawRoll (getDefaultValues(), { "VAIVEN" }, 0.6f, generator);
        const auto slots = pickShorePresets ((int) record.to[rows::vaivenRoute], kFactoryCount, generator);
        const int onRoute = (int) record.to[rows::vaivenRoute] + 2;
        for (int slot = 1; slot < tolm::vaiven::kNumShores; ++slot)
            EXPECT_EQ (slots[(size_t) slot] >= 1, slot < onRoute) << seed << " slot " << slot;
    }
}
