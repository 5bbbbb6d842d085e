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

// Whether the text holds markup that juce::XmlDocument cannot be trusted with: a
// processing instruction (<?...?>) after the document element starts, from which the parser
// never returns when character data stands on both sides of it; or a document type
// declaration, whose entities the parser expands into elements (instructions and
// nesting included) that no scan of the text sees. No file of the program
// holds either; the XML declaration and instructions before the document element are fine.
bool xmlHasUnsafeMarkup (const juce::String& text);

// The document element of an XML text, or null when the text does not parse, nests too
// deep or holds unsafe markup.
std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text);

// The same for UTF-8 bytes that need not end in a zero byte. Invalid UTF-8 is refused.
std::unique_ptr<juce::XmlElement> parseXml (const char* utf8, size_t numBytes);

// The document element of a file: null when it is not a regular file, is larger than
// `maxBytes` or its text is refused as above. A file that is refused is not read.
std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file, juce::int64 maxBytes);

} // namespace tolm
