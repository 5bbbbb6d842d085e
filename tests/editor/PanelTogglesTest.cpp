/*
 * Drives the editor's four panels through their icon keys, their toggles and Esc, and checks which
 * panel is open, which key is lit, and what gets cancelled, closed or stored on the way. A key
 * click and a panel's own close request travel through JUCE's message queue, so the tests run the
 * queue before they look at the result; changes in the processor reach the editor on live.tick().
 * Because a click toggles, a loop over panelKinds() has to leave its panel closed, or the next
 * turn would start from the wrong state. Tests that must outlive the editor build an EditorRig
 * themselves instead of using the Panels fixture.
 */
#include "LiveRig.h"
#include "PanelKinds.h"

#include "editor/ViewSettings.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"

#include <gtest/gtest.h>

using tolm::test::LiveRig;
using tolm::test::PanelKind;
using tolm::test::panelKinds;
namespace rows = tolm::vorlanix::rows;

namespace
{
// Runs the message loop for 20 ms, which delivers what has been posted so far. It belongs after
// triggerClick() or an Esc in a panel, and before any check of what they led to.
void runMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

struct Panels : ::testing::Test
{
    // The two references below are bound to members of live, so live has to stay declared before
    // them: members are initialised in the order of their declaration.
    LiveRig live;
    TolmVorlanixEditor& editor = live.editor;
    TolmVorlanixProcessor& p = live.processor;

    // Looks the key up by its glyph at each call and throws std::logic_error when the content has
    // none, so a missing key fails the test instead of passing unnoticed.
    juce::Button& key (const PanelKind& kind) { return tolm::test::panelKey (live.rig.content(), kind); }

    // A click on the key, delivered through the message queue as JUCE delivers it.
    void click (const PanelKind& kind)
    {
        // triggerClick() only posts the click. Without the message run after it the panel would
        // still be in its old state when the test looks.
        key (kind).triggerClick();
        runMessages();
    }

    juce::Component* open (const PanelKind& kind) { return kind.open (editor); }

    // The name spot clicked with the left button.
    void clickName()
    {
        // Only the release is sent, with no press before it; the credits page opens on that alone.
        auto& spot = editor.getNameSpot();
        spot.mouseUp (tolm::test::mouseAt (spot, { 4.0f, 4.0f }, juce::ModifierKeys::leftButtonModifier));
    }

    // The lit keys, as a text of 0s and 1s in the order of panelKinds.
    juce::String litKeys()
    {
        // With just the pad panel open this gives "0010", since WXYZ is third in panelKinds().
        juce::String lit;
        for (const auto& kind : panelKinds())
            lit << (key (kind).getToggleState() ? "1" : "0");
        return lit;
    }

    // The text litKeys() should give when one panel is open. Entries are told apart by address, so
    // the argument must be a reference into panelKinds() itself; a copy would match none and give
    // "0000".
    static juce::String onlyLit (const PanelKind& which)
    {
        juce::String lit;
        for (const auto& kind : panelKinds())
            lit << (&kind == &which ? "1" : "0");
        return lit;
    }
};
} // namespace

TEST_F (Panels, EachKeyOpensItsPanelInItsPlaceAndClosesIt)
{
    auto& content = live.rig.content();
    for (const auto& kind : panelKinds())
    {
        click (kind);
        auto* panel = open (kind);
        ASSERT_NE (panel, nullptr) << kind.name;
        EXPECT_EQ (panel->getParentComponent(), &content) << kind.name;
        EXPECT_TRUE (panel->isVisible()) << kind.name;
        EXPECT_EQ (panel->getBounds(), kind.area) << kind.name;
        EXPECT_EQ (content.getChildren().getLast(), panel) << kind.name << " lies over the zones it covers";
        EXPECT_EQ (litKeys(), onlyLit (kind)) << kind.name;

        // Counted while the panel is open, so that one child fewer after the next click proves the
        // panel was taken out of the content and not merely hidden.
        const int children = content.getNumChildComponents();
        click (kind);
        EXPECT_EQ (open (kind), nullptr) << kind.name;
        EXPECT_EQ (content.getNumChildComponents(), children - 1) << kind.name;
        EXPECT_EQ (litKeys(), "0000") << kind.name;
    }
}

// VAIVÉN PAD lifts its controls over the shores strip, under the pad panel and HISTORY.
TEST_F (Panels, AnOpenPanelStaysInFrontWhenVaivenPadRelaysTheZone)
{
    for (const auto& kind : panelKinds())
    {
        click (kind);
        // The value is flipped, not set to a fixed one, so that each of the four turns is a real
        // change: starting from 0 it goes 1, 0, 1, 0. Setting the same value again might lay out
        // nothing and would prove nothing.
        live.set (rows::vaivenPad, live.value (rows::vaivenPad) > 0.5f ? 0.0f : 1.0f);
        live.tick();
        EXPECT_EQ (live.rig.content().getChildren().getLast(), open (kind)) << kind.name;
        click (kind);
    }
}

TEST_F (Panels, OpeningOneClosesTheOpenOneAndTheKeysFollow)
{
    for (const auto& from : panelKinds())
        for (const auto& to : panelKinds())
        {
            // Clicking the same key twice would open and close one panel. Leaving those 4 pairs
            // out of the 16 gives 12 ordered pairs, so both directions of a change are covered.
            if (&from == &to)
                continue;

            const auto what = juce::String (from.name) + " then " + to.name;
            click (from);
            ASSERT_NE (open (from), nullptr) << what;
            click (to);
            EXPECT_EQ (open (from), nullptr) << what;
            EXPECT_NE (open (to), nullptr) << what;
            EXPECT_EQ (tolm::test::openPanels (editor), 1) << what;
            EXPECT_EQ (litKeys(), onlyLit (to)) << what;

            // Closes the second panel, so that the next pair starts with nothing open and its
            // first click opens instead of closing.
            click (to);
            EXPECT_EQ (tolm::test::openPanels (editor), 0) << what;
        }
}

TEST_F (Panels, TheWxyzKeyStaysLitWhileThePadPanelIsOpen)
{
    const auto& pad = panelKinds()[2];
    // The pad must not be on with drive or hold, so that the light checked below can be put down
    // to the open panel and not to a running pad.
    ASSERT_FALSE (p.padEngine->isOn() && (p.padEngine->isDriveOn() || p.padEngine->isHold()));

    click (pad);
    // The light is put out behind the editor's back, without a notification, so the next tick has
    // to work it out again from the open panel.
    key (pad).setToggleState (false, juce::dontSendNotification);
    live.tick();
    EXPECT_TRUE (key (pad).getToggleState());

    click (pad);
    live.tick();
    EXPECT_FALSE (key (pad).getToggleState());
}

TEST_F (Panels, EveryOpeningAndClosingCancelsAnArmedLearn)
{
    // The order true, false matters: the first click of a kind opens its panel and the second
    // closes it. The learn is armed and the status line overwritten before both, so neither turn
    // can pass on what the other left behind.
    for (const auto& kind : panelKinds())
        for (const bool opening : { true, false })
        {
            const auto what = juce::String (kind.name) + (opening ? " opening" : " closing");
            editor.say ("BEFORE");
            p.midiMap->armLearn (rows::edge);
            click (kind);
            EXPECT_EQ (open (kind) != nullptr, opening) << what;
            EXPECT_LT (p.midiMap->learnTarget.load(), 0) << what;
            EXPECT_EQ (editor.getStatusText(), "MIDI LEARN  |  CANCELLED") << what;
        }

    // Without a learn the status line is left alone.
    editor.say ("BEFORE");
    // One opening and one closing with no learn armed: neither may write the CANCELLED message
    // over the text.
    click (panelKinds()[0]);
    click (panelKinds()[0]);
    EXPECT_EQ (editor.getStatusText(), "BEFORE");
}

TEST_F (Panels, OpeningAPanelHidesTheCreditsPage)
{
    for (const auto& kind : panelKinds())
    {
        clickName();
        ASSERT_TRUE (editor.getCreditsPage().isVisible()) << kind.name;
        click (kind);
        EXPECT_FALSE (editor.getCreditsPage().isVisible()) << kind.name;
        // The page's timer has to stop along with it, or it would go on ticking while hidden.
        EXPECT_FALSE (editor.getCreditsPage().isTimerRunning()) << kind.name;
        EXPECT_NE (open (kind), nullptr) << kind.name;
        click (kind);
    }
}

TEST_F (Panels, OpeningTheCreditsClosesTheOpenPanelFirst)
{
    for (const auto& kind : panelKinds())
    {
        click (kind);
        clickName();
        EXPECT_EQ (tolm::test::openPanels (editor), 0) << kind.name;
        EXPECT_EQ (litKeys(), "0000") << kind.name;
        EXPECT_TRUE (editor.getCreditsPage().isVisible()) << kind.name;
        EXPECT_EQ (editor.getCreditsPage().getBounds(), live.rig.content().getLocalBounds()) << kind.name;
        // The page is closed by hand here, so that the next turn's click on a panel key meets no
        // page in front of it.
        editor.getCreditsPage().close();
        EXPECT_FALSE (editor.getCreditsPage().isVisible()) << kind.name;
    }
}

// The panel's own close requests (its CLOSE or CANCEL key, Esc) come back through the
// message queue, after the key press that asked has returned.
TEST_F (Panels, TwoQueuedClosesCloseThePanelOnce)
{
    for (const auto& kind : panelKinds())
    {
        click (kind);
        auto* panel = open (kind);
        ASSERT_NE (panel, nullptr) << kind.name;

        // Both presses are taken, but each only posts a close. If the queued close were a plain
        // toggle, the second would open the panel again once the queue runs.
        EXPECT_TRUE (tolm::test::escapeInPanel (*panel)) << kind.name;
        EXPECT_TRUE (tolm::test::escapeInPanel (*panel)) << kind.name;
        EXPECT_EQ (open (kind), panel) << kind.name << ": still there until the queue runs";

        runMessages();
        EXPECT_EQ (open (kind), nullptr) << kind.name << ": the second close found nothing to close (or reopen)";
        EXPECT_FALSE (key (kind).getToggleState()) << kind.name;
    }
}

// Here one close is queued by Esc and the other comes from the key's handler, called directly. The
// handler wins, and the late request must see that its panel has gone.
TEST_F (Panels, AKeyClickWithACloseQueuedClosesAtOnceAndTheQueuedCloseDoesNothing)
{
    for (const auto& kind : panelKinds())
    {
        click (kind);
        ASSERT_TRUE (tolm::test::escapeInPanel (*open (kind))) << kind.name;

        // A real click's release runs the key's handler at once, before the queue.
        key (kind).onClick();
        EXPECT_EQ (open (kind), nullptr) << kind.name;

        runMessages();
        EXPECT_EQ (open (kind), nullptr) << kind.name;
        EXPECT_EQ (tolm::test::openPanels (editor), 0) << kind.name;
    }
}

TEST (PanelQueue, TheEditorGoneWithACloseQueuedLeavesTheQueueNothingToDo)
{
    for (const auto& kind : panelKinds())
    {
        // A fresh editor for each kind, since closing the rig destroys it with the request still
        // queued.
        tolm::test::EditorRig rig;
        (rig.editor.get()->*kind.toggle)();
        auto* panel = kind.open (*rig.editor);
        ASSERT_NE (panel, nullptr) << kind.name;
        ASSERT_TRUE (tolm::test::escapeInPanel (*panel)) << kind.name;

        rig.close();
        // The queued close is delivered after its editor has gone, so it may not reach into the
        // editor or the panel.
        runMessages();
        EXPECT_EQ (rig.editor, nullptr);
    }
}

TEST_F (Panels, EscapeClosesTheOpenPanelAfterALearnAndBeforeTheCreditsAndFreno)
{
    auto& credits = editor.getCreditsPage();
    // Sent to the editor itself, not to the open panel as escapeInPanel() does, so this walks the
    // editor's own chain: the learn, the panel, the credits page, then FRENO.
    const auto escape = [this] { return editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); };

    for (const auto& kind : panelKinds())
    {
        // FRENO is switched on as the last layer. It has to stay at 1 through the first three
        // presses and drop to 0 on the fourth.
        live.set (rows::freno, 1.0f);
        click (kind);
        p.midiMap->armLearn (rows::edge);

        EXPECT_TRUE (escape());
        // A negative learnTarget means that no learn is armed.
        EXPECT_LT (p.midiMap->learnTarget.load(), 0) << kind.name;
        EXPECT_EQ (editor.getStatusText(), "MIDI LEARN CANCELLED") << kind.name;
        EXPECT_NE (open (kind), nullptr) << kind.name << ": one layer per press";

        // The page laid over the open panel, as nothing but a test can.
        credits.showOver (live.rig.content());
        EXPECT_TRUE (escape());
        EXPECT_EQ (open (kind), nullptr) << kind.name;
        EXPECT_FALSE (key (kind).getToggleState()) << kind.name;
        EXPECT_TRUE (credits.isVisible()) << kind.name << ": the panel goes first";

        EXPECT_TRUE (escape());
        EXPECT_FALSE (credits.isVisible()) << kind.name;
        EXPECT_EQ (live.value (rows::freno), 1.0f) << kind.name;

        EXPECT_TRUE (escape());
        EXPECT_EQ (live.value (rows::freno), 0.0f) << kind.name;
    }
}

TEST_F (Panels, TheRefreshShowsOriginalOnEveryTickWhileRandomIsOpen)
{
    const auto& random = panelKinds()[0];
    p.randomSource.setSeed (5);
    click (random);
    auto& dock = *editor.getRandomDock();
    EXPECT_FALSE (dock.getOriginalKey().isVisible());

    dock.roll();
    ASSERT_TRUE (dock.getOriginalKey().isVisible());

    // KEEP ends the comparison as every load does; the next tick hides ORIGINAL.
    p.endRandomComparison();
    // Ending the comparison changes the processor only. The dock still shows its key until the
    // editor's tick compares the two, so this check and the one after the tick belong in this
    // order.
    EXPECT_TRUE (dock.getOriginalKey().isVisible());
    live.tick();
    EXPECT_FALSE (dock.getOriginalKey().isVisible());
}

TEST_F (Panels, AMidiRandomOpensTheDockAndRollsOnceAndLeavesItOpen)
{
    p.randomSource.setSeed (9);
    p.undoManager.clearUndoHistory();
    const auto stepsNow = [this] { return p.undoManager.getUndoDescriptions().size(); };

    // The request is a flag and not a count: set twice before a tick, it still gives one roll and
    // one undo step.
    p.randomRequest = true;
    p.randomRequest = true;
    live.tick();
    ASSERT_NE (editor.getRandomDock(), nullptr);
    EXPECT_TRUE (key (panelKinds()[0]).getToggleState());
    EXPECT_FALSE (p.randomRequest.load());
    EXPECT_EQ (stepsNow(), 1);
    EXPECT_TRUE (live.lastStep().startsWith ("RANDOM  STEPS")) << live.lastStep();
    EXPECT_TRUE (editor.getRandomDock()->getOriginalKey().isVisible());

    live.tick();
    EXPECT_EQ (stepsNow(), 1) << "a request is taken once";

    // With the dock already open the request must only roll. Going through the toggle would close
    // it, which the last check rules out.
    p.randomRequest = true;
    live.tick();
    EXPECT_EQ (stepsNow(), 2);
    EXPECT_NE (editor.getRandomDock(), nullptr);
}

TEST_F (Panels, HistorySaysWhereAClickWentOnTheStatusLine)
{
    p.undoManager.clearUndoHistory();
    for (const float swing : { 0.2f, 0.4f, 0.6f })
    {
        p.beginStep ("SWING");
        live.setAndRecord (rows::swing, swing);
    }
    // Ends the third step, so that nothing that follows is added to it.
    p.undoManager.beginNewTransaction();

    click (panelKinds()[3]);
    auto& history = *editor.getHistoryPanel();
    // Three steps and the starting state make four rows. Row 0 is the newest state, 0.6, and row 3
    // is the start, so a click on row 3 goes back 3 steps and one on row 0 forward 3.
    ASSERT_EQ (history.getNumRows(), 4);
    const float start = tolm::vorlanix::getParamSpec (rows::swing).defaultValue;

    history.listBoxItemClicked (3, tolm::test::mouseAt (history, { 1.0f, 1.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (editor.getStatusText(), "UNDO  |  BACK 3 STEPS");
    EXPECT_FLOAT_EQ (live.value (rows::swing), start);

    history.listBoxItemClicked (0, tolm::test::mouseAt (history, { 1.0f, 1.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (editor.getStatusText(), "REDO  |  FORWARD 3 STEPS");
    EXPECT_FLOAT_EQ (live.value (rows::swing), 0.6f);
}

// HISTORY steps as UNDO and REDO do: the axes and the targets they once moved come back
// together, and the pad does not write the targets again from the axes.
TEST_F (Panels, HistoryStepsAreNoPadMoves)
{
    constexpr int targets[] = { rows::edge, rows::bite };
    auto& pad = *p.padEngine;
    ASSERT_FALSE (pad.isCorners());
    const auto ticks = [&pad] { pad.timerCallback(); pad.timerCallback(); };
    const auto param = [this] (int row) -> juce::RangedAudioParameter& { return *p.tableParams[(size_t) row]; };

    // The targets start at 0.1 and 0.25, away from the axes' middle of 0.5. Should the pad write
    // EDGE from its X axis after the undo, it would read 0.5 instead of 0.1 and the test would
    // fail.
    param (rows::edge).setValueNotifyingHost (0.1f);
    param (rows::bite).setValueNotifyingHost (0.25f);
    p.recordChanges();
    p.undoManager.clearUndoHistory();
    ticks();

    p.beginStep ("WXYZ");
    pad.axis (0)->setValueNotifyingHost (0.9f);
    pad.axis (1)->setValueNotifyingHost (0.8f);
    // The pad writes its targets from its timer, so it has to run before recordChanges().
    // Otherwise the step would hold the axes without the targets they moved.
    ticks();
    p.recordChanges();
    p.undoManager.beginNewTransaction();
    ASSERT_NEAR (param (rows::edge).getValue(), 0.9f, 1e-6f);

    click (panelKinds()[3]);
    auto& history = *editor.getHistoryPanel();
    history.listBoxItemClicked (history.getNumRows() - 1,
                                tolm::test::mouseAt (history, { 1.0f, 1.0f }, juce::ModifierKeys::leftButtonModifier));
    // Gives the pad its chance to write the targets again after the undo; without this the checks
    // below could not catch it.
    ticks();

    const float before[] = { 0.1f, 0.25f };
    for (size_t n = 0; n < std::size (targets); ++n)
        EXPECT_NEAR (param (targets[n]).getValue(), before[n], 1e-6f) << n;
    EXPECT_NEAR (pad.axis (0)->getValue(), 0.5f, 1e-6f);
}

TEST_F (Panels, ThePadPanelSpeaksOnTheStatusLineAndAsksForItsAxesLearn)
{
    click (panelKinds()[2]);
    auto& pad = *editor.getPadPanel();

    pad.getKey (tolm::pad::Panel::Key::reset).onClick();
    EXPECT_EQ (editor.getStatusText(), "PAD  |  RESET  |  THE DOT IN THE MIDDLE, Z / W AT 0, DRIVE OFF");

    const auto square = pad.getPadSquare().getCentre().toFloat();
    // A right press and release in the middle of the square open the menu, and item 1 is the learn
    // of the X axis.
    pad.mouseDown (tolm::test::mouseAt (pad, square, juce::ModifierKeys::rightButtonModifier));
    pad.mouseUp (tolm::test::mouseAt (pad, square, {}));
    ASSERT_NE (tolm::test::openMenu(), nullptr) << "the MIDI learn menu of the pad's axes";
    tolm::test::chooseInMenu (1);
    EXPECT_EQ (p.midiMap->learnTarget.load(), tolm::vorlanix::kNumParams) << "learn axis X: MIDI target 336";
    p.midiMap->cancelLearn();
}

TEST_F (Panels, ASkinSwitchBuildsAnOpenPadPanelAgain)
{
    const auto& pad = panelKinds()[2];
    click (pad);
    // A SafePointer turns null when its component is deleted. A plain pointer would not tell, as
    // the new panel could even be built at the same address.
    juce::Component::SafePointer<juce::Component> before (open (pad));

    editor.applySkin (tolm::vorlanix::Skin::tolm);
    EXPECT_EQ (before, nullptr) << "the panel in the old skin is gone";
    ASSERT_NE (open (pad), nullptr);
    EXPECT_EQ (open (pad)->getBounds(), pad.area);
    EXPECT_TRUE (key (pad).getToggleState());

    // With no pad panel open the switch opens none.
    click (pad);
    editor.applySkin (tolm::vorlanix::Skin::noche);
    EXPECT_EQ (open (pad), nullptr);
}

//==============================================================================
// The docks' ticks in the real view settings file, under the test's HOME.

namespace
{
// Opens the settings afresh at each call, so the answer comes from what was saved and not from a
// copy the editor holds.
juce::String storedSetting (const juce::Identifier& key)
{
    return tolm::vorlanix::ui::openViewSettings()->getValue (key);
}

void storeSetting (const juce::Identifier& key, const juce::String& value)
{
    // Saved at once, so that an editor opened afterwards finds the value.
    auto settings = tolm::vorlanix::ui::openViewSettings();
    settings->setValue (key, value);
    settings->saveIfNeeded();
}
} // namespace

TEST (DockSettings, RandomKeepsItsTicksAndAmountWhenItsToggleClosesIt)
{
    tolm::test::EditorRig rig;
    auto& editor = *rig.editor;
    editor.toggleRandomDock();
    auto& dock = *editor.getRandomDock();
    EXPECT_EQ (dock.tickedIds(), juce::StringArray ("STEPS")) << "nothing stored yet";

    dock.pick ({ "LFO", "MIXER" });
    dock.getAmount().setValue (20.0);
    editor.toggleRandomDock();
    // The stored text starts with the amount and the ticked ids. The ids follow the order of the
    // chips, not of the picking: LFO, MIXER is stored as MIXER LFO.
    EXPECT_EQ (storedSetting ("random"), "20|MIXER LFO|0");

    editor.toggleRandomDock();
    EXPECT_EQ (editor.getRandomDock()->tickedIds(), juce::StringArray ({ "MIXER", "LFO" }));
    EXPECT_EQ (editor.getRandomDock()->getAmount().getValue(), 20.0);
    editor.toggleRandomDock();

    // A new editor reads them too.
    rig.close();
    rig.open();
    rig.editor->toggleRandomDock();
    EXPECT_EQ (rig.editor->getRandomDock()->tickedIds(), juce::StringArray ({ "MIXER", "LFO" }));
}

TEST (DockSettings, ClosingByAnotherPanelOrByTheQueueStoresTooButTheEditorGoingDoesNot)
{
    // Stored before the editor is built, so that the dock's first opening finds WHEEL ticked
    // instead of the default STEPS.
    storeSetting ("reset", "60|WHEEL|0");
    tolm::test::EditorRig rig (true);
    auto& editor = *rig.editor;

    editor.toggleResetPanel();
    ASSERT_EQ (editor.getResetPanel()->tickedIds(), juce::StringArray ("WHEEL"));
    editor.getResetPanel()->pick ({ "LFO" });
    editor.toggleHistory();
    EXPECT_EQ (storedSetting ("reset"), "60|LFO|0") << "closed through its toggle by HISTORY's opening";

    editor.toggleResetPanel();
    editor.getResetPanel()->pick ({ "STEPS", "SHORES" });
    ASSERT_TRUE (tolm::test::escapeInPanel (*editor.getResetPanel()));
    // The close, and with it the storing, happens only when the queue runs.
    runMessages();
    EXPECT_EQ (storedSetting ("reset"), "60|STEPS SHORES|0") << "Esc's queued close";

    editor.toggleResetPanel();
    // MIXER is picked but must never reach the file, since the editor goes without the dock's
    // toggle being used. The stored text stays that of the last proper close.
    editor.getResetPanel()->pick ({ "MIXER" });
    rig.close();
    EXPECT_EQ (storedSetting ("reset"), "60|STEPS SHORES|0") << "the editor went with the dock open";
}
