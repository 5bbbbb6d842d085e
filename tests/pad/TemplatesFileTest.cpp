/*
 * Exercises the user's template file through the engine: write a list, read it back, and compare
 * it or look at the raw text on disk. Tests that need odd content bypass the writer, put their own
 * bytes at the same path and then ask the engine to read them. The path comes from the engine's
 * set-up, and the folder is deleted after each test so that the next one starts without a file.
 * Between them the tests pin three rules: unreadable content counts as no templates, damaged files
 * are kept aside before a save replaces them, and a failed write is reported.
 */
#include "PadFixture.h"

#include "pad/TemplatesFile.h"

using namespace tolm::test;
using tolm::pad::Template;

namespace
{
// Fills only the set of targets that corners selects; the other set keeps its default. The name
// goes through fromUTF8 because one test uses a letter outside ASCII.
Template makeTemplate (const char* name, bool corners, std::array<const char*, 4> ids, std::array<bool, 4> down = {})
{
    Template t;
    t.name = juce::String::fromUTF8 (name);
    t.corners = corners;
    for (size_t n = 0; n < 4; ++n)
    {
        (corners ? t.c : t.t)[n] = ids[n];
        t.d[n] = down[n];
    }
    return t;
}
} // namespace

class PadTemplatesFile : public PadFixture
{
protected:
    juce::File file() const { return engine->getSetup().userFile; }

    // Creates the folder first, since most tests start without one. A failed ASSERT in here leaves
    // only this helper, not the calling test, which then runs on with the old file.
    void writeText (const char* text)
    {
        file().getParentDirectory().createDirectory();
        ASSERT_TRUE (file().replaceWithText (text));
    }

    // file() asks the engine for the path, so the folder is deleted before the base class tears
    // down.
    void TearDown() override
    {
        file().getParentDirectory().deleteRecursively();
        PadFixture::TearDown();
    }
};

TEST_F (PadTemplatesFile, NoFileMeansNoTemplates)
{
    ASSERT_FALSE (file().exists());
    EXPECT_TRUE (engine->userTemplates().empty());
}

TEST_F (PadTemplatesFile, SavingCreatesTheFolderAndReadsBackTheSame)
{
    ASSERT_FALSE (file().getParentDirectory().exists());

    // Corners mode with both sets filled: the final comparison fails if the writer saves only the
    // set in use. The last template of the list adds characters that XML must escape, a non-ASCII
    // letter and four empty targets.
    Template both = makeTemplate ("BOTH", true, { "bite", "", "keep", "mix" }, { true, false, false, true });
    both.t = { "edge", "", "", "range" };   // a template keeps both sets of targets
    const std::vector<Template> list { makeTemplate ("MY PAD", false, { "edge", "bite", "", "glide" }), both,
                                       makeTemplate (u8"CAFÉ & <TEA> \"QUOTED\"", false, { "", "", "", "" }) };
    EXPECT_TRUE (engine->writeUserTemplates (list));

    ASSERT_TRUE (file().existsAsFile());
    EXPECT_EQ (file().getFileName(), "Pad Templates.xml");
    EXPECT_EQ (engine->userTemplates(), list);
}

TEST_F (PadTemplatesFile, TheTextFormat)
{
    engine->writeUserTemplates ({ makeTemplate ("DARK", true, { "edge", "highCut", "bite", "keep" }, { true, true, false, false }) });

    const auto text = file().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_TRUE (text.contains ("\r\n"));
    // Takes out the CR LF pairs and looks for a line feed that is left over; one would mean a line
    // ended in LF alone.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PADTEMPLATES"));
    ASSERT_EQ (xml->getNumChildElements(), 1);
    const auto* e = xml->getChildElement (0);
    EXPECT_TRUE (e->hasTagName ("TEMPLATE"));

    // Name and corners come first, then t, c and d together for each of the four slots: 2 + 4 x 3
    // = 14 attributes. The order is part of the format checked here.
    const char* const order[] = { "name", "corners", "t0", "c0", "d0", "t1", "c1", "d1",
                                  "t2", "c2", "d2", "t3", "c3", "d3" };
    ASSERT_EQ (e->getNumAttributes(), 14) << "every attribute, empty ones included";
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ (e->getAttributeName (i), juce::String (order[i])) << i;
    EXPECT_EQ (e->getStringAttribute ("corners"), "1");
    EXPECT_EQ (e->getStringAttribute ("d0"), "1");
    EXPECT_EQ (e->getStringAttribute ("d3"), "0");
    EXPECT_EQ (e->getStringAttribute ("t0"), "");
    EXPECT_EQ (e->getStringAttribute ("c1"), "highCut");
}

TEST_F (PadTemplatesFile, AnyTagsAndMissingAttributes)
{
    // Neither the root's tag nor the children's tags matter: each direct child of the root is one
    // template, so four are expected. INSIDE sits one level deeper and is not counted, and the
    // unknown colour attribute is ignored.
    writeText (R"(<?xml version="1.0"?>
<SOMETHING_ELSE>
  <WHATEVER name="ONE" corners="1" c0="bite" d0="1" c2="unknownId"/>
  <TEMPLATE/>
  <TEMPLATE name="TWO" t1="edge" colour="red"><INSIDE name="ignored"/></TEMPLATE>
  <TEMPLATE name="TWO" t3="range"/>
</SOMETHING_ELSE>)");

    const auto list = engine->userTemplates();
    ASSERT_EQ (list.size(), 4u);

    EXPECT_EQ (list[0].name, "ONE");
    EXPECT_TRUE (list[0].corners);
    EXPECT_EQ (list[0].c[0], "bite");
    EXPECT_TRUE (list[0].d[0]);
    EXPECT_EQ (list[0].c[2], "unknownId") << "ids are taken as they stand";
    EXPECT_FALSE (list[0].d[1]);

    EXPECT_EQ (list[1], Template()) << "no attributes: empty name, AXES, no targets";

    EXPECT_EQ (list[2].name, "TWO");
    EXPECT_EQ (list[2].t[1], "edge");
    EXPECT_EQ (list[3].name, "TWO") << "two templates of one name are both listed";
    EXPECT_EQ (list[3].t[3], "range");
}

TEST_F (PadTemplatesFile, BrokenFilesReadAsNoTemplates)
{
    // Three ways to fail: nothing at all, plain text, and XML cut off inside a tag. Each text
    // replaces the one before it.
    const char* const broken[] = {
        "",
        "not xml at all",
        "<PADTEMPLATES><TEMPLATE name=\"A\"",
    };
    for (const auto* text : broken)
    {
        writeText (text);
        EXPECT_TRUE (engine->userTemplates().empty()) << text;
    }

    // Bytes that are not valid text, written raw so that no text conversion alters them on the way
    // to the disk.
    const unsigned char binary[] = { 0xff, 0xfe, 0x00, '<', 0x00, 0xc3, 0x28, '>' };
    ASSERT_TRUE (file().replaceWithData (binary, sizeof (binary)));
    EXPECT_TRUE (engine->userTemplates().empty());
}

TEST_F (PadTemplatesFile, SavingOverAFileThatCannotBeReadSetsItAsideFirst)
{
    // Collects the contents of the files set aside rather than their names, because the pattern
    // also matches names with something added after the bracket. Sorting makes the result
    // independent of directory order: text starting with "<" comes before "not xml".
    const auto setAside = [this] {
        juce::StringArray texts;
        for (const auto& f : file().getParentDirectory().findChildFiles (juce::File::findFiles, false, "Pad Templates (unreadable)*.xml"))
            texts.add (f.loadFileAsString());
        texts.sort (false);
        return texts;
    };
    const juce::String damaged = "<PADTEMPLATES><TEMPLATE name=\"MINE\" t0=\"edge\"";
    writeText (damaged.toRawUTF8());
    const std::vector<Template> list { makeTemplate ("NEW", false, { "bite", "", "", "" }) };
    engine->writeUserTemplates (list);

    EXPECT_EQ (setAside(), juce::StringArray (damaged));
    ASSERT_EQ (engine->userTemplates().size(), 1u);
    EXPECT_EQ (engine->userTemplates()[0].name, "NEW");

    // A second damaged file never takes the place of the first one set aside.
    writeText ("not xml");
    engine->writeUserTemplates (list);
    EXPECT_EQ (setAside(), juce::StringArray (damaged, "not xml"));

    // A readable file, or an empty one, is simply rewritten.
    engine->writeUserTemplates ({});
    // The file is readable at this point, so neither the save above nor the one after this empty
    // text may add to the two files set aside.
    writeText ("");
    engine->writeUserTemplates (list);
    EXPECT_EQ (setAside().size(), 2);
    EXPECT_EQ (engine->userTemplates().size(), 1u);
}

TEST_F (PadTemplatesFile, AWriteThatCannotReachTheDiskSaysSo)
{
    // A file stands where the folder should be: nothing can be written below it.
    const auto folder = file().getParentDirectory();
    // Only the level above is created, which leaves the folder's own name free for the file that
    // blocks it.
    folder.getParentDirectory().createDirectory();
    ASSERT_TRUE (folder.replaceWithText ("in the way"));

    EXPECT_FALSE (engine->writeUserTemplates ({ makeTemplate ("MINE", false, { "edge", "", "", "" }) }));
    EXPECT_TRUE (engine->userTemplates().empty());
    EXPECT_EQ (folder.loadFileAsString(), "in the way");

    // With the obstacle gone the same call succeeds, so the earlier failure leaves nothing behind
    // that blocks later saves.
    folder.deleteFile();
    EXPECT_TRUE (engine->writeUserTemplates ({ makeTemplate ("MINE", false, { "edge", "", "", "" }) }));
    EXPECT_EQ (engine->userTemplates().size(), 1u);
}

TEST_F (PadTemplatesFile, AFileNestedAbsurdlyDeepIsRefusedWithoutCrashing)
{
    // A parser that recurses per element would go 200000 calls deep here and could exhaust the
    // stack. The quoted ">" in each tag would also mislead a depth check that takes the first ">"
    // as the tag's end.
    std::string text ("<PADTEMPLATES>");
    for (int i = 0; i < 200000; ++i)
        text += "<a x='>'>";
    text += "</PADTEMPLATES>";
    file().getParentDirectory().createDirectory();
    ASSERT_TRUE (file().replaceWithData (text.data(), text.size()));
    EXPECT_TRUE (engine->userTemplates().empty());

    // Comments, declarations and self-closing tags do not count as nesting.
    juce::String flat ("<?xml version=\"1.0\"?><!-- <a><a><a> --><PADTEMPLATES>");
    // The CDATA sections hold 500 x 2 = 1000 opening tags that are only text, and the comment
    // holds 3 more. Counting them as nesting would refuse this file, yet its 500 templates must
    // all be read.
    for (int i = 0; i < 500; ++i)
        flat << "<TEMPLATE name=\"N" << i << "\"/><![CDATA[<b><b>]]>";
    flat << "</PADTEMPLATES>";
    ASSERT_TRUE (file().replaceWithText (flat));
    EXPECT_EQ (engine->userTemplates().size(), 500u);
}

TEST_F (PadTemplatesFile, TheFileIsReadAnewEveryTime)
{
    engine->writeUserTemplates ({ makeTemplate ("FIRST", false, { "edge", "", "", "" }) });
    ASSERT_EQ (engine->userTemplates().size(), 1u);

    // Changes the file behind the engine's back; a list remembered from the save would still show
    // FIRST.
    writeText ("<PADTEMPLATES><TEMPLATE name=\"A\"/><TEMPLATE name=\"B\"/></PADTEMPLATES>");
    const auto list = engine->userTemplates();
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[1].name, "B");

    file().deleteFile();
    EXPECT_TRUE (engine->userTemplates().empty());
}

TEST_F (PadTemplatesFile, ASavedTemplateAppliesAsItWasSaved)
{
    const auto saved = makeTemplate ("MINE", true, { "spin", "crush", "", "width" }, { false, true, false, false });
    engine->writeUserTemplates ({ saved });
    engine->applyTemplate (engine->userTemplates().front(), true);

    EXPECT_TRUE (engine->isCorners());
    EXPECT_EQ (engine->cornerTarget (0), engine->indexOf ("spin"));
    // The empty id in the saved template becomes -1, meaning no target for that corner.
    EXPECT_EQ (engine->cornerTarget (2), -1);
    EXPECT_TRUE (engine->cornerDown (1));
    EXPECT_EQ (engine->templateName(), "MINE");
}
