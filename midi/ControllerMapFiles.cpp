#include "midi/MidiMap.h"

#include "files/BoundedFile.h"
#include "midi/JsonGuard.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

// Controller-map files: where they live, how one is read, and the listing the MIDI links
// menu shows. Map files come from anywhere (downloads, other products, hand edits), so
// they are read as outside input: regular files of bounded size, JSON checked before the
// parser sees it.

namespace tolm
{

namespace
{
    // Far more than any controller's map needs.
    constexpr juce::int64 largestMapFile = 1024 * 1024;

    // The file's path with every link resolved; empty when it cannot be resolved.
    std::string realPathOf (const juce::File& file)
    {
        std::string resolved;

        if (char* path = ::realpath (file.getFullPathName().toRawUTF8(), nullptr))
        {
            resolved = path;
            std::free (path);
        }

        return resolved;
    }
} // namespace

juce::File MidiMap::controllersFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Marrowfen")
        .getChildFile ("Controllers");
}

juce::Result MidiMap::readControllerMap (const juce::File& file, juce::var& parsed)
{
    parsed = juce::var();
    juce::MemoryBlock bytes;

    if (const auto read = readRegularFile (file, largestMapFile, bytes); read.failed())
        return read;

    // As the dependency reads any text file: a byte-order mark is honoured, and bytes
    // that are not UTF-8 are taken as Windows-1252.
    return parseJson (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()), parsed);
}

std::vector<MidiMap::FoundMap> MidiMap::findControllerMaps() const
{
    struct Listed
    {
        juce::String sortName;
        FoundMap found;
    };

    std::vector<Listed> listed;
    const auto folder = controllersFolder();

    if (! folder.isDirectory())
        return {};

    // noCycles keeps the walk out of a link back to a folder it is in. A chain of links
    // it does not see through ends where the system stops resolving the path; every file
    // met on the way is read once, by its resolved path.
    std::set<std::string> seen;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.tolmmap", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::noCycles))
    {
        const auto file = entry.getFile();
        const auto real = realPathOf (file);

        if (real.empty() || ! seen.insert (real).second)
            continue;

        juce::var parsed;

        if (readControllerMap (file, parsed).wasOk() && fitsProduct (parsed))
        {
            const auto fileName = file.getFileNameWithoutExtension();
            listed.push_back ({ fileName, { file, nameOfMap (parsed, fileName) } });
        }
    }

    // Equal names in different folders go by path, so the order never changes between
    // two listings of the same files. A stable sort stays inside the list even if the
    // natural comparison of some odd names should not order them consistently.
    std::stable_sort (listed.begin(), listed.end(), [] (const Listed& a, const Listed& b)
    {
        const int byName = a.sortName.compareNatural (b.sortName, false);
        return byName != 0 ? byName < 0 : a.found.file.getFullPathName() < b.found.file.getFullPathName();
    });

    std::vector<FoundMap> found;
    found.reserve (listed.size());

    for (auto& l : listed)
        found.push_back (std::move (l.found));

    return found;
}

MidiMap::LoadResult MidiMap::loadControllerMapFile (const juce::File& file)
{
    juce::var parsed;

    if (const auto read = readControllerMap (file, parsed); read.failed())
    {
        LoadResult result;
        result.message = "NOT A TOLM MAP: " + read.getErrorMessage();
        return result;
    }

    return loadControllerMap (parsed, file.getFileNameWithoutExtension());
}

} // namespace tolm
