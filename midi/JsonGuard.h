#pragma once

#include <juce_core/juce_core.h>

namespace tolm
{

// JSON from outside the program, read through juce::JSON with the checks its parser
// lacks. That parser recurses once per nesting level without limit, adds up the digits
// of an integer (and of an exponent) in integers that overflow on long runs, and reads
// past the end of the text after a minus sign that ends it. The checks below run over
// the text first, so the parser only ever sees text it handles safely.

// No map comes near this nesting.
inline constexpr int kMaxJsonNesting = 64;

// Why `text` must not reach the parser, or ok. Counts [ and { outside strings (either
// quote, with backslash escapes) against `maxNesting`, and checks every number: a minus
// sign is followed by a digit, and an integer part or an exponent has no more digits
// than the reader can add up.
juce::Result checkJsonText (const juce::String& text, int maxNesting = kMaxJsonNesting);

// checkJsonText, then juce::JSON::parse. `result` is void on failure.
juce::Result parseJson (const juce::String& text, juce::var& result);

// A JSON value read as a number the way juce::var converts it (a text is read as
// juce::String::getDoubleValue reads it, "12abc" is 12; other kinds give 0), except
// that nothing is converted that does not fit: `fallback` for a value that is not
// finite, a text whose exponent is too long to read, or, for jsonInteger, a value
// whose whole part lies outside the 32-bit range. jsonInteger truncates toward zero.
double jsonNumber (const juce::var& value, double fallback);
int jsonInteger (const juce::var& value, int fallback);

} // namespace tolm
