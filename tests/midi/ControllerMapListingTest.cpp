/*
 * Checks which files the search of the controllers folder lists, in what order and under what
 * names, and what a load says about files it refuses. The tests write files, links and special
 * files, then compare findControllerMaps() with loadControllerMapFile() on the same paths. Most
 * files are variations of one valid text, so that a single difference decides the result. Size,
 * nesting and file type are tried both ways: such a file is missing from the list and gives a
 * message when loaded directly. Refused loads must also leave the map's links as they were.
 */
#include "ControllerMapFixture.h"

#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace tolm;
using namespace tolm::test;

namespace
{
    // The tests vary this text by searching for exact pieces such as "name": "Desk", with its
    // comma. A replacement that finds nothing returns the text unchanged, so altering the spelling
    // or spacing here would quietly undo those variations.
    const juce::String fitting = R"({ "tolmmap": 1, "name": "Desk",
        "controller": { "controls": [ { "id": "k1", "cc": 20 } ] },
        "templates": [ { "product": "vorlanix", "assign": [ { "control": "k1", "param": "padX" } ] } ] })";

    // File names rather than map names, because nearly all the maps here are called Desk. The
    // order of the list is kept, so comparing the result checks the sorting too.
    juce::StringArray namesOf (const std::vector<MidiMap::FoundMap>& found)
    {
        juce::StringArray names;
        for (const auto& f : found)
            names.add (f.file.getFileNameWithoutExtension());
        return names;
    }

    // Resolves links so that one file reached by different paths compares equal. realpath()
    // allocates the result when given no buffer, so it is freed here; a path that cannot be
    // resolved gives an empty string.
    std::string realPath (const juce::File& f)
    {
        char* p = ::realpath (f.getFullPathName().toRawUTF8(), nullptr);
        std::string s = p != nullptr ? p : "";
        std::free (p);
        return s;
    }

    // `fitting` padded with blanks to exactly `size` bytes.
    juce::String paddedTo (size_t size)
    {
        // Blanks after the closing brace leave the JSON valid, so only the size changes. The size
        // asked for must not be less than that of the text itself.
        return fitting + juce::String::repeatedString (" ", (int) (size - (size_t) fitting.getNumBytesAsUTF8()));
    }

    // `fitting` with an extra member nested `levels` arrays deep (the map object is one
    // more level).
    juce::String nestedBy (int levels)
    {
        return fitting.replace ("\"name\": \"Desk\",", "\"name\": \"Desk\", \"junk\": " + juce::String::repeatedString ("[", levels)
                                                        + juce::String::repeatedString ("]", levels) + ",");
    }
} // namespace

class ControllerMapListing : public ControllerMapFixture
{
protected:
    ControllerMapListing() { outside.deleteRecursively(); }
    // Clears the folder after each test as well as before, so nothing is carried over. Links
    // inside it are removed without being followed, which matters for the one that points back to
    // the folder.
    ~ControllerMapListing() override { outside.deleteRecursively(); }

    // A folder outside the controllers folder that links can lead to.
    const juce::File outside = musicFolder().getChildFile ("Elsewhere");
};

TEST_F (ControllerMapListing, AMissingFolderListsNothing)
{
    // Makes sure the folder really is absent; otherwise this would only be testing an empty one.
    EXPECT_FALSE (controllers().exists());
    EXPECT_TRUE (map->findControllerMaps().empty());
}

TEST_F (ControllerMapListing, FittingMapsAtAnyDepthInNaturalOrderIgnoringCase)
{
    writeFile ("a/Pad 10.tolmmap", fitting);
    writeFile ("b/c/pad 2.tolmmap", fitting);
    writeFile ("Pad 1.tolmmap", fitting);
    // A folder may carry the extension too: it is walked like any other and not taken for a map.
    writeFile ("Folder.tolmmap/Inner.tolmmap", fitting);
    // A higher format number does not keep a map off the list.
    writeFile ("deep/er/newer.tolmmap", fitting.replace ("\"tolmmap\": 1", "\"tolmmap\": 2"));
    // Its only template is for another product, so the map has nothing to offer here and is left
    // out.
    writeFile ("other.tolmmap", fitting.replace ("vorlanix", "TOLM OTHER"));
    writeFile ("broken.tolmmap", "{ \"tolmmap\": 1, ");
    writeFile ("empty.tolmmap", "");
    writeFile ("array.tolmmap", "[ " + fitting + " ]");
    writeFile ("notes.json", fitting);
    writeFile ("Products/TOLM VORLANIX.json", fitting);

    // Numbers compare by value, so "pad 2" comes before "Pad 10". The folder a file is in plays no
    // part: "Pad 1" lies at the top and still follows "newer".
    EXPECT_EQ (namesOf (map->findControllerMaps()), juce::StringArray ({ "Inner", "newer", "Pad 1", "pad 2", "Pad 10" }));
}

TEST_F (ControllerMapListing, EachMapIsListedUnderTheNameALoadGivesIt)
{
    writeFile ("a.tolmmap", fitting);
    // A blank or missing name falls back to the file's name, a number is shown as text, and blanks
    // around a real name are kept.
    writeFile ("b.tolmmap", fitting.replace ("\"Desk\"", "\"   \""));
    writeFile ("c.tolmmap", fitting.replace ("\"name\": \"Desk\",", ""));
    writeFile ("d.tolmmap", fitting.replace ("\"Desk\"", "7"));
    writeFile ("e.tolmmap", fitting.replace ("\"Desk\"", "\" Desk 2 \""));

    const auto found = map->findControllerMaps();
    juce::StringArray shown, loaded;
    for (const auto& f : found)
    {
        shown.add (f.name);
        loaded.add (map->loadControllerMapFile (f.file).name);
    }

    // The order follows the file names a to e, not the names shown.
    EXPECT_EQ (shown, juce::StringArray ({ "Desk", "b", "c", "7", " Desk 2 " }));
    EXPECT_EQ (shown, loaded);
    // The second argument is the fallback. A name in the map wins over it, and if both are blank a
    // fixed title is used.
    EXPECT_EQ (MidiMap::nameOfMap (json (fitting), " "), "Desk");
    EXPECT_EQ (MidiMap::nameOfMap (json ("{}"), " "), "CONTROLLER MAP");
}

TEST_F (ControllerMapListing, LinkedFoldersAreWalkedWithoutCyclesAndEachFileListedOnce)
{
    const auto a = writeFile ("A.tolmmap", fitting);
    const auto b = outside.getChildFile ("B.tolmmap");
    ASSERT_TRUE (outside.createDirectory().wasOk());
    ASSERT_TRUE (b.replaceWithText (fitting));

    ASSERT_TRUE (controllers().getChildFile ("sub").createDirectory().wasOk());
    ASSERT_EQ (::symlink (controllers().getFullPathName().toRawUTF8(), controllers().getChildFile ("loop").getFullPathName().toRawUTF8()), 0);
    // A relative target is resolved from the folder holding the link, so this one leads from sub
    // back up to the controllers folder.
    ASSERT_EQ (::symlink ("..", controllers().getChildFile ("sub/up").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("A.tolmmap", controllers().getChildFile ("alias.tolmmap").getFullPathName().toRawUTF8()), 0);

    // A link out of the folder to one that links to itself by its absolute path: the
    // walk cannot tell it from a new folder and goes on until the system stops it.
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), controllers().getChildFile ("out").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), outside.getChildFile ("self").getFullPathName().toRawUTF8()), 0);

    const auto found = map->findControllerMaps();
    // A multiset keeps duplicates, so a file listed twice through two paths fails the comparison;
    // a plain set would hide it.
    std::multiset<std::string> real;
    for (const auto& f : found)
        real.insert (realPath (f.file));

    EXPECT_EQ (real, (std::multiset<std::string> { realPath (a), realPath (b) }));
}

TEST_F (ControllerMapListing, AFifoADeviceAndABrokenLinkAreSkipped)
{
    writeFile ("A.tolmmap", fitting);
    // Opening a fifo for reading waits for a writer and /dev/zero never ends, so the type has to
    // be checked before any reading or the test would hang.
    ASSERT_EQ (::mkfifo (controllers().getChildFile ("fifo.tolmmap").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_EQ (::symlink ("/dev/zero", controllers().getChildFile ("zero.tolmmap").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("nowhere", controllers().getChildFile ("gone.tolmmap").getFullPathName().toRawUTF8()), 0);

    EXPECT_EQ (namesOf (map->findControllerMaps()), juce::StringArray ({ "A" }));

    // A direct load does not go through the listing, so it has to refuse these paths by itself, a
    // folder included.
    const auto r = map->loadControllerMapFile (controllers().getChildFile ("fifo.tolmmap"));
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.message, "NOT A TOLM MAP: NOT A REGULAR FILE");
    EXPECT_EQ (map->loadControllerMapFile (controllers().getChildFile ("zero.tolmmap")).message, "NOT A TOLM MAP: NOT A REGULAR FILE");
    EXPECT_EQ (map->loadControllerMapFile (controllers()).message, "NOT A TOLM MAP: NOT A REGULAR FILE");
}

TEST_F (ControllerMapListing, AFileOverOneMebibyteIsRefusedWithAMessage)
{
    const auto largest = writeFile ("largest.tolmmap", paddedTo (1024 * 1024));
    const auto tooLarge = writeFile ("too large.tolmmap", paddedTo (1024 * 1024 + 1));
    // The limit is tested to the byte, 1048576 against 1048577, so the sizes on disk are confirmed
    // first.
    ASSERT_EQ (largest.getSize(), 1024 * 1024);
    ASSERT_EQ (tooLarge.getSize(), 1024 * 1024 + 1);

    EXPECT_EQ (namesOf (map->findControllerMaps()), juce::StringArray ({ "largest" }));

    const auto r = map->loadControllerMapFile (tooLarge);
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.message, "NOT A TOLM MAP: THE FILE IS LARGER THAN 1 MIB");
    // A refused load creates no links and writes no default file.
    EXPECT_TRUE (map->getLinks().empty());
    EXPECT_FALSE (map->defaultFile().exists());

    const auto fine = map->loadControllerMapFile (largest);
    EXPECT_TRUE (fine.ok);
    EXPECT_EQ (fine.message, "DESK  |  1 CONTROLS");
}

TEST_F (ControllerMapListing, NestingDeeperThanSixtyFourLevelsIsRefusedBeforeParsing)
{
    // With the map object as one level, 63 arrays make 64 and are accepted, while 64 arrays make
    // 65 and are refused.
    const auto deepest = writeFile ("deepest.tolmmap", nestedBy (63));
    const auto tooDeep = writeFile ("too deep.tolmmap", nestedBy (64));
    // A million brackets are still under the 1048576 bytes allowed, so the size check lets them
    // through and the nesting check has to stop them.
    const auto wild = writeFile ("wild.tolmmap", juce::String::repeatedString ("[", 1000000));

    EXPECT_EQ (namesOf (map->findControllerMaps()), juce::StringArray ({ "deepest" }));

    EXPECT_EQ (map->loadControllerMapFile (tooDeep).message, "NOT A TOLM MAP: NESTED DEEPER THAN 64 LEVELS");
    EXPECT_EQ (map->loadControllerMapFile (wild).message, "NOT A TOLM MAP: NESTED DEEPER THAN 64 LEVELS");
    EXPECT_TRUE (map->getLinks().empty());
    EXPECT_TRUE (map->loadControllerMapFile (deepest).ok);
}

TEST_F (ControllerMapListing, AFileThatDoesNotParseIsReportedWithTheParsersMessage)
{
    ASSERT_TRUE (map->loadControllerMapFile (writeFile ("good.tolmmap", fitting)).ok);
    // The state after a good load is kept to show that the failed one replaces neither the links
    // nor the undo data.
    const auto links = map->getLinks();
    const auto undo = map->mapUndo.toXmlString();

    juce::var parsed;
    // The expected message comes from parsing the same text directly, so the test does not depend
    // on the parser's wording.
    const auto expected = juce::JSON::parse ("{ \"tolmmap\": 1, ", parsed);
    ASSERT_TRUE (expected.failed());

    const auto r = map->loadControllerMapFile (writeFile ("broken.tolmmap", "{ \"tolmmap\": 1, "));
    EXPECT_FALSE (r.ok);
    EXPECT_EQ (r.message, "NOT A TOLM MAP: " + expected.getErrorMessage());
    expectSameLinks (map->getLinks(), links);
    EXPECT_EQ (map->mapUndo.toXmlString(), undo);

    EXPECT_EQ (map->loadControllerMapFile (controllers().getChildFile ("missing.tolmmap")).message,
               "NOT A TOLM MAP: THE FILE CANNOT BE OPENED");
}

TEST_F (ControllerMapListing, TextIsReadAsTheDependencyReadsTextFiles)
{
    // A UTF-8 byte-order mark, and a name in Windows-1252 rather than UTF-8.
    const auto withMark = controllers().getChildFile ("mark.tolmmap");
    ASSERT_TRUE (controllers().createDirectory().wasOk());
    juce::MemoryBlock bytes;
    // The files are written as raw bytes, since writing them as text could change the very
    // encoding being tested.
    bytes.append ("\xEF\xBB\xBF", 3);
    bytes.append (fitting.toRawUTF8(), fitting.getNumBytesAsUTF8());
    ASSERT_TRUE (withMark.replaceWithData (bytes.getData(), bytes.getSize()));

    const auto latin = controllers().getChildFile ("latin.tolmmap");
    auto latinText = fitting.toStdString();
    // The byte E9 followed by "n" is not valid UTF-8, so the text has to be read as Windows-1252,
    // where E9 is the accented e that UTF-8 writes as C3 A9.
    latinText.replace (latinText.find ("Desk"), 4, "Vaiv\xE9n");
    ASSERT_TRUE (latin.replaceWithData (latinText.data(), latinText.size()));

    EXPECT_EQ (namesOf (map->findControllerMaps()), juce::StringArray ({ "latin", "mark" }));
    EXPECT_EQ (map->loadControllerMapFile (latin).name, juce::String::fromUTF8 ("Vaiv\xC3\xA9n"));
}
