/*
 * Compares chosen factory presets, value by value over all rows, with expectations written in the
 * notation of a preset description. An Expected starts from the base of its engine, takes changes
 * through chained set, lane and strikes calls, and gives the finished rows through values(), which
 * expectPreset sets against the real preset. The notation is read here by separate code, so a
 * mistake in the builder does not repeat itself in the expectation. Literal checks after some
 * presets guard the places where a lane repeats.
 */
#include "engine/ParamTable.h"
#include "presets/Preset.h"

#include "ExpectedGlassBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace tolm::vorlanix;

namespace
{
    // Row numbers as the table lays them out.
    int stepRow (int lane, int s) { return 13 + 64 * lane + s; }

    // What a preset should hold, written the way a preset is described: the rows that
    // differ from its base, lanes as texts of the notation.
    struct Expected
    {
        // The engine is fixed here because it decides the base, the shape letters and how a short
        // lane text is continued.
        explicit Expected (bool isGlass) : glass (isGlass), v (isGlass ? expectedGlassBase() : getDefaultValues()) {}

        Expected& set (int row, float value)
        {
            v[(size_t) row] = value;
            return *this;
        }

        // For TORVE a short text is repeated over all 64 steps; for GLASS only as many steps as
        // the text has letters are written and the rest keep the base. The text must not be empty,
        // and a GLASS text must not exceed 64 letters or it would run into the next lane. A letter
        // outside the notation throws, from at() or from stoi.
        Expected& lane (int laneIndex, const std::string& text)
        {
            static const std::map<char, float> torveShapes { { 'H', 0 }, { 'P', 1 }, { 'B', 2 }, { 'S', 3 }, { 'N', 4 },
                                                             { 'a', 5 }, { 'e', 6 }, { 'i', 7 }, { 'o', 8 }, { 'u', 9 } };
            static const std::map<char, float> glassShapes { { 'L', 0 }, { 'B', 1 }, { 'H', 2 }, { 'N', 3 }, { 'P', 4 },
                                                             { 'a', 5 }, { 'e', 6 }, { 'i', 7 }, { 'o', 8 }, { 'u', 9 } };
            const int n = (int) text.size();
            for (int k = 0; k < (glass ? n : 64); ++k)
            {
                const char c = text[(size_t) (k % n)];
                // Lane 2 looks its letter up as a shape code, the other lanes read a hexadecimal
                // digit over fifteen: 'A' gives 10 / 15, about 0.667.
                v[(size_t) stepRow (laneIndex, k + 1)] =
                    laneIndex == 2 ? (glass ? glassShapes : torveShapes).at (c)
                                   : (float) std::stoi (std::string (1, c), nullptr, 16) / 15.0f;
            }
            return *this;
        }

        // Steps that are not listed keep the count they had, 1 in the GLASS base.
        Expected& strikes (float count, const std::vector<int>& steps)
        {
            for (int s : steps)
                v[(size_t) stepRow (3, s)] = count;
            return *this;
        }

        // For GLASS, steps 17 to 64 are copied from the first sixteen at the very end, so the
        // order of the calls before does not matter and a later step set by hand is lost. Step 40,
        // for one, takes (40 - 1) % 16 + 1 = step 8.
        ParamValues values() const
        {
            ParamValues out = v;
            if (glass)
                for (int laneIndex = 0; laneIndex < 4; ++laneIndex)
                    for (int s = 17; s <= 64; ++s)
                        out[(size_t) stepRow (laneIndex, s)] = out[(size_t) stepRow (laneIndex, (s - 1) % 16 + 1)];
            return out;
        }

        bool glass;
        ParamValues v;
    };

    // The tolerance grows with the size of the value: one millionth up to 1, but 0.0015 for an
    // EDGE of 1500, where a float cannot hold a fixed millionth.
    void expectPreset (int index, const char* name, const char* group, const Expected& expected)
    {
        SCOPED_TRACE (name);
        const auto& p = getFactoryPresets()[(size_t) index];
        EXPECT_EQ (p.name, juce::String (name));
        EXPECT_EQ (p.group, juce::String (group));
        const auto want = expected.values();
        for (int row = 0; row < kNumParams; ++row)
            EXPECT_NEAR (p.values[(size_t) row], want[(size_t) row], 1e-6 * std::max (1.0f, std::abs (want[(size_t) row])))
                << "row " << row << " (" << getParamSpec (row).id << ")";
    }
} // namespace

TEST (GivenPresets, InitHoldsEveryDefault)
{
    expectPreset (0, "INIT", "INIT", Expected (false));
    // Exact, where expectPreset allows a small tolerance.
    EXPECT_EQ (getFactoryPresets()[0].values, getDefaultValues());
}

TEST (GivenPresets, SixtyFourTurns)
{
    expectPreset (1, "Sixty-Four Turns", "HYPNO",
                  Expected (false).set (3, 0.05f).set (4, 1200).set (6, 0.75f).set (7, 0.75f).set (8, 1).set (10, 64)
                      .lane (0, "2A5D2A5D2A5D2A5B3B6E3B6E3B6E3B6C2A5D2A5D2A7F2A5B4C7F4C7F4C9F4CAF"));
}

TEST (GivenPresets, KnockThatKeepsChanging)
{
    expectPreset (2, "Knock That Keeps Changing", "ZAP",
                  Expected (false).set (3, 0).set (4, 1300).set (5, 0.8f).set (6, 0.82f).set (7, 0.88f).set (8, 1)
                      .set (10, 64).set (11, 64).set (12, 64).set (13, 64)
                      .set (292, 1).set (293, 0.8f).set (294, 0.3f).set (295, -0.7f).set (296, 1)
                      .lane (0, "8789878A8789878B8789878A8789879B878A878B878A878C9789978A9789978D")
                      .lane (1, "F9C9F9C9FAC9F9CCF9C9F9C9FAC9F9CFFAC9FAC9FBC9FACCF9F9F9F9FAF9F9FF")
                      .lane (2, "BBBBBBBBBBBBBBBBBBBPBBBPBBBPBBBPBBBBBBBBBBBBBBBBBPBPBPBPBPBPBPBP")
                      .strikes (2, { 8, 16, 24, 40, 44, 48, 52, 56, 60 }).strikes (3, { 32 }).strikes (4, { 64 }));
}

TEST (GivenPresets, ThirtyTwoAgainstTwentySeven)
{
    expectPreset (3, "Thirty-Two Against Twenty-Seven", "DRIFT",
                  Expected (false).set (3, 0.05f).set (4, 1100).set (6, 0.7f).set (7, 0.7f)
                      .set (10, 32).set (11, 27).set (12, 15)
                      .lane (0, "2A5D2A5D2A5D2A5B3B6E3B6E3B6E3B6C").lane (1, "F9C7FAC8F9C7FBC8F9C7FAC8F9C")
                      .lane (2, "BBBPBBBHBBBPBNB"));

    // Each text is as long as the length set for its lane, 32, 27 and 15, so the step after it
    // must start the text again.
    const auto& v = getFactoryPresets()[3].values;
    EXPECT_EQ (v[(size_t) stepRow (0, 33)], v[(size_t) stepRow (0, 1)]);
    EXPECT_EQ (v[(size_t) stepRow (1, 28)], v[(size_t) stepRow (1, 1)]);
    EXPECT_EQ (v[(size_t) stepRow (2, 16)], 2.0f); // BLADE, as step 1
}

TEST (GivenPresets, LoopThatThinks)
{
    expectPreset (18, "Loop That Thinks", "HYPNO",
                  Expected (false).set (3, 0.05f).set (4, 1500).set (6, 0.7f).set (7, 0.7f).set (283, 1).set (287, 3)
                      .set (320, 1).set (321, 5).set (322, 7).set (323, 11).set (324, 0.35f)
                      .lane (0, "2A5D2A5D2A7F2A5B"));
}

TEST (GivenPresets, TheVorlanixWhistle)
{
    expectPreset (55, "The Vorlanix Whistle", "WHISTLE",
                  Expected (false).set (0, 2).set (1, 2).set (3, 0.4f).set (4, 1200).set (6, 0.85f).set (8, 2)
                      .set (307, -4).lane (0, "0123456789ABCDEF").lane (2, "PPPPPPPPPPPPPPPP"));
}

TEST (GivenPresets, MetalChoir)
{
    // The last TORVE preset. Its eight shape letters are all vowels, codes 5 to 9, and fill the
    // lane eight times.
    expectPreset (110, "Metal Choir", "VOICE",
                  Expected (false).set (0, 10).set (3, 0.85f).set (4, 700).set (5, 0.5f).set (6, 0.55f).set (12, 8)
                      .set (274, 1).set (275, 0).set (278, 1).set (280, 1).set (281, 0.3f).set (282, 0.7f)
                      .lane (0, "8888888888888888").lane (2, "aoeuioae"));
}

// No changes are chained on, so this preset is the base itself, which the preset rule tests then
// use as the reference for GLASS. Step 40 reads cuts[39 % 16], the eighth cut, 0.95.
TEST (GivenPresets, TheBlackGlassIsTheGlassBase)
{
    expectPreset (111, "The Black Glass", "GLASS INIT", Expected (true));
    const auto& v = getFactoryPresets()[111].values;
    EXPECT_EQ (v[4], 220.0f);
    EXPECT_EQ (v[(size_t) stepRow (0, 1)], 0.15f);
    EXPECT_EQ (v[(size_t) stepRow (0, 64)], 0.6f);
    EXPECT_EQ (v[(size_t) stepRow (0, 40)], 0.95f);
}

TEST (GivenPresets, MachineScream)
{
    expectPreset (137, "Machine Scream", "GLASS SCREAM",
                  Expected (true).set (4, 160).set (5, 4.5f).set (6, 0.88f).set (8, 2).set (288, 1).set (289, 0.5f)
                      .set (307, -4).lane (0, "2B5E2B5E2B8E2BAF"));
}

TEST (GivenPresets, LanesThatNeverMeetGlass)
{
    expectPreset (172, "Lanes That Never Meet (Glass)", "GLASS DRIFT",
                  Expected (true).set (3, 0.2f).set (4, 200).set (6, 0.5f).set (10, 13).set (11, 11).set (12, 9).set (13, 7)
                      .lane (0, "1A3C5E2B4D6F3C5")
                      .set (stepRow (1, 2), 0.533333f).set (stepRow (1, 4), 0.4f).set (stepRow (1, 6), 0.266667f)
                      .lane (2, "LLBLLHLLP").strikes (2, { 3, 7 }));

    // The texts are shorter than sixteen here: fifteen EDGE digits leave step 16 at the base cut
    // 0.6, and nine shape letters leave steps 10 to 16 at 0. Step 17 is step 1 again, not the
    // continuation of the text.
    const auto& v = getFactoryPresets()[172].values;
    EXPECT_EQ (v[(size_t) stepRow (0, 16)], 0.6f);
    EXPECT_EQ (v[(size_t) stepRow (0, 17)], 1.0f / 15.0f);
    for (int s = 10; s <= 16; ++s)
        EXPECT_EQ (v[(size_t) stepRow (2, s)], 0.0f) << s;
    EXPECT_EQ (v[(size_t) stepRow (3, 19)], 2.0f);
}

TEST (GivenPresets, WoodpeckerInTheWire)
{
    expectPreset (205, "Woodpecker In The Wire", "GLASS RATCHET",
                  Expected (true).set (0, 7).set (3, 0.05f).set (4, 300).set (5, 2).set (6, 0.7f).set (292, 1)
                      .set (294, 0.3f).set (295, 0.6f).set (296, 1).lane (0, "5555777755559999")
                      .strikes (3, { 1, 5, 9, 13 }).strikes (4, { 3, 7, 11, 15 }));

    // Steps 17 and 19 repeat steps 1 and 3; step 64 repeats step 16, which no strikes call named,
    // so it stays at 1.
    const auto& v = getFactoryPresets()[205].values;
    EXPECT_EQ (v[(size_t) stepRow (3, 17)], 3.0f);
    EXPECT_EQ (v[(size_t) stepRow (3, 19)], 4.0f);
    EXPECT_EQ (v[(size_t) stepRow (3, 64)], 1.0f);
}
