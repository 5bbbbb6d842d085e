#pragma once

#include <juce_core/juce_core.h>

namespace tolm
{

// Upper case that also raises the accented Latin-1 letters ("vaivén" gives "VAIVÉN").
// juce::String::toUpperCase follows the C locale, which leaves them as they are.
juce::String upperCase (const juce::String& text);

} // namespace tolm
