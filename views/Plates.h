#pragma once

#include "views/AnimaInk.h"

#include <juce_graphics/juce_graphics.h>

namespace tolm::anima::plates
{

// A name plate: the text on a box of the ground at alpha 191, its baseline corner at
// (x, y), the left corner or with alignRight the right one. The font grows to 14 px (10
// px when small) at least; the text reaches a contrast of 5 against the ground, or, dim,
// recedes towards it but keeps a contrast of 3. An empty text draws nothing. Leaves the
// font and colour of g set to the text's.
void plate (juce::Graphics& g, const juce::String& text, float x, float y, juce::Font font, const Ink& ink,
            bool alignRight, bool dim, bool small);

} // namespace tolm::anima::plates
