/*
 * Builds the value table of a factory preset from short lane texts and single row writes. A
 * builder starts with the default values, over which a GLASS one lays its own base; the chained
 * calls then overwrite steps and rows in place, so a later call wins over an earlier one.
 * finishGlass must run after them, since it clamps what they stored and replaces the steps after
 * 16.
 */
#include "presets/Builder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tolm::vorlanix
{
namespace
{
    // The cut pattern of the GLASS base, steps 1..16.
    constexpr std::array<float, 16> cuts { 0.15f, 0.55f, 0.3f, 0.8f, 0.2f, 0.65f, 0.4f, 0.95f,
                                           0.1f,  0.5f,  0.25f, 0.7f, 0.35f, 0.85f, 0.45f, 0.6f };

    struct Letter
    {
        char letter;
        int shape;
    };

    // Letters match with case counting, and one letter can stand for different shapes: 'B' is 2
    // here but 1 for GLASS. The vowels are 5..9 in both.
    constexpr std::array<Letter, 10> torveLetters { { { 'H', 0 }, { 'P', 1 }, { 'B', 2 }, { 'S', 3 }, { 'N', 4 },
                                                      { 'a', 5 }, { 'e', 6 }, { 'i', 7 }, { 'o', 8 }, { 'u', 9 } } };
    constexpr std::array<Letter, 10> glassLetterSet { { { 'L', 0 }, { 'B', 1 }, { 'H', 2 }, { 'N', 3 }, { 'P', 4 },
                                                        { 'a', 5 }, { 'e', 6 }, { 'i', 7 }, { 'o', 8 }, { 'u', 9 } } };
    constexpr int torveUnknownShape = 1; // POINT
    constexpr int glassUnknownShape = 0; // LP

    float hexStep (char c)
    {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        return (float) digit / 15.0f;
    }

    float shapeStep (char c, bool glassLetters)
    {
        const auto& letters = glassLetters ? glassLetterSet : torveLetters;
        for (const auto& l : letters)
            if (l.letter == c)
                return (float) l.shape;
        return (float) (glassLetters ? glassUnknownShape : torveUnknownShape);
    }

    bool isRow (int row) { return row >= 0 && row < kNumParams; }
} // namespace

Builder::Builder (const char* nameText, const char* groupText) : Builder (nameText, groupText, false) {}

Builder::Builder (const char* nameText, const char* groupText, bool isGlass)
    : name (juce::String::fromUTF8 (nameText)),
      group (juce::String::fromUTF8 (groupText)),
      values (getDefaultValues()),
      glass (isGlass)
{
}

GlassBuilder::GlassBuilder (const char* nameText, const char* groupText) : Builder (nameText, groupText, true)
{
    // The Builder constructor has already filled in the defaults, so rows the base leaves out keep
    // them.
    applyGlassBase (values);
}

void Builder::lane (int laneIndex, const char* text, bool glassLetters, bool repeat)
{
    if (text == nullptr || laneIndex < laneEdge || laneIndex > laneShape)
        return;

    const int n = (int) std::min (std::strlen (text), (size_t) kMaxSteps);
    // Without this return, k % n below would divide by zero.
    if (n == 0)
        return;

    const int written = repeat ? kMaxSteps : n;
    for (int k = 0; k < written; ++k)
    {
        // With "08F" repeated, n is 3, so step 5 (k = 4) reads text[1], the '8'.
        const char c = text[k % n];
        values[(size_t) rows::step (laneIndex, k + 1)] = laneIndex == laneShape ? shapeStep (c, glassLetters)
                                                                                : hexStep (c);
    }
}

Builder& Builder::edges (const char* text)
{
    // A TORVE text repeats up to the last step. A GLASS text writes only its own characters: "F0"
    // changes steps 1 and 2, steps 3..16 keep the base's cuts, and finishGlass does the repeating.
    lane (laneEdge, text, glass, ! glass);
    return *this;
}

Builder& Builder::bites (const char* text)
{
    lane (laneBite, text, glass, ! glass);
    return *this;
}

Builder& Builder::shapes (const char* text)
{
    lane (laneShape, text, glass, ! glass);
    return *this;
}

Builder& Builder::strikes (int count, std::initializer_list<int> steps)
{
    for (int s : steps)
    {
        // jassert does nothing in a release build, so the same test follows it and skips a bad
        // step instead of writing to a wrong row.
        jassert (s >= 1 && s <= kMaxSteps);
        if (s >= 1 && s <= kMaxSteps)
            values[(size_t) rows::step (laneStrikes, s)] = (float) count;
    }
    return *this;
}

Builder& Builder::set (int row, double value)
{
    jassert (isRow (row));
    if (isRow (row))
        values[(size_t) row] = (float) value;
    return *this;
}

void applyGlassBase (ParamValues& v)
{
    v[rows::engine] = 1.0f;
    v[rows::glide] = 0.15f;
    v[rows::edge] = 220.0f;
    v[rows::range] = 4.0f;
    v[rows::bite] = 0.45f;
    v[rows::stone] = 0.0f; // 12 dB
    for (int k = 0; k < kMaxSteps; ++k)
    {
        // The sixteen cuts start over every 16 steps: step 17 (k = 16) takes cuts[0], 0.15.
        v[(size_t) rows::step (laneEdge, k + 1)] = cuts[(size_t) (k % 16)];
        v[(size_t) rows::step (laneBite, k + 1)] = 0.0f;
        v[(size_t) rows::step (laneShape, k + 1)] = 0.0f; // LP
        v[(size_t) rows::step (laneStrikes, k + 1)] = 1.0f;
    }
    v[rows::sparks] = 0.0f;
    v[rows::keep] = 20.0f;
    v[rows::press] = 0.0f;
    v[rows::match] = 0.0f;
}

void finishGlass (ParamValues& v)
{
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& spec = getParamSpec (i);
        v[(size_t) i] = juce::jlimit (spec.minValue, spec.maxValue, v[(size_t) i]);
    }

    // k counts from 0 and steps from 1: k = 19 fills step 20 from step 19 % 16 + 1 = 4. STRIKES is
    // copied too, so a count set on step 17 or later gives way to the one from steps 1..16.
    for (int laneIndex = 0; laneIndex < kNumLanes; ++laneIndex)
        for (int k = 16; k < kMaxSteps; ++k)
            v[(size_t) rows::step (laneIndex, k + 1)] = v[(size_t) rows::step (laneIndex, k % 16 + 1)];
}

} // namespace tolm::vorlanix
