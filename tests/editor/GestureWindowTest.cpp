#include "LiveRig.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "support/OwnDisplay.h"
#include "support/XDisplay.h"

#include <gtest/gtest.h>

using tolm::test::LiveRig;
namespace rows = tolm::vorlanix::rows;
using Mods = juce::ModifierKeys;

namespace
{
// The editor in a window, its gestures sent through the window's peer as the X events
// of a real mouse are, so JUCE dispatches them in its own order: to the pressed control
// first, then to the editor listening to it.
struct GestureWindow
{
    GestureWindow()
    {
        tolm::test::movePointer ({ 2, 2 });   // the real pointer stays off the window
        editor.setTopLeftPosition (100, 100);
        editor.addToDesktop (0);
        editor.setVisible (true);
        pump (300);
        peer = editor.getPeer();
        time = juce::Time::currentTimeMillis();
    }

    // The naming 300 ms after a release runs, and finds the editor gone, before the test
    // ends, so no one-shot timer of JUCE's is left over when JUCE shuts down.
    ~GestureWindow()
    {
        Mods::currentModifiers = {};
        tolm::test::dismissMenus();
        editor.removeFromDesktop();
        live.rig.close();
        pastLateNaming();
    }

    void send (juce::Component& c, juce::Point<float> at, int buttons, int keys, int gapMs = 40)
    {
        time += gapMs;
        Mods::currentModifiers = Mods (keys | buttons);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, editor.getLocalPoint (&c, at),
                                Mods (keys | buttons), juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time);
    }

    static juce::Point<float> centre (juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }

    // A press at `at` (a move there first, well after any earlier click), a release there.
    void down (juce::Component& c, juce::Point<float> at, int keys = 0, int button = Mods::leftButtonModifier, int gapMs = 600)
    {
        send (c, at, 0, keys, gapMs);
        send (c, at, button, keys);
    }
    void down (juce::Component& c, int keys = 0, int button = Mods::leftButtonModifier) { down (c, centre (c), keys, button); }
    void dragTo (juce::Component& c, juce::Point<float> at, int keys = 0) { send (c, at, Mods::leftButtonModifier, keys); }
    void up (juce::Component& c, juce::Point<float> at) { send (c, at, 0, 0); }
    void up (juce::Component& c) { up (c, centre (c)); }

    // A drag of `pixels` upwards in small moves, the button held.
    void dragUp (juce::Component& c, float pixels)
    {
        for (int i = 1; i <= 8; ++i)
            dragTo (c, centre (c).translated (0.0f, -pixels * (float) i / 8.0f));
    }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // Past the 300 ms naming that follows a release.
    static void pastLateNaming() { pump (400); }

    juce::String text (int row, float real) const
    {
        auto* p = live.processor.tableParams[(size_t) row];
        return p->getText (p->convertTo0to1 (real), 24).trim();
    }

    juce::String label (int row, float from, float to) const
    {
        return tolm::vorlanix::getParamSpec (row).name + "  " + text (row, from) + " > " + text (row, to);
    }

    int steps() const { return live.processor.undoManager.getUndoDescriptions().size(); }

    LiveRig live;
    TolmVorlanixEditor& editor = live.editor;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = 0;
};
} // namespace

TEST (GestureWindow, EachGestureIsOneStepNamedFromItsTrueOldValue)
{
    if (! tolm::test::onOwnDisplay())
        return;

    GestureWindow w;
    ASSERT_NE (w.peer, nullptr);
    auto& live = w.live;
    auto& edge = live.control<juce::Slider> (rows::edge);
    auto& coarse = live.control<juce::Slider> (rows::coarse);
    auto& freno = live.control<juce::Button> (rows::freno);

    // A drag.
    w.down (edge);
    w.dragUp (edge, 40.0f);
    w.up (edge, GestureWindow::centre (edge).translated (0.0f, -40.0f));
    w.pastLateNaming();
    ASSERT_GT (live.value (rows::edge), 1800.0f);
    EXPECT_EQ (live.lastStep(), w.label (rows::edge, 1800.0f, live.value (rows::edge)));

    // A fader jumps to the press; the step begins before it does.
    const float coarseBefore = live.value (rows::coarse);
    w.down (coarse, { GestureWindow::centre (coarse).x, 3.0f });
    w.up (coarse, { GestureWindow::centre (coarse).x, 3.0f });
    w.pastLateNaming();
    ASSERT_NE (live.value (rows::coarse), coarseBefore);
    EXPECT_EQ (live.lastStep(), w.label (rows::coarse, coarseBefore, live.value (rows::coarse)));

    // An alt-click resets during the press.
    live.setAndRecord (rows::edge, 400.0f);
    w.down (edge, Mods::altModifier);
    w.up (edge);
    w.pastLateNaming();
    EXPECT_NEAR (live.value (rows::edge), 1800.0f, 0.01f);
    EXPECT_EQ (live.lastStep(), "EDGE  400 Hz > 1.80 kHz");

    // A double-click resets after the second release, and is named 300 ms later.
    live.setAndRecord (rows::edge, 400.0f);
    w.down (edge);
    w.up (edge);
    w.down (edge, GestureWindow::centre (edge), 0, Mods::leftButtonModifier, 40);
    w.up (edge);
    w.pastLateNaming();
    EXPECT_NEAR (live.value (rows::edge), 1800.0f, 0.01f);
    EXPECT_EQ (live.lastStep(), "EDGE  400 Hz > 1.80 kHz");

    // A switch toggles on its release.
    w.down (freno);
    w.up (freno);
    EXPECT_EQ (live.value (rows::freno), 1.0f);
    EXPECT_EQ (live.lastStep(), w.label (rows::freno, 0.0f, 1.0f));

    // A still press leaves nothing.
    const int before = w.steps();
    w.down (edge);
    w.up (edge);
    w.pastLateNaming();
    EXPECT_EQ (w.steps(), before);
}

TEST (GestureWindow, AComboPickIsNamedAndOpensAtTheSetChoiceWhileAnotherIsHeard)
{
    if (! tolm::test::onOwnDisplay())
        return;

    GestureWindow w;
    auto& live = w.live;
    auto& rate = live.control<juce::ComboBox> (rows::rate);
    const auto& names = tolm::vorlanix::getParamSpec (rows::rate).choices;

    // The editor's own refresh runs all along, the heard choice on the label.
    live.hear (rows::rate, 9.0f);
    live.audioAged (0);
    for (int i = 0; i < 300 && rate.getText() != names[9]; ++i)
        GestureWindow::pump (10);
    ASSERT_EQ (rate.getText(), names[9]);

    w.down (rate);
    w.up (rate);
    for (int i = 0; i < 100 && tolm::test::openMenu() == nullptr; ++i)
        GestureWindow::pump (10);
    ASSERT_NE (tolm::test::openMenu(), nullptr) << "the list opened";
    GestureWindow::pump (100);   // ticks while the list is open

    tolm::test::chooseInMenu (1);   // one down from the set choice, 1/16
    for (int i = 0; i < 300 && live.value (rows::rate) != 5.0f; ++i)
        GestureWindow::pump (10);
    EXPECT_EQ (live.value (rows::rate), 5.0f);
    EXPECT_EQ (live.lastStep(), "RATE  " + names[4] + " > " + names[5]);

    // The pick puts the set name on the label; the next refresh tick puts the heard one back
    // (a tick may take a while when the machine is slow).
    for (int i = 0; i < 300 && rate.getText() != names[9]; ++i)
        GestureWindow::pump (10);
    EXPECT_EQ (rate.getText(), names[9]) << "the heard name shows again";
}

TEST (GestureWindow, PopupPressesOpenTheMidiMenuAndNoStep)
{
    if (! tolm::test::onOwnDisplay())
        return;

    GestureWindow w;
    auto& live = w.live;
    auto& p = live.processor;

    struct Case
    {
        int target;
        int keys, button;
    };
    const Case cases[] = {
        { rows::edge, 0, Mods::rightButtonModifier },
        { rows::edge, Mods::ctrlModifier, Mods::leftButtonModifier },
        { rows::freno, Mods::ctrlModifier, Mods::leftButtonModifier },
        { rows::rate, Mods::ctrlModifier, Mods::leftButtonModifier },
        { rows::rate, 0, Mods::rightButtonModifier },
    };
    for (const auto& c : cases)
    {
        auto& control = *live.rig.find (c.target);
        p.beginStep ("BEFORE");
        live.setAndRecord (rows::glide, live.value (rows::glide) + 0.05f);
        const int before = w.steps();
        const float value = live.value (c.target);

        w.down (control, c.keys, c.button);
        w.send (control, GestureWindow::centre (control), 0, c.keys);
        Mods::currentModifiers = {};
        GestureWindow::pump (100);

        EXPECT_EQ (live.value (c.target), value) << c.target << ": the control did not move";
        if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
            EXPECT_FALSE (box->isPopupActive()) << "ctrl-click opens only the MIDI menu";
        live.setAndRecord (rows::range, live.value (rows::range) + 0.25f);
        EXPECT_EQ (w.steps(), before) << c.target << ": the press opened no step";

        tolm::test::chooseInMenu (1);
        EXPECT_EQ (p.midiMap->learnTarget.load(), c.target) << "the target's own MIDI menu";
        p.midiMap->cancelLearn();
    }
}

TEST (GestureWindow, ThreeRowsInOneGestureAndANewPressBeforeTheLateNaming)
{
    if (! tolm::test::onOwnDisplay())
        return;

    GestureWindow w;
    auto& live = w.live;
    auto& swing = live.control<juce::Slider> (rows::swing);
    auto& edge = live.control<juce::Slider> (rows::edge);

    // Other rows move while SWING is held (as MIDI or an LFO learn would move them).
    w.down (swing);
    w.dragUp (swing, 20.0f);
    live.set (rows::edge, 900.0f);
    live.set (rows::bite, 0.8f);
    w.up (swing, GestureWindow::centre (swing).translated (0.0f, -20.0f));
    w.pastLateNaming();
    EXPECT_EQ (live.lastStep(), "SWING + 2 MORE");

    // A still press on EDGE, then within 300 ms SWING held past that press's late naming:
    // that naming is skipped, so the held drag is named on its own release.
    live.setAndRecord (rows::swing, 0.0f);
    w.down (edge);
    w.up (edge);
    w.down (swing, GestureWindow::centre (swing), 0, Mods::leftButtonModifier, 100);
    w.dragUp (swing, 10.0f);
    w.pastLateNaming();
    const float midway = live.value (rows::swing);
    for (int i = 1; i <= 8; ++i)
        w.dragTo (swing, GestureWindow::centre (swing).translated (0.0f, -10.0f - 3.0f * (float) i));
    w.up (swing, GestureWindow::centre (swing).translated (0.0f, -34.0f));
    w.pastLateNaming();
    ASSERT_GT (live.value (rows::swing), midway);
    EXPECT_EQ (live.lastStep(), w.label (rows::swing, 0.0f, live.value (rows::swing)));
}

// The wheel view and THE SHORES strip name their own steps: a stroke or a drag through
// the window is that one step, and the editor's naming, 300 ms later too, leaves it alone.
TEST (GestureWindow, AnEdgeStrokeOnTheWheelViewIsOneStepOfItsOwnName)
{
    if (! tolm::test::onOwnDisplay())
        return;

    GestureWindow w;
    ASSERT_NE (w.peer, nullptr);
    auto& live = w.live;
    auto& wheel = live.rig.wheelView();
    const auto lane = wheel.geometry().edgeLane();
    ASSERT_GT (lane.getHeight(), 0.0f);
    ASSERT_EQ (wheel.getPage(), 0);

    // From column 2 at half height to column 9 at 6/7 of the lane, in four moves along the
    // line the steps between take.
    const auto line = [] (int column) { return 0.5f + (float) (column - 2) / 7.0f * (6.0f / 7.0f - 0.5f); };
    const auto at = [&] (int column) {
        return juce::Point<float> (lane.getX() + ((float) column + 0.5f) * wheel.geometry().colW,
                                   lane.getBottom() - line (column) * lane.getHeight());
    };
    tolm::vorlanix::ParamValues before {};
    for (int row = 0; row < tolm::vorlanix::kNumParams; ++row)
        before[(size_t) row] = live.value (row);
    const int stepsBefore = w.steps();

    w.down (wheel, at (2));
    for (const int column : { 4, 6, 8, 9 })
        w.dragTo (wheel, at (column));
    w.up (wheel, at (9));
    w.pastLateNaming();

    EXPECT_EQ (w.steps(), stepsBefore + 1);
    EXPECT_EQ (live.lastStep(), "STEPS  EDGE");
    for (int i = 0; i < 16; ++i)
    {
        const int row = rows::step (tolm::vorlanix::laneEdge, i + 1);
        if (i < 2 || i > 9)
            EXPECT_EQ (live.value (row), before[(size_t) row]) << "EDGE " << i + 1 << " was never crossed";
        else
            EXPECT_NEAR (live.value (row), line (i), 0.01f) << "EDGE " << i + 1;
    }

    // One step: one undo takes the whole stroke back.
    live.processor.undoManager.undo();
    for (int i = 2; i <= 9; ++i)
    {
        const int row = rows::step (tolm::vorlanix::laneEdge, i + 1);
        EXPECT_FLOAT_EQ (live.value (row), before[(size_t) row]) << "EDGE " << i + 1;
    }
}

TEST (GestureWindow, AFerryDragOnTheShoresStripIsOneStepOfItsOwnName)
{
    if (! tolm::test::onOwnDisplay())
        return;

    GestureWindow w;
    ASSERT_NE (w.peer, nullptr);
    auto& live = w.live;
    auto& strip = live.rig.shoresStrip();
    ASSERT_LT (live.value (rows::vaivenPad), 0.5f) << "the line face";
    ASSERT_LT (live.value (rows::vaivenOn), 0.5f);

    // The track runs from the centre of A to the centre of the route's last shore.
    const float cw = (float) strip.getWidth() / 8.0f;
    const float span = (live.value (rows::vaivenRoute) + 1.0f) * cw;
    const int stepsBefore = w.steps();

    w.down (strip, { cw / 2.0f, 43.0f });
    for (const float share : { 0.1f, 0.3f, 0.6f })
        w.dragTo (strip, { cw / 2.0f + share * span, 43.0f });
    w.up (strip, { cw / 2.0f + 0.6f * span, 43.0f });
    w.pastLateNaming();

    EXPECT_EQ (w.steps(), stepsBefore + 1);
    EXPECT_EQ (live.lastStep(), juce::String::fromUTF8 ("VAIVÉN  THE FERRY"));
    EXPECT_NEAR (live.value (rows::vaivenPos), 0.6f, 0.01f);
    EXPECT_EQ (live.editor.getStatusText(), juce::String::fromUTF8 ("VAIVÉN IS OFF  |  TURN IT ON TO HEAR THE CROSSING"))
        << "the strip speaks on the editor's status line";

    live.processor.undoManager.undo();
    EXPECT_EQ (live.value (rows::vaivenPos), 0.0f);
}
