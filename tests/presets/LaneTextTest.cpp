/*
 * Exercises the preset builders on small texts: how Builder::lane turns letters into step values,
 * when it repeats a short text and what it must leave untouched. The third argument of lane picks
 * the GLASS shape letters and the fourth turns repeating on. Later tests cover Builder and
 * GlassBuilder as presets use them, then finishGlass, which spreads the first sixteen steps over
 * each lane and clamps values to their rows. Most tests build a fresh Builder per case, so no case
 * sees the writes of another.
 */
#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "presets/Builder.h"

#include "ExpectedGlassBase.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolm::vorlanix;

namespace
{
    float step (const Builder& b, int lane, int s) { return b.values[(size_t) rows::step (lane, s)]; }

    // A text of n characters cycling through the hexadecimal digits, so that every step
    // of it is distinguishable from its neighbours.
    std::string hexText (int n)
    {
        // A stride of 7 shares no factor with 16, so sixteen letters in a row visit each digit
        // once: 1, 8, F, 6 and so on.
        static const char digits[] = "0123456789ABCDEF";
        std::string t;
        for (int i = 0; i < n; ++i)
            t += digits[(i * 7 + 1) % 16];
        return t;
    }

    // Divides just as the digit test expects it, so results can be compared exactly rather than
    // within a tolerance.
    float hexValue (char c) { return (float) std::stoi (std::string (1, c), nullptr, 16) / 15.0f; }
} // namespace

// Lower case counts the same as upper case, and a character that is no hexadecimal digit reads as
// 0 instead of being skipped, so the letters after it keep their step.
TEST (LaneText, HexDigitsAreTheDigitOverFifteen)
{
    struct Case { char c; int digit; };
    const Case cases[] = { { '0', 0 },  { '1', 1 },  { '5', 5 },  { '8', 8 },  { '9', 9 },  { 'A', 10 },
                           { 'B', 11 }, { 'C', 12 }, { 'D', 13 }, { 'E', 14 }, { 'F', 15 }, { 'a', 10 },
                           { 'c', 12 }, { 'f', 15 }, { 'G', 0 },  { 'g', 0 },  { 'x', 0 },  { ' ', 0 },
                           { '-', 0 },  { '.', 0 },  { 'Z', 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (1, c.c));
        for (int lane : { laneEdge, laneBite })
        {
            Builder b ("T", "T");
            const char text[] = { c.c, 0 };
            b.lane (lane, text, false, false);
            EXPECT_EQ (step (b, lane, 1), (float) c.digit / 15.0f);
        }
    }

    Builder b ("T", "T");
    b.lane (laneEdge, "8", false, false);
    // Presets may also give a step as a six-digit decimal; this ties 8 / 15 to that spelling.
    EXPECT_NEAR (step (b, laneEdge, 1), 0.533333f, 1e-6f);
}

TEST (LaneText, ShapeLettersOfBothSets)
{
    struct Case { char c; float torve, glass; };
    // Case matters here, unlike for digits: 'h' and 'A' are unknown letters. An unknown letter
    // falls back to 1 for TORVE and 0 for GLASS, which also holds for a letter of the other set,
    // such as 'L' in TORVE or 'S' in GLASS. The vowels have the same codes in both.
    const Case cases[] = { { 'H', 0, 2 }, { 'P', 1, 4 }, { 'B', 2, 1 }, { 'S', 3, 0 }, { 'N', 4, 3 },
                           { 'L', 1, 0 }, { 'a', 5, 5 }, { 'e', 6, 6 }, { 'i', 7, 7 }, { 'o', 8, 8 },
                           { 'u', 9, 9 }, { 'h', 1, 0 }, { 'l', 1, 0 }, { 'A', 1, 0 }, { 'E', 1, 0 },
                           { 'x', 1, 0 }, { '0', 1, 0 }, { '4', 1, 0 }, { ' ', 1, 0 } };
    for (const auto& c : cases)
        for (bool glassLetters : { false, true })
        {
            SCOPED_TRACE (std::string (1, c.c) + (glassLetters ? " GLASS" : " TORVE"));
            Builder b ("T", "T");
            b.set (rows::step (laneShape, 1), -1); // a marker no letter writes
            const char text[] = { c.c, 0 };
            b.lane (laneShape, text, glassLetters, false);
            EXPECT_EQ (step (b, laneShape, 1), glassLetters ? c.glass : c.torve);
        }
}

TEST (LaneText, RepeatFillsAllSixtyFourStepsFromTextsOfEveryLength)
{
    // The lengths include ones that do not divide 64, where the last round is cut short: with 27
    // letters, step 28 is the first letter again and step 64 is text[63 % 27], the tenth.
    for (int n : { 1, 2, 5, 15, 16, 27, 32, 63, 64 })
    {
        SCOPED_TRACE (n);
        const auto text = hexText (n);
        Builder b ("T", "T");
        b.lane (laneBite, text.c_str(), false, true);
        for (int k = 0; k < kMaxSteps; ++k)
            EXPECT_EQ (step (b, laneBite, k + 1), hexValue (text[(size_t) (k % n)])) << "step " << k + 1;
    }
}

TEST (LaneText, RepeatOfTheGivenTexts)
{
    Builder edge ("T", "T");
    edge.lane (laneEdge, "2A5D2A5D2A7F2A5B", false, true);
    const int digits[] = { 2, 10, 5, 13, 2, 10, 5, 13, 2, 10, 7, 15, 2, 10, 5, 11 };
    for (int k = 0; k < kMaxSteps; ++k)
        EXPECT_EQ (step (edge, laneEdge, k + 1), (float) digits[k % 16] / 15.0f) << "step " << k + 1;

    Builder shape ("T", "T");
    // The letters stand in the order of their TORVE codes 0 to 4, so the expected value is simply
    // k % 5; for step 64 that is 63 % 5 = 3.
    shape.lane (laneShape, "HPBSN", false, true);
    for (int k = 0; k < kMaxSteps; ++k)
        EXPECT_EQ (step (shape, laneShape, k + 1), (float) (k % 5)) << "step " << k + 1;
    EXPECT_EQ (step (shape, laneShape, 64), 3.0f); // STROP
}

TEST (LaneText, WithoutRepeatTheStepsAfterTheTextKeepTheirValues)
{
    for (int n : { 1, 5, 16, 63 })
    {
        SCOPED_TRACE (n);
        const auto text = hexText (n);
        Builder b ("T", "T");
        const auto before = b.values;
        // The GLASS letters are switched on here for an EDGE lane and must make no difference to
        // digits.
        b.lane (laneEdge, text.c_str(), true, false);
        for (int k = 0; k < kMaxSteps; ++k)
        {
            const size_t row = (size_t) rows::step (laneEdge, k + 1);
            EXPECT_EQ (b.values[row], k < n ? hexValue (text[(size_t) k]) : before[row]) << "step " << k + 1;
        }
    }
}

// Letters past the 64th have to be dropped, with or without repeating. All rows are compared,
// since an overrun would show in the rows right behind the lane.
TEST (LaneText, TextsOfSixtyFourOrMoreWriteExactlyTheLane)
{
    for (int n : { 64, 65, 80, 200 })
    {
        SCOPED_TRACE (n);
        const auto text = hexText (n);
        for (bool repeat : { false, true })
        {
            Builder b ("T", "T");
            const auto before = b.values;
            b.lane (laneEdge, text.c_str(), false, repeat);
            for (int row = 0; row < kNumParams; ++row)
            {
                // Turns a row into a step index from 0; rows before the lane come out negative and
                // count as outside.
                const int s = row - rows::step (laneEdge, 1);
                if (s >= 0 && s < kMaxSteps)
                    EXPECT_EQ (b.values[(size_t) row], hexValue (text[(size_t) s])) << "row " << row;
                else
                    EXPECT_EQ (b.values[(size_t) row], before[(size_t) row]) << "row " << row;
            }
        }
    }
}

TEST (LaneText, WritesNothingForAnEmptyOrMissingTextAStrikesLaneOrAnUnknownLane)
{
    for (int lane : { laneEdge, laneBite, laneShape })
        for (bool repeat : { false, true })
        {
            Builder b ("T", "T");
            const auto before = b.values;
            // With repeat on, an empty text is the critical case: a step index taken modulo its
            // length would divide by zero.
            b.lane (lane, "", repeat, repeat);
            b.lane (lane, nullptr, repeat, repeat);
            EXPECT_EQ (b.values, before);
        }

    Builder b ("T", "T");
    const auto before = b.values;
    // Strikes are not written through a lane text, and -1 and 4 lie just outside the lane numbers
    // 0 to 3.
    b.lane (laneStrikes, "4444", false, true);
    b.lane (-1, "FFFF", false, true);
    b.lane (4, "FFFF", false, true);
    EXPECT_EQ (b.values, before);
}

// The length stays 16 even for a text of three letters, so a preset that wants its lane to turn
// after three steps has to set the length row as well.
TEST (LaneText, DoesNotSetTheLaneLength)
{
    Builder b ("T", "T");
    b.edges ("123").bites ("12345").shapes ("HP");
    for (int lane = 0; lane < kNumLanes; ++lane)
        EXPECT_EQ (b.values[(size_t) rows::laneLength (lane)], 16.0f);
}

TEST (Builder, StartsFromTheTableDefaultsWithItsNameAndGroup)
{
    Builder b ("Sixty-Four Turns", "HYPNO");
    EXPECT_EQ (b.name, "Sixty-Four Turns");
    EXPECT_EQ (b.group, "HYPNO");
    EXPECT_EQ (b.values, getDefaultValues());

    // The finished chain initialises a Preset directly, which must carry name, group and the
    // values of every call before it.
    const Preset p = b.set (rows::glide, 0.05).strikes (3, { 2, 64 });
    EXPECT_EQ (p.name, "Sixty-Four Turns");
    EXPECT_EQ (p.group, "HYPNO");
    EXPECT_EQ (p.values[rows::glide], 0.05f);
    EXPECT_EQ (p.values[(size_t) rows::step (laneStrikes, 2)], 3.0f);
    EXPECT_EQ (p.values[(size_t) rows::step (laneStrikes, 64)], 3.0f);
    EXPECT_EQ (p.values[(size_t) rows::step (laneStrikes, 3)], 1.0f);
}

// The same calls give different rows: BHNP reads as 2, 0, 4, 1 for TORVE and as 1, 2, 3, 4 for
// GLASS.
TEST (Builder, TorveAndGlassReadTheirOwnNotation)
{
    Builder torve ("T", "T");
    torve.shapes ("BHNP").edges ("F");
    GlassBuilder glass ("G", "G");
    glass.shapes ("BHNP").edges ("F");

    const float torveShapes[] = { 2, 0, 4, 1 }; // BLADE HONE NICK POINT
    const float glassShapes[] = { 1, 2, 3, 4 }; // BP HP NOTCH PEAK
    for (int s = 1; s <= 4; ++s)
    {
        EXPECT_EQ (step (torve, laneShape, s), torveShapes[s - 1]);
        EXPECT_EQ (step (glass, laneShape, s), glassShapes[s - 1]);
    }

    // TORVE repeats a short text, GLASS leaves the rest of its base alone.
    EXPECT_EQ (step (torve, laneShape, 5), 2.0f);
    EXPECT_EQ (step (torve, laneEdge, 64), 1.0f);
    EXPECT_EQ (step (glass, laneShape, 5), 0.0f);
    EXPECT_EQ (step (glass, laneEdge, 2), 0.55f);
}

TEST (Builder, GlassBuilderStartsFromTheGlassBase)
{
    GlassBuilder b ("G", "GLASS X");
    EXPECT_EQ (b.name, "G");
    EXPECT_EQ (b.group, "GLASS X");
    EXPECT_EQ (b.values, expectedGlassBase());
}

TEST (GlassFinish, RepeatsStepsOneToSixteenOverAllFourLanes)
{
    GlassBuilder b ("G", "G");
    // The inputs reach the edges of the rule: EDGE text and strikes go past step 16, where their
    // values must be lost, and the one-letter BITE text must not spread to step 2.
    b.shapes ("LHBN").edges ("0123456789ABCDEF0123").bites ("F").strikes (3, { 2, 20 });
    // finishGlass changes the values in place, so it works on a copy.
    ParamValues v = b.values;
    finishGlass (v);

    const float shapes[] = { 0, 2, 1, 3 };
    for (int s = 1; s <= 16; ++s)
        EXPECT_EQ (v[(size_t) rows::step (laneShape, s)], s <= 4 ? shapes[s - 1] : 0.0f);
    for (int lane = 0; lane < kNumLanes; ++lane)
        for (int s = 17; s <= 64; ++s)
            EXPECT_EQ (v[(size_t) rows::step (lane, s)], v[(size_t) rows::step (lane, (s - 1) % 16 + 1)])
                << "lane " << lane << " step " << s;

    // Step 20 is overwritten by step 4, whatever was written there.
    EXPECT_EQ (v[(size_t) rows::step (laneStrikes, 18)], 3.0f);
    EXPECT_EQ (v[(size_t) rows::step (laneStrikes, 20)], 1.0f);
    EXPECT_EQ (v[(size_t) rows::step (laneEdge, 17)], 0.0f);
    EXPECT_EQ (v[(size_t) rows::step (laneBite, 2)], 0.0f);
}

// Each value set here lies outside its row and must end at the nearer limit, such as 20 for EDGE
// at 60. BITE is left alone and shows that a value within its limits is unchanged.
TEST (GlassFinish, ClampsEveryValueToItsRow)
{
    GlassBuilder b ("G", "G");
    b.set (rows::range, 7).set (rows::edge, 20).set (rows::output, 40).set (rows::kick, -3)
        .set (rows::edgeLength, 99).set (rows::step (laneStrikes, 1), 9).set (rows::step (laneEdge, 3), -1);
    ParamValues v = b.values;
    finishGlass (v);
    EXPECT_EQ (v[rows::range], 6.0f);
    EXPECT_EQ (v[rows::edge], 60.0f);
    EXPECT_EQ (v[rows::output], 12.0f);
    EXPECT_EQ (v[rows::kick], -1.0f);
    EXPECT_EQ (v[rows::edgeLength], 64.0f);
    EXPECT_EQ (v[(size_t) rows::step (laneStrikes, 1)], 4.0f);
    // Step 17 was never set, so its 4 shows that the repeated step ends up within limits too, not
    // as the 9 given for step 1.
    EXPECT_EQ (v[(size_t) rows::step (laneStrikes, 17)], 4.0f);
    EXPECT_EQ (v[(size_t) rows::step (laneEdge, 3)], 0.0f);
    EXPECT_EQ (v[rows::bite], 0.45f);
}
