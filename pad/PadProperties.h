#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tolm::pad
{

// The names of the PAD child's properties, made once: an Identifier made from a text
// looks the text up in JUCE's string pool every time, and the engine reads its settings
// on every tick.
struct PadProperties
{
    const juce::Identifier on { "on" }, corners { "corners" }, hold { "hold" }, drive { "drive" }, shape { "shape" },
        rate { "rate" }, templateName { "template" }, size { "size" };
};

const PadProperties& padProperties();

} // namespace tolm::pad
