#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace tolm
{

// Element nesting that no file of the program comes near; deeper texts are refused
// before juce::XmlDocument, which recurses once per level with no limit of its own,
// could overflow the stack.
inline constexpr int kMaxXmlNesting = 64;

// Whether the elements of an XML text nest deeper than `limit`, from a scan of the tags
// alone: comments, CDATA, declarations and quoted attribute values are skipped, and
// self-closing tags do not count.
bool xmlNestsDeeperThan (const juce::String& text, int limit);

// The document element of an XML text, or null when the text does not parse or nests
// too deep.
std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text);

// The same for UTF-8 bytes that need not end in a zero byte. Invalid UTF-8 is refused.
std::unique_ptr<juce::XmlElement> parseXml (const char* utf8, size_t numBytes);

// The document element of a file: null when it is not a regular file, is larger than
// `maxBytes`, does not parse or nests too deep. A file that is refused is not read.
std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file, juce::int64 maxBytes);

} // namespace tolm
