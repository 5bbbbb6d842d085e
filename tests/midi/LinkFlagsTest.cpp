/*
 * Checks how a link's mode, inversion, pickup and range are packed into one 32-bit word and read
 * back. rangeStep turns a float into a step from 0 to 4095, encodeLinkFlags packs two such steps
 * beside the mode and flag bits, and decodeLinkFlags divides them by 4095 again. A range end
 * therefore comes back as its nearest step.
 */
#include "midi/LinkFlags.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolm;

TEST (LinkFlags, RangeEndsRoundInSinglePrecisionWithTiesToEven)
{
    struct Case { float v; int step; };
    const Case cases[] = {
        { 0.0f, 0 },    { 1.0f, 4095 },  { 0.25f, 1024 }, // 1023.75 goes up
        { 0.5f, 2048 },                                  // 2047.5, a tie, to the even 2048
        { 0.3f, 1228 },                                  // 1228.5 in float, to the even 1228
        { 0.9f, 3686 }, { 0.7f, 2866 },  { 0.2f, 819 },
        { -0.5f, 0 },   { 2.0f, 4095 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 4095 },
        { -std::numeric_limits<float>::infinity(), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (rangeStep (c.v), c.step) << c.v;
}

TEST (LinkFlags, WordLayout)
{
    struct Case { LinkFlags flags; uint32_t word; };
    // Max takes bits 20 to 31, min bits 8 to 19, pickup is 16, invert is 8 and the mode fills the
    // low three bits.
    const Case cases[] = {
        { { modeAbsolute, false, false, 0.0f, 1.0f }, 4095u << 20 },
        { { modeRelativeTwos, false, false, 0.0f, 1.0f }, (4095u << 20) | 1u },
        { { modeFourteenBit, true, true, 0.25f, 0.5f }, (2048u << 20) | (1024u << 8) | 16u | 8u | 4u },
        { { modeRelativeSignBit, false, true, 0.3f, 0.9f }, (3686u << 20) | (1228u << 8) | 16u | 3u },
        { { 9, false, false, 0.0f, 0.0f }, 4u }, // an impossible mode is stored as 14-bit
    };

    for (const auto& c : cases)
        EXPECT_EQ ((uint32_t) encodeLinkFlags (c.flags), c.word) << c.word;
}

TEST (LinkFlags, DecodingGivesBackWhatWasStored)
{
    const LinkFlags stored { modeRelativeOffset, true, false, 0.25f, 0.5f };
    const LinkFlags read = decodeLinkFlags (encodeLinkFlags (stored));
    EXPECT_EQ (read.mode, modeRelativeOffset);
    EXPECT_TRUE (read.invert);
    EXPECT_FALSE (read.pickup);
    // 0.25 is stored as step 1024, and 1024 / 4095 is 0.250061, so the exact input cannot be
    // expected back.
    EXPECT_NEAR (read.min, 0.250061f, 1e-6f);
    EXPECT_NEAR (read.max, 0.500122f, 1e-6f);
}

TEST (LinkFlags, ZeroWordAndHighModesDecode)
{
    // Word 0 has an empty max field yet decodes to the full range, the same as a plain absolute
    // link.
    for (int32_t word : { 0, (int32_t) (4095u << 20) })
    {
        const auto f = decodeLinkFlags (word);
        EXPECT_EQ (f.mode, modeAbsolute);
        EXPECT_FALSE (f.invert);
        EXPECT_FALSE (f.pickup);
        EXPECT_EQ (f.min, 0.0f);
        EXPECT_EQ (f.max, 1.0f);
    }

    for (uint32_t mode : { 5u, 6u, 7u })
        EXPECT_EQ (decodeLinkFlags ((int32_t) ((4095u << 20) | mode)).mode, modeFourteenBit);

    // The top bit of the max field is the sign bit of the word.
    EXPECT_EQ (decodeLinkFlags ((int32_t) (4095u << 20)).max, 1.0f);
    EXPECT_NEAR (decodeLinkFlags ((int32_t) (2048u << 20)).max, 2048.0f / 4095.0f, 1e-7f);
}
