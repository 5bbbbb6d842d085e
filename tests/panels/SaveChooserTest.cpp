/*
 * Hands files straight to the save chooser's `chosen` step, as a dialog's result would arrive, and
 * checks three things: the bytes on disk, the names the processor holds, and the messages gathered
 * in `said`. Each test starts from factory preset 7 with a chooser tied to the same processor.
 * When a replacement question opens, `chosen` returns with the question still waiting, so a test
 * presses its button and runs the message queue before looking at the outcome. The last two tests
 * cover the earlier half of the flow: the file name proposed, and what the dialog is asked for.
 */
#include "panels/SaveChooser.h"

#include "UserFilesRig.h"
#include "engine/Rows.h"
#include "panels/HalfMenu.h"
#include "support/Gestures.h"
#include "support/SameValues.h"

using namespace tolm::test;
using namespace tolm::vorlanix;
using tolm::vorlanix::ui::SaveKind;
namespace ui = tolm::vorlanix::ui;

namespace
{
    juce::File presets() { return TolmVorlanixProcessor::getUserPresetFolder(); }
    juce::File sounds() { return TolmVorlanixProcessor::getUserSoundFolder(); }
    juce::File sequences() { return TolmVorlanixProcessor::getUserSequenceFolder(); }

    // Reads the contents without touching line endings, so CR LF pairs can be checked. A file that
    // can't be read gives an empty string, which then fails a comparison with the expected text.
    juce::String bytesOf (const juce::File& f)
    {
        juce::MemoryBlock m;
        f.loadFileAsData (m);
        return m.toString();
    }

    // The factory number counts as part of the names: a save that renamed the preset but lost its
    // number would show up as a difference.
    bool sameNames (const TolmVorlanixProcessor::Held& a, const TolmVorlanixProcessor::Held& b)
    {
        return a.presetName == b.presetName && a.factory == b.factory && a.soundName == b.soundName
            && a.sequenceName == b.sequenceName;
    }
} // namespace

class SaveChooser : public UserFilesRig
{
protected:
    SaveChooser() { p.loadFactoryPreset (7); }

    // Built before the constructor body runs, so the chooser already exists when factory preset 7
    // is loaded and has to read names and values at the time of the save.
    ui::SaveChooser saver { p, say };
};

TEST_F (SaveChooser, APresetSavedAsNightIsWrittenAsXmlAndRenamesThePresetOnly)
{
    rig.set (rows::edge, 2345.0f);
    // The order is preset name, factory number, sound name, sequence name. Both halves get a name
    // so that a save which cleared or renamed one of them would be noticed.
    p.setNames ({ p.presetName, 7, "Warm", "Walk" });
    // Values and undo steps are taken before the save, so the later comparisons show that saving
    // altered neither.
    const auto values = p.currentValues();
    const auto steps = p.undoManager.getUndoDescriptions();

    // The name comes without an extension; "Night" has to end up as "Night.vorlanix", and the
    // message shows it upper-cased without the extension.
    saver.chosen (SaveKind::preset, presets().getChildFile ("Night"));

    const auto file = presets().getChildFile ("Night.vorlanix");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  NIGHT  |  MY PRESETS" }));
    EXPECT_TRUE (sameNames (p.currentNames(), { "Night", 7, "Warm", "Walk" }));
    EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps) << "no undo step";

    const auto text = bytesOf (file);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TOLM_VORLANIX")) << text.substring (0, 80);
    // Taking out the CR LF pairs first leaves a newline behind just where one stood without its
    // CR.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";
    // The `holds` attribute marks a file with a single half, so a whole preset must not carry it.
    EXPECT_FALSE (text.contains ("holds="));

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Night");
    EXPECT_EQ (xml->getIntAttribute ("factory"), 7);
    // Reads the file back through the processor, which gives an empty optional when it can't. That
    // is asserted first because an empty optional must not be dereferenced.
    const auto read = p.filePresetValues (file);
    ASSERT_TRUE (read.has_value());
    EXPECT_TRUE (sameValues (*read, values));
}

TEST_F (SaveChooser, AHalfIsWrittenWithWhatItHoldsAndRenamesNothing)
{
    struct Case { SaveKind kind; juce::File folder; const char* file; const char* holds; const char* said; };
    const Case cases[] = {
        { SaveKind::sound, sounds(), "Warm.vorlanixsound", "SOUND", "SAVED  |  WARM  |  MY SOUNDS" },
        { SaveKind::sequence, sequences(), "Warm.vorlanixseq", "SEQUENCE", "SAVED  |  WARM  |  MY SEQUENCES" },
    };
    const auto names = p.currentNames();
    for (const auto& c : cases)
    {
        said.clear();
        // A wrong extension is replaced, not added to: "Warm.txt" becomes "Warm.vorlanixsound" for
        // the sound and "Warm.vorlanixseq" for the sequence.
        saver.chosen (c.kind, c.folder.getChildFile ("Warm.txt"));
        const auto file = c.folder.getChildFile (c.file);
        ASSERT_TRUE (file.existsAsFile()) << c.file;
        EXPECT_EQ (said, juce::StringArray ({ c.said }));
        const auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("holds"), c.holds);
        // A half's file keeps the half's own name under `presetName`, the same attribute a whole
        // preset uses, while the processor's names stay as they were.
        EXPECT_EQ (xml->getStringAttribute ("presetName"), "Warm");
        EXPECT_TRUE (sameNames (p.currentNames(), names));
    }
}

TEST_F (SaveChooser, ASavedSoundTakenAgainFromMySoundsBringsBackItsSound)
{
    // Edge and bite belong to the sound and rate to the sequence, so one load can show both what
    // comes back and what is left alone.
    rig.set (rows::edge, 3100.0f);
    rig.set (rows::bite, 0.3f);
    rig.set (rows::rate, 6.0f);
    p.recordChanges();
    const auto saved = p.currentValues();
    saver.chosen (SaveKind::sound, sounds().getChildFile ("Bright.vorlanixsound"));

    // Moves all three away from their saved values; otherwise a load that did nothing would pass
    // too.
    rig.set (rows::edge, 200.0f);
    rig.set (rows::bite, 0.9f);
    rig.set (rows::rate, 1.0f);
    p.recordChanges();
    // False picks the sound half, as it does in `saveHalf`. The list must hold exactly one file,
    // since the first file id below is taken to mean the one just saved.
    const auto files = ui::listHalfMenuFiles (false);
    ASSERT_EQ (files.halves.size(), 1);
    ui::handleHalfMenu (p, false, ui::firstHalfFileId, files, say, {});

    // Compared with what the processor held at the save, not with the 3100 that was set, so
    // rounding in the parameter itself doesn't count against the file.
    EXPECT_NEAR (rig.value (rows::edge), saved[rows::edge], 0.5f);
    EXPECT_NEAR (rig.value (rows::bite), saved[rows::bite], 1e-5f);
    EXPECT_EQ (rig.value (rows::rate), 1.0f) << "the sequence stays";
    EXPECT_EQ (p.soundName, "Bright");
}

TEST_F (SaveChooser, ACancelledDialogDoesNothing)
{
    const auto names = p.currentNames();
    // An empty File is what a JUCE file chooser returns when the user cancels.
    for (const auto kind : { SaveKind::preset, SaveKind::sound, SaveKind::sequence })
        saver.chosen (kind, juce::File());
    EXPECT_TRUE (said.isEmpty());
    EXPECT_TRUE (sameNames (p.currentNames(), names));
    // The folder isn't made either: `chosen` has to stop before it touches the disk.
    EXPECT_FALSE (presets().exists());
    EXPECT_EQ (saver.getQuestion(), nullptr);
}

TEST_F (SaveChooser, WhenTheForcedExtensionNamesAnotherFileThatExistsOnlyOkReplacesIt)
{
    // This text is no preset, so reading the file as one later on proves that it was replaced.
    const auto old = writeText (presets().getChildFile ("Take 1.vorlanix"), "the old take");
    const auto names = p.currentNames();

    // "Take 1.5" becomes "Take 1.vorlanix": asked, Cancel keeps the old bytes and names.
    saver.chosen (SaveKind::preset, presets().getChildFile ("Take 1.5"));
    auto* question = saver.getQuestion();
    ASSERT_NE (question, nullptr);
    EXPECT_TRUE (question->isCurrentlyModal());
    EXPECT_EQ (bytesOf (old), "the old take");
    question->triggerButtonClick ("Cancel");
    // The click and the end of the modal state both travel through the message queue, so nothing
    // is settled until it has run. The question is closed by then, and the `question` pointer must
    // not be used again.
    dispatchPending();
    EXPECT_EQ (saver.getQuestion(), nullptr);
    EXPECT_EQ (bytesOf (old), "the old take");
    EXPECT_TRUE (said.isEmpty());
    EXPECT_TRUE (sameNames (p.currentNames(), names));
    EXPECT_FALSE (presets().getChildFile ("Take 1.5").exists());

    // OK replaces it.
    saver.chosen (SaveKind::preset, presets().getChildFile ("Take 1.5"));
    ASSERT_NE (saver.getQuestion(), nullptr);
    saver.getQuestion()->triggerButtonClick ("OK");
    dispatchPending();
    EXPECT_EQ (saver.getQuestion(), nullptr);
    EXPECT_TRUE (p.filePresetValues (old).has_value());
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  TAKE 1  |  MY PRESETS" }));
    EXPECT_EQ (p.presetName, "Take 1");

    // A second question takes the place of one still open, which then answers nothing.
    said.clear();
    saver.chosen (SaveKind::preset, presets().getChildFile ("Take 1.5"));
    // "Take 1.5" and "Take 1.6" both become "Take 1.vorlanix", so both questions are about the
    // same file. A single message after OK shows that the first one didn't save as well.
    saver.chosen (SaveKind::preset, presets().getChildFile ("Take 1.6"));
    dispatchPending();
    ASSERT_NE (saver.getQuestion(), nullptr);
    saver.getQuestion()->triggerButtonClick ("OK");
    dispatchPending();
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  TAKE 1  |  MY PRESETS" }));

    // A name the dialog was given as it is has been asked about already; a forced
    // extension that names no file asks nothing.
    said.clear();
    saver.chosen (SaveKind::preset, presets().getChildFile ("Take 1.vorlanix"));
    saver.chosen (SaveKind::sound, sounds().getChildFile ("Take 2.5"));
    EXPECT_EQ (saver.getQuestion(), nullptr);
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  TAKE 1  |  MY PRESETS", "SAVED  |  TAKE 2  |  MY SOUNDS" }));
}

TEST_F (SaveChooser, AFileThatCannotBeWrittenIsReportedAndThePresetKeepsItsNames)
{
    p.setNames ({ p.presetName, 7, "Warm", "Walk" });
    const auto names = p.currentNames();

    // The Presets "folder" is a file, so it cannot be made (whoever runs the suite).
    writeText (presets(), "not a folder");
    saver.chosen (SaveKind::preset, presets().getChildFile ("Night"));
    EXPECT_EQ (said, juce::StringArray ({ "NOT SAVED  |  NIGHT  |  THE FILE COULD NOT BE WRITTEN" }));
    EXPECT_TRUE (sameNames (p.currentNames(), names));
    EXPECT_EQ (bytesOf (presets()), "not a folder");

    // The folder is there but the name is taken by a folder with something in it, which
    // the writer cannot replace.
    said.clear();
    // Makes a folder called "Night.vorlanixsound" with a file inside, exactly where the sound
    // would be written.
    const auto inTheWay = writeText (sounds().getChildFile ("Night.vorlanixsound/keep.txt"), "kept");
    saver.chosen (SaveKind::sound, sounds().getChildFile ("Night.vorlanixsound"));
    EXPECT_EQ (said, juce::StringArray ({ "NOT SAVED  |  NIGHT  |  THE FILE COULD NOT BE WRITTEN" }));
    EXPECT_EQ (bytesOf (inTheWay), "kept");
    // The one entry is the folder in the way; a temporary file left beside it would make two.
    EXPECT_EQ (sounds().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no temporary file left";

    // "Presets" is still the plain file written at the start of this test, and has to go before a
    // folder can take its place.
    presets().deleteFile();
    ASSERT_TRUE (writeText (presets().getChildFile ("Night.vorlanix/keep.txt"), "kept").existsAsFile());
    said.clear();
    saver.chosen (SaveKind::preset, presets().getChildFile ("Night.vorlanix"));
    EXPECT_EQ (said, juce::StringArray ({ "NOT SAVED  |  NIGHT  |  THE FILE COULD NOT BE WRITTEN" }));
    EXPECT_TRUE (sameNames (p.currentNames(), names));
}

TEST_F (SaveChooser, TheProposedFileIsALegalVisibleNameInsideTheKindsFolder)
{
    struct Case { const char* name; const char* file; };
    // The results fit dropping illegal characters first and leading dots after: "../../x" becomes
    // "....x" and then "x". A name with nothing left, such as "..", falls back to "INIT" just as
    // an empty one does.
    const Case cases[] = {
        { "Night", "Night" },
        { "../../x", "x" },
        { "a/b", "ab" },
        { "", "INIT" },
        { "..", "INIT" },
        { ".hidden", "hidden" },
        { "a\\b:c?", "abc" },
        { "my take", "my take" },
    };
    for (const auto& c : cases)
    {
        p.setNames ({ c.name, 7, {}, {} });
        const auto proposed = saver.proposedFile (SaveKind::preset);
        EXPECT_EQ (proposed.getParentDirectory(), presets()) << c.name;
        EXPECT_EQ (proposed.getFileName(), juce::String (c.file) + ".vorlanix") << c.name;
    }

    // A half proposes its own name, or the preset's while it has none.
    p.setNames ({ "Night", 7, {}, {} });
    EXPECT_EQ (saver.proposedFile (SaveKind::sound), sounds().getChildFile ("Night.vorlanixsound"));
    EXPECT_EQ (saver.proposedFile (SaveKind::sequence), sequences().getChildFile ("Night.vorlanixseq"));
    // A half's name is cleaned like the preset's, so "a/Warm" is proposed as "aWarm".
    p.setNames ({ "Night", 7, "a/Warm", "Walk" });
    EXPECT_EQ (saver.proposedFile (SaveKind::sound), sounds().getChildFile ("aWarm.vorlanixsound"));
    EXPECT_EQ (saver.proposedFile (SaveKind::sequence), sequences().getChildFile ("Walk.vorlanixseq"));
}

TEST_F (SaveChooser, StartingASaveMakesTheFolderAndAsksForTheKindsDialog)
{
    struct Made { juce::String title; juce::File proposed; juce::String pattern; };
    std::vector<Made> made;
    // Records the request and returns no chooser, so no window opens and the flow ends there. The
    // lambda refers to the local `made`, which the fixture's saver outlives, so no save may start
    // once the test body has ended.
    saver.makeChooser = [&] (const juce::String& title, const juce::File& proposed, const juce::String& pattern) {
        made.push_back ({ title, proposed, pattern });
        return std::unique_ptr<juce::FileChooser>();
    };
    // The sequence has no name, so the third request below must fall back to "Night".
    p.setNames ({ "Night", 7, "Warm", {} });

    saver.savePreset();
    saver.saveHalf (false);
    saver.saveHalf (true);

    ASSERT_EQ (made.size(), 3u);
    EXPECT_EQ (made[0].title, "Save these settings");
    EXPECT_EQ (made[0].proposed, presets().getChildFile ("Night.vorlanix"));
    EXPECT_EQ (made[0].pattern, "*.vorlanix");
    EXPECT_EQ (made[1].title, "Save this sound");
    EXPECT_EQ (made[1].proposed, sounds().getChildFile ("Warm.vorlanixsound"));
    EXPECT_EQ (made[1].pattern, "*.vorlanixsound");
    EXPECT_EQ (made[2].title, "Save this sequence");
    EXPECT_EQ (made[2].proposed, sequences().getChildFile ("Night.vorlanixseq"));
    EXPECT_EQ (made[2].pattern, "*.vorlanixseq");
    // The folders exist although nothing was saved, because each is made before its dialog is
    // asked for.
    for (const auto& folder : { presets(), sounds(), sequences() })
        EXPECT_TRUE (folder.isDirectory()) << folder.getFullPathName();
    EXPECT_TRUE (said.isEmpty());
}
