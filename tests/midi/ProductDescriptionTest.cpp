/*
 * Starts processors through ProcessorRig and checks the JSON product description they leave on
 * disk against the job table here and the parameter table. The fixture deletes the Marrowfen
 * folder before and after each test, so a start has to create the file from nothing. Some tests
 * read the job list in memory, some parse the file, and others compare raw bytes after a second
 * start, after damage or with the path blocked. They share one real folder under the user's music
 * directory, so they cannot run at the same time as each other.
 */
#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

using namespace tolm;
using namespace tolm::test;

namespace
{
    // The jobs as the product documents them: name and target.
    struct JobRow
    {
        const char* name; // UTF-8
        // A parameter index, with 336 to 339 for the pad axes, or 100000 plus an action number:
        // 100003 is action 3.
        int target;
    };

    // The order counts: row i is compared with job i and with entry i of the file's front panel.
    // Targets may repeat, as with MAIN 8 and MIX, both 297. In the accented name the hex escape
    // ends at N because N is no hex digit; a letter from A to F there would be swallowed by it.
    const JobRow expectedJobs[] = {
        { "MAIN 1", 4 },          { "MAIN 2", 6 },          { "MAIN 3", 5 },          { "MAIN 4", 7 },
        { "MAIN 5", 3 },          { "MAIN 6", 271 },        { "MAIN 7", 289 },        { "MAIN 8", 297 },
        { "MAIN 9", 290 },        { "MAIN 10", 291 },       { "MAIN 11", 293 },       { "MAIN 12", 295 },
        { "MAIN 13", 281 },       { "MAIN 14", 282 },       { "MAIN 15", 305 },       { "MAIN 16", 307 },
        { "SWITCH 1", 270 },      { "SWITCH 2", 279 },      { "SWITCH 3", 288 },      { "SWITCH 4", 292 },
        { "SWITCH 5", 274 },      { "SWITCH 6", 283 },      { "SWITCH 7", 298 },      { "SWITCH 8", 308 },
        { "PAD X", 336 },         { "PAD Y", 337 },         { "PAD Z", 338 },         { "PAD W", 339 },
        { "MIX", 297 },           { "LEVEL", 307 },         { "VAIVEN", 309 },        { "VAIV\xC3\x89N", 309 },
        { "RANDOM", 100000 },     { "NEXT PRESET", 100001 }, { "PREVIOUS PRESET", 100002 },
        { "HIELO", 100003 },      { "FREEZE", 100003 },     { "FRENO", 100003 },      { "TIDE", 100004 },
        { "UNDO", 100005 },       { "REDO", 100006 },
    };

    // The kind a row must have, from the parameter table alone.
    juce::String expectedKind (int index)
    {
        // Must come before the table lookup, because the axes' indices lie past the table's end.
        if (index >= vorlanix::kNumParams)
            return "knob"; // the pad axes

        const auto& row = vorlanix::getParamSpec (index);

        switch (row.kind)
        {
            case vorlanix::kindBool: return "switch";
            // Two choices make a switch; three or more make steps.
            case vorlanix::kindChoice: return row.choices.size() == 2 ? "switch" : "steps";
            // An integer with just two values, such as 0 to 1, is a switch, while 1 to 8 is a
            // knob.
            case vorlanix::kindInt: return row.maxValue - row.minValue == 1.0f ? "switch" : "knob";
            default: return "knob";
        }
    }

    // Keeps the stored order, so comparing the result catches missing, extra and reordered members
    // alike. A value that is no object gives an empty list, which fails the comparison instead of
    // crashing.
    juce::StringArray memberNames (const juce::var& object)
    {
        juce::StringArray names;
        if (auto* o = object.getDynamicObject())
            for (int i = 0; i < o->getProperties().size(); ++i)
                names.add (o->getProperties().getName (i).toString());
        return names;
    }

    // Raw bytes keep line endings and any byte-order mark visible. A file that cannot be read
    // gives an empty block.
    juce::MemoryBlock bytesOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }
} // namespace

class ProductDescription : public ::testing::Test
{
protected:
    ProductDescription() { marrowfen().deleteRecursively(); }
    ~ProductDescription() override { marrowfen().deleteRecursively(); }

    static juce::File marrowfen() { return juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Marrowfen"); }
    static juce::File description() { return MidiMap::controllersFolder().getChildFile ("Products").getChildFile ("TOLM VORLANIX.json"); }

    // Reads the file afresh on each call. It uses EXPECT because gtest's ASSERT macros need a
    // function that returns void.
    static juce::var parsedDescription()
    {
        juce::var parsed;
        EXPECT_TRUE (juce::JSON::parse (description().loadFileAsString(), parsed).wasOk());
        return parsed;
    }
};

TEST_F (ProductDescription, TheProcessorHoldsTheFortyOneJobs)
{
    const auto processor = ProcessorRig::make (true);
    const auto& jobs = processor->midiMap->jobs;
    // Stops here on a mismatch, since the loop indexes expectedJobs by the processor's own count.
    ASSERT_EQ (jobs.size(), std::size (expectedJobs));
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        EXPECT_EQ (jobs[i].name, juce::String::fromUTF8 (expectedJobs[i].name)) << i;
        EXPECT_EQ (jobs[i].target, expectedJobs[i].target) << i;
    }

    // Job 32 is job 31 with its accent: V A I V, U+00C9, N.
    const auto accented = jobs[31].name;
    // Six characters, though seven bytes in UTF-8: a name decoded byte by byte would fail here.
    ASSERT_EQ (accented.length(), 6);
    EXPECT_EQ (accented[4], (juce::juce_wchar) 0xC9);
    // The query is lower case, so the lookup has to fold the accented letter as well as A to Z.
    EXPECT_EQ (processor->midiMap->jobTarget (juce::String::fromUTF8 ("vaiv\xC3\xA9n")), vorlanix::rows::vaivenPos);
}

TEST_F (ProductDescription, TheFirstStartWritesEveryParameterAndJob)
{
    const auto processor = ProcessorRig::make (false);
    ASSERT_TRUE (description().existsAsFile());

    const auto root = parsedDescription();
    EXPECT_EQ (memberNames (root), juce::StringArray ({ "tolmproduct", "product", "params", "frontPanel" }));
    // The cast below would also accept the string "1" or 1.0, so the type is checked on its own.
    EXPECT_TRUE (root["tolmproduct"].isInt());
    EXPECT_EQ ((int) root["tolmproduct"], 1);
    EXPECT_EQ (root["product"].toString(), "TOLM VORLANIX");

    const auto* params = root["params"].getArray();
    ASSERT_NE (params, nullptr);
    ASSERT_EQ (params->size(), 340);
    const auto& hostParams = processor->getParameters();
    for (int i = 0; i < 340; ++i)
    {
        const auto& p = (*params)[i];
        const auto* host = dynamic_cast<juce::RangedAudioParameter*> (hostParams[i]);
        ASSERT_NE (host, nullptr);
        EXPECT_EQ (memberNames (p), juce::StringArray ({ "id", "name", "kind" })) << i;
        EXPECT_EQ (p["id"].toString(), host->getParameterID()) << i;
        // The axes come after the table in the order X, Y, Z, W: index 338 takes substring (2, 3)
        // and expects "WXYZ Z".
        EXPECT_EQ (p["name"].toString(), i < 336 ? vorlanix::getParamSpec (i).name : "WXYZ " + juce::String ("XYZW").substring (i - 336, i - 335)) << i;
        EXPECT_EQ (p["kind"].toString(), expectedKind (i)) << i;
    }

    // Written out by hand, because expectedKind reads the parameter table and would follow a wrong
    // change there.
    const std::pair<const char*, const char*> kinds[] = {
        { "freno", "switch" }, { "engine", "switch" },  { "rate", "steps" },    { "stone", "steps" }, { "edgeLength", "knob" },
        { "strikes1", "knob" }, { "shape1", "steps" },  { "edge", "knob" },     { "padX", "knob" },
    };
    for (const auto& [id, kind] : kinds)
    {
        // Without this flag an id absent from the file would pass with nothing compared.
        bool found = false;
        for (const auto& p : *params)
            if (p["id"].toString() == id)
            {
                found = true;
                EXPECT_EQ (p["kind"].toString(), kind) << id;
            }
        EXPECT_TRUE (found) << id;
    }

    const auto* front = root["frontPanel"].getArray();
    ASSERT_NE (front, nullptr);
    ASSERT_EQ (front->size(), 41);
    for (int i = 0; i < 41; ++i)
    {
        const auto& entry = (*front)[i];
        const auto& row = expectedJobs[i];
        EXPECT_EQ (entry["job"].toString(), juce::String::fromUTF8 (row.name)) << i;

        if (row.target >= 100000)
        {
            EXPECT_EQ (memberNames (entry), juce::StringArray ({ "job", "action" })) << i;
            EXPECT_EQ ((int) entry["action"], row.target - 100000) << i;
        }
        else
        {
            EXPECT_EQ (memberNames (entry), juce::StringArray ({ "job", "param" })) << i;
            // The cast needs no null check: the parameter loop has already asserted it for all 340
            // indices.
            EXPECT_EQ (entry["param"].toString(), dynamic_cast<juce::RangedAudioParameter*> (hostParams[row.target])->getParameterID()) << i;
        }
    }
    EXPECT_EQ ((*front)[0]["param"].toString(), "edge");
    for (int i = 35; i <= 37; ++i)
        EXPECT_EQ ((int) (*front)[i]["action"], 3) << i;
}

TEST_F (ProductDescription, TheFileIsPlainAsciiWithCrLfLines)
{
    const auto processor = ProcessorRig::make (false);
    const auto bytes = bytesOf (description());
    ASSERT_GT (bytes.getSize(), 1000u);

    const auto* b = static_cast<const unsigned char*> (bytes.getData());
    EXPECT_EQ (b[0], '{'); // no byte-order mark
    int lines = 0;
    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        // VAIVÉN is among the jobs, so its accented letter has to be in the file as a JSON escape.
        ASSERT_LT (b[i], 128u) << i;
        if (b[i] == '\n')
        {
            ASSERT_GT (i, 0u);
            ASSERT_EQ (b[i - 1], '\r') << i;
            ++lines;
        }
    }
    EXPECT_GT (lines, 340 * 3); // one member per line
    // Parsing and writing again must give the same text, which ties the file to JUCE's default
    // layout.
    EXPECT_EQ (bytes.toString(), juce::JSON::toString (parsedDescription()));
}

TEST_F (ProductDescription, ASecondStartLeavesAnUnchangedFileAlone)
{
    ProcessorRig::make (true);
    const auto file = description();
    // Months count from 0, so this is 1 January. A rewrite with equal bytes would show only in the
    // file's time, hence a date far in the past.
    const auto old = juce::Time (2001, 0, 1, 12, 0);
    ASSERT_TRUE (file.setLastModificationTime (old));
    const auto before = bytesOf (file);

    const auto second = ProcessorRig::make (true);
    EXPECT_EQ (file.getLastModificationTime(), old);
    EXPECT_EQ (bytesOf (file), before);
}

TEST_F (ProductDescription, AHandEditedOrDamagedFileIsWrittenAgain)
{
    ProcessorRig::make (true);
    const auto file = description();
    const auto original = bytesOf (file);

    // All three texts are built before the first damage is done. The last two still parse to the
    // same data, so only a comparison of the text or bytes can notice them.
    for (const auto& damage : { juce::String ("{}"), file.loadFileAsString() + " ", file.loadFileAsString().replace ("\r\n", "\n") })
    {
        // The null line ending keeps the text as it is; the default would turn the "\n" case back
        // into "\r\n" and undo the damage.
        ASSERT_TRUE (file.replaceWithText (damage, false, false, nullptr));
        ASSERT_NE (bytesOf (file), original);
        ProcessorRig::make (true);
        EXPECT_EQ (bytesOf (file), original);
    }
}

TEST_F (ProductDescription, SomethingInTheWayStopsTheWriteButNotTheStart)
{
    // A file where the Products folder should be.
    const auto products = description().getParentDirectory();
    // The fixture has removed the whole tree, so the parent folder must exist before a file can
    // take the place of Products.
    ASSERT_TRUE (products.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (products.replaceWithText ("mine"));

    {
        const auto processor = ProcessorRig::make (true);
        EXPECT_EQ (processor->midiMap->jobs.size(), 41u);
        EXPECT_FALSE (description().exists());
        EXPECT_EQ (products.loadFileAsString(), "mine");
    }

    // A folder where the file should be.
    ASSERT_TRUE (products.deleteFile());
    // Creates Products again on the way, as the file of that name has just been deleted.
    ASSERT_TRUE (description().createDirectory().wasOk());
    {
        const auto processor = ProcessorRig::make (true);
        EXPECT_TRUE (description().isDirectory());
    }

    // With the way clear the next start writes it.
    ASSERT_TRUE (description().deleteRecursively());
    // An earlier failed write must not keep later starts from trying again.
    ProcessorRig::make (true);
    EXPECT_TRUE (description().existsAsFile());
}
