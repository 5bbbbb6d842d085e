#pragma once

#include <juce_graphics/juce_graphics.h>

#include <set>

// The product's lettering: monoline capitals stroked by code from a table, and the
// half-ring symbol. Letters live on a grid where x grows to the right and y downward,
// cap top 6, baseline 54 (48 units of cap height), strokes 6.4 units wide; accents
// reach up to -13, Q's tail and the hand mark below the baseline.
namespace tolm::mark
{

struct Glyph
{
    juce::Path path;      // open or closed strokes, in grid units
    float advance = 0;    // to the next letter's origin
    float extent = 0;     // from the origin to the right end of the ink
};

// Unlit letters, then lit letters, accents and the symbol's half-disc.
struct Colours
{
    juce::Colour ink;
    juce::Colour lit;
};

// The colour of hand marks.
struct Hand
{
    juce::Colour colour;
};

// The letter a character is drawn and measured as: Á É Í Ñ Ó Ø Ú as A E I N O O U, a to z
// as A to Z, every other character as itself.
wchar_t baseLetter (wchar_t character) noexcept;

// The glyph of a capital A to Z; any other character has no strokes, advance 34.
Glyph glyph (wchar_t character);

// The accent of Á É Í Ó Ú Ñ Ø, in grid units of its base letter; empty for the rest.
juce::Path markOf (wchar_t character);

// The lettering width of a text in grid units: every advance but the last letter's,
// plus the last letter's extent. 0 for an empty text.
float wordUnits (const juce::String& text);

// Draws a word from the left end of its baseline at a cap height of size pixels and
// returns its width in pixels (wordUnits x size / 48). The accent of an accented word
// is lit; a word without one lights its last letter when lightLast is set; lit adds
// further letters by character index. markE draws the hand mark on the first capital E.
float word (juce::Graphics& g, const juce::String& text, float x, float y, float size,
            Colours colours, Hand hand, bool lightLast, std::set<int> lit, bool markE);

// The product symbol in a square area: a rounded frame, three half rings split by a
// narrow gap down the centre, a lit half-disc and a centre line. The finer rings and
// the line are left out at small sizes. hand and the flag do not change the drawing.
void symbol (juce::Graphics& g, juce::Rectangle<float> area, Colours colours, Hand hand, bool flag);

} // namespace tolm::mark
