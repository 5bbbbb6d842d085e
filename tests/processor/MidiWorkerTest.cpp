/*
 * Tests the worker that carries MIDI from the audio side to the rest of the processor. MIDI events
 * go through a rendered audio block, which leaves links, programs and actions in mailboxes of the
 * MIDI map; runMidi then empties those, changes the processor and reports texts through onStatus.
 * WorkerRig wraps a real processor, collects the texts of one tick and replaces the clock, so that
 * learn time-outs can be tested without waiting. The order is always to arm or post first and tick
 * afterwards, since nothing is reported before the tick.
 */
#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "midi/MidiMap.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace tolm::vorlanix;
using tolm::MidiMap;
using tolm::test::ProcessorRig;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
    // The numbers the action mailbox takes. As a learn target an action is written as kActionBase
    // plus its number.
    constexpr int actionRandom = 0, actionNext = 1, actionPrevious = 2, actionFreno = 3, actionTide = 4, actionUndo = 5,
                  actionRedo = 6;

    juce::File marrowfenFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Marrowfen");
    }

    juce::String presetNameOf (int index) { return getFactoryPresets()[(size_t) index].name; }

    // The real processor whose worker reports into `said` and reads a clock the test sets.
    struct WorkerRig
    {
        explicit WorkerRig (bool standalone = false) : rig (standalone), p (*rig.processor)
        {
            // Removed here and again in the destructor, so a map file saved by one test is not
            // there for the next.
            marrowfenFolder().deleteRecursively();
            // Both callbacks hold the address of this object, so a WorkerRig must stay where it
            // was built and not be copied or moved.
            p.onStatus = [this] (const juce::String& text) { said.add (text); };
            p.midiClock = [this] { return now; };
            // Tests count undo steps from here, so anything recorded while the processor was set
            // up must not be among them.
            p.undoManager.clearUndoHistory();
        }

        ~WorkerRig() { marrowfenFolder().deleteRecursively(); }

        MidiMap& map() { return *p.midiMap; }

        // Arms learn as the MIDI menu does and starts the test clock at that moment.
        void arm (int target)
        {
            map().armLearn (target);
            // The start is read back from the map instead of assumed, so tickAt counts from the
            // same moment as the worker.
            now = map().learnStartMs;
        }

        // One worker tick, `ms` after learn was armed.
        juce::StringArray tickAt (juce::uint32 ms)
        {
            // Unsigned, so a start close to the top of the counter wraps round here just as a real
            // millisecond clock does.
            now = map().learnStartMs + ms;
            return tick();
        }

        juce::StringArray tick()
        {
            // Cleared before the worker runs, so a test sees the texts of this tick alone and an
            // empty list means that it said nothing.
            said.clear();
            p.runMidi();
            return said;
        }

        // One audio block carrying these events, through the processor's own block processing.
        void play (std::initializer_list<std::vector<juce::uint8>> events)
        {
            juce::MidiBuffer midi;
            int position = 0;
            // Each event gets a sample position of its own, which keeps them in the order given.
            // The block has 128 samples, so a test may pass up to 128 events.
            for (const auto& e : events)
                midi.addEvent (e.data(), (int) e.size(), position++);
            auto buffer = ProcessorRig::noise (128);
            rig.render (buffer, midi);
        }

        juce::StringArray post (int action)
        {
            map().pendingAction.exchange (action);
            return tick();
        }

        juce::String undoLabel() { return HistoryPanel::labelOf (p.undoManager.getUndoDescription()); }

        // Declared before the reference below it: members are built in this order, and the
        // reference is taken from this rig.
        ProcessorRig rig;
        TolmVorlanixProcessor& p;
        juce::StringArray said;
        juce::uint32 now = 0;
    };

    juce::StringArray one (const juce::String& text) { return juce::StringArray (text); }
} // namespace

//==============================================================================
TEST (MidiWorker, NoMidiForFourSecondsAfterArmingGivesOneHintForWhereTheProcessorRuns)
{
    struct Case
    {
        bool standalone;
        int channel;
        const char* text;
    };
    // With channel 0 the processor listens to all channels, and the advice depends on where it
    // runs. With one channel chosen, that channel is the likelier cause, so the text names it and
    // is the same for both.
    const Case cases[] = {
        { true, 0, "MIDI LEARN  |  NO MIDI REACHES TORVE  |  TURN YOUR CONTROLLER ON IN AUDIO / MIDI SETTINGS" },
        { false, 0, "MIDI LEARN  |  NO MIDI REACHES TORVE  |  CHECK YOUR CONTROLLER SENDS TO THIS TRACK" },
        { true, 5, "MIDI LEARN  |  NOTHING ON CHANNEL 5  |  MIDI SETTINGS > LISTENS ON > OMNI HEARS ALL" },
        { false, 16, "MIDI LEARN  |  NOTHING ON CHANNEL 16  |  MIDI SETTINGS > LISTENS ON > OMNI HEARS ALL" },
    };

    for (const auto& c : cases)
    {
        WorkerRig w (c.standalone);
        w.p.midiChannel = c.channel;
        w.arm (rows::edge);

        // The limit is exactly four seconds: silent at 3999 ms, told at 4000, and never again for
        // this arming, even a minute later.
        EXPECT_TRUE (w.tickAt (0).isEmpty()) << c.text;
        EXPECT_TRUE (w.tickAt (3999).isEmpty()) << c.text;
        EXPECT_EQ (w.tickAt (4000), one (c.text));
        EXPECT_TRUE (w.tickAt (4100).isEmpty()) << c.text;
        EXPECT_TRUE (w.tickAt (60000).isEmpty()) << c.text;
    }
}

TEST (MidiWorker, TheTimeOutCountsAcrossTheMillisecondCounterWrapping)
{
    WorkerRig w (true);
    w.arm (rows::edge);
    w.map().learnStartMs = 0xFFFFFF00u; // armed 256 ms before the counter wraps

    // Counted from that start, the clock reads 3743 here and 3744 on the next tick, far below the
    // start value. Only an unsigned difference still gives 3999 and 4000.
    EXPECT_TRUE (w.tickAt (3999).isEmpty());
    EXPECT_EQ (w.tickAt (4000).size(), 1);
}

TEST (MidiWorker, RearmingRestartsTheTimeOutAndCancellingSilencesIt)
{
    WorkerRig w (true);
    w.arm (rows::edge);
    EXPECT_EQ (w.tickAt (4000).size(), 1);

    // Arming again also clears the mark that the hint was given. 3000 ms after the second arming
    // is still too early, although 7000 ms have passed since the first.
    w.arm (rows::range);
    EXPECT_TRUE (w.tickAt (3000).isEmpty());
    EXPECT_EQ (w.tickAt (4000).size(), 1);

    w.arm (rows::sharp);
    // Cancelled before the limit, so the time-out has nothing left to report.
    w.map().cancelLearn();
    EXPECT_TRUE (w.tickAt (4000).isEmpty());
    EXPECT_TRUE (w.tickAt (9000).isEmpty());
}

TEST (MidiWorker, AKeyForAKnobIsToldAtOnceAndTheTimeOutThenSaysMidiArrives)
{
    WorkerRig w;
    w.arm (rows::edge);
    // A note on. EDGE wants a control that sends a range of values, so a key cannot be linked to
    // it and the player is told so without waiting.
    w.play ({ { 0x90, 60, 100 } });

    EXPECT_EQ (w.tickAt (100), one ("MIDI LEARN  |  THAT WAS A KEY  |  MOVE A KNOB OR FADER  |  ESC LETS GO"));
    w.play ({ { 0x90, 62, 100 } });
    EXPECT_TRUE (w.tickAt (200).isEmpty()); // once per arming
    // The later text differs from the one for silence: MIDI was heard, so advice about connections
    // would mislead. It comes once, and learn stays armed after it.
    EXPECT_EQ (w.tickAt (4000),
               one ("MIDI LEARN  |  MIDI ARRIVES, NO KNOB YET  |  MOVE A KNOB, FADER OR BUTTON  |  ESC LETS GO"));
    EXPECT_TRUE (w.tickAt (8000).isEmpty());
    EXPECT_EQ (w.map().learnTarget.load(), rows::edge); // still armed
}

TEST (MidiWorker, MidiThatTeachesNothingGivesTheArrivedTextAfterTheTimeOut)
{
    WorkerRig w (true);
    w.arm (rows::edge);
    w.play ({ { 0xE0, 0, 64 } }); // pitch bend: heard, never learned

    // Unlike a key, a bend gets no text of its own, so nothing is said until the four seconds are
    // over.
    EXPECT_TRUE (w.tickAt (500).isEmpty());
    EXPECT_EQ (w.tickAt (4000),
               one ("MIDI LEARN  |  MIDI ARRIVES, NO KNOB YET  |  MOVE A KNOB, FADER OR BUTTON  |  ESC LETS GO"));
}

TEST (MidiWorker, ALearnedLinkIsSavedThenReportedAndNoLearnTextFollows)
{
    struct Case
    {
        int target;
        std::vector<juce::uint8> event;
        int source, channel, number;
        const char* text;
    };
    // The low half of the status byte is the channel counted from 0, the link counts from 1: 0x92
    // gives channel 3 and 0xBF channel 16. The cases cover a knob, a switch learned from a note,
    // an action, and a high row number that shows under its own label.
    const Case cases[] = {
        { rows::edge, { 0xB0, 74, 64 }, MidiMap::ccSource, 1, 74, "MIDI  |  EDGE  <  CC 74  ch 1" },
        { rows::freno, { 0x92, 61, 90 }, MidiMap::noteSource, 3, 61, "MIDI  |  FRENO  <  NOTE C#3  ch 3" },
        { MidiMap::kActionBase + actionNext, { 0xB1, 20, 1 }, MidiMap::ccSource, 2, 20, "MIDI  |  NEXT PRESET  <  CC 20  ch 2" },
        { 339, { 0xBF, 7, 127 }, MidiMap::ccSource, 16, 7, "MIDI  |  WXYZ W  <  CC 7  ch 16" },
    };

    for (const auto& c : cases)
    {
        WorkerRig w;
        w.arm (c.target);
        w.play ({ c.event });
        // Rendering the block only learns the link. Writing the file is left to the worker's tick,
        // so it must not be there yet.
        ASSERT_FALSE (w.map().defaultFile().exists()) << c.text;

        EXPECT_EQ (w.tickAt (100), one (c.text));
        ASSERT_TRUE (w.map().defaultFile().existsAsFile()) << c.text;
        // Learn ended with the link, so the four-second hint must not follow.
        EXPECT_TRUE (w.tickAt (4000).isEmpty()) << c.text;

        // A processor made afterwards reads the link back from "MIDI Map.xml".
        ProcessorRig next;
        // Read through the links themselves, which shows that the file kept the target, source,
        // channel, number and mode, not merely that a file was written.
        const auto links = next.processor->midiMap->getLinks();
        ASSERT_EQ (links.size(), 1u) << c.text;
        EXPECT_EQ (links[0].target, c.target);
        EXPECT_EQ (links[0].source, c.source);
        EXPECT_EQ (links[0].channel, c.channel);
        EXPECT_EQ (links[0].number, c.number);
        EXPECT_EQ (links[0].mode, tolm::modeAbsolute);
        EXPECT_FALSE (links[0].fromMap);
        EXPECT_EQ (w.map().defaultFile().getFileName(), "MIDI Map.xml");
    }
}

TEST (MidiWorker, ALinkChangedBeforeTheTickIsDescribedAsTheTableHoldsItNow)
{
    WorkerRig w;

    // Learned on CC 9, channel 1, then forgotten before the worker ran.
    w.map().learnedLink.exchange ((MidiMap::ccSource << 16) | (9 + 1));
    // The place of the target name stays empty because the table no longer links this control. The
    // map is saved all the same.
    EXPECT_EQ (w.tick(), one ("MIDI  |    <  CC 9  ch 1"));
    EXPECT_TRUE (w.map().defaultFile().existsAsFile());
    EXPECT_EQ (w.map().learnedLink.load(), 0);

    // A word naming no control is dropped.
    w.map().defaultFile().deleteFile();
    // The file was deleted just before, so its absence below shows that a dropped word does not
    // cause a save either.
    w.map().learnedLink.exchange (0xFFFF);
    EXPECT_TRUE (w.tick().isEmpty());
    EXPECT_FALSE (w.map().defaultFile().exists());
}

//==============================================================================
TEST (MidiWorker, AProgramChangeLoadsItsFactoryPresetAsOneStep)
{
    for (int program : { 5, 127, 0 })
    {
        WorkerRig w;
        // Program 0 starts from preset 3, because from preset 0 a load that never happened would
        // look the same.
        w.p.loadFactoryPreset (program == 0 ? 3 : 0);
        // Takes the preparing load out of the history, so the label checked below can only come
        // from the program change.
        w.p.undoManager.clearUndoHistory();

        w.play ({ { 0xC0, (juce::uint8) program } });
        EXPECT_EQ (w.tick(), one ("MIDI  |  PROGRAM " + juce::String (program) + "  |  " + tolm::upperCase (presetNameOf (program))));
        EXPECT_EQ (w.p.factory, program);
        EXPECT_EQ (w.p.presetName, presetNameOf (program));
        // The worker applies values limited to their rows, so the table's number is limited the
        // same way before the comparison. The tolerance is a hundred-thousandth of the value.
        const float edge = limitToRow (rows::edge, getFactoryPresets()[(size_t) program].values[rows::edge]);
        EXPECT_NEAR (w.rig.value (rows::edge), edge, 1.0e-5f * edge);
        EXPECT_EQ (w.undoLabel(), "PRESET  " + presetNameOf (program));
        EXPECT_TRUE (w.tick().isEmpty()); // the mailbox was taken
    }
}

TEST (MidiWorker, AProgramChangeIsRefusedWhenProgramChangesAreOff)
{
    WorkerRig w;
    w.p.programChange = false;
    const auto before = w.p.currentValues();

    w.play ({ { 0xC0, 9 } });
    // Refused without a text: the player switched this off, so each arriving program is passed
    // over in silence.
    EXPECT_TRUE (w.tick().isEmpty());
    EXPECT_EQ (w.p.factory, 0);
    EXPECT_EQ (w.p.currentValues(), before);
    EXPECT_FALSE (w.p.undoManager.canUndo());
}

TEST (MidiWorker, ProgramsAndActionsOutsideTheirRangesDoNothing)
{
    WorkerRig w;
    const auto before = w.p.currentValues();

    // Set directly in the mailbox, because a MIDI program change carries no more than 127 and
    // could never reach these numbers.
    for (int program : { 206, 1000, -7 })
    {
        w.map().pendingProgram.exchange (program);
        EXPECT_TRUE (w.tick().isEmpty()) << program;
    }
    // 7 is one past the last action. The base number belongs to learn targets; the mailbox takes
    // the bare action number.
    for (int action : { 7, -2, MidiMap::kActionBase })
        EXPECT_TRUE (w.post (action).isEmpty()) << action;

    EXPECT_EQ (w.p.currentValues(), before);
    EXPECT_FALSE (w.p.undoManager.canUndo());
    EXPECT_FALSE (w.p.randomRequest.load());
}

//==============================================================================
TEST (MidiWorker, NextAndPreviousPresetWrapAtBothEnds)
{
    struct Case
    {
        int from, action, to;
    };
    // There are 206 presets, 0 to 205. The step from 204 to 205 shows that the last one is reached
    // and not skipped by the wrap.
    const Case cases[] = {
        { 205, actionNext, 0 }, { 0, actionPrevious, 205 }, { 7, actionNext, 8 }, { 7, actionPrevious, 6 },
        { 204, actionNext, 205 },
    };

    for (const auto& c : cases)
    {
        WorkerRig w;
        w.p.loadFactoryPreset (c.from);
        ASSERT_EQ (w.p.factory, c.from);

        EXPECT_EQ (w.post (c.action), one ("MIDI  |  " + tolm::upperCase (presetNameOf (c.to)))) << c.from;
        EXPECT_EQ (w.p.factory, c.to);
        EXPECT_EQ (w.p.presetName, presetNameOf (c.to));
        EXPECT_EQ (w.undoLabel(), "PRESET  " + presetNameOf (c.to));
    }
}

TEST (MidiWorker, FrenoOrTideTwiceReturnsWhereItWasInTwoUndoSteps)
{
    struct Case
    {
        int action, row;
        const char *onText, *offText, *onStep, *offStep;
    };
    const Case cases[] = {
        { actionFreno, rows::freno, "MIDI  |  FRENO  |  EVERYTHING HOLDS STILL", "MIDI  |  FRENO LET GO  |  THE STEPS MOVE AGAIN",
          "FRENO  ON", "FRENO  OFF" },
        { actionTide, rows::vaivenTide, "MIDI  |  TIDE ON", "MIDI  |  TIDE OFF", "TIDE  ON", "TIDE  OFF" },
    };

    for (const auto& c : cases)
    {
        WorkerRig w;
        ASSERT_EQ (w.rig.value (c.row), 0.0f);

        // Both directions use the same action, so the worker has to look at the row to know which
        // text fits.
        EXPECT_EQ (w.post (c.action), one (c.onText));
        EXPECT_EQ (w.rig.value (c.row), 1.0f);
        EXPECT_EQ (w.post (c.action), one (c.offText));
        EXPECT_EQ (w.rig.value (c.row), 0.0f);

        // The newest step is the one that switched off, so undoing it switches the row back on. A
        // third undo finds nothing, which proves that the two toggles made exactly two steps.
        EXPECT_EQ (w.post (actionUndo), one ("MIDI  |  UNDO  |  " + juce::String (c.offStep)));
        EXPECT_EQ (w.rig.value (c.row), 1.0f);
        EXPECT_EQ (w.post (actionUndo), one ("MIDI  |  UNDO  |  " + juce::String (c.onStep)));
        EXPECT_EQ (w.rig.value (c.row), 0.0f);
        EXPECT_EQ (w.post (actionUndo), one ("MIDI  |  NOTHING TO UNDO"));
    }
}

TEST (MidiWorker, UndoAndRedoNameTheStepTheyTakeAndTideNeverRidesOnALoad)
{
    WorkerRig w;
    const auto start = w.p.currentValues();
    const auto name = presetNameOf (9);

    // With an empty history both actions still answer with a text, and no value moves.
    EXPECT_EQ (w.post (actionUndo), one ("MIDI  |  NOTHING TO UNDO"));
    EXPECT_EQ (w.post (actionRedo), one ("MIDI  |  NOTHING TO REDO"));
    EXPECT_EQ (w.p.currentValues(), start);

    w.play ({ { 0xC0, 9 } });
    // play only leaves the program in its mailbox. Without this tick the load would not have
    // happened when the values are noted.
    w.tick();
    const auto loaded = w.p.currentValues();
    EXPECT_EQ (w.post (actionTide), one ("MIDI  |  TIDE ON"));

    EXPECT_EQ (w.post (actionUndo), one ("MIDI  |  UNDO  |  TIDE  ON"));
    EXPECT_EQ (w.p.factory, 9); // the load stays
    EXPECT_EQ (w.p.currentValues(), loaded);

    EXPECT_EQ (w.post (actionUndo), one ("MIDI  |  UNDO  |  PRESET  " + tolm::upperCase (name)));
    EXPECT_EQ (w.p.factory, 0);
    EXPECT_EQ (w.p.presetName, "INIT");
    // The tolerance follows the size of the value but never falls below 0.00001, so rows resting
    // at 0 can pass too.
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_NEAR (w.p.currentValues()[(size_t) i], start[(size_t) i], 1.0e-5f * std::max (1.0f, std::abs (start[(size_t) i]))) << i;

    EXPECT_EQ (w.post (actionRedo), one ("MIDI  |  REDO  |  PRESET  " + tolm::upperCase (name)));
    EXPECT_EQ (w.p.factory, 9);
    EXPECT_EQ (w.p.presetName, name);
    // The second redo brings TIDE back. Both steps must have outlived the two undos, in their
    // original order.
    EXPECT_EQ (w.post (actionRedo).size(), 1);
    EXPECT_EQ (w.rig.value (rows::vaivenTide), 1.0f);
    EXPECT_EQ (w.post (actionRedo), one ("MIDI  |  NOTHING TO REDO"));
}

TEST (MidiWorker, RandomOnlyRaisesTheRequestForTheEditor)
{
    WorkerRig w;
    const auto before = w.p.currentValues();

    EXPECT_TRUE (w.post (actionRandom).isEmpty());
    // The worker rolls nothing itself. It raises this flag and leaves values, history and status
    // text alone.
    EXPECT_TRUE (w.p.randomRequest.load());
    EXPECT_EQ (w.p.currentValues(), before);
    EXPECT_FALSE (w.p.undoManager.canUndo());
}

TEST (MidiWorker, TextsOfOneTickComeInTheirOrderAndTheLastOneStays)
{
    WorkerRig w;
    w.arm (rows::range);
    w.play ({ { 0xB0, 30, 10 }, { 0xC0, 12 } });
    // Three mailboxes are now full for one tick. The worker reports the link first, then the
    // program, then the action.
    w.map().pendingAction.exchange (actionFreno);

    const auto texts = w.tickAt (100);
    ASSERT_EQ (texts.size(), 3);
    EXPECT_EQ (texts[0], "MIDI  |  RANGE  <  CC 30  ch 1");
    EXPECT_EQ (texts[1], "MIDI  |  PROGRAM 12  |  " + tolm::upperCase (presetNameOf (12)));
    EXPECT_EQ (texts[2], "MIDI  |  FRENO  |  EVERYTHING HOLDS STILL");
}

TEST (MidiWorker, WithoutAStatusCallbackEverythingButTheTextsStillHappens)
{
    WorkerRig w (true);
    // Each report must be guarded, since calling an empty std::function throws.
    w.p.onStatus = nullptr;
    w.arm (rows::edge);
    w.play ({ { 0xB0, 74, 64 }, { 0xC0, 4 } });
    w.map().pendingAction.exchange (actionTide);

    EXPECT_NO_THROW (w.tickAt (100));
    EXPECT_TRUE (w.map().defaultFile().existsAsFile());
    EXPECT_EQ (w.p.factory, 4);
    EXPECT_EQ (w.rig.value (rows::vaivenTide), 1.0f); // the load kept TIDE off, the action turned it on

    // Armed a second time with no MIDI following, to reach the time-out text without a callback.
    // The map still marks it as reported, so later ticks do not come back to it.
    w.arm (rows::edge);
    EXPECT_NO_THROW (w.tickAt (5000));
    EXPECT_TRUE (w.map().timeoutReported);
    EXPECT_TRUE (w.said.isEmpty());
}

TEST (MidiWorker, TheProcessorsOwnTimerRunsTheWorker)
{
    WorkerRig w;
    w.map().pendingAction.exchange (actionRandom);

    // The timer fires only while the message loop runs, and this test never calls runMidi itself.
    // It waits in slices of 50 ms, at most 100 of them or about five seconds, and stops as soon as
    // the flag is up.
    for (int i = 0; i < 100 && ! w.p.randomRequest.load(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_TRUE (w.p.randomRequest.load());
    // An empty action mailbox holds -1, since 0 is already RANDOM. Finding it here means the
    // action was taken and will not run again.
    EXPECT_EQ (w.map().pendingAction.load(), -1);
}
