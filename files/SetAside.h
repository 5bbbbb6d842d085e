#pragma once

#include <juce_core/juce_core.h>

namespace tolm
{

// Moves a user's file that could not be read to a free sibling called `asideName` (with a
// number added when that is taken), so that the file written in its place never buries it.
// True when nothing is left in the way; false when the move failed and nothing may be
// written there.
bool setAside (const juce::File& file, const juce::String& asideName);

} // namespace tolm
