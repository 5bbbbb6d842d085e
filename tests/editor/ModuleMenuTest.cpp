/*
 * Checks the menu that each panel zone of the editor offers: turning its ON keys on and off,
 * resetting its controls and starting MIDI learn. Most tests skip the popup: a zone is looked up
 * by name, the rows of its controls and ON keys are collected from the editor's children, and an
 * item id goes straight to the editor's handler. What happened is then read from the parameter
 * values, the labels of the undo steps and the status text. Two tests use the real popup, one of
 * them to show that a menu may outlive its editor.
 */
#include "LiveRig.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "support/MenuItems.h"

#include <gtest/gtest.h>

#include <algorithm>

using tolm::test::LiveRig;
using tolm::test::MenuLine;
namespace rows = tolm::vorlanix::rows;
using tolm::vorlanix::getParamSpec;

namespace
{
struct ModuleMenu : ::testing::Test
{
    LiveRig live;
    TolmVorlanixEditor& editor = live.editor;
    TolmVorlanixProcessor& p = live.processor;

    // Returns a copy, and throws for an unknown name so that a mistyped zone fails the test and
    // does not pass as an empty one.
    TolmVorlanixEditor::ModuleZone zone (const juce::String& name) const
    {
        for (const auto& z : editor.moduleZones())
            if (z.name == name)
                return z;
        throw std::logic_error ("no such zone");
    }

    struct Collected
    {
        // Both hold parameter rows: those of the zone's controls, and those of the switches that
        // its menu turns on and off.
        std::vector<int> controls, onKeys;
    };

    Collected collect (const juce::String& name) const
    {
        Collected c;
        editor.collectModule (zone (name), c.controls, c.onKeys);
        return c;
    }

    // Builds the menu anew on each call, so the texts follow the present state of the switches.
    std::vector<MenuLine> lines (const juce::String& name) const
    {
        return tolm::test::menuLines (editor.moduleMenu (zone (name), collect (name).onKeys));
    }

    // The item texts by id, in menu order; a section header as "# text", a separator "-".
    juce::StringArray shown (const juce::String& name) const
    {
        juce::StringArray texts;
        for (const auto& line : lines (name))
        {
            if (line.header)
                texts.add ("# " + line.text);
            else if (line.separator)
                texts.add ("-");
            else
                texts.add (juce::String (line.id) + " " + line.text);
        }
        return texts;
    }

    // Collects the rows just before acting, then hands over the id as if the item had been picked.
    // No popup opens, unless the id is the one for MIDI learn.
    void choose (const juce::String& name, int id)
    {
        const auto c = collect (name);
        editor.moduleMenuChosen (zone (name).name, c.controls, c.onKeys, id);
    }

    // The number of steps that can be undone; tests compare it before and after an action.
    int steps() const { return p.undoManager.getUndoDescriptions().size(); }

    static bool holds (const std::vector<int>& rowsList, int row)
    {
        return std::find (rowsList.begin(), rowsList.end(), row) != rowsList.end();
    }
};

// The zone name with an accent needs this: a juce::String made from a plain char pointer expects
// ASCII.
const juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

TEST_F (ModuleMenu, AZonesControlsAreThoseWhoseCentreItHoldsEachOnceInChildOrder)
{
    const auto follow = collect ("FOLLOW");
    // The exact list also pins the order and that no row comes twice.
    EXPECT_EQ (follow.controls, (std::vector<int> { rows::followOn, rows::followOn + 1, rows::followOn + 2, rows::followOn + 3 }));
    EXPECT_EQ (follow.onKeys, std::vector<int> { rows::followOn });

    const auto lfo = collect ("LFO");
    // Three LFOs with five rows each.
    EXPECT_EQ (lfo.controls.size(), 15u);
    EXPECT_EQ (lfo.onKeys, (std::vector<int> { rows::lfo (1, 0), rows::lfo (2, 0), rows::lfo (3, 0) })) << "the zone's own";

    const auto mixer = collect ("THE MIXER");
    EXPECT_EQ (mixer.onKeys, std::vector<int> { rows::dryOn });
    EXPECT_FALSE (holds (mixer.controls, rows::tempo));

    const auto glass = collect ("THE GLASS");
    EXPECT_TRUE (glass.onKeys.empty()) << "FRENO's id does not end with On";
    EXPECT_TRUE (holds (glass.controls, rows::freno));
    EXPECT_FALSE (holds (glass.controls, rows::engine)) << "the engine keys belong to no module";

    // Both sit inside those zones.
    auto* tempo = live.rig.find (rows::tempo);
    auto* torve = live.rig.find (rows::engine);
    ASSERT_TRUE (tempo != nullptr && torve != nullptr);
    // Shows that TEMPO and the engine key are left out although they are visible and lie inside a
    // zone, so their position is not the reason.
    EXPECT_TRUE (tempo->isVisible() && zone ("STRIKE").area.contains (tempo->getBounds().getCentre()));
    EXPECT_TRUE (torve->isVisible() && zone ("THE GLASS").area.contains (torve->getBounds().getCentre()));
    EXPECT_FALSE (holds (collect ("STRIKE").controls, rows::tempo)) << "TEMPO belongs to no module";
    // The counterpart: STRIKE's own switch is collected, so the zone is not simply empty.
    EXPECT_TRUE (holds (collect ("STRIKE").controls, rows::strikeOn));
}

TEST_F (ModuleMenu, AControlHalfInsideAZoneBelongsToTheZoneThatHoldsItsCentre)
{
    // FOLLOW is (636, 64, 340, 76), FINE STONE (636, 146, 340, 76) below it.
    auto& amount = live.control<juce::Slider> (rows::followOn + 1);
    struct Case
    {
        int y;
        const char* zone;
    };
    // The centre's y is y + 17; FOLLOW ends before 140, FINE STONE begins at 146.
    const Case cases[] = { { 105, "FOLLOW" }, { 122, "FOLLOW" }, { 123, "" }, { 128, "" }, { 129, "FINE STONE" } };
    for (const auto& c : cases)
    {
        // x 750 puts the centre at 767, well inside both zones, so only y decides.
        amount.setBounds (750, c.y, 34, 34);
        EXPECT_EQ (holds (collect ("FOLLOW").controls, rows::followOn + 1), juce::String (c.zone) == "FOLLOW") << c.y;
        EXPECT_EQ (holds (collect ("FINE STONE").controls, rows::followOn + 1), juce::String (c.zone) == "FINE STONE") << c.y;
    }

    amount.setVisible (false);
    EXPECT_FALSE (holds (collect ("FOLLOW").controls, rows::followOn + 1)) << "a hidden control counts nowhere";
    amount.setVisible (true);
}

TEST_F (ModuleMenu, FollowTurnsOnAndOffAsNamedSteps)
{
    // The menu texts below hold only while FOLLOW is off.
    ASSERT_LT (live.value (rows::followOn), 0.5f);
    // Ids from 100 up stand for the ON keys in their order, 1 for the reset and 2 for MIDI learn.
    EXPECT_EQ (shown ("FOLLOW"), juce::StringArray ({ "# FOLLOW", "100 TURN ON", "1 RESET FOLLOW  (back to the start; UNDO takes it back)",
                                                      "-", "2 MIDI LEARN ...  (its ON key)" }));
    for (const auto& line : lines ("FOLLOW"))
        if (! line.header && ! line.separator)
        {
            EXPECT_TRUE (line.enabled) << line.text;
            EXPECT_FALSE (line.ticked) << line.text;
        }

    choose ("FOLLOW", 100);
    EXPECT_EQ (live.value (rows::followOn), 1.0f);
    EXPECT_EQ (live.lastStep(), "FOLLOW  ON");
    EXPECT_EQ (editor.getStatusText(), "FOLLOW  ON   (UNDO TAKES IT BACK)");

    // Index 0 is the header, so 1 is the first item.
    EXPECT_EQ (shown ("FOLLOW")[1], "100 TURN OFF  (EVERY SETTING STAYS)");
    // The same id turns the key off this time: it stands for the key, and the key's present value
    // decides the direction.
    choose ("FOLLOW", 100);
    EXPECT_EQ (live.value (rows::followOn), 0.0f);
    EXPECT_EQ (live.lastStep(), "FOLLOW  OFF");
    EXPECT_EQ (editor.getStatusText(), "FOLLOW  OFF   (EVERY SETTING STAYS)");

    // Takes back only the OFF step, so the ON step before it stands again.
    p.undoManager.undo();
    EXPECT_EQ (live.value (rows::followOn), 1.0f);
}

TEST_F (ModuleMenu, ZonesWithSeveralOnKeysNameEachAndOneWithoutOffersOnlyReset)
{
    // Makes one of the zone's two keys on and the other off, so that both wordings appear in one
    // menu.
    live.set (rows::vaivenTide, 1.0f);
    const struct
    {
        const char* zone;
        juce::StringArray texts;
    } cases[] = {
        { "THE MIXER", { "# THE MIXER", "100 TURN OFF  (EVERY SETTING STAYS)",
                         "1 RESET THE MIXER  (back to the start; UNDO takes it back)", "-", "2 MIDI LEARN ...  (its ON key)" } },
        { "LFO", { "# LFO", "100 TURN ON LFO 1", "101 TURN ON LFO 2", "102 TURN ON LFO 3",
                   "1 RESET LFO  (back to the start; UNDO takes it back)", "-", "2 MIDI LEARN ...  (its ON keys)" } },
        { "VAIVÉN", { utf8 ("# VAIVÉN"), utf8 ("100 TURN ON VAIVÉN"), "101 TURN OFF TIDE  (EVERY SETTING STAYS)",
                      utf8 ("1 RESET VAIVÉN  (back to the start; UNDO takes it back)"), "-", "2 MIDI LEARN ...  (its ON keys)" } },
        { "THE GLASS", { "# THE GLASS", "1 RESET THE GLASS  (back to the start; UNDO takes it back)" } },
    };
    // With one ON key the item needs no name; with several, each item names its key. Without any,
    // the separator and the MIDI learn item are missing too.
    for (const auto& c : cases)
        EXPECT_EQ (shown (utf8 (c.zone)), c.texts) << c.zone;

    choose ("THE MIXER", 100);
    EXPECT_EQ (live.value (rows::dryOn), 0.0f);
    EXPECT_EQ (live.lastStep(), "THE MIXER  OFF") << "one ON key: the zone's name";

    // 101 - 100 = 1, the second ON key, which is LFO 2.
    choose ("LFO", 101);
    EXPECT_EQ (live.value (rows::lfo (2, 0)), 1.0f);
    EXPECT_EQ (live.lastStep(), "LFO 2  ON");

    choose (utf8 ("VAIVÉN"), 100);
    EXPECT_EQ (live.lastStep(), utf8 ("VAIVÉN  ON"));
    choose (utf8 ("VAIVÉN"), 100);
    EXPECT_EQ (live.lastStep(), utf8 ("VAIVÉN  OFF"));
    EXPECT_EQ (editor.getStatusText(), utf8 ("VAIVÉN  OFF   (EVERY SETTING STAYS)"));

    const int before = steps();
    // THE GLASS has no ON keys, so an id from 100 up has no key to act on here, and 2 has nothing
    // to learn.
    for (const int id : { 0, 2, 3, 99, 103, 5000 })
        choose ("THE GLASS", id);
    EXPECT_EQ (steps(), before) << "dismissed, MIDI LEARN without ON keys, and ids the menu does not hold";
}

TEST_F (ModuleMenu, ResetPutsTheModuleBackAndLeavesItOn)
{
    // LFO: its controls to their defaults, LFO 1 on, LFO 2 and 3 at their defaults (off).
    live.set (rows::lfo (2, 0), 1.0f);
    live.set (rows::lfo (1, 4), 0.9f);
    live.set (rows::lfo (3, 2), 2.0f);
    choose ("LFO", 1);
    // Only the first of several ON keys is sure to be on after a reset; the others return to their
    // defaults.
    EXPECT_EQ (live.value (rows::lfo (1, 0)), 1.0f);
    EXPECT_EQ (live.value (rows::lfo (2, 0)), 0.0f);
    EXPECT_EQ (live.value (rows::lfo (3, 0)), 0.0f);
    EXPECT_FLOAT_EQ (live.value (rows::lfo (1, 4)), getParamSpec (rows::lfo (1, 4)).defaultValue);
    EXPECT_FLOAT_EQ (live.value (rows::lfo (3, 2)), getParamSpec (rows::lfo (3, 2)).defaultValue);
    EXPECT_EQ (live.lastStep(), "RESET  LFO");
    EXPECT_EQ (editor.getStatusText(), "RESET  LFO   (UNDO TAKES IT BACK)");

    // FOLLOW while off: back and on, as one step.
    live.set (rows::followOn + 1, 0.9f);
    const int before = steps();
    choose ("FOLLOW", 1);
    // The switch and the knob change together but must add one step, not one each.
    EXPECT_EQ (steps(), before + 1);
    EXPECT_EQ (live.value (rows::followOn), 1.0f);
    EXPECT_FLOAT_EQ (live.value (rows::followOn + 1), getParamSpec (rows::followOn + 1).defaultValue);
    // A single undo brings back both the off state and the 0.9.
    p.undoManager.undo();
    EXPECT_EQ (live.value (rows::followOn), 0.0f);
    EXPECT_FLOAT_EQ (live.value (rows::followOn + 1), 0.9f);
}

// TEMPO sits in STRIKE's zone and the engine keys in THE GLASS's, but neither belongs to
// a module: a module's RESET keeps them, as RESET, RANDOM and the loads do.
TEST_F (ModuleMenu, ResetKeepsTempoAndTheEngine)
{
    // Each case pairs a row that must stay with one from the same zone that must go back, which
    // proves the reset did run. The engine is tried at 1 and at 0, so a reset to either value
    // would show.
    const struct
    {
        const char* zone;
        int kept;
        float keptValue;
        int reset;
        float resetFrom;
    } cases[] = {
        { "STRIKE", rows::tempo, 141.0f, rows::pulseDepth, 0.9f },
        { "THE GLASS", rows::engine, 1.0f, rows::edge, 400.0f },
        { "THE GLASS", rows::engine, 0.0f, rows::freno, 1.0f },
    };
    for (const auto& c : cases)
    {
        live.set (c.kept, c.keptValue);
        live.set (c.reset, c.resetFrom);
        choose (c.zone, 1);
        EXPECT_FLOAT_EQ (live.value (c.kept), c.keptValue) << c.zone;
        const float start = getParamSpec (c.reset).defaultValue;
        // The tolerance grows with the default: 0.018 for a default of 1800, but never less than
        // 0.00001.
        EXPECT_NEAR (live.value (c.reset), start, 1.0e-5f * std::max (1.0f, start)) << c.zone;
        EXPECT_EQ (live.lastStep(), juce::String ("RESET  ") + c.zone);
    }
}

// A RESET of a module already at its defaults records nothing; the next change, as MIDI
// or a host makes it (no gesture of the editor), is a step of its own.
TEST_F (ModuleMenu, AResetThatChangesNothingLeavesNoNameForTheNextChange)
{
    // A reset also turns the module on, so FOLLOW has to be on already or the reset would have
    // something to record.
    live.set (rows::followOn, 1.0f);
    // Gives the history a last step with a name of its own before the reset is tried.
    p.beginStep ("BEFORE");
    live.setAndRecord (rows::glide, live.value (rows::glide) + 0.05f);

    const int before = steps();
    choose ("FOLLOW", 1);
    EXPECT_EQ (steps(), before) << "nothing recorded, no step";
    // The status text comes even when no step was recorded.
    EXPECT_EQ (editor.getStatusText(), "RESET  FOLLOW   (UNDO TAKES IT BACK)");

    live.set (rows::edge, 900.0f);
    // The change to edge was made without a gesture, so it is collected by this call.
    p.recordChanges();
    EXPECT_EQ (steps(), before + 1);
    // Had the reset left its name waiting, this step would be called RESET  FOLLOW.
    EXPECT_EQ (live.lastStep(), "CHANGE");
}

// Through the real menu, as the right-click on the zone opens it.
TEST_F (ModuleMenu, ThePopupPressOpensTheMenuAndItsChoiceActsOnlyWhileTheEditorExists)
{
    auto& content = live.rig.content();
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    // (960, 70) lies in the upper right of FOLLOW, which spans x 636 to 976 and y 64 to 140.
    editor.mouseDown (tolm::test::mouseAt (content, { 960.0f, 70.0f }, right));
    ASSERT_NE (tolm::test::openMenu(), nullptr);
    // Counts by place in the menu, not by item id: 1 picks TURN ON here, although the id 1 belongs
    // to the reset.
    tolm::test::chooseInMenu (1);   // TURN ON
    EXPECT_EQ (live.value (rows::followOn), 1.0f);
    EXPECT_EQ (live.lastStep(), "FOLLOW  ON");

    editor.mouseDown (tolm::test::mouseAt (content, { 960.0f, 70.0f }, right));
    ASSERT_NE (tolm::test::openMenu(), nullptr);
    // From here on `editor` refers to an object that is gone; the checks below use only the
    // processor.
    live.rig.close();
    ASSERT_NE (tolm::test::openMenu(), nullptr) << "the menu outlives the editor";
    tolm::test::chooseInMenu (1);   // TURN OFF, with nobody left to do it
    // Still on, and the last step is still the earlier ON: the late choice changed neither the
    // value nor the history.
    EXPECT_EQ (live.value (rows::followOn), 1.0f);
    EXPECT_EQ (tolm::vorlanix::ui::HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "FOLLOW  ON");
}

TEST_F (ModuleMenu, MidiLearnAsksForTheZonesOnKeys)
{
    // Opens a second menu that lists the zone's ON keys as targets.
    choose ("LFO", 2);
    ASSERT_NE (tolm::test::openMenu(), nullptr);
    tolm::test::chooseInMenu (2);   // learn the second target: LFO 2
    // The map now waits for a controller for this row.
    EXPECT_EQ (p.midiMap->learnTarget.load(), rows::lfo (2, 0));
    // Ends the learn that the choice began, so none is pending when the rig is taken down.
    p.midiMap->cancelLearn();
}
