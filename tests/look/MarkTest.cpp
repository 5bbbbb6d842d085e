#include "look/Mark.h"
#include "Canvas.h"

#include <gtest/gtest.h>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::looktest::over;

namespace
{
juce::String utf8 (const char* text)   { return juce::String::fromUTF8 (text); }

const juce::Colour ground (0xff000000);
const juce::Colour inkColour (0xffff0000);
const juce::Colour litColour (0xff00ff00);
const juce::Colour handColour (0xff0000ff);

const tolm::mark::Colours colours { inkColour, litColour };
const tolm::mark::Hand hand { handColour };

// A word drawn at cap height 192 (4 pixels per grid unit) with its baseline at 300 and
// its origin at 20; probes take grid points of the letter that starts at pen units.
struct Lettering
{
    static constexpr float size = 192.0f, s = 4.0f, x0 = 20.0f, baseline = 300.0f;

    explicit Lettering (const juce::String& text, bool lightLast = true, std::set<int> lit = {}, bool markE = false)
        : canvas (1700.0f, 420.0f, ground, 1.0f)
    {
        canvas.draw ([&] (juce::Graphics& g) {
            width = tolm::mark::word (g, text, x0, baseline, size, colours, hand, lightLast, lit, markE);
        });
    }

    juce::Colour at (float pen, float u, float v) const
    {
        return canvas.at (x0 + s * (pen + u), baseline + s * (v - 54.0f));
    }

    Canvas canvas;
    float width = 0;
};
} // namespace

TEST (Mark, WordUnitsOfKnownWords)
{
    const std::pair<const char*, float> cases[] = {
        { "TOLM", 72.0f + 74.0f + 74.0f + 61.0f },
        { "TORVE", 72.0f + 74.0f + 74.0f + 74.0f + 61.0f },
        { "I", 11.0f },
        { "", 0.0f },
        { "\xc3\x81NIMA", 74.0f + 74.0f + 24.0f + 74.0f + 61.0f },   // ÁNIMA measures as ANIMA
        { "VAIV\xc3\x89N", 74.0f + 74.0f + 24.0f + 74.0f + 74.0f + 61.0f },
        { "tolm", 281.0f },                                          // the plain ASCII rule
        { "\xc3\xa1", 61.0f },                                       // á: no glyph, extent 61
        { "T M", 72.0f + 34.0f + 61.0f },
        { "WQ", 76.0f + 63.0f },
        { "QW", 74.0f + 65.0f },
    };
    for (const auto& [text, units] : cases)
        EXPECT_FLOAT_EQ (tolm::mark::wordUnits (utf8 (text)), units) << text;

    // A malformed byte counts as one character without a glyph.
    EXPECT_FLOAT_EQ (tolm::mark::wordUnits (juce::String::fromUTF8 ("T\xffM", 3)), 72.0f + 34.0f + 61.0f);
}

TEST (Mark, EveryCapitalSitsOnTheGridAndEndsAtItsExtent)
{
    for (wchar_t c = 'A'; c <= 'Z'; ++c)
    {
        const auto g = tolm::mark::glyph (c);
        const auto bounds = g.path.getBounds();
        const auto letter = std::string (1, (char) c);

        EXPECT_FLOAT_EQ (bounds.getY(), 6.0f) << letter;                          // the cap top
        EXPECT_FLOAT_EQ (bounds.getBottom(), c == 'Q' ? 60.0f : 54.0f) << letter; // the baseline, Q's tail
        EXPECT_GE (bounds.getX(), 2.0f) << letter;

        // The extent is the right end of the ink, a stroke's half width (3.2) past the
        // rightmost stroke, with a few units to spare where diagonal ends reach further.
        const float inkRight = bounds.getRight() + 3.2f;
        EXPECT_GT (g.extent, inkRight - 0.5f) << letter;
        EXPECT_LE (g.extent, inkRight + 4.0f) << letter;
        EXPECT_GT (g.advance, g.extent) << letter;
    }

    const auto other = tolm::mark::glyph ('7');
    EXPECT_TRUE (other.path.isEmpty());
    EXPECT_FLOAT_EQ (other.advance, 34.0f);
    EXPECT_FLOAT_EQ (other.extent, 61.0f);
    EXPECT_TRUE (tolm::mark::glyph (L'\u00e1').path.isEmpty());
}

TEST (Mark, AccentMarks)
{
    struct Case { wchar_t c; juce::Rectangle<float> bounds; };
    const Case cases[] = {
        { L'\u00c1', { 26, -12, 14, 10 } }, { L'\u00c9', { 26, -12, 14, 10 } },
        { L'\u00d3', { 26, -12, 14, 10 } }, { L'\u00da', { 26, -12, 14, 10 } },
        { L'\u00cd', { 2, -12, 12, 10 } },  { L'\u00d8', { 5, 1, 52, 58 } },
    };
    for (const auto& c : cases)
    {
        const auto b = tolm::mark::markOf (c.c).getBounds();
        EXPECT_NEAR (b.getX(), c.bounds.getX(), 1.0e-4f) << (int) c.c;
        EXPECT_NEAR (b.getY(), c.bounds.getY(), 1.0e-4f) << (int) c.c;
        EXPECT_NEAR (b.getRight(), c.bounds.getRight(), 1.0e-4f) << (int) c.c;
        EXPECT_NEAR (b.getBottom(), c.bounds.getBottom(), 1.0e-4f) << (int) c.c;
    }

    const auto tilde = tolm::mark::markOf (L'\u00d1').getBounds();
    EXPECT_NEAR (tilde.getX(), 12.0f, 1.0e-4f);
    EXPECT_NEAR (tilde.getRight(), 50.0f, 1.0e-4f);
    EXPECT_LT (tilde.getBottom(), 0.0f);

    for (wchar_t c : { L'A', L'E', L'\u00e1', L'\u00f1', L'7' })
        EXPECT_TRUE (tolm::mark::markOf (c).isEmpty()) << (int) c;
}

TEST (Mark, LightLastLightsTheLastLetter)
{
    const Lettering lit (utf8 ("TOLM"), true);
    EXPECT_FLOAT_EQ (lit.width, 281.0f * 4.0f);
    EXPECT_TRUE (near (lit.at (0, 30, 30), inkColour));        // T's stem
    EXPECT_TRUE (near (lit.at (146, 6, 30), inkColour));       // L's stem
    EXPECT_TRUE (near (lit.at (220, 6, 30), litColour));       // M's left stem
    EXPECT_TRUE (near (lit.at (220, 56, 30), litColour));      // M's right stem

    const Lettering plain (utf8 ("TOLM"), false);
    EXPECT_TRUE (near (plain.at (220, 6, 30), inkColour));

    const Lettering chosen (utf8 ("TOLM"), false, { 1 });
    EXPECT_TRUE (near (chosen.at (72, 6, 30), litColour));     // O's left side
    EXPECT_TRUE (near (chosen.at (220, 6, 30), inkColour));
}

TEST (Mark, AnAccentIsLitInsteadOfTheLastLetter)
{
    // LØN: the slash over the O is lit, 3.4 units wide; the N stays in ink.
    const Lettering word (utf8 ("L\xc3\x98N"), true);
    const float pen = 74.0f;

    EXPECT_TRUE (near (word.at (pen, 31, 30), litColour));    // the slash's middle
    EXPECT_TRUE (near (word.at (pen, 6, 30), inkColour));     // O's left side
    EXPECT_TRUE (near (word.at (148, 6, 30), inkColour));     // N's stem

    // 2.4 units across the slash: outside a 3.4-unit stroke, inside a 6-unit one.
    const float nx = 58.0f / std::hypot (52.0f, 58.0f), ny = 52.0f / std::hypot (52.0f, 58.0f);
    EXPECT_TRUE (near (word.at (pen, 31 + 2.4f * nx, 30 + 2.4f * ny), ground));
    EXPECT_TRUE (near (word.at (pen, 31 + 1.0f * nx, 30 + 1.0f * ny), litColour));

    // An acute is lit and drawn 6 units wide.
    const Lettering acute (utf8 ("\xc3\x89"), false);
    EXPECT_TRUE (near (acute.at (0, 33, -7), litColour));
    EXPECT_TRUE (near (acute.at (0, 6, 30), inkColour));
}

TEST (Mark, HandMarkGoesOnTheFirstCapitalE)
{
    const Lettering marked (utf8 ("TORVE"), false, {}, true);
    const float pen = 72.0f + 74.0f + 74.0f + 74.0f;
    const auto expected = over (ground, handColour.withAlpha ((juce::uint8) 0xd9));
    EXPECT_TRUE (near (marked.at (pen, 6, 63), expected));    // the stem below the baseline
    EXPECT_TRUE (near (marked.at (pen, -2, 30), expected));   // the bar to the left

    const Lettering unmarked (utf8 ("TORVE"), false, {}, false);
    EXPECT_TRUE (near (unmarked.at (pen, 6, 63), ground));

    // No capital E: no hand mark anywhere below the baseline.
    const Lettering noE (utf8 ("TOLM"), false, {}, true);
    EXPECT_FALSE (noE.canvas.hasInk ({ 0.0f, Lettering::baseline + 20.0f, 1700.0f, 100.0f }));
}

TEST (Mark, StrokesNeverThinnerThanOnePixel)
{
    // The ink across a row through I's stem adds up to the stroke's width in pixels.
    const auto inkAcross = [] (float size)
    {
        Canvas canvas (60.0f, 120.0f, ground, 1.0f);
        canvas.draw ([&] (juce::Graphics& g) {
            tolm::mark::word (g, "I", 10.3f, 100.0f, size, colours, hand, false, {}, false);
        });
        const float s = size / 48.0f;
        const int row = (int) (100.0f - 24.0f * s);
        float coverage = 0.0f;
        for (int x = 0; x < canvas.image.getWidth(); ++x)
            coverage += canvas.image.getPixelAt (x, row).getRed() / 255.0f;
        return coverage;
    };

    EXPECT_NEAR (inkAcross (5.0f), 1.0f, 0.1f);      // 6.4 x 5 / 48 = 0.67, raised to 1
    EXPECT_NEAR (inkAcross (48.0f), 6.4f, 0.15f);
}

namespace
{
// The symbol drawn into a square of side 100 k at (10, 10).
struct Symbol
{
    explicit Symbol (float scale)
        : k (scale), canvas (100.0f * scale + 20.0f, 100.0f * scale + 20.0f, ground, 1.0f)
    {
        canvas.draw ([&] (juce::Graphics& g) {
            tolm::mark::symbol (g, { 10.0f, 10.0f, 100.0f * scale, 100.0f * scale }, colours, hand, false);
        });
    }

    juce::Point<float> point (float u, float v) const   { return { 10.0f + k * u, 10.0f + k * v }; }

    // Whether anything is drawn within a pixel of a grid point.
    bool inked (float u, float v) const
    {
        const auto p = point (u, v);
        return canvas.hasInk ({ p.x - 1.0f, p.y - 1.0f, 2.0f, 2.0f }, 24);
    }

    // A point on a half ring centred on (50, 53), at an angle from straight up.
    juce::Point<float> onRing (float radius, float degrees) const
    {
        const float a = juce::degreesToRadians (degrees);
        return { 50.0f + radius * std::sin (a), 53.0f - radius * std::cos (a) };
    }

    float k;
    Canvas canvas;
};
} // namespace

TEST (Mark, SymbolLeavesOutItsFinestPartsWhenSmall)
{
    struct Case { float k; bool fine; };
    for (const auto& c : { Case { 0.67f, true }, Case { 0.5f, false }, Case { 2.0f, true } })
    {
        const Symbol symbol (c.k);
        const auto inner = symbol.onRing (15.0f, 45.0f);
        EXPECT_EQ (symbol.inked (inner.x, inner.y), c.fine) << "inner ring at k " << c.k;
        EXPECT_EQ (symbol.inked (50.0f, 70.0f), c.fine) << "centre line at k " << c.k;

        const auto middle = symbol.onRing (23.0f, -45.0f);
        EXPECT_TRUE (symbol.inked (middle.x, middle.y)) << "middle ring at k " << c.k;
        EXPECT_TRUE (symbol.inked (15.0f, 50.0f)) << "frame at k " << c.k;
    }

    // The lit half-disc; a gap runs down the centre through the disc and the rings,
    // beside the centre line.
    const Symbol big (2.0f);
    const auto colourAt = [&big] (float u, float v) { const auto p = big.point (u, v); return big.canvas.at (p.x, p.y); };
    EXPECT_TRUE (near (colourAt (47.0f, 50.0f), litColour));
    EXPECT_TRUE (near (colourAt (49.25f, 50.0f), ground));
    EXPECT_TRUE (near (colourAt (44.0f, 56.0f), ground));            // below the disc's diameter
    EXPECT_TRUE (near (colourAt (47.0f, 30.2f), inkColour));         // the middle ring's top
    EXPECT_TRUE (near (colourAt (49.25f, 30.2f), ground));
    EXPECT_GT (colourAt (50.0f, 60.0f).getRed(), 60);               // the centre line, 70 % ink
}

TEST (Mark, SymbolDashesItsOuterRingFromOnePointTwo)
{
    // The share of the outer ring's arc that carries ink: all of it solid, about a
    // quarter of it dashed (0.8 on, 2.2 off).
    const auto inkedShare = [] (float k)
    {
        const Symbol symbol (k);
        int inked = 0, total = 0;
        for (float degrees = -80.0f; degrees <= -10.0f; degrees += 0.2f)
        {
            const auto p = symbol.onRing (30.0f, degrees);
            inked += symbol.inked (p.x, p.y) ? 1 : 0;
            ++total;
        }
        return (float) inked / (float) total;
    };

    EXPECT_GT (inkedShare (1.1f), 0.95f);
    const float dashed = inkedShare (4.0f);
    EXPECT_LT (dashed, 0.7f);
    EXPECT_GT (dashed, 0.1f);
}
