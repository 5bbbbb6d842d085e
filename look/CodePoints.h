#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tolm
{

// The characters of a text as code points, read from its UTF-8 bytes. A malformed
// sequence (a stray continuation byte, a lead byte without its continuations, an
// overlong form, a surrogate or a value above U+10FFFF) counts as one U+FFFD, so a
// broken name still has a defined length and never reads past its end.
std::vector<juce::juce_wchar> codePointsOf (const juce::String& text);

} // namespace tolm
