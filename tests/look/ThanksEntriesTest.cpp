// The shipped credits against what they credit: the faces embedded in resources/ with
// their licence texts, and the JUCE the program is built with.

#include "look/ThanksEntries.h"
#include "TolmResources.h"

#include <juce_graphics/juce_graphics.h>
#include <gtest/gtest.h>

#include <algorithm>

using tolm::thanks::Entry;
using tolm::thanks::Kind;

namespace
{
// Gives the first entry that matches both kind and name, or null. The pointer refers to the
// table's own element, so callers test it before reading the note.
const Entry* find (Kind kind, const juce::String& name)
{
    for (const auto& entry : tolm::thanks::entries())
        if (entry.kind == kind && entry.name == name)
            return &entry;
    return nullptr;
}

juce::String textOf (const char* data, int size)
{
    return juce::String::fromUTF8 (data, size);
}

// Whether a face's own name table holds a text: its records are UTF-16, high byte first.
bool nameTableHolds (const char* data, int size, const juce::String& text)
{
    // Builds the text as the font stores it: "C" becomes the bytes 00 43. Every character has to
    // fit in 16 bits.
    std::string pattern;
    for (auto c : text)
    {
        pattern.push_back ((char) ((c >> 8) & 0xff));
        pattern.push_back ((char) (c & 0xff));
    }
    // The view gets an explicit size because font data is full of zero bytes, which would end a C
    // string early.
    const std::string_view bytes (data, (size_t) size);
    return bytes.find (pattern) != std::string_view::npos;
}

juce::String familyOf (const char* data, int size)
{
    auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    // Data that yields no typeface gives an empty name, so the comparison in the test fails
    // instead of dereferencing null.
    return face != nullptr ? face->getName() : juce::String();
}
} // namespace

TEST (ThanksEntries, OnlyTheMakerWhatItIsBuiltOnAndItsLetteringInThatOrder)
{
    const auto& table = tolm::thanks::entries();
    // Stops the test on a wrong size, since the loop and the fixed indices below would otherwise
    // read past an end.
    ASSERT_EQ (table.size(), 8u);

    // The order gives the grouping: the heading at 1 covers the name at 2, and the heading at 3
    // covers the names at 4 to 6. Those four names are looked up by the other tests.
    const Kind kinds[] = { Kind::dedication, Kind::heading, Kind::name, Kind::heading,
                           Kind::name, Kind::name, Kind::name, Kind::closing };
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ (table[i].kind, kinds[i]) << "entry " << i;

    EXPECT_EQ (table[0].name, "Marrowfen");
    EXPECT_EQ (table[0].note, "TOLM TORVE (TOLM VORLANIX) is made by Marrowfen.");
    EXPECT_EQ (table[1].name, "BUILT ON");
    EXPECT_EQ (table[3].name, "LETTERING");
    EXPECT_EQ (table[7].name, "Thank you for playing");
    EXPECT_EQ (table[7].note, "The licence texts: the skin key, FONT LICENCES...");

    for (const auto& entry : table)
    {
        if (entry.kind == Kind::heading)
            EXPECT_TRUE (entry.note.isEmpty()) << entry.name;
        else
            EXPECT_TRUE (entry.note.isNotEmpty()) << entry.name << ": every name says whose it is";
    }
}

TEST (ThanksEntries, JuceWithTheVersionItIsBuiltWithAndTheHolderItsHeadersName)
{
    // Put together from the macros of the JUCE being compiled, so moving to another JUCE makes the
    // lookup fail until the credit is changed too. Macros of 1, 2 and 3 would ask for "JUCE
    // 1.2.3".
    const juce::String version = juce::String (JUCE_MAJOR_VERSION) + "." + juce::String (JUCE_MINOR_VERSION) + "."
                               + juce::String (JUCE_BUILDNUMBER);
    const auto* juceEntry = find (Kind::name, "JUCE " + version);
    ASSERT_NE (juceEntry, nullptr) << "JUCE " << version;

    const juce::String holder ("Raw Material Software Limited");
    EXPECT_TRUE (juceEntry->note.contains (holder)) << juceEntry->note;

    // Read from disk when the test runs, so the modules folder named at build time must still be
    // there. The existence check comes first because a missing file would load as empty text and
    // hide the cause.
    const auto header = juce::File (TOLM_JUCE_MODULES_DIR).getChildFile ("juce_core/juce_core.h");
    ASSERT_TRUE (header.existsAsFile()) << header.getFullPathName();
    EXPECT_TRUE (header.loadFileAsString().contains ("Copyright (c) 2022 - " + holder));
}

// Compares three sources for each face: the entry in the credits, the embedded font data and the
// embedded licence text.
TEST (ThanksEntries, EachFaceWithTheHolderAndLicenceItsOwnTextsName)
{
    const juce::String ofl ("SIL Open Font License 1.1");
    const juce::String apache ("Apache License 2.0");

    struct Face
    {
        const char* name;
        const char* fontData;
        int fontSize;
        const char* licenceData;
        int licenceSize;
        const char* holder;
        bool holderInLicenceText;   // else the face's own copyright notice names it
        juce::String licence;
        // Each phrase must occur in the text, in no particular order. The search respects case,
        // which is why the open font licence is listed in both of its spellings.
        juce::StringArray licenceTextNames;   // how the licence text names its licence
    };
    const Face faces[] = {
        { "Saira Condensed", TolmResources::SairaCondensedSemiBold_ttf, TolmResources::SairaCondensedSemiBold_ttfSize,
          TolmResources::SairaCondensedOFL_txt, TolmResources::SairaCondensedOFL_txtSize,
          "The Saira Project Authors", true, ofl, { "SIL Open Font License, Version 1.1", "SIL OPEN FONT LICENSE Version 1.1" } },
        { "Syncopate", TolmResources::SyncopateBold_ttf, TolmResources::SyncopateBold_ttfSize,
          TolmResources::SyncopateApache2_0_txt, TolmResources::SyncopateApache2_0_txtSize,
          "Brian J. Bonislawsky DBA Astigmatic (AOETI)", false, apache, { "Apache License", "Version 2.0" } },
        { "Noto Sans JP", TolmResources::TolmDescifreKana_ttf, TolmResources::TolmDescifreKana_ttfSize,
          TolmResources::TolmDescifreKanaOFL_txt, TolmResources::TolmDescifreKanaOFL_txtSize,
          "Adobe", true, ofl, { "SIL Open Font License, Version 1.1", "SIL OPEN FONT LICENSE Version 1.1" } },
    };

    for (const auto& face : faces)
    {
        // Adds the face's name to each failure reported in this round of the loop.
        SCOPED_TRACE (face.name);
        const auto* entry = find (Kind::name, face.name);
        ASSERT_NE (entry, nullptr);

        // The family is read out of the font data, so the credited name is checked against the
        // font itself and not against the name of its resource.
        EXPECT_EQ (familyOf (face.fontData, face.fontSize), face.name) << "the name is the embedded face's family";

        const auto licenceText = textOf (face.licenceData, face.licenceSize);
        for (const auto& words : face.licenceTextNames)
            EXPECT_TRUE (licenceText.contains (words)) << words;
        EXPECT_TRUE (entry->note.contains (face.licence)) << entry->note;
        // The note must also leave out the other licence, so an entry that names both does not
        // pass.
        EXPECT_FALSE (entry->note.contains (face.licence == ofl ? apache : ofl)) << entry->note;

        EXPECT_TRUE (entry->note.contains (face.holder)) << entry->note;
        if (face.holderInLicenceText)
        {
            // Only the first line counts, because a holder's name further down could belong to
            // something else. The line has to begin with the word itself, with nothing before it.
            const auto copyrightLine = licenceText.upToFirstOccurrenceOf ("\n", false, false);
            EXPECT_TRUE (copyrightLine.startsWith ("Copyright") && copyrightLine.contains (face.holder)) << copyrightLine;
        }
        else
        {
            EXPECT_TRUE (nameTableHolds (face.fontData, face.fontSize, juce::String ("Copyright (c) 2010 by ") + face.holder));
        }
    }

    // The result can be used without a null test: the loop has already ended the test if this
    // entry was missing.
    EXPECT_TRUE (find (Kind::name, "Noto Sans JP")->note.contains ("katakana"));
    EXPECT_FALSE (textOf (TolmResources::SyncopateApache2_0_txt, TolmResources::SyncopateApache2_0_txtSize)
                      .contains ("Copyright 20"))
        << "the Apache text would name a holder of its own";
}
