/*
 * Stores the user's pad templates as XML, one element per template, and reads them back. Reading
 * never reports an error: whatever cannot be read gives an empty list. Writing replaces the whole
 * file, so a caller that changes one template reads the list, edits it and writes all of it back.
 * Before that, the writer parses the existing file itself, because an empty list alone does not
 * tell a missing file from a broken one.
 */
#include "pad/TemplatesFile.h"

#include "files/SafeXml.h"
#include "files/SetAside.h"
#include "files/UserFolders.h"

namespace tolm::pad
{
namespace
{
    // Real template files are a few kilobytes.
    constexpr juce::int64 kLargestFile = 4 * 1024 * 1024;

    // slot ("t", 0) is "t0". Reader and writer both build their attribute names here, which keeps
    // them matched.
    juce::String slot (const char* stem, int n) { return stem + juce::String (n); }
} // namespace

juce::File defaultTemplatesFile()
{
    return tolm::vorlanix::userProductFolder().getChildFile ("Pad Templates.xml");
}

std::vector<Template> readTemplatesFile (const juce::File& file)
{
    std::vector<Template> list;
    if (! file.existsAsFile())
        return list;

    const auto root = parseXmlFile (file, kLargestFile);
    if (root == nullptr)
        return list;

    for (auto* child : root->getChildIterator())
    {
        // Loose text between the elements also shows up as a child, and would otherwise become a
        // blank template.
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

bool writeTemplatesFile (const juce::File& file, const std::vector<Template>& templates)
{
    juce::XmlElement root ("PADTEMPLATES");
    for (const auto& t : templates)
    {
        auto* e = root.createNewChildElement ("TEMPLATE");
        e->setAttribute ("name", t.name);
        // Flags are stored as 1 or 0, which getBoolAttribute reads back as true or false.
        e->setAttribute ("corners", t.corners ? 1 : 0);
        for (int n = 0; n < kNumAxes; ++n)
        {
            e->setAttribute (slot ("t", n), t.t[(size_t) n]);
            e->setAttribute (slot ("c", n), t.c[(size_t) n]);
            e->setAttribute (slot ("d", n), t.d[(size_t) n] ? 1 : 0);
        }
    }

    // A file there that cannot be read still holds the user's templates: it goes aside
    // rather than under the new list.
    const bool unreadable = file.getSize() > 0 && parseXmlFile (file, kLargestFile) == nullptr;
    // If the unreadable file cannot be moved, nothing is written and it stays where it is. A file
    // of zero bytes holds nothing to keep and is simply written over.
    if (unreadable && ! setAside (file, "Pad Templates (unreadable).xml"))
        return false;

    // The folder may not exist before the first save. The result is not looked at here; the caller
    // learns of a failure from writeTo.
    file.getParentDirectory().createDirectory();
    return root.writeTo (file);
}

} // namespace tolm::pad
