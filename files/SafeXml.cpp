#include "files/SafeXml.h"

#include "files/BoundedFile.h"

#include <string>

namespace tolm
{

bool xmlNestsDeeperThan (const juce::String& xmlText, int limit)
{
    const std::string text = xmlText.toStdString();
    const auto skipPast = [&text] (size_t from, const char* end) -> size_t
    {
        const auto found = text.find (end, from);
        return found == std::string::npos ? text.size() : found + std::char_traits<char>::length (end);
    };

    int depth = 0;
    size_t i = text.find ('<');
    while (i < text.size())
    {
        if (text.compare (i, 4, "<!--") == 0)
            i = skipPast (i + 4, "-->");
        else if (text.compare (i, 9, "<![CDATA[") == 0)
            i = skipPast (i + 9, "]]>");
        else if (text.compare (i, 2, "<?") == 0 || text.compare (i, 2, "<!") == 0)
            i = skipPast (i + 2, ">");
        else if (text.compare (i, 2, "</") == 0)
        {
            --depth;
            i = skipPast (i + 2, ">");
        }
        else
        {
            char quote = 0;
            size_t j = i + 1;
            for (; j < text.size(); ++j)
            {
                const char ch = text[j];
                if (quote != 0)
                    quote = (ch == quote) ? 0 : quote;
                else if (ch == '"' || ch == '\'')
                    quote = ch;
                else if (ch == '>')
                    break;
            }
            if (j >= text.size())
                break;
            if (text[j - 1] != '/' && ++depth > limit)
                return true;
            i = j + 1;
        }
        i = text.find ('<', i);
    }
    return false;
}

bool xmlHasUnsafeMarkup (const juce::String& xmlText)
{
    const std::string text = xmlText.toStdString();
    if (text.find ("<!DOCTYPE") != std::string::npos)
        return true;

    // The document element starts at the first tag that is no instruction, declaration
    // or comment; from there on the parser may meet an instruction anywhere, inside a
    // tag as well as between elements, so any "<?" counts. The program's own writers
    // escape every "<" in attribute values and text.
    for (size_t i = text.find ('<'); i != std::string::npos; i = text.find ('<', i + 1))
        if (i + 1 < text.size() && text[i + 1] != '?' && text[i + 1] != '!')
            return text.find ("<?", i) != std::string::npos;
    return false;
}

std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text)
{
    if (text.isEmpty() || xmlNestsDeeperThan (text, kMaxXmlNesting) || xmlHasUnsafeMarkup (text))
        return nullptr;
    juce::XmlDocument document (text);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parseXml (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes == 0 || numBytes > (size_t) std::numeric_limits<int>::max())
        return nullptr;

    // The text stops at its first zero byte; a copy with a zero after it keeps the
    // decoder inside the buffer.
    std::string bytes (utf8, numBytes);
    bytes.resize (std::char_traits<char>::length (bytes.c_str()));
    if (! juce::CharPointer_UTF8::isValidString (bytes.c_str(), (int) bytes.size()))
        return nullptr;
    return parseXml (juce::String::fromUTF8 (bytes.c_str(), (int) bytes.size()));
}

std::unique_ptr<juce::XmlElement> parseXmlFile (const juce::File& file, juce::int64 maxBytes)
{
    juce::MemoryBlock data;
    if (readRegularFile (file, maxBytes, data).failed())
        return nullptr;
    return parseXml (static_cast<const char*> (data.getData()), data.getSize());
}

} // namespace tolm
