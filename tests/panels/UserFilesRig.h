#pragma once

#include "files/UserFolders.h"
#include "midi/MidiMap.h"
#include "panels/AttachedMenu.h"
#include "panels/HistoryPanel.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

namespace tolm::test
{

// The real processor with the user's folders (under the test's home) emptied before and
// after each test, and the status texts its menus and dialogs say, in order.
class UserFilesRig : public ::testing::Test
{
protected:
    UserFilesRig() { clearUserFolders(); }
    ~UserFilesRig() override { clearUserFolders(); }

    static void clearUserFolders()
    {
        vorlanix::userProductFolder().deleteRecursively();
        MidiMap::controllersFolder().deleteRecursively();
    }

    // A file the processor can read back: its state tree now, named as a save names it.
    juce::File writeState (const juce::File& file) const
    {
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        auto tree = p.makeStateTree();
        tree.setProperty ("presetName", file.getFileNameWithoutExtension(), nullptr);
        EXPECT_TRUE (tree.createXml()->writeTo (file));
        return file;
    }

    static juce::File writeText (const juce::File& file, const juce::String& text)
    {
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    juce::String lastSaid() const { return said.isEmpty() ? juce::String() : said[said.size() - 1]; }

    // The label of the newest undo step.
    juce::String newestStep() const { return vorlanix::ui::HistoryPanel::labelOf (p.undoManager.getUndoDescription()); }

    ProcessorRig rig;
    TolmVorlanixProcessor& p = *rig.processor;
    juce::StringArray said;
    vorlanix::ui::StatusCallback say = [this] (const juce::String& text) { said.add (text); };
};

} // namespace tolm::test
