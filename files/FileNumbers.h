#pragma once

#include <juce_core/juce_core.h>

namespace tolm
{

// Numbers read from files and state trees. A value may be a text, a number of any
// width or something else entirely; these readers never convert a value that does not
// fit, so a "nan", an "inf" or a 1e300 in a file gives the field's default instead of
// undefined behaviour. Texts are parsed as decimal numbers ("12abc" reads 12, "abc" 0).

// The value as a double; `fallback` when it is not finite.
double finiteOr (const juce::var& value, double fallback);

// The value as a float; `fallback` when it is not finite or lies beyond a float's range.
float floatOr (const juce::var& value, float fallback);

// The value truncated toward zero; `fallback` when it is not finite or lies outside
// the 32-bit range.
int intOr (const juce::var& value, int fallback);

// A text read as a decimal number, the same way: 0 when it holds none, not a number when
// it lies beyond a double's range.
double numberOfText (const juce::String& text);

// A switch: true for "true" (any case) or any non-zero number; `fallback` for a value
// that is not a number.
bool boolOr (const juce::var& value, bool fallback);

} // namespace tolm
