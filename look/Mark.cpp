/*
 * Draws words and a symbol from vector strokes instead of a font. For each character, word looks
 * up the base capital, turns its stroke text into a path and strokes it, with any accent and hand
 * mark, under one transform; wordUnits adds up the same advances to give the width. Letters share
 * a grid with the cap line at 6 and the baseline at 54, so 48 units make one letter height. Paths
 * are parsed again on each call and nothing is kept between calls. The symbol is separate and
 * scales a design 100 units wide to its area.
 */
#include "look/Mark.h"

#include "look/CodePoints.h"

#include <cmath>
#include <cstdlib>

namespace tolm::mark
{

namespace
{
// Strokes are written as in a drawing program's path text: M x,y starts a stroke,
// L x,y draws a line, B x1,y1 x2,y2 x,y a cubic curve, Z closes the stroke.
juce::Path pathOf (const char* strokes)
{
    juce::Path path;
    const char* p = strokes;

    // Reads one number at p and moves p past it and the separators behind it, so p then stands on
    // the next number or command.
    const auto number = [&p]
    {
        char* end = nullptr;
        const float value = std::strtof (p, &end);
        p = end;
        while (*p == ',' || *p == ' ')
            ++p;
        return value;
    };

    // Each pass takes one command letter and lets its case read the numbers it needs. Characters
    // that are no command are skipped one at a time, so the loop still reaches the end.
    while (*p != 0)
    {
        const char command = *p++;
        while (*p == ' ')
            ++p;

        switch (command)
        {
            // x and y are read in separate statements because C++ does not fix the order in which
            // call arguments are evaluated; two reads inside one call could swap them.
            case 'M': { const float x = number(); const float y = number(); path.startNewSubPath (x, y); break; }
            case 'L': { const float x = number(); const float y = number(); path.lineTo (x, y); break; }
            case 'B':
            {
                // Filled in a loop for the same reason: the six numbers have to be read from left
                // to right.
                float v[6];
                for (auto& value : v)
                    value = number();
                path.cubicTo (v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            }
            case 'Z': path.closeSubPath(); break;
            default:  break;
        }
    }
    return path;
}

// The advance moves the pen on to the next letter. The extent replaces it for the last letter of a
// word, so that no letter gap is counted after it.
struct Letter
{
    char letter;
    float advance;
    float extent;
    const char* strokes;
};

// The order must stay alphabetical, because glyph finds an entry by its distance from 'A'.
constexpr Letter letters[] = {
    { 'A', 74, 61, "M 6,54 L 6,20 B 6,11 11,6 20,6 L 42,6 B 51,6 56,11 56,20 L 56,54 M 6,32 L 56,32" },
    { 'B', 74, 61, "M 6,54 L 6,6 L 40,6 B 48,6 52,10 52,18 B 52,26 48,30 40,30 L 6,30 "
                   "M 40,30 L 44,30 B 52,30 56,34 56,42 B 56,50 52,54 44,54 L 6,54" },
    { 'C', 74, 61, "M 56,6 L 20,6 B 11,6 6,11 6,20 L 6,40 B 6,49 11,54 20,54 L 56,54" },
    { 'D', 74, 61, "M 6,6 L 40,6 B 50,6 56,12 56,22 L 56,38 B 56,48 50,54 40,54 L 6,54 Z" },
    { 'E', 74, 61, "M 56,6 L 6,6 L 6,54 L 56,54 M 6,30 L 48,30" },
    { 'F', 72, 61, "M 56,6 L 6,6 L 6,54 M 6,30 L 48,30" },
    { 'G', 74, 61, "M 56,6 L 20,6 B 11,6 6,11 6,20 L 6,40 B 6,49 11,54 20,54 L 56,54 L 56,32 L 34,32" },
    { 'H', 74, 61, "M 6,6 L 6,54 M 56,6 L 56,54 M 6,30 L 56,30" },
    { 'I', 24, 11, "M 6,6 L 6,54" },
    { 'J', 74, 61, "M 56,6 L 56,40 B 56,49 51,54 42,54 L 6,54" },
    { 'K', 72, 61, "M 6,6 L 6,54 M 6,30 L 24,30 L 52,6 M 24,30 L 54,54" },
    { 'L', 74, 61, "M 6,6 L 6,54 L 56,54" },
    { 'M', 74, 61, "M 6,54 L 6,6 L 18,6 L 31,38 L 44,6 L 56,6 L 56,54" },
    { 'N', 74, 61, "M 6,54 L 6,6 L 20,6 L 42,54 L 56,54 L 56,6" },
    { 'O', 74, 61, "M 20,6 L 42,6 B 51,6 56,11 56,20 L 56,40 B 56,49 51,54 42,54 L 20,54 B 11,54 6,49 6,40 L 6,20 B 6,11 11,6 20,6 Z" },
    { 'P', 74, 61, "M 6,54 L 6,6 L 42,6 B 51,6 56,11 56,19 B 56,27 51,32 42,32 L 6,32" },
    { 'Q', 74, 63, "M 20,6 L 42,6 B 51,6 56,11 56,20 L 56,40 B 56,49 51,54 42,54"
                   " L 20,54 B 11,54 6,49 6,40 L 6,20 B 6,11 11,6 20,6 Z M 38,40 L 58,60" },
    { 'R', 74, 61, "M 6,54 L 6,6 L 42,6 B 51,6 56,11 56,19 B 56,27 51,32 42,32 L 6,32 M 36,32 L 56,54" },
    { 'S', 74, 61, "M 56,6 L 18,6 B 10,6 6,10 6,18 B 6,26 10,30 18,30 L 44,30 "
                   "B 52,30 56,34 56,42 B 56,50 52,54 44,54 L 4,54" },
    { 'T', 72, 63, "M 2,6 L 58,6 M 30,6 L 30,54" },
    { 'U', 74, 61, "M 6,6 L 6,40 B 6,49 11,54 20,54 L 42,54 B 51,54 56,49 56,40 L 56,6" },
    { 'V', 74, 61, "M 4,6 L 27,54 L 35,54 L 58,6" },
    { 'W', 76, 65, "M 2,6 L 14,54 L 20,54 L 31,20 L 42,54 L 48,54 L 60,6" },
    { 'X', 74, 61, "M 4,6 L 58,54 M 58,6 L 4,54" },
    { 'Y', 74, 61, "M 4,6 L 31,30 L 58,6 M 31,30 L 31,54" },
    { 'Z', 74, 61, "M 6,6 L 56,6 L 6,54 L 56,54" },
};

// Guards the count alone, which keeps the index for 'Z' inside the table; it cannot notice two
// entries in the wrong order.
static_assert (std::size (letters) == 26);

// Characters without strokes, a space for example, draw nothing but still move the pen by this
// much.
constexpr float otherAdvance = 34.0f;
constexpr float otherExtent = 61.0f;

// The stem of an E continued below the baseline and its middle bar to the left.
constexpr const char* handMark = "M 6,54 L 6,68 M -4,30 L 6,30";

constexpr wchar_t slashedO = 0xd8;

// The transform acts on the path's points before it is stroked and does not scale the width, so
// callers pass a width already in target units.
void strokeIn (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width,
               juce::PathStrokeType::JointStyle joint, juce::PathStrokeType::EndCapStyle cap,
               const juce::AffineTransform& transform)
{
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (width, joint, cap), transform);
}
} // namespace

// Strips the accent from the capitals listed here and turns a to z into capitals. markOf supplies
// the accent separately, so a letter added here needs its case there too. Anything else comes back
// unchanged.
wchar_t baseLetter (wchar_t c) noexcept
{
    switch (c)
    {
        case 0xc1: return 'A';
        case 0xc9: return 'E';
        case 0xcd: return 'I';
        case 0xd1: return 'N';
        case 0xd3: return 'O';
        case 0xd8: return 'O';
        case 0xda: return 'U';
        default:   break;
    }
    return c >= 'a' && c <= 'z' ? (wchar_t) (c - 'a' + 'A') : c;
}

// Expects a character that has been through baseLetter: lower-case and accented letters miss the
// table and get an empty path with the default advance.
Glyph glyph (wchar_t character)
{
    if (character >= 'A' && character <= 'Z')
    {
        const auto& letter = letters[character - 'A'];
        return { pathOf (letter.strokes), letter.advance, letter.extent };
    }
    return { {}, otherAdvance, otherExtent };
}

// Accents use the letters' grid, with negative y above the cap line, so the letter's transform
// places them too. The empty path returned by default is how word recognises a character without
// an accent.
juce::Path markOf (wchar_t character)
{
    switch (character)
    {
        case 0xc1: case 0xc9: case 0xd3: case 0xda:
            return pathOf ("M 26,-2 L 40,-12");
        case 0xcd:
            return pathOf ("M 2,-2 L 14,-12");
        case 0xd1:
            return pathOf ("M 12,-5 B 20,-13 28,-1 36,-7 B 42,-11 46,-11 50,-6");
        case slashedO:
            return pathOf ("M 5,59 L 57,1");
        default:
            return {};
    }
}

// The width in grid units: "HI" is 74 for the advance of H plus 11 for the extent of I, 85 in all.
// Empty text gives 0.
float wordUnits (const juce::String& text)
{
    const auto characters = codePointsOf (text);
    float units = 0.0f;

    for (size_t i = 0; i < characters.size(); ++i)
    {
        const auto g = glyph (baseLetter ((wchar_t) characters[i]));
        units += i + 1 < characters.size() ? g.advance : g.extent;
    }
    return units;
}

// Draws the text with its left edge at x and its baseline at y, size being the height of a
// capital, and returns the width. The set of lit letters is a copy, so adding to it does not reach
// the caller.
float word (juce::Graphics& g, const juce::String& text, float x, float y, float size,
            Colours colours, Hand hand, bool lightLast, std::set<int> lit, bool markE)
{
    const auto characters = codePointsOf (text);
    const int count = (int) characters.size();

    // An accent is painted in the lit colour anyway, so one anywhere in the text switches off the
    // lighting of the last letter.
    bool accented = false;
    for (auto c : characters)
        accented = accented || ! markOf ((wchar_t) c).isEmpty();

    if (! accented && lightLast && count > 0)
        lit.insert (count - 1);

    // Finds the first plain capital E; accented and lower-case ones do not match, as the raw
    // characters are compared. With no match it stays -1 and no mark is drawn.
    int handIndex = -1;
    if (markE)
        for (int i = 0; i < count && handIndex < 0; ++i)
            if (characters[(size_t) i] == 'E')
                handIndex = i;

    // Turns grid units into target units. A size of 24 gives 0.5 and a letter stroke of 3.2.
    const float s = size / 48.0f;
    // Lower limits keep thin lines visible: the letter stroke stops shrinking below a size of 7.5,
    // and at 24 the hairline is already held at 0.6 instead of 0.35.
    const float strokeWidth = juce::jmax (6.4f * s, 1.0f);
    const float hairline = juce::jmax (0.7f * s, 0.6f);

    float pen = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const auto character = (wchar_t) characters[(size_t) i];
        const auto g0 = glyph (baseLetter (character));
        // Scaling comes first, so the pen, counted in grid units, has to be multiplied by s.
        // Taking off 54 s puts the grid's baseline exactly on y.
        const auto transform = juce::AffineTransform::scale (s).translated (x + s * pen, y - 54.0f * s);

        if (! g0.path.isEmpty())
            strokeIn (g, g0.path, lit.count (i) > 0 ? colours.lit : colours.ink, strokeWidth,
                      juce::PathStrokeType::mitered, juce::PathStrokeType::square, transform);

        const auto accent = markOf (character);
        // The slash runs across the letter itself and is stroked thinner, 3.4 units against 6 for
        // the accents above. At a scale of 0.5 that is 1.7 against 3.
        if (! accent.isEmpty())
            strokeIn (g, accent, colours.lit, juce::jmax (0.8f, (character == slashedO ? 3.4f : 6.0f) * s),
                      juce::PathStrokeType::curved, juce::PathStrokeType::rounded, transform);

        if (i == handIndex)
            strokeIn (g, pathOf (handMark), hand.colour.withAlpha ((juce::uint8) 0xd9), hairline,
                      juce::PathStrokeType::mitered, juce::PathStrokeType::butt, transform);

        pen += g0.advance;
    }

    // The pen is no substitute here: it includes the last letter's full advance, 98 units for "HI"
    // where the width is 85.
    return wordUnits (text) * s;
}

void symbol (juce::Graphics& g, juce::Rectangle<float> area, Colours colours, Hand, bool)
{
    // The scale comes from the width alone and also serves the vertical direction; the area's
    // height is not read.
    const float k = area.getWidth() / 100.0f;
    const auto at = [&] (float u, float v) { return juce::Point<float> (area.getX() + k * u, area.getY() + k * v); };
    const auto centre = at (50.0f, 53.0f);

    g.setColour (colours.ink);
    g.drawRoundedRectangle (juce::Rectangle<float> (at (15.0f, 14.0f), at (85.0f, 86.0f)), 20.0f * k,
                            juce::jmax (5.0f * k, 1.0f));

    {
        // A gap 2.4 units wide runs down the centre line through the rings and the disc.
        juce::Graphics::ScopedSaveState saved (g);
        // Clipping to the two side bands cuts the gap through each ring and the disc at once. The
        // clip ends with the enclosing block, when the saved state is restored.
        juce::Path bands;
        bands.addRectangle (juce::Rectangle<float> (at (0.0f, 0.0f), at (48.8f, 100.0f)));
        bands.addRectangle (juce::Rectangle<float> (at (51.2f, 0.0f), at (100.0f, 100.0f)));
        g.reduceClipRegion (bands);

        // The upper half of a circle, from its left point over the top to its right.
        const auto halfRing = [&] (float radius)
        {
            juce::Path ring;
            // Angles count clockwise from the top, so minus a quarter turn is the left point.
            ring.addCentredArc (centre.x, centre.y, radius * k, radius * k, 0.0f,
                                -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
            return ring;
        };
        const auto stroke = [] (float width)
        {
            return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        };

        g.setColour (colours.ink);

        const auto outer = halfRing (30.0f);
        // Dashes are used from a width of 120, where each is about 1 long with a gap of 2.6.
        // Smaller symbols get a solid line, as the dashes would blur together.
        if (k >= 1.2f)
        {
            const float dashes[] = { 0.8f * k, 2.2f * k };
            juce::Path dashed;
            // The dashed stroke comes out as a finished outline, which is why it is filled and not
            // stroked again.
            stroke (juce::jmax (0.6f, 0.6f * k)).createDashedStroke (dashed, outer, dashes, 2);
            g.fillPath (dashed);
        }
        else
        {
            g.strokePath (outer, stroke (juce::jmax (0.6f, 0.6f * k)));
        }

        g.strokePath (halfRing (23.0f), stroke (juce::jmax (0.6f, 3.4f * k)));

        // Below a width of 60 this ring and the centre line are left out; the frame, the other two
        // rings and the disc remain at any size.
        if (k >= 0.6f)
            g.strokePath (halfRing (15.0f), stroke (juce::jmax (0.6f, 0.6f * k)));

        auto disc = halfRing (9.0f);
        // Closing the arc adds the straight edge between its ends, which makes a half disc with
        // its flat side down.
        disc.closeSubPath();
        g.setColour (colours.lit);
        g.fillPath (disc);
    }

    if (k >= 0.6f)
    {
        // Takes 70 % of the ink's own alpha, so 200 becomes 140. The limit is written 255L because
        // lround returns a long and jmin needs both arguments of one type.
        const int alpha = (int) juce::jmin (255L, std::lround (0.7 * colours.ink.getAlpha()));
        g.setColour (colours.ink.withAlpha ((juce::uint8) alpha));
        // Drawn after the clipped block has ended, since the line runs down the very gap that the
        // clip shuts out.
        g.drawLine ({ at (50.0f, 26.0f), at (50.0f, 76.0f) }, juce::jmax (0.6f, 0.6f * k));
    }
}

} // namespace tolm::mark
