/*
 * Chooses between a Style's own font callback and JUCE's default font, since calling an empty
 * std::function would throw.
 */
#include "pad/Style.h"

namespace tolm::pad
{

juce::Font Style::makeFont (float height) const
{
    return font ? font (height) : juce::Font (height);
}

} // namespace tolm::pad
