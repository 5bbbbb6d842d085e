/*
 * Checks a text effect in which each character runs through random marks, digits and sometimes
 * kana before it settles on itself. Tests hand Text a string and a time in milliseconds, then look
 * at its cells, its end time and what it shows at later times; the fullest one compares them with
 * a replay built on juce::Random. Time is an argument, so nothing waits on a clock. The on/off
 * switch and the kana typeface are process-wide, so a test that changes either first creates a
 * Statics to restore them.
 */
#include "look/Descifre.h"
#include "look/DescifreGenerator.h"
#include "look/DescifreText.h"

#include <gtest/gtest.h>

#include <cmath>

using tolm::descifre::Text;

namespace
{
juce::String utf8 (const char* text)   { return juce::String::fromUTF8 (text); }

// Puts the process-wide switch and the kana face back after a test.
struct Statics
{
    // Must be created before the test changes anything. The Ptr holds a reference to the typeface,
    // which keeps it alive while a test has the global one set to null. The destructor also runs
    // when an ASSERT leaves the test early.
    Statics() : wasEnabled (tolm::descifre::enabled()), kana (tolm::descifre::kanaTypeface()) {}
    ~Statics()
    {
        tolm::descifre::enabled() = wasEnabled;
        tolm::descifre::kanaTypeface() = kana;
    }

    bool wasEnabled;
    juce::Typeface::Ptr kana;
};

// The cells a text should get, replayed with juce::Random (the generator the effect is
// defined by): for each character a start fraction, three marks and two digits.
struct Expected
{
    double start;
    // Shown in order, 95 ms apart, the last being the character itself.
    juce::Array<juce::juce_wchar> steps;
};

// The draws must come in exactly the effect's order, since all cells share one random sequence: a
// blank uses one draw, any other character six. Kana use none, so the flag changes the steps but
// not the starts.
std::vector<Expected> replay (const std::vector<juce::juce_wchar>& characters, double now, bool kana)
{
    // A rolling hash that wraps at 64 bits: "AB" gives 65 * 101 + 66 = 6631.
    std::uint64_t h = 0;
    for (auto c : characters)
        h = h * 101 + (std::uint32_t) c;

    // The time enters the seed as whole sevenths of a millisecond: "A" at 1000 ms gives 7000 ^ 65
    // = 6937. Two times within the same seventh give the same run.
    juce::Random random ((juce::int64) (7.0 * now) ^ (juce::int64) h);
    const auto draw = [&random] { return (std::uint32_t) random.nextInt(); };

    const double n = (double) characters.size();
    // Letters start 55 ms apart until that would spread them over more than 550 ms: 11 characters
    // still get 55, 12 get 550 / 11 = 50. A single character is handled apart because n - 1 would
    // be zero.
    const double gap = characters.size() == 1 ? 55.0 : std::min (55.0, 550.0 / (n - 1.0));
    const auto marks = utf8 ("\xc3\x98\xc2\xb7:/+\xc3\x97=#%\xc2\xb0*<>");

    std::vector<Expected> cells;
    for (size_t j = 0; j < characters.size(); ++j)
    {
        const auto ch = characters[j];
        Expected cell;
        // A fixed wait of 120 ms, the character's place in line, and a jitter below 160 ms, as the
        // unsigned draw over 2^32 stays below 1. Even a blank takes this draw.
        cell.start = now + 120.0 + (double) j * gap + 160.0 * (draw() / 4294967296.0);

        if (ch == ' ')
        {
            cell.steps.add (ch);
        }
        else
        {
            // Multiplying by 13 and keeping the bits above the low 32 maps a draw to 0..12: 2^31
            // gives 6.
            for (int k = 0; k < 3; ++k)
                cell.steps.add (marks[(int) (((std::uint64_t) draw() * 13) >> 32)]);
            for (int k = 0; k < 2; ++k)
                cell.steps.add ((juce::juce_wchar) ('0' + (int) (((std::uint64_t) draw() * 10) >> 32)));
            if (kana && tolm::descifre::kanaOf (ch) != 0)
            {
                // Added twice so that the kana stays up for 190 ms, which makes eight steps
                // against six without it.
                cell.steps.add (tolm::descifre::kanaOf (ch));
                cell.steps.add (tolm::descifre::kanaOf (ch));
            }
            cell.steps.add (ch);
        }
        cells.push_back (cell);
    }
    return cells;
}

std::vector<juce::juce_wchar> charactersOf (const juce::String& text)
{
    std::vector<juce::juce_wchar> result;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        result.push_back (p.getAndAdvance());
    return result;
}
} // namespace

TEST (Descifre, GeneratorIsTheOneOfJuceRandom)
{
    for (juce::int64 seed : { (juce::int64) 0, (juce::int64) 1, (juce::int64) 123456789, (juce::int64) -98765,
                              (juce::int64) 0x7fffffffffffLL, (juce::int64) 0x123456789abcdefLL })
    {
        tolm::descifre::Generator ours (seed);
        juce::Random theirs (seed), theirsToo (seed);
        for (int i = 0; i < 200; ++i)
        {
            // Both kinds of call must also use up the same amount of state, or the later draws
            // would drift apart.
            if (i % 2 == 0)
                EXPECT_EQ (ours.next(), (std::uint32_t) theirs.nextInt()) << seed;
            else
                EXPECT_EQ (ours.index (13), theirs.nextInt (13)) << seed;
        }
        tolm::descifre::Generator fractions (seed);
        EXPECT_NEAR (fractions.fraction(), (std::uint32_t) theirsToo.nextInt() / 4294967296.0, 1.0e-15);
    }
}

TEST (Descifre, StaticsAndKana)
{
    EXPECT_EQ (tolm::descifre::marks().length(), 13);
    EXPECT_EQ (tolm::descifre::marks()[0], (juce::juce_wchar) 0xd8);
    EXPECT_EQ (tolm::descifre::digits(), "0123456789");
    EXPECT_TRUE (tolm::descifre::kanaTypeface() != nullptr);

    // Zero means no kana. Accented capitals have one and so does a plain 'a', but not the accented
    // small letter 0xe1.
    const std::pair<juce::juce_wchar, juce::juce_wchar> kana[] = {
        { 'A', 0x30a2 }, { 0xc1, 0x30a2 }, { 'a', 0x30a2 }, { 'G', 0x30b8 }, { 'J', 0x30b8 }, { 'N', 0x30f3 },
        { 0xd1, 0x30cb }, { 'O', 0x30aa }, { 0xd3, 0x30aa }, { 0xd8, 0x30aa }, { 'Q', 0x30ad }, { 'V', 0x30f4 },
        { 'Z', 0x30bc }, { 0xcd, 0x30a4 }, { 0xda, 0x30a6 }, { 0xc9, 0x30a8 }, { 'X', 0x30af }, { 'W', 0x30ef },
        { '7', 0 }, { '-', 0 }, { 0xe1, 0 }, { ' ', 0 },
    };
    for (const auto& [letter, expected] : kana)
        EXPECT_EQ (tolm::descifre::kanaOf (letter), expected) << (int) letter;

    // Every kana a letter can show is in the embedded subset.
    const auto& face = tolm::descifre::kanaTypeface();
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    for (juce::juce_wchar c = 'A'; c <= 'Z'; ++c)
    {
        glyphs.clear();
        offsets.clear();
        face->getGlyphPositions (juce::String::charToString (tolm::descifre::kanaOf (c)), glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);
        // JUCE gives one offset more than there are glyphs, so offsets[1] is where the single
        // glyph ends, that is, its width.
        EXPECT_GT (offsets[1], 0.0f) << (char) c;
        juce::Path outline;
        EXPECT_TRUE (face->getOutlineForGlyph (glyphs[0], outline) && ! outline.isEmpty()) << (char) c;
    }
}

TEST (Descifre, SwitchedOffShowsTheTextAtOnce)
{
    Statics statics;
    tolm::descifre::enabled() = false;

    Text text;
    text.set ("TORVE", true, 1000.0);
    EXPECT_TRUE (text.getCells().empty());
    // Without cells the end is 0, not the time given to set().
    EXPECT_EQ (text.getEnd(), 0.0);
    EXPECT_EQ (text.shown (1000.0), "TORVE");
    EXPECT_FALSE (text.isRunning (1000.0));
}

TEST (Descifre, PlainSettingShowsAtOnceWhateverTheSwitch)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    Text text;
    text.set ("GLASS", false, 0.0);
    // A run must exist for setPlain() to discard, or the checks below would prove nothing.
    ASSERT_FALSE (text.getCells().empty());
    text.setPlain ("TORVE");
    EXPECT_TRUE (text.getCells().empty());
    EXPECT_EQ (text.getEnd(), 0.0);
    EXPECT_EQ (text.shown (1.0), "TORVE");
}

TEST (Descifre, EmptyTextHasNoCells)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    Text text;
    text.set ({}, true, 500.0);
    EXPECT_TRUE (text.getCells().empty());
    EXPECT_EQ (text.shown (500.0), "");
}

TEST (Descifre, StepsAndTimingFollowTheSeed)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    struct Case { const char* text; double now; };
    const Case cases[] = {
        { "A", 1000.0 },
        { "TORVE", 123456.789 },
        { "SOFT HONE 12", 98765.25 },            // 12 characters: 50 ms between letters
        { "VAIV\xc3\x89N", 4.0e6 },
        { "x", 0.0 },
    };

    for (const auto& c : cases)
    {
        Text text;
        const auto value = utf8 (c.text);
        text.set (value, true, c.now);

        const auto expected = replay (charactersOf (value), c.now, true);
        const auto& cells = text.getCells();
        ASSERT_EQ (cells.size(), expected.size()) << c.text;

        // The end is the latest moment at which any cell reaches its last step. That need not be
        // the last cell: the jitter can outweigh the gap between letters, and a blank has no
        // further steps to go through.
        double end = c.now;
        for (size_t j = 0; j < cells.size(); ++j)
        {
            EXPECT_NEAR (cells[j].start, expected[j].start, 1.0e-6) << c.text << " cell " << j;
            EXPECT_EQ (cells[j].steps, expected[j].steps) << c.text << " cell " << j;
            end = std::max (end, expected[j].start + 95.0 * (expected[j].steps.size() - 1));
        }
        EXPECT_NEAR (text.getEnd(), end, 1.0e-6) << c.text;

        // What shows: each cell's first step until 95 ms after its start, then one step
        // per 95 ms; the plain text from the end on.
        for (double t = c.now; t < end; t += 17.0)
        {
            juce::String shown;
            for (const auto& cell : expected)
            {
                // A cell 200 ms past its start is on step floor (200 / 95) = 2. The limit keeps a
                // settled cell on its last step while others still run.
                const int k = t < cell.start ? 0 : juce::jlimit (0, cell.steps.size() - 1, (int) std::floor ((t - cell.start) / 95.0));
                shown << juce::String::charToString (cell.steps[k]);
            }
            ASSERT_EQ (text.shown (t), shown) << c.text << " at " << t - c.now;
        }
        EXPECT_EQ (text.shown (end), value) << c.text;
        EXPECT_FALSE (text.isRunning (end));
    }
}

TEST (Descifre, OneLetterSettlesWithinItsWindow)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    for (double now : { 0.0, 1000.0, 33333.3, 1.0e7 })
    {
        Text withKana;
        withKana.set ("A", true, now);
        const double settle = withKana.getEnd() - now;
        // Eight steps are seven intervals, 665 ms, so the letter settles between 785 ms and just
        // under 945 ms.
        EXPECT_GE (settle, 120.0 + 7.0 * 95.0);
        EXPECT_LT (settle, 120.0 + 160.0 + 7.0 * 95.0);
        EXPECT_NE (withKana.shown (withKana.getEnd() - 0.001), "A");
        // Just before the end, the second of the two kana steps is still up.
        EXPECT_EQ (withKana.shown (withKana.getEnd() - 0.001), juce::String::charToString (0x30a2));

        Text digit;
        digit.set ("7", true, now);
        EXPECT_EQ (digit.getCells()[0].steps.size(), 6);
        // Six steps are five intervals: 120 + 475 = 595 ms at the least, and less than 160 ms more
        // with the jitter.
        EXPECT_GE (digit.getEnd() - now, 595.0);
        EXPECT_LT (digit.getEnd() - now, 755.0);
    }
}

TEST (Descifre, TwelveLettersStartFiftyMillisecondsApart)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    Text text;
    text.set ("ABCDEFGHIJKL", true, 0.0);
    const auto& cells = text.getCells();
    ASSERT_EQ (cells.size(), 12u);
    for (size_t j = 0; j < cells.size(); ++j)
    {
        // Taking off the fixed wait and 50 ms per place leaves only the random part of the start.
        const double jitter = cells[j].start - 120.0 - 50.0 * (double) j;
        EXPECT_GE (jitter, 0.0) << j;
        EXPECT_LT (jitter, 160.0) << j;
    }
}

TEST (Descifre, BlanksShowThemselvesThroughout)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    Text text;
    text.set ("   ", true, 200.0);
    ASSERT_EQ (text.getCells().size(), 3u);
    for (const auto& cell : text.getCells())
        EXPECT_EQ (cell.steps.size(), 1);
    // The latest possible start is 200 + 120 + 2 * 55 + 160 = 590 ms, so the loop looks both
    // before and after every start.
    for (double t = 200.0; t < 1000.0; t += 25.0)
        EXPECT_EQ (text.shown (t), "   ");
}

TEST (Descifre, WithoutTheKanaFaceLettersSettleSooner)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    Text withKana, withoutKana;
    withKana.set ("NOCHE", true, 5000.0);
    // The face is taken away only after the first text is set: that text keeps the kana steps it
    // already has, and the second is set without them.
    tolm::descifre::kanaTypeface() = nullptr;
    withoutKana.set ("NOCHE", true, 5000.0);

    for (const auto& cell : withoutKana.getCells())
    {
        EXPECT_EQ (cell.steps.size(), 6);
        for (auto step : cell.steps)
            EXPECT_FALSE (step >= 0x30a0 && step <= 0x30ff);
    }
    // The same text and time give the same seed and starts, so only the two kana steps of 95 ms
    // make the difference.
    EXPECT_NEAR (withKana.getEnd() - withoutKana.getEnd(), 190.0, 1.0e-6);
}

TEST (Descifre, TheSameTextAtTheSameTimeDeciphersTheSameWay)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    Text a, b, later;
    a.set ("HONE", true, 777.0);
    // The second argument differs from the one above and must not affect the cells.
    b.set ("HONE", false, 777.0);
    // One millisecond is enough to change the seed: 7 * 777 = 5439, 7 * 778 = 5446.
    later.set ("HONE", true, 778.0);

    ASSERT_EQ (a.getCells().size(), b.getCells().size());
    bool differs = false;
    for (size_t j = 0; j < a.getCells().size(); ++j)
    {
        EXPECT_EQ (a.getCells()[j].steps, b.getCells()[j].steps);
        EXPECT_EQ (a.getCells()[j].start, b.getCells()[j].start);
        // One differing cell is enough, since single cells could draw alike by chance.
        differs = differs || a.getCells()[j].steps != later.getCells()[j].steps;
    }
    EXPECT_TRUE (differs) << "a different time should draw other marks";
}

TEST (Descifre, AMalformedByteIsOneReplacementCharacter)
{
    Statics statics;
    tolm::descifre::enabled() = true;

    Text text;
    text.set (juce::String::fromUTF8 ("A\x80" "B", 3), true, 10.0);
    ASSERT_EQ (text.getCells().size(), 3u);
    EXPECT_EQ (text.getCells()[1].letter, (juce::juce_wchar) 0xfffd);
    // The replacement character has no kana: three marks, two digits, then itself.
    EXPECT_EQ (text.getCells()[1].steps.size(), 6);
}
