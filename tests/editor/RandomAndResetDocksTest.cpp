/*
 * Tests the RANDOM and RESET docks on a real processor but without an editor: what they open with,
 * what their keys do to the values and the undo history, and how their ticks are stored. A dock
 * works on the processor directly and tells its owner through callbacks, which the fixture only
 * counts. What ORIGINAL goes back to is kept by the processor, so a dock built later can still
 * offer it. The fixture's fixed seed and its emptied history let the tests compare exact values
 * and count steps from zero.
 */
#include "editor/RandomAndResetDocks.h"
#include "editor/ViewSettings.h"
#include "engine/Rows.h"
#include "look/LookAndFeel.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "processor/RollRig.h"
#include "support/Gestures.h"
#include "support/ProcessorRig.h"
#include "support/SameValues.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolm::vorlanix;
using tolm::test::click;
using tolm::test::ProcessorRig;
using tolm::test::sameValues;
using tolm::test::scatteredValues;
using tolm::vorlanix::ui::HistoryPanel;
using tolm::vorlanix::ui::RandomDock;
namespace ui = tolm::vorlanix::ui;

namespace
{
    // The end of a roll's status. The first is used when VAIVEN is not among the ticks; the second
    // leaves VAIVEN out of the list, since such a roll does change it.
    const juce::String neverChange = "   (MIX, DRY, OUT, MATCH, FRENO, TEMPO AND VAIVEN NEVER CHANGE)";
    const juce::String neverChangeWithVaiven = "   (MIX, DRY, OUT, MATCH, FRENO AND TEMPO NEVER CHANGE)";

    juce::StringArray idsOf (const RandomDock& dock)
    {
        juce::StringArray ids;
        for (const auto& chip : dock.getChips())
            ids.add (chip->id);
        return ids;
    }

} // namespace

// The docks on the real processor, seeded, with an empty history.
class Docks : public ::testing::Test
{
protected:
    Docks()
    {
        // Seeded so that a roll can be repeated by a juce::Random of the same seed.
        p.randomSource.setSeed (17);
        p.setValues (scatteredValues (3), "START");
        p.recordChanges();
        // Comes last, so that putting the starting values in leaves no step behind and canUndo()
        // is false until a test does something.
        p.undoManager.clearUndoHistory();
    }

    // The labels of the undo steps as HISTORY words them, newest first.
    juce::StringArray stepLabels()
    {
        juce::StringArray labels;
        for (const auto& name : p.undoManager.getUndoDescriptions())
            labels.add (HistoryPanel::labelOf (name));
        return labels;
    }

    // Builds the dock as its owner would; with null settings it opens with the defaults. The
    // callback refers to the fixture's counter, so a dock must not outlive the fixture.
    std::unique_ptr<RandomDock> randomDock (const juce::PropertySet* settings = nullptr)
    {
        auto dock = ui::makeRandomDock (p, settings, [this] { ++closes; });
        dock->setBounds (0, 0, 600, 176);
        return dock;
    }

    std::unique_ptr<RandomDock> resetDock (const juce::PropertySet* settings = nullptr)
    {
        // The RESET dock takes one callback more, run after a reset so that the owner can paint
        // the shores again.
        auto dock = ui::makeResetDock (p, settings, [this] { ++closes; }, [this] { ++shoreRepaints; });
        dock->setBounds (0, 0, 600, 176);
        return dock;
    }

    tolm::vorlanix::LookAndFeel lf;
    ProcessorRig rig;
    // Refers into rig, which therefore has to be declared before it.
    TolmVorlanixProcessor& p = *rig.processor;
    int closes = 0, shoreRepaints = 0;
};

TEST_F (Docks, AChipsTipNamesWhatItCoversAndAnUnknownIdIsItsOwnTip)
{
    EXPECT_TRUE (ui::partTip ("WHEEL").startsWith ("WHEEL: RATE, DIRECTION"));
    // The accented letter needs fromUTF8(): a juce::String made from a plain char pointer expects
    // ASCII.
    EXPECT_TRUE (ui::partTip ("SHORES").startsWith (juce::String::fromUTF8 ("SHORES: VAIVÉN's shores")));
    EXPECT_EQ (ui::partTip ("NOISE"), "NOISE");
    EXPECT_EQ (ui::partTip ("wheel"), "wheel") << "ids are matched exactly";
    EXPECT_EQ (ui::partTip (""), "");
}

TEST_F (Docks, RandomOpensWithItsChipsPicksAndWords)
{
    const auto dock = randomDock();
    EXPECT_EQ (idsOf (*dock), juce::StringArray ({ "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "MIXER", "LFO", "VAIVEN" }));
    for (const auto& chip : dock->getChips())
        EXPECT_EQ (chip->getTooltip(), ui::partTip (chip->id));

    EXPECT_EQ (dock->tickedIds(), juce::StringArray ("STEPS"));
    EXPECT_EQ (dock->getAmount().getValue(), 60.0);
    EXPECT_TRUE (dock->getAmount().isVisible());
    EXPECT_TRUE (dock->status.isEmpty()) << "the hint shows";
    EXPECT_FALSE (dock->getOriginalKey().isVisible()) << "nothing rolled yet";
    EXPECT_EQ (dock->getActKey().getButtonText(), "ROLL");
    EXPECT_EQ (dock->getCloseKey().getButtonText(), "CLOSE");

    // A quick key replaces the ticks and does not add to them: THE MODULES comes after THE WHEEL
    // and yet leaves WHEEL and STEPS unticked. ALL stops short of VAIVEN, which only EVERYTHING
    // ticks.
    const struct
    {
        const char* label;
        juce::StringArray ticks;
        const char* tip;
    } picks[] = {
        { "THE SEQUENCE", { "STEPS" }, "Tick STEPS" },
        { "THE WHEEL", { "WHEEL", "STEPS" }, "Tick WHEEL, STEPS" },
        { "THE MODULES", { "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "LFO" }, "Tick FOLLOW, FINE, VOICE, PEDAL, SPARKS, STRIKE, LFO" },
        { "ALL", { "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "MIXER", "LFO" },
          "Tick WHEEL, STEPS, FOLLOW, FINE, VOICE, PEDAL, SPARKS, STRIKE, MIXER, LFO" },
        { "EVERYTHING", idsOf (*dock), "Tick everything" },
    };
    // Stops the test before the loop would ask for a key that is not there.
    ASSERT_EQ (dock->getNumQuickKeys(), 5);
    for (int i = 0; i < 5; ++i)
    {
        auto& key = dock->getQuickKey (i);
        EXPECT_EQ (key.getButtonText(), picks[i].label);
        EXPECT_EQ (key.getTooltip(), picks[i].tip);
        click (key);
        EXPECT_EQ (dock->tickedIds(), picks[i].ticks) << picks[i].label;
    }

    click (dock->getCloseKey());
    // The dock only asks to be closed; removing it is up to its owner.
    EXPECT_EQ (closes, 1);
}

TEST_F (Docks, ResetOpensWithItsChipsPicksAndWords)
{
    const auto dock = resetDock();
    EXPECT_EQ (idsOf (*dock), juce::StringArray ({ "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "MIXER", "LFO", "SHORES" }));
    EXPECT_EQ (dock->getChips().back()->getTooltip(), ui::partTip ("SHORES"));
    EXPECT_EQ (dock->tickedIds(), juce::StringArray ("STEPS"));
    EXPECT_FALSE (dock->getAmount().isVisible());
    EXPECT_FALSE (dock->getOriginalKey().isVisible());
    EXPECT_EQ (dock->getActKey().getButtonText(), "RESET");
    EXPECT_EQ (dock->getActKey().getTooltip(), "RESET (RETURN): what is ticked goes back to the start, as one undo step");
    EXPECT_EQ (dock->getCloseKey().getButtonText(), "CANCEL");
    EXPECT_EQ (dock->getCloseKey().getTooltip(), "CANCEL (ESC): nothing changes. The RESET key opens it again");

    // SOUND ONLY leaves out MIXER and SHORES, and ALL BUT THE SHORES puts MIXER back.
    const struct
    {
        const char* label;
        juce::StringArray ticks;
    } picks[] = {
        { "SOUND ONLY", { "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "LFO" } },
        { "ALL BUT THE SHORES", { "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "MIXER", "LFO" } },
        { "EVERYTHING", idsOf (*dock) },
    };
    ASSERT_EQ (dock->getNumQuickKeys(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (dock->getQuickKey (i).getButtonText(), picks[i].label);
        click (dock->getQuickKey (i));
        EXPECT_EQ (dock->tickedIds(), picks[i].ticks) << picks[i].label;
    }
    EXPECT_EQ (dock->getQuickKey (2).getTooltip(), "Tick everything");

    // Forces the ORIGINAL key to show, so that clicking it proves there is no action behind it in
    // this dock.
    dock->setOriginal (true, true);
    click (dock->getOriginalKey());
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), 0) << "RESET has no ORIGINAL switch";
}

TEST_F (Docks, ARollGivesItsStatusOriginalAndOneStep)
{
    const auto before = p.currentValues();
    const auto dock = randomDock();
    dock->pick ({ "WHEEL", "STEPS" });
    click (dock->getActKey());

    EXPECT_EQ (dock->status, "RANDOM  WHEEL STEPS" + neverChange);
    EXPECT_TRUE (dock->getOriginalKey().isVisible());
    EXPECT_EQ (dock->getOriginalKey().getButtonText(), "ORIGINAL");
    EXPECT_EQ (stepLabels(), juce::StringArray ("RANDOM  WHEEL STEPS  (BOLD)"));

    // The very roll the processor draws from the same seed.
    juce::Random twin (17);
    // Follows the roll by hand: draw for the ticked parts, blend by 0.6, which is the dock's
    // default amount of 60, then limit each value to its row. This matches only while nothing else
    // draws from the processor's random source between the seeding and the roll.
    auto drawn = drawRoll (before, { "WHEEL", "STEPS" }, 0.6f, twin);
    const auto expected = blendRoll (drawn, before, 0.6f);
    ParamValues limited {};
    for (int i = 0; i < kNumParams; ++i)
        limited[(size_t) i] = limitToRow (i, expected[(size_t) i]);
    EXPECT_TRUE (sameValues (p.currentValues(), limited));
}

TEST_F (Docks, OriginalAndBackToRandomAreTwoStepsWithValuesAndNames)
{
    // The names travel with the values, so both are set to something that can be recognised when
    // it comes back.
    p.presetName = "BEFORE";
    p.soundName = "DUST";
    const auto before = p.currentValues();

    const auto dock = randomDock();
    dock->pick ({ "WHEEL", "LFO" });
    dock->roll();
    const auto rolled = p.currentValues();
    // If the roll had changed nothing, the checks of both switches below would pass without
    // proving anything.
    ASSERT_FALSE (sameValues (rolled, before));

    // A name changed after the roll belongs to the roll's side.
    p.presetName = "AFTER";
    p.soundName = {};

    click (dock->getOriginalKey());
    EXPECT_TRUE (sameValues (p.currentValues(), before));
    EXPECT_EQ (p.presetName, "BEFORE");
    EXPECT_EQ (p.soundName, "DUST");
    EXPECT_EQ (dock->status, "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED");
    EXPECT_EQ (dock->getOriginalKey().getButtonText(), "BACK TO RANDOM");
    EXPECT_TRUE (dock->getOriginalKey().getToggleState());

    click (dock->getOriginalKey());
    EXPECT_TRUE (sameValues (p.currentValues(), rolled));
    EXPECT_EQ (p.presetName, "AFTER");
    EXPECT_EQ (p.soundName, "");
    EXPECT_EQ (dock->status, "BACK TO THE ROLL");
    EXPECT_EQ (dock->getOriginalKey().getButtonText(), "ORIGINAL");

    EXPECT_EQ (stepLabels(), juce::StringArray ({ "BACK TO RANDOM", "ORIGINAL", "RANDOM  WHEEL LFO  (BOLD)" }));

    // Undo of the switch brings the names back with the values.
    p.undoManager.undo();
    // The undone step is BACK TO RANDOM, so this is the ORIGINAL side again and not the roll.
    EXPECT_TRUE (sameValues (p.currentValues(), before));
    EXPECT_EQ (p.presetName, "BEFORE");
}

TEST_F (Docks, TwoRollsThenOriginalBringBackWhatCameBeforeTheFirst)
{
    const auto before = p.currentValues();
    const auto dock = randomDock();
    dock->pick ({ "WHEEL", "STEPS", "MIXER" });
    dock->roll();
    const auto first = p.currentValues();
    // The second roll must not take the first one's result as its before-state, or ORIGINAL would
    // lead back to first.
    dock->roll();
    ASSERT_FALSE (sameValues (p.currentValues(), first));

    click (dock->getOriginalKey());
    EXPECT_TRUE (sameValues (p.currentValues(), before));

    // A roll made while listening to that takes it as the before-state again.
    dock->roll();
    click (dock->getOriginalKey());
    EXPECT_TRUE (sameValues (p.currentValues(), before));
}

TEST_F (Docks, APresetLoadHidesOriginal)
{
    const auto dock = randomDock();
    dock->roll();
    ASSERT_TRUE (dock->getOriginalKey().isVisible());

    p.loadFactoryPreset (4);
    // The load ends the comparison in the processor, but the dock hears of it only when
    // showOriginal() carries that state over to its key.
    ui::showOriginal (*dock, p);
    EXPECT_FALSE (dock->getOriginalKey().isVisible());

    // A reopened dock shows it again while a roll is kept.
    dock->roll();
    const auto again = randomDock();
    EXPECT_TRUE (again->getOriginalKey().isVisible());
}

TEST_F (Docks, OriginalWithNothingKeptChangesNothing)
{
    const auto dock = randomDock();
    dock->status = "BEFORE";
    // Called directly, since the key is hidden while no before-state is kept. It has to leave the
    // status, the key and the history as they were.
    ui::switchOriginal (p, *dock);
    EXPECT_EQ (dock->status, "BEFORE") << "no switch is reported that did not happen";
    EXPECT_FALSE (dock->getOriginalKey().isVisible());
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST_F (Docks, WithVaivenTheNoteLeavesVaivenOut)
{
    const struct
    {
        juce::StringArray ids;
        juce::String status;
    } cases[] = {
        { { "STEPS" }, "RANDOM  STEPS" + neverChange },
        { { "STEPS", "VAIVEN" }, "RANDOM  STEPS VAIVEN" + neverChangeWithVaiven },
        { { "VAIVEN" }, "RANDOM  VAIVEN" + neverChangeWithVaiven },
    };
    const auto dock = randomDock();
    // One dock serves the three cases, so the status must be written anew by each roll and not
    // added to.
    for (const auto& c : cases)
    {
        dock->pick (c.ids);
        dock->roll();
        EXPECT_EQ (dock->status, c.status);
        EXPECT_EQ (ui::rollStatus (c.ids), c.status);
    }
    EXPECT_EQ (rig.value (rows::vaivenOn), 1.0f) << "and VAIVEN did change";
}

TEST_F (Docks, AMidiRollWithNothingTickedDoesNothing)
{
    const auto dock = randomDock();
    // With no ticks roll() returns without opening a step, so no empty RANDOM entry turns up in
    // the history.
    dock->pick ({});
    dock->roll();
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_TRUE (dock->status.isEmpty());
}

TEST_F (Docks, ResetReportsWhatItResetAndRepaintsTheShores)
{
    // Slot 0 stays empty; slots 1 and 2 get a shore each.
    tolm::vaiven::Shores two;
    two[1] = tolm::vaiven::Shore { "MINE", scatteredValues (80) };
    two[2] = tolm::vaiven::Shore { "OURS", scatteredValues (81) };

    // SHORES counts only when there is a shore to remove. With none, SHORES alone gives NOTHING TO
    // RESET and no step, and STEPS with SHORES is reported as STEPS alone.
    const struct
    {
        juce::StringArray ticks;
        bool shores;
        juce::String status;
        int steps;
    } cases[] = {
        { { "SHORES" }, false, "NOTHING TO RESET", 0 },
        { { "SHORES" }, true, "RESET  SHORES  (UNDO takes it back)", 1 },
        { { "STEPS", "SHORES" }, true, "RESET  STEPS SHORES  (UNDO takes it back)", 1 },
        { { "STEPS", "SHORES" }, false, "RESET  STEPS  (UNDO takes it back)", 1 },
        { { "WHEEL", "LFO" }, true, "RESET  WHEEL LFO  (UNDO takes it back)", 1 },
    };

    for (const auto& c : cases)
    {
        p.setValues (scatteredValues (3), "START");
        p.putShores (c.shores ? two : tolm::vaiven::Shores {});
        // Cleared after the values and shores are put in place, so that the steps counted below
        // are the reset's own.
        p.undoManager.clearUndoHistory();
        const int repaintsBefore = shoreRepaints;

        const auto dock = resetDock();
        dock->pick (c.ticks);
        click (dock->getActKey());

        EXPECT_EQ (dock->status, c.status);
        EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), c.steps) << c.status;
        // One repaint is asked for in all five cases, also when nothing was reset or SHORES was
        // not ticked.
        EXPECT_EQ (shoreRepaints, repaintsBefore + 1) << c.status;
        if (c.ticks.contains ("SHORES"))
            EXPECT_FALSE (p.shores[1].has_value()) << c.status;
    }

    // Return does the same as the key.
    const auto dock = resetDock();
    dock->pick ({ "FOLLOW" });
    EXPECT_TRUE (dock->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (dock->status, "RESET  FOLLOW  (UNDO takes it back)");
}

TEST_F (Docks, TheTicksAreKeptInTheViewSettingsWhenADockCloses)
{
    // A file left by an earlier test would change the defaults checked first.
    ui::viewSettingsFile().deleteFile();
    {
        auto settings = ui::openViewSettings();
        const auto dock = randomDock (settings.get());
        EXPECT_EQ (dock->getState(), "60|STEPS|0") << "no setting yet: the defaults";

        dock->pick ({ "LFO", "MIXER" });
        dock->getAmount().setValue (20.0, juce::sendNotificationSync);
        ui::storeDockState (*dock, settings.get(), ui::randomSetting);

        // Saved at once, not 3000 ms later.
        EXPECT_TRUE (ui::viewSettingsFile().existsAsFile());
        // Read through a second settings object, so the text comes from the file and not from the
        // memory of the first. The ids are in chip order, though LFO was picked first.
        EXPECT_EQ (ui::openViewSettings()->getValue ("random"), "20|MIXER LFO|0");
    }

    // The next opening, with the settings read afresh.
    auto settings = ui::openViewSettings();
    const auto dock = randomDock (settings.get());
    EXPECT_EQ (dock->tickedIds(), juce::StringArray ({ "MIXER", "LFO" }));
    EXPECT_EQ (dock->getAmount().getValue(), 20.0);

    // Unreadable or missing settings leave the defaults.
    settings->setValue ("random", "GARBAGE");
    EXPECT_EQ (randomDock (settings.get())->getState(), "60|STEPS|0");
    EXPECT_EQ (randomDock (nullptr)->getState(), "60|STEPS|0");
    // With no settings there is nowhere to store, and the call has to return without doing
    // anything.
    ui::storeDockState (*dock, nullptr, ui::randomSetting);
}

TEST_F (Docks, ResetKeepsItsOwnTicksAndADockGoneWithoutClosingStoresNothing)
{
    ui::viewSettingsFile().deleteFile();
    auto settings = ui::openViewSettings();
    settings->setValue ("reset", "60|WHEEL SHORES|0");
    settings->saveIfNeeded();
    // The whole file as text, so that the comparison further down also notices a change to another
    // key.
    const auto written = ui::viewSettingsFile().loadFileAsString();

    {
        const auto dock = resetDock (settings.get());
        EXPECT_EQ (dock->tickedIds(), juce::StringArray ({ "WHEEL", "SHORES" }));
        dock->pick ({ "LFO" });
        // Deleted as the editor deletes it when it goes: no toggle, no store.
    }
    // Checked in memory and on disk: a value set but not yet saved would show up only here.
    EXPECT_EQ (settings->getValue ("reset"), "60|WHEEL SHORES|0");
    EXPECT_EQ (ui::viewSettingsFile().loadFileAsString(), written);
    EXPECT_FALSE (settings->containsKey ("random")) << "the RESET dock never writes RANDOM's key";

    const auto dock = resetDock (settings.get());
    dock->pick ({ "MIXER", "STEPS" });
    ui::storeDockState (*dock, settings.get(), ui::resetSetting);
    // Storing through storeDockState() does write, which shows that the unchanged file above was
    // due to the missing call.
    EXPECT_EQ (ui::openViewSettings()->getValue ("reset"), "60|STEPS MIXER|0");
}
