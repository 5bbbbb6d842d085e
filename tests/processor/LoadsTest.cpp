/*
 * Drives a real processor through factory presets, user preset files, sounds, sequences and
 * toggles, then looks at the values, the names and the undo history they leave. Most tests set
 * rows through the rig first, run one load, and undo it to see that exactly that step is taken
 * back. The file tests write presets into a scratch folder and read them through filePresetValues,
 * which hands back values without applying them, or through loadUserPreset, which applies them as
 * a step.
 */
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
    // The labels of the steps that can be undone, oldest first.
    juce::StringArray undoLabels (TolmVorlanixProcessor& p)
    {
        // JUCE lists the next step to undo first, so inserting at the front turns the list round
        // to oldest first.
        juce::StringArray labels;
        for (const auto& name : p.undoManager.getUndoDescriptions())
            labels.insert (0, HistoryPanel::labelOf (name));
        return labels;
    }

    bool sameValues (const ParamValues& a, const ParamValues& b, float tolerance = 1e-4f)
    {
        // The allowance grows with the value: at the default tolerance a row at 0 may be off by
        // 0.0001 and one at 9999 by 1. A tolerance of 0 asks for equal values.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs (a[i] - b[i]) > tolerance * (1.0f + std::abs (b[i])))
                return false;
        return true;
    }

    juce::File scratchFile (const juce::String& name)
    {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("loads").getChildFile (name);
        // Only the folder is made, not the file, so a test can also ask for a path where nothing
        // exists.
        f.getParentDirectory().createDirectory();
        return f;
    }
} // namespace

TEST (Loads, AFactoryPresetIsOneNamedStepThatUndoRestoresWithItsNames)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    const auto before = p.currentValues();
    const auto& preset = getFactoryPresets()[40];

    p.loadFactoryPreset (40);
    EXPECT_EQ (p.presetName, preset.name);
    EXPECT_EQ (p.factory, 40);
    EXPECT_EQ (undoLabels (p), juce::StringArray ("PRESET  " + preset.name));
    EXPECT_NEAR (p.currentValues()[rows::edge], preset.values[rows::edge], 0.01f);

    // Written directly, outside the history. The undo must put back the whole set of names from
    // before the load, so this one has to vanish as well.
    p.soundName = "KEPT";
    p.undoManager.undo();
    EXPECT_TRUE (sameValues (p.currentValues(), before));
    EXPECT_EQ (p.presetName, "INIT");
    EXPECT_EQ (p.factory, 0);
    EXPECT_EQ (p.soundName, "");

    // Redo has to bring back the names and the preset index together with the values, not the
    // values alone.
    p.undoManager.redo();
    EXPECT_EQ (p.presetName, preset.name);
    EXPECT_EQ (p.factory, 40);
    EXPECT_NEAR (p.currentValues()[rows::edge], preset.values[rows::edge], 0.01f);
}

TEST (Loads, LoadingTheSamePresetTwiceLeavesTwoSteps)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.loadFactoryPreset (7);
    // No value differs the second time, yet the load must still open a step of its own, so that
    // each load answers to one undo.
    p.loadFactoryPreset (7);
    EXPECT_EQ (undoLabels (p).size(), 2);
    p.undoManager.undo();
    EXPECT_EQ (p.presetName, getFactoryPresets()[7].name); // the second step held only the names
    EXPECT_EQ (undoLabels (p).size(), 1);
}

TEST (Loads, OutOfRangeIndicesDoNothing)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    // The factory presets end at index 205, so 206 is the first one past the end.
    for (int index : { -1, 206, 100000 })
        p.loadFactoryPreset (index);
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.presetName, "INIT");
}

TEST (Loads, TempoNeverChangesAndOnlyInitSetsFrenoAndVaiven)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    // These four rows start away from what INIT loads, so a row that is kept can be told from one
    // that is overwritten.
    rig.set (rows::tempo, 150.0f);
    rig.set (rows::freno, 1.0f);
    rig.set (rows::vaivenOn, 1.0f);
    rig.set (rows::vaivenPos, 0.4f);

    // An ordinary factory preset keeps the tempo, FRENO and the VAIVEN rows just as they were set.
    p.loadFactoryPreset (12);
    EXPECT_NEAR (rig.value (rows::tempo), 150.0f, 0.01f);
    EXPECT_EQ (rig.value (rows::freno), 1.0f);
    EXPECT_EQ (rig.value (rows::vaivenOn), 1.0f);
    EXPECT_NEAR (rig.value (rows::vaivenPos), 0.4f, 1e-5f);

    // Index 0 is INIT, the one factory preset that also resets FRENO and VAIVEN. Even here the
    // tempo stays at 150.
    p.loadFactoryPreset (0);
    EXPECT_NEAR (rig.value (rows::tempo), 150.0f, 0.01f);
    EXPECT_EQ (rig.value (rows::freno), 0.0f);
    EXPECT_EQ (rig.value (rows::vaivenOn), 0.0f);
    EXPECT_NEAR (rig.value (rows::vaivenPos), 0.0f, 1e-5f);
}

TEST (Loads, MixLockKeepsTheMixer)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    // The lock has to be on before the load, since the load looks at its current state.
    rig.set (rows::mixLock, 1.0f);
    rig.set (rows::output, -7.0f);
    rig.set (rows::width, 1.7f);
    p.loadFactoryPreset (3);
    EXPECT_NEAR (rig.value (rows::output), -7.0f, 1e-3f);
    EXPECT_NEAR (rig.value (rows::width), 1.7f, 1e-4f);

    // The same preset again with the lock off: now its own output level comes through, which shows
    // that the lock alone held it back before.
    rig.set (rows::mixLock, 0.0f);
    p.loadFactoryPreset (3);
    EXPECT_NEAR (rig.value (rows::output), getFactoryPresets()[3].values[rows::output], 1e-3f);
}

TEST (Loads, ChangesOfAMillionthAreNotApplied)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    auto values = p.currentValues();
    // Half a millionth lies under the smallest change that is applied, so the call must leave no
    // action in the transaction.
    values[rows::glide] += 0.000001f * 0.5f;
    p.setValues (values, "NUDGE");
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), 0);

    // Added on top of the first nudge, this makes about 0.0100005 in all, well over the limit.
    values[rows::glide] += 0.01f;
    p.setValues (values, "NUDGE");
    EXPECT_GT (p.undoManager.getNumActionsInCurrentTransaction(), 0);
}

TEST (Loads, ValuesFromOutsideAreLimitedToTheirRows)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    auto values = p.currentValues();
    // Three kinds of bad input. A NaN has no nearest limit and becomes the default of its row, 99
    // comes down to the top of its row at 6, and -4 comes up to 0.
    values[rows::edge] = std::numeric_limits<float>::quiet_NaN();
    values[rows::range] = 99.0f;
    values[rows::stone] = -4.0f;
    p.setValues (values, "ODD");
    EXPECT_NEAR (rig.value (rows::edge), getParamSpec (rows::edge).defaultValue, 0.01f);
    EXPECT_EQ (rig.value (rows::range), 6.0f);
    EXPECT_EQ (rig.value (rows::stone), 0.0f);
}

TEST (Loads, SetValuesTellsTheMidiMapThatValuesJumped)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    // Only growth of the counter is checked, not by how much one call raises it.
    const auto before = p.midiMap->valueGeneration.load();
    auto values = p.currentValues();
    values[rows::bite] = 0.9f;
    p.setValues (values, "JUMP");
    EXPECT_GT (p.midiMap->valueGeneration.load(), before);
}

TEST (Loads, TwoFrenoTogglesAreTwoSteps)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.toggleFreeze();
    p.toggleFreeze();
    EXPECT_EQ (undoLabels (p), juce::StringArray ({ "FRENO  ON", "FRENO  OFF" }));
    EXPECT_EQ (rig.value (rows::freno), 0.0f);

    // A load straight after a toggle has its own step, so undoing it keeps FRENO.
    p.toggleFreeze();
    // Preset 9 keeps FRENO on. The first undo below takes back only this load, the second takes
    // back the toggle. Had the two shared a step, FRENO would be off after the first undo.
    p.loadFactoryPreset (9);
    p.undoManager.undo();
    EXPECT_EQ (rig.value (rows::freno), 1.0f);
    p.undoManager.undo();
    EXPECT_EQ (rig.value (rows::freno), 0.0f);
}

TEST (Loads, AKnobTurnNotYetRecordedStaysOutOfTheNextStep)
{
    // A host or MIDI moves a knob; before the state has recorded it, a step opens. Undoing
    // that step must take back only what the step did.
    const std::pair<const char*, std::function<void (TolmVorlanixProcessor&)>> steps[] = {
        { "FRENO", [] (TolmVorlanixProcessor& p) { p.toggleFreeze(); } },
        { "TIDE", [] (TolmVorlanixProcessor& p) { p.toggleTide(); } },
        { "load", [] (TolmVorlanixProcessor& p) { p.loadFactoryPreset (9); } },
    };
    for (const auto& [name, step] : steps)
    {
        // A fresh processor for each step, so no history or knob position carries over from the
        // step before.
        ProcessorRig rig;
        auto& p = *rig.processor;
        // The knob moves just before the step and with no wait between them. If the step swallowed
        // this move, the undo would put the output back to its starting value instead of -6.
        rig.set (rows::output, -6.0f);
        step (p);
        p.undoManager.undo();
        EXPECT_NEAR (rig.value (rows::output), -6.0f, 1e-4f) << name;
    }
}

TEST (Loads, SoundsAndSequencesTakeTheirHalvesAndNames)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.loadFactoryPreset (20);
    const auto start = p.currentValues();
    // A complete set of values goes into both calls below. Each must pick out its own half and
    // leave the rest alone.
    const auto& other = getFactoryPresets()[150].values;

    p.applySound (other, "GLASS SOUND");
    auto now = p.currentValues();
    EXPECT_EQ (p.soundName, "GLASS SOUND");
    EXPECT_EQ (p.presetName, getFactoryPresets()[20].name);
    // The rate and the lane steps belong to the sequence, so they stay as preset 20 left them. The
    // engine comes from the sound, and FRENO is kept by both kinds of load.
    EXPECT_NEAR (now[rows::rate], start[rows::rate], 1e-6f);
    EXPECT_NEAR (now[rows::step (laneEdge, 1)], start[rows::step (laneEdge, 1)], 1e-6f);
    EXPECT_NEAR (now[rows::engine], other[rows::engine], 1e-6f);
    EXPECT_NEAR (now[rows::freno], start[rows::freno], 1e-6f);

    p.applySequence (other, "GLASS STEPS");
    now = p.currentValues();
    EXPECT_EQ (p.sequenceName, "GLASS STEPS");
    // A sequence names itself without clearing the name of the sound loaded before it.
    EXPECT_EQ (p.soundName, "GLASS SOUND");
    EXPECT_NEAR (now[rows::step (laneEdge, 1)], other[rows::step (laneEdge, 1)], 1e-4f);
    EXPECT_NEAR (now[rows::edgeLength], other[rows::edgeLength], 1e-6f);

    juce::StringArray expected;
    expected.add ("PRESET  " + getFactoryPresets()[20].name);
    expected.add ("SOUND  GLASS SOUND");
    expected.add ("SEQUENCE  GLASS STEPS");
    EXPECT_EQ (undoLabels (p), expected);
    // Undo peels the steps off newest first: the sequence name goes, then the sound name, and the
    // values end where preset 20 put them.
    p.undoManager.undo();
    EXPECT_EQ (p.sequenceName, "");
    p.undoManager.undo();
    EXPECT_EQ (p.soundName, "");
    EXPECT_TRUE (sameValues (p.currentValues(), start));
}

TEST (Loads, SequencesNeverTouchFreno)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    rig.set (rows::freno, 1.0f);
    // The incoming set asks for FRENO off while it is on. Only the rate, a sequence row, may get
    // through.
    auto values = p.currentValues();
    values[rows::freno] = 0.0f;
    values[rows::rate] = 2.0f;
    p.applySequence (values, "S");
    EXPECT_EQ (rig.value (rows::freno), 1.0f);
    EXPECT_EQ (rig.value (rows::rate), 2.0f);
}

TEST (Loads, UserPresetFilesRoundTripAndOldPressMigrates)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.loadFactoryPreset (60);
    // Moves one row by hand so that the file holds something other than plain factory preset 60.
    rig.set (rows::press, 0.25f);
    const auto saved = p.currentValues();
    const auto file = scratchFile ("Dark Sky.vorlanix");
    auto tree = p.makeStateTree();
    tree.setProperty ("presetName", "Dark Sky", nullptr);
    ASSERT_TRUE (tree.createXml()->writeTo (file));

    const auto values = p.filePresetValues (file);
    ASSERT_TRUE (values.has_value());
    EXPECT_TRUE (sameValues (*values, saved));

    // INIT in between clears the saved values away, so what is found after the next load can only
    // have come from the file.
    p.loadFactoryPreset (0);
    EXPECT_TRUE (p.loadUserPreset (file));
    EXPECT_EQ (p.presetName, "Dark Sky");
    EXPECT_EQ (p.factory, 0);
    EXPECT_NEAR (rig.value (rows::press), 0.25f, 1e-5f);
    EXPECT_EQ (undoLabels (p).strings.getLast(), "PRESET  Dark Sky");

    // The same file written by a version before the PRESS curve changed.
    tree.setProperty ("version", "0.5.10", nullptr);
    ASSERT_TRUE (tree.createXml()->writeTo (file));
    // A PRESS of 0.25 in a file marked 0.5.10 is read as 0.5, while the same number under the
    // current version above stayed 0.25.
    EXPECT_NEAR ((*p.filePresetValues (file))[rows::press], 0.5f, 1e-6f);
    // A file with no version at all is treated like an old one, so the conversion still applies.
    tree.removeProperty ("version", nullptr);
    ASSERT_TRUE (tree.createXml()->writeTo (file));
    EXPECT_NEAR ((*p.filePresetValues (file))[rows::press], 0.5f, 1e-6f);
}

TEST (Loads, FilesThatHoldNoPresetGiveNothing)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    struct Case { const char* name; std::string content; };
    // Each case breaks in its own way: no bytes, no XML, a foreign root around a valid row, 100000
    // tags opened and never closed, and the right root padded with 5 MiB of blanks. The reader has
    // to turn each of them down and return, without running out of stack on the nested one.
    const Case cases[] = {
        { "empty.vorlanix", "" },
        { "text.vorlanix", "not xml" },
        { "other.vorlanix", "<?xml version=\"1.0\"?><OTHER><PARAM id=\"edge\" value=\"100\"/></OTHER>" },
        { "deep.vorlanix", juce::String::repeatedString ("<A>", 100000).toStdString() },
        { "big.vorlanix", "<TOLM_VORLANIX>" + std::string (5 * 1024 * 1024, ' ') + "</TOLM_VORLANIX>" },
    };
    for (const auto& c : cases)
    {
        const auto f = scratchFile (c.name);
        // Written as raw bytes with their length, so the file holds exactly the content of the
        // case.
        ASSERT_TRUE (f.replaceWithData (c.content.data(), c.content.size()));
        EXPECT_FALSE (p.filePresetValues (f).has_value()) << c.name;
    }
    EXPECT_FALSE (p.filePresetValues (scratchFile ("missing.vorlanix")).has_value());
    // A path that exists but is a folder must be refused just like a missing file.
    EXPECT_FALSE (p.filePresetValues (scratchFile ("x").getParentDirectory()).has_value());

    // A refused load must leave no trace: no undo step, and values equal to those before, with no
    // tolerance.
    const auto before = p.currentValues();
    EXPECT_FALSE (p.loadUserPreset (scratchFile ("text.vorlanix")));
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_TRUE (sameValues (p.currentValues(), before, 0.0f));
}

TEST (Loads, FileValuesMissingOrUnknownOrNotFinite)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    const auto f = scratchFile ("partial.vorlanixsound");
    // One file with four oddities: a value beyond its row, a value that is not a number, an id
    // that no row has, and most rows left out. The extra elements beside the rows must not stop
    // the reading.
    ASSERT_TRUE (f.replaceWithText ("<?xml version=\"1.0\"?>\n<TOLM_VORLANIX version=\"0.7.10\" holds=\"SOUND\">"
                                    "<PARAM id=\"edge\" value=\"15000\"/><PARAM id=\"bite\" value=\"nan\"/>"
                                    "<PARAM id=\"noSuchRow\" value=\"3\"/><PAD on=\"1\"/><MIDI_MAP/></TOLM_VORLANIX>"));
    const auto values = p.filePresetValues (f);
    ASSERT_TRUE (values.has_value());
    EXPECT_EQ ((*values)[rows::edge], 15000.0f); // handed on unclamped; setValues limits it
    // A NaN and a row missing from the file end the same way, at the default of the row.
    EXPECT_EQ ((*values)[rows::bite], getParamSpec (rows::bite).defaultValue);
    EXPECT_EQ ((*values)[rows::range], getParamSpec (rows::range).defaultValue);
}
