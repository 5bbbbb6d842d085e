/*
 * Fills the user preset folder with files and folders and checks which of them userPresetFiles
 * lists: plain files with the .vorlanix extension that lie directly in it. Whatever the folder
 * held before is deleted at the start.
 */
#include "panels/UserPresetFiles.h"

#include "processor/TolmVorlanixProcessor.h"

#include <gtest/gtest.h>

TEST (UserPresetFiles, ThePresetFilesDirectlyInTheFolder)
{
    const auto folder = TolmVorlanixProcessor::getUserPresetFolder();
    folder.deleteRecursively();
    EXPECT_TRUE (tolm::vorlanix::ui::userPresetFiles().isEmpty()) << "no folder";
    EXPECT_FALSE (folder.exists()) << "listing creates nothing";

    ASSERT_TRUE (folder.createDirectory());
    for (const char* name : { "my take.vorlanix", "B.vorlanix", "a sound.vorlanixsound", "notes.txt", "vorlanix" })
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<TOLM_VORLANIX/>"));
    // A folder must not be listed for its matching name, nor a matching file one level down.
    ASSERT_TRUE (folder.getChildFile ("inside.vorlanix").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("deeper").getChildFile ("deep.vorlanix").create());

    juce::StringArray names;
    for (const auto& file : tolm::vorlanix::ui::userPresetFiles())
    {
        EXPECT_EQ (file.getParentDirectory(), folder);
        names.add (file.getFileName());
    }
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ "B.vorlanix", "my take.vorlanix" }));

    folder.deleteRecursively();
}
