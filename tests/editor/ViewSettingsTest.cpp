/*
 * Checks how the view settings are located, read, repaired and saved, working on real files in the
 * user's config folder. The fixture empties that folder around each test, and the table-driven
 * tests call SetUp again for each row so that no row sees the file of the one before. A row puts a
 * file in place, opens the settings through the production functions, and compares the choices
 * read with those expected. The default skin reads as noche true, so the tests use a stored skin
 * of 0, which reads as false, to tell a value that was really read from a default.
 */
#include "editor/ViewSettings.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

using tolm::vorlanix::ui::ViewChoices;

namespace
{
// Writes the view settings file as JUCE's property file stores it, or removes it.
void store (std::initializer_list<std::pair<const char*, const char*>> values)
{
    juce::XmlElement root ("PROPERTIES");
    for (const auto& [key, value] : values)
    {
        auto* entry = root.createNewChildElement ("VALUE");
        entry->setAttribute ("name", key);
        entry->setAttribute ("val", value);
    }
    const auto file = tolm::vorlanix::ui::viewSettingsFile();
    // A failed ASSERT returns from this helper only, and gtest needs a void function for it; the
    // calling test carries on and fails on its later expectations.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (root.writeTo (file));
}

// Opens the settings anew on each call instead of using an object the test may still hold, so a
// check made through it follows what was saved.
ViewChoices readStored()
{
    const auto settings = tolm::vorlanix::ui::openViewSettings();
    return tolm::vorlanix::ui::readViewChoices (*settings);
}

struct ViewSettings : ::testing::Test
{
    // Removes the whole folder, not just the file, so a set-aside copy or a FIFO left by an
    // earlier case goes too. Cases that write a file themselves must create the folder again
    // first.
    void SetUp() override { tolm::vorlanix::ui::viewSettingsFile().getParentDirectory().deleteRecursively(); }
    void TearDown() override { SetUp(); }
};
} // namespace

TEST_F (ViewSettings, TheFileLivesInTheUsersConfigFolderUnderMarrowfen)
{
    const auto home = juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    EXPECT_EQ (tolm::vorlanix::ui::viewSettingsFile(), home.getChildFile (".config/Marrowfen/TOLM VORLANIX.settings"));

    const auto options = tolm::vorlanix::ui::viewSettingsOptions();
    EXPECT_EQ (options.applicationName, "TOLM VORLANIX");
    EXPECT_EQ (options.filenameSuffix, "settings");
    EXPECT_EQ (options.folderName, "Marrowfen");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_EQ (options.processLock, nullptr);

    // What a writer stores reaches that file.
    {
        auto settings = tolm::vorlanix::ui::openViewSettings();
        // The var is spelled out because a bare 0 is also a null pointer constant and would pick
        // the setValue overload that takes an XmlElement pointer.
        settings->setValue ("skin", juce::var (0));
        // Saves at once instead of waiting for the 3000 ms delay set in the options.
        EXPECT_TRUE (settings->saveIfNeeded());
    }
    EXPECT_TRUE (tolm::vorlanix::ui::viewSettingsFile().existsAsFile());
    EXPECT_FALSE (readStored().noche);
}

TEST_F (ViewSettings, StoredFilesReadAsTheirChoicesAndEverythingElseAsTheDefaults)
{
    struct Case
    {
        // The array behind each list lives as long as the cases table, because the table is
        // brace-initialised in place; a list assigned to a Case later would dangle.
        std::initializer_list<std::pair<const char*, const char*>> stored;
        bool noche;
        float scale;
        int animaRate;
        // The stored flag and the result of namesDecipher() differ in one situation: with
        // animaRate 2 the flag stays true but the names do not decipher.
        bool descifre, decipher;
    };
    // Numbers outside a range are treated in two ways. A scale is clamped to 0.5 to 1.75 and
    // animaRate to 0 to 2, so 9 gives 2, while a skin of 7 gives the default. A value that is not
    // finite or overflows its type gives the default as well, so 99999999999 reads as animaRate 0
    // and not as 2.
    const Case cases[] = {
        { {}, true, 1.0f, 0, true, true },
        { { { "skin", "7" } }, true, 1.0f, 0, true, true },
        { { { "skin", "0" } }, false, 1.0f, 0, true, true },
        { { { "skin", "-1" } }, true, 1.0f, 0, true, true },
        { { { "skin", "99999999999" } }, true, 1.0f, 0, true, true },
        { { { "skin", "" } }, true, 1.0f, 0, true, true },
        { { { "scale", "2.0" } }, true, 1.75f, 0, true, true },
        { { { "scale", "0.3" } }, true, 0.5f, 0, true, true },
        { { { "scale", "1.3" } }, true, 1.3f, 0, true, true },
        { { { "scale", "nan" } }, true, 1.0f, 0, true, true },
        { { { "scale", "-inf" } }, true, 1.0f, 0, true, true },
        { { { "scale", "1e99999999999" } }, true, 1.0f, 0, true, true },
        { { { "animaRate", "2" }, { "descifre", "1" } }, true, 1.0f, 2, true, false },
        { { { "animaRate", "1" }, { "descifre", "1" } }, true, 1.0f, 1, true, true },
        { { { "animaRate", "-1" } }, true, 1.0f, 0, true, true },
        { { { "animaRate", "9" } }, true, 1.0f, 2, true, false },
        { { { "animaRate", "99999999999" } }, true, 1.0f, 0, true, true },
        { { { "descifre", "0" } }, true, 1.0f, 0, false, false },
        { { { "descifre", "true" } }, true, 1.0f, 0, true, true },
        { { { "Skin", "0" } }, true, 1.0f, 0, true, true }, // keys are case-sensitive
    };

    for (const auto& c : cases)
    {
        juce::String described;
        for (const auto& [key, value] : c.stored)
            described << key << "=" << value << " ";
        SCOPED_TRACE (described.isEmpty() ? juce::String ("no file") : described);

        SetUp();
        // The first row stores nothing, which leaves no file at all rather than an empty one.
        if (c.stored.size() > 0)
            store (c.stored);

        const auto choices = readStored();
        EXPECT_EQ (choices.noche, c.noche);
        EXPECT_FLOAT_EQ (choices.scale, c.scale);
        EXPECT_EQ (choices.animaRate, c.animaRate);
        EXPECT_EQ (choices.descifre, c.descifre);
        EXPECT_EQ (choices.namesDecipher(), c.decipher);
    }
}

TEST_F (ViewSettings, AFileThatCannotBeReadIsSetAsideAndTheDefaultsApply)
{
    const auto file = tolm::vorlanix::ui::viewSettingsFile();
    const auto aside = file.getSiblingFile ("TOLM VORLANIX (unreadable).settings");

    struct Case
    {
        const char* text;
        const char* why;
    };
    // Each text contains a skin of 0, so a reader that salvaged any part of it would turn noche
    // false and fail the check below.
    const Case cases[] = {
        { "<PROPERTIES><VALUE name=\"skin\" val=\"0\"/>", "cut short" },
        { "<!DOCTYPE x [<!ENTITY a \"<VALUE name='skin' val='0'/>\">]><PROPERTIES>&a;</PROPERTIES>", "a document type" },
        { "<PROPERTIES>a<?pi?>b<VALUE name=\"skin\" val=\"0\"/></PROPERTIES>", "an instruction between texts" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        SetUp();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (c.text));

        auto settings = tolm::vorlanix::ui::openViewSettings();
        EXPECT_TRUE (tolm::vorlanix::ui::readViewChoices (*settings).noche);
        EXPECT_EQ (aside.loadFileAsString(), c.text) << "the broken file is kept";
        // The unreadable file is moved, not copied, which leaves its path free for the save that
        // follows.
        EXPECT_FALSE (file.exists());

        settings->setValue ("scale", 1.5);
        EXPECT_TRUE (settings->saveIfNeeded());
        EXPECT_FLOAT_EQ (readStored().scale, 1.5f) << "new choices are stored in a fresh file";
    }

    // A FIFO would hold JUCE's reader forever.
    SetUp();
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // Opening a FIFO for reading blocks until a writer appears, so the kind of file has to be
    // found out before it is opened; a mistake there hangs the test instead of failing it.
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_TRUE (tolm::vorlanix::ui::readViewChoices (*tolm::vorlanix::ui::openViewSettings()).noche);
    EXPECT_FALSE (file.exists());

    // A folder where the file should be: the settings live in memory only.
    SetUp();
    // Unlike the FIFO, a folder stays where it is, so saving fails while values set on the open
    // object still read back.
    ASSERT_TRUE (file.createDirectory());
    auto settings = tolm::vorlanix::ui::openViewSettings();
    settings->setValue ("skin", juce::var (0));
    EXPECT_FALSE (tolm::vorlanix::ui::readViewChoices (*settings).noche) << "the choice is in effect";
    EXPECT_FALSE (settings->saveIfNeeded());
    EXPECT_TRUE (file.isDirectory());
}
