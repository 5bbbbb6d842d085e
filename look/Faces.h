#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolm::vorlanix::faces
{

// A typeface made from embedded TrueType data, or null when the data does not load
// (the platform then gives a typeface without a name). Never depends on the data's size.
juce::Typeface::Ptr fromData (const void* data, size_t size);

// The embedded faces, each made once on first use and kept until the program ends;
// null when its data does not load.
const juce::Typeface::Ptr& interfaceFace();   // Saira Condensed SemiBold
const juce::Typeface::Ptr& headingFace();     // Syncopate Bold, NOCHE's headings

} // namespace tolm::vorlanix::faces
