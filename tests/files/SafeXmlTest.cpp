/*
 * Checks the guards around XML reading: a depth count, a scan for refused markup, and parse
 * functions that return null for what they do not accept. The text tests feed strings straight in,
 * the byte tests add an explicit length, and the file test works on real paths in a temporary
 * folder. A null result is the only sign of refusal they look for, whatever the cause.
 */
#include "files/SafeXml.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
    // The folder outlives the test run, so a test must replace or delete whatever an earlier run
    // may have left under its name.
    juce::File scratch (const juce::String& name)
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("safe-xml");
        folder.createDirectory();
        return folder.getChildFile (name);
    }
} // namespace

TEST (SafeXml, NestingIsCountedFromTheTagsAlone)
{
    struct Case { const char* text; int limit; bool deeper; };
    // The limit is the deepest nesting still allowed, and a self-closing tag adds no level: with
    // `<C/>` the first text reaches 2, with `<C></C>` the second reaches 3. Siblings do not add
    // up, since each closing tag gives its level back.
    const Case cases[] = {
        { "<A><B><C/></B></A>", 2, false },
        { "<A><B><C></C></B></A>", 2, true },
        { "<A><!-- <B><C> --></A>", 1, false },
        { "<A><![CDATA[<B><C>]]></A>", 1, false },
        { "<?xml version=\"1.0\"?><!DOCTYPE A><A/>", 1, false },
        { "<A x=\"<B>\" y='<C>'><D/></A>", 1, false },
        { "<A><B></B><B></B><B></B></A>", 2, false },
        { "<A><B", 1, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tolm::xmlNestsDeeperThan (c.text, c.limit), c.deeper) << c.text;
}

TEST (SafeXml, DeepOrBrokenTextIsRefusedWithoutParsing)
{
    // A parser that recurses once per element would need 200000 nested calls for this text and
    // could exhaust the stack.
    const auto deep = juce::String::repeatedString ("<A>", 200000) + juce::String::repeatedString ("</A>", 200000);
    EXPECT_EQ (tolm::parseXml (deep), nullptr);
    EXPECT_EQ (tolm::parseXml (juce::String ("not xml at all")), nullptr);
    EXPECT_EQ (tolm::parseXml (juce::String()), nullptr);

    const auto fine = tolm::parseXml (juce::String ("<ROOT a=\"1\"><CHILD/></ROOT>"));
    ASSERT_NE (fine, nullptr);
    EXPECT_TRUE (fine->hasTagName ("ROOT"));
}

// juce::XmlDocument never returned from the first three: an instruction between two runs
// of text, directly or through an entity, kept it reading the same place.
TEST (SafeXml, InstructionsInsideElementsAndDocumentTypesAreRefused)
{
    struct Case { const char* text; bool refused; };
    // Instructions are accepted before the root element but not inside it, and a document type is
    // refused even when empty. The escaped `&lt;?p?&gt;` in the last case is plain attribute text,
    // so it passes.
    const Case cases[] = {
        { "<MIDI_MAP>x<?p?>y</MIDI_MAP>", true },
        { "<A><B>text<?xml version=\"1.0\"?>\r\n=\"14bit\"/></B></A>", true },
        { "<!DOCTYPE A [<!ENTITY e \"<B>x<?p?>y</B>\">]><A>&e;</A>", true },
        { "<!DOCTYPE A><A/>", true },
        { "<?xml version=\"1.0\"?><?style sheet?><A><B/></A>", false },
        { "<A><LINK a=\"1\" p'ram=\"2\" mode<?xml v?>\r=\"14bit\"/>\n<B <C", true },
        { "<!-- first --><?p?><A v=\"&lt;?p?&gt;\"><!-- x --><![CDATA[x]]></A>", false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (tolm::xmlHasUnsafeMarkup (c.text), c.refused) << c.text;
        // Ties the scan to the parser: refused text must give null, and accepted text must really
        // parse.
        EXPECT_EQ (tolm::parseXml (juce::String (c.text)) == nullptr, c.refused) << c.text;
    }
}

TEST (SafeXml, BytesStopAtTheirFirstZeroAndMustBeUtf8)
{
    const char withZero[] = "<R v=\"1\"/>\0<garbage";
    // The length is passed because the array holds a zero of its own; the -1 drops only the
    // literal's terminator. Parsing sees the 10 bytes before the inner zero.
    const auto parsed = tolm::parseXml (withZero, sizeof (withZero) - 1);
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getIntAttribute ("v"), 1);

    const char startsWithZero[] = "\0<R/>";
    EXPECT_EQ (tolm::parseXml (startsWithZero, sizeof (startsWithZero) - 1), nullptr);

    const char badUtf8[] = "<R v=\"\xf0\x28\x8c\x28\"/>";
    // The lead byte 0xF0 needs continuation bytes from 0x80 to 0xBF, and 0x28 is not one.
    EXPECT_EQ (tolm::parseXml (badUtf8, sizeof (badUtf8) - 1), nullptr);

    // A lead byte at the very end must not make the decoder read past the buffer.
    const char truncated[] = { '<', 'R', '/', '>', '\xe2' };
    // A brace-initialised array has no terminator, so sizeof is exactly 5 and nothing follows the
    // 0xE2, which announces a three-byte sequence.
    EXPECT_EQ (tolm::parseXml (truncated, sizeof (truncated)), nullptr);

    const char accented[] = "<R name=\"VAIV\xc3\x89N\"/>";
    const auto ok = tolm::parseXml (accented, sizeof (accented) - 1);
    ASSERT_NE (ok, nullptr);
    EXPECT_EQ (ok->getStringAttribute ("name"), juce::String::fromUTF8 ("VAIV\xc3\x89N"));
}

TEST (SafeXml, OnlyRegularFilesWithinTheLimitAreRead)
{
    const auto file = scratch ("state.xml");
    ASSERT_TRUE (file.replaceWithText ("<ROOT/>"));
    EXPECT_NE (tolm::parseXmlFile (file, 1024), nullptr);
    // The file holds 7 bytes, so a limit of 3 refuses what 1024 let through.
    EXPECT_EQ (tolm::parseXmlFile (file, 3), nullptr);

    EXPECT_EQ (tolm::parseXmlFile (scratch ("missing.xml"), 1024), nullptr);
    EXPECT_EQ (tolm::parseXmlFile (file.getParentDirectory(), 1 << 20), nullptr);

    const auto fifo = scratch ("pipe.xml");
    // mkfifo fails if the path already exists, so a pipe left by an interrupted run has to go
    // first.
    fifo.deleteFile();
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (tolm::parseXmlFile (fifo, 1 << 20), nullptr); // returns at once, never blocks on the pipe
    fifo.deleteFile();
}
