#include "LiveRig.h"

#include "editor/RandomAndResetDocks.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"

#include <gtest/gtest.h>

using tolm::test::LiveRig;
using tolm::test::mouseAt;
namespace rows = tolm::vorlanix::rows;
using Mods = juce::ModifierKeys;

namespace
{
const Mods left { Mods::leftButtonModifier };
const Mods right { Mods::rightButtonModifier };
const Mods ctrlLeft { Mods::leftButtonModifier | Mods::ctrlModifier };

// Presses and releases handed over as JUCE hands them: to the pressed component, then
// to the editor, which listens to everything inside it.
struct Gestures : ::testing::Test
{
    LiveRig live;
    TolmVorlanixProcessor& p = live.processor;
    TolmVorlanixEditor& editor = live.editor;
    juce::Time time = juce::Time::getCurrentTime();

    // A release leaves the editor's naming 300 ms later pending as a one-shot timer of
    // JUCE's; it runs, and finds the editor gone, before the test ends, so no such timer is
    // left over when JUCE shuts down.
    void TearDown() override
    {
        live.rig.close();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
    }

    juce::MouseEvent event (juce::Component& c, Mods mods, juce::Point<float> at = { 2.0f, 2.0f })
    {
        time = time + juce::RelativeTime::milliseconds (50);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, time, at,
                                 time, 1, false);
    }

    void press (juce::Component& c, Mods mods, juce::Point<float> at = { 2.0f, 2.0f })
    {
        const auto e = event (c, mods, at);
        c.mouseDown (e);
        editor.mouseDown (e);
    }

    void release (juce::Component& c, juce::Point<float> at = { 2.0f, 2.0f })
    {
        const auto e = event (c, {}, at);
        c.mouseUp (e);
        editor.mouseUp (e);
    }

    int steps() const { return p.undoManager.getUndoDescriptions().size(); }

    // A named step that is the current one, so whether a press opened another shows in
    // where the next recorded change lands.
    void namedStep()
    {
        p.beginStep ("BEFORE");
        live.setAndRecord (rows::glide, live.value (rows::glide) + 0.05f);
    }

    // Whether a change recorded now opens a step of its own.
    bool changeOpensAStep()
    {
        const int before = steps();
        live.setAndRecord (rows::range, live.value (rows::range) + 0.25f);
        return steps() == before + 1;
    }
};
} // namespace

TEST_F (Gestures, TheReleaseNamesTheStepAfterWhatChangedSinceThePress)
{
    auto& swing = live.control<juce::Slider> (rows::swing);

    struct Case
    {
        std::vector<std::pair<int, float>> changes;
        const char* label;
    };
    const Case cases[] = {
        { { { rows::swing, 0.3f } }, "SWING  0% > 30%" },
        { { { rows::swing, 0.5f }, { rows::edge, 2400.0f }, { rows::bite, 0.9f } }, "SWING + 2 MORE" },
        { { { rows::bite, 0.7f }, { rows::edge, 2400.0f } }, "EDGE + 1 MORE" },
        { { { rows::edge, 2600.0f }, { rows::edge, 2400.0f } }, "EDGE  2.50 kHz > 2.40 kHz" },
        { { { rows::swing, 0.2f }, { rows::swing, 0.0f } }, "CHANGE" },   // moved and came back
    };
    for (const auto& c : cases)
    {
        live.setAndRecord (rows::edge, 2500.0f);
        live.setAndRecord (rows::swing, 0.0f);
        live.setAndRecord (rows::bite, 0.5f);

        press (swing, left);
        for (const auto& [row, value] : c.changes)
        {
            live.set (row, value);
            p.recordChanges();
        }
        release (swing);
        EXPECT_EQ (live.lastStep(), c.label);
    }
}

TEST_F (Gestures, AStillPressLeavesNoStepAndANamedStepKeepsItsName)
{
    auto& edge = live.control<juce::Slider> (rows::edge);
    p.recordChanges();
    const int before = steps();

    press (edge, left);
    release (edge);
    EXPECT_EQ (steps(), before);

    // A step named by someone else while the press was open keeps its name.
    press (edge, left);
    p.beginStep ("SOMEBODY");
    live.setAndRecord (rows::edge, 900.0f);
    release (edge);
    EXPECT_EQ (live.lastStep(), "SOMEBODY");
}

TEST_F (Gestures, APopupPressOnAControlOpensItsMidiMenuAndNoStep)
{
    struct Case
    {
        int target;
        Mods mods;
    };
    const Case cases[] = { { rows::edge, right }, { rows::edge, ctrlLeft }, { rows::freno, ctrlLeft },
                           { rows::rate, right }, { rows::engine, ctrlLeft }, { 100000, right } };
    for (const auto& c : cases)
    {
        namedStep();
        auto* control = live.rig.find (c.target);
        ASSERT_NE (control, nullptr) << c.target;
        press (*control, c.mods);
        release (*control);
        EXPECT_FALSE (changeOpensAStep()) << c.target << ": the press opened no step";

        tolm::test::chooseInMenu (1);   // the first item: MIDI LEARN
        EXPECT_EQ (p.midiMap->learnTarget.load(), c.target) << "the menu is the target's";
        p.midiMap->cancelLearn();
    }

    // A negative target is no target: the press is a plain one.
    auto& swing = live.control<juce::Slider> (rows::swing);
    swing.getProperties().set ("midiTarget", -1);
    namedStep();
    press (swing, right);
    release (swing);
    EXPECT_EQ (tolm::test::openMenu(), nullptr);
    EXPECT_TRUE (changeOpensAStep());
}

TEST_F (Gestures, APopupPressOnAnEmptySpotOfAZoneOpensItsMenuAndNoStep)
{
    auto& content = live.rig.content();

    struct Case
    {
        juce::Point<float> at;
        Mods mods;
        bool opensStep;
        const char* what;
    };
    const Case cases[] = {
        { { 700.0f, 100.0f }, right, false, "inside FOLLOW" },
        { { 30.0f, 780.0f }, ctrlLeft, false, "inside LFO" },
        { { 4.0f, 4.0f }, right, true, "outside every zone" },
        { { 700.0f, 100.0f }, left, true, "a plain press inside FOLLOW" },
    };
    for (const auto& c : cases)
    {
        namedStep();
        const auto e = event (content, c.mods, c.at);
        editor.mouseDown (e);
        editor.mouseUp (event (content, {}, c.at));
        EXPECT_EQ (changeOpensAStep(), c.opensStep) << c.what;
        EXPECT_EQ (tolm::test::openMenu() != nullptr, ! c.opensStep) << c.what;
        tolm::test::dismissMenus();
    }
}

TEST_F (Gestures, PressesOnTheShoresStripTheWheelViewAndInsideADockAreTheirOwn)
{
    auto& content = live.rig.content();
    auto& strip = live.rig.shoresStrip();
    auto& wheel = live.rig.wheelView();
    auto dock = tolm::vorlanix::ui::makeRandomDock (p, nullptr, {});
    content.addAndMakeVisible (*dock);

    for (auto* pressed : { static_cast<juce::Component*> (&strip), static_cast<juce::Component*> (&wheel),
                           static_cast<juce::Component*> (&dock->getActKey()) })
        for (const auto mods : { left, right })
        {
            namedStep();
            const auto e = event (*pressed, mods);
            editor.mouseDown (e);
            editor.mouseUp (event (*pressed, {}));
            EXPECT_FALSE (changeOpensAStep());
            EXPECT_EQ (tolm::test::openMenu(), nullptr);
        }

    content.removeChildComponent (dock.get());
}

// A pick lands after the release, and a refresh may run before the box hands it to its
// attachment: the box reads its selection from its label, which shows the heard name.
TEST_F (Gestures, AComboPickHoldsWhenARefreshRunsBeforeItLands)
{
    auto& rate = live.control<juce::ComboBox> (rows::rate);
    const auto& names = tolm::vorlanix::getParamSpec (rows::rate).choices;
    live.audioAged (0);

    for (const int id : { 11, 7, 1 })
    {
        live.setAndRecord (rows::rate, 4.0f);
        live.hear (rows::rate, 9.0f);
        live.tick();
        ASSERT_EQ (rate.getText(), names[9]) << "the heard name shows";

        press (rate, left);
        release (rate);
        tolm::test::dismissMenus();

        rate.setSelectedId (id);   // what the list's answer does
        live.tick();               // before the change reaches the attachment
        tolm::test::runMessages();
        EXPECT_EQ (live.value (rows::rate), (float) (id - 1)) << id;
        EXPECT_EQ (live.lastStep(), "RATE  " + names[4] + " > " + names[id - 1]) << "named on the box's change";
    }
}

TEST_F (Gestures, ArrowKeysStepAComboFromItsSelection)
{
    auto& rate = live.control<juce::ComboBox> (rows::rate);
    live.set (rows::rate, 4.0f);
    live.audioAged (0);

    live.hear (rows::rate, 9.0f);
    live.tick();
    rate.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    tolm::test::runMessages();
    EXPECT_EQ (live.value (rows::rate), 5.0f);

    live.hear (rows::rate, 0.0f);
    live.tick();
    rate.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    tolm::test::runMessages();
    EXPECT_EQ (live.value (rows::rate), 4.0f);

}
