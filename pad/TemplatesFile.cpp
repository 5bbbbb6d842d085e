#include "pad/TemplatesFile.h"

#include <string>

namespace tolm::pad
{
namespace
{
    // XmlDocument recurses once per nested element with no limit of its own, so a
    // hand-made file of a few megabytes of "<a>" would overflow the stack. Real template
    // files nest two deep.
    constexpr int kMaxNesting = 64;

    // Whether the elements of an XML text nest deeper than `limit`, found by a scan of
    // the tags alone: comments, CDATA, declarations and quoted attribute values are
    // skipped, self-closing tags do not count.
    bool nestsDeeperThan (const std::string& text, int limit)
    {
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

    juce::String slot (const char* stem, int n) { return stem + juce::String (n); }
} // namespace

juce::File defaultTemplatesFile()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Marrowfen")
        .getChildFile ("TOLM VORLANIX")
        .getChildFile ("Pad Templates.xml");
}

std::vector<Template> readTemplatesFile (const juce::File& file)
{
    std::vector<Template> list;
    if (! file.existsAsFile())
        return list;

    const auto text = file.loadFileAsString();
    if (nestsDeeperThan (text.toStdString(), kMaxNesting))
        return list;

    juce::XmlDocument document (text);
    const auto root = document.getDocumentElement (false);
    if (root == nullptr)
        return list;

    for (auto* child : root->getChildIterator())
    {
        if (child->isTextElement())
            continue;

        Template t;
        t.name = child->getStringAttribute ("name");
        t.corners = child->getBoolAttribute ("corners", false);
        for (int n = 0; n < kNumAxes; ++n)
        {
            t.t[(size_t) n] = child->getStringAttribute (slot ("t", n));
            t.c[(size_t) n] = child->getStringAttribute (slot ("c", n));
            t.d[(size_t) n] = child->getBoolAttribute (slot ("d", n), false);
        }
        list.push_back (std::move (t));
    }
    return list;
}

void writeTemplatesFile (const juce::File& file, const std::vector<Template>& templates)
{
    juce::XmlElement root ("PADTEMPLATES");
    for (const auto& t : templates)
    {
        auto* e = root.createNewChildElement ("TEMPLATE");
        e->setAttribute ("name", t.name);
        e->setAttribute ("corners", t.corners ? 1 : 0);
        for (int n = 0; n < kNumAxes; ++n)
        {
            e->setAttribute (slot ("t", n), t.t[(size_t) n]);
            e->setAttribute (slot ("c", n), t.c[(size_t) n]);
            e->setAttribute (slot ("d", n), t.d[(size_t) n] ? 1 : 0);
        }
    }

    file.getParentDirectory().createDirectory();
    root.writeTo (file);
}

} // namespace tolm::pad
