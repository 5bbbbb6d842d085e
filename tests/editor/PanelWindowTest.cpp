#include "LiveRig.h"
#include "PanelKinds.h"

#include "engine/Rows.h"
#include "support/OwnDisplay.h"
#include "support/XDisplay.h"

#include <gtest/gtest.h>

using tolm::test::LiveRig;
using tolm::test::panelKinds;
namespace rows = tolm::vorlanix::rows;
using Mods = juce::ModifierKeys;

namespace
{
// The editor in a window on the screen; clicks and keys go through the window's peer as
// the X events of a real mouse and keyboard do, to whatever has the keyboard focus.
struct PanelWindow
{
    PanelWindow()
    {
        tolm::test::reportXErrors();
        tolm::test::movePointer ({ 2, 2 });
        editor.setTopLeftPosition (60, 60);
        editor.addToDesktop (0);
        editor.setVisible (true);
        pump (300);
        // The window is focused as a window manager would focus it for the user. The X
        // server's news of it can come a while after JUCE already counts the window as
        // focused, and hands the focus to the editor again when it does: the focus has
        // to stay put for a while before the test begins.
        for (int settled = 0, i = 0; settled < 5 && i < 60; ++i)
        {
            if (! editor.hasKeyboardFocus (false))
            {
                settled = 0;
                editor.grabKeyboardFocus();
            }
            else
            {
                ++settled;
            }
            pump (100);
        }
        peer = editor.getPeer();
        time = juce::Time::currentTimeMillis();
    }

    ~PanelWindow()
    {
        Mods::currentModifiers = {};
        tolm::test::dismissMenus();
        editor.removeFromDesktop();
    }

    // On the screen, with the keyboard focus.
    bool ready() const { return peer != nullptr && editor.hasKeyboardFocus (false); }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    void send (juce::Component& c, int buttons)
    {
        time += 300;
        Mods::currentModifiers = Mods (buttons);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                editor.getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat()), Mods (buttons),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    void click (juce::Component& c)
    {
        send (c, 0);
        send (c, Mods::leftButtonModifier);
        send (c, 0);
        pump (50);
    }

    bool key (const juce::KeyPress& press)
    {
        const bool used = peer->handleKeyPress (press);
        pump (50);
        return used;
    }

    LiveRig live;
    TolmVorlanixEditor& editor = live.editor;
    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = 0;
};
} // namespace

// Each panel takes the keyboard focus when it opens; once it closes, by its own Esc (the
// queued close) or by its key, the editor has it back and its keys work at once.
TEST (PanelWindow, TheFocusComesBackToTheEditorWhenAPanelCloses)
{
    if (! tolm::test::onOwnDisplay())
        return;

    PanelWindow w;
    ASSERT_TRUE (w.ready());
    auto& live = w.live;
    auto& content = live.rig.content();
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    const juce::KeyPress undo ('z', Mods::commandModifier, 0);

    for (const auto& kind : panelKinds())
        for (const bool byEscape : { true, false })
        {
            const auto what = juce::String (kind.name) + (byEscape ? " by Esc" : " by its key");
            auto& key = tolm::test::panelKey (content, kind);
            w.click (key);
            auto* panel = kind.open (w.editor);
            ASSERT_NE (panel, nullptr) << what;
            EXPECT_TRUE (panel->hasKeyboardFocus (true)) << what;

            if (byEscape)
                EXPECT_TRUE (w.key (escape)) << what;
            else
                w.click (key);
            EXPECT_EQ (kind.open (w.editor), nullptr) << what;
            EXPECT_TRUE (w.editor.hasKeyboardFocus (false)) << what;

            live.processor.beginStep ("SWING");
            live.setAndRecord (rows::swing, 0.3f);
            EXPECT_TRUE (w.key (undo)) << what;
            EXPECT_EQ (live.value (rows::swing), 0.0f) << what << ": the editor's ctrl-Z";
        }
}

TEST (PanelWindow, TheCreditsPageTakesTheFocusAndGivesItBack)
{
    if (! tolm::test::onOwnDisplay())
        return;

    PanelWindow w;
    ASSERT_TRUE (w.ready());
    auto& page = w.editor.getCreditsPage();

    w.click (w.editor.getNameSpot());
    ASSERT_TRUE (page.isVisible());
    EXPECT_TRUE (page.hasKeyboardFocus (false));

    EXPECT_TRUE (w.key (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (page.isVisible());
    EXPECT_TRUE (w.editor.hasKeyboardFocus (false));

    // A right-click on the name opens nothing.
    w.send (w.editor.getNameSpot(), 0);
    w.send (w.editor.getNameSpot(), Mods::rightButtonModifier);
    w.send (w.editor.getNameSpot(), 0);
    PanelWindow::pump (50);
    EXPECT_FALSE (page.isVisible());
    tolm::test::dismissMenus();
}
