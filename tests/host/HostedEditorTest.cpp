/*
 * Opens and closes the built plug-in's editor in host windows while audio threads play, and checks
 * that the window count and the active editor come back to where they were. Each test ends at once
 * if onOwnDisplay returns false. Otherwise it starts the audio, opens and closes one editor, and
 * only then takes the window count it compares with at the end. Pumping between the steps lets the
 * windows handle their messages before anything is counted.
 */
#include "support/BuiltPlugin.h"
#include "support/EditorPlaces.h"
#include "support/HostAudioThread.h"
#include "support/HostWindow.h"
#include "support/OwnDisplay.h"
#include "support/PluginMenu.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace
{

using tolm::test::HostAudioThread;
using tolm::test::HostWindow;

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

// Both copies of JUCE, the test's and the plug-in's, keep a hidden window of their own
// once their first window has been shown; counts start after that.
void openAndCloseOnce (juce::AudioPluginInstance& plugin)
{
    {
        // The inner scope destroys the window before the second pump, so its closing is dealt with
        // before the caller counts windows.
        HostWindow host (plugin, { 40, 40 });
        HostWindow::pump (300);
    }
    HostWindow::pump (200);
}

} // namespace

// Some windows are closed at once, some after a few refreshes, while the audio thread
// plays noise and CCs the whole time.
TEST (HostedEditor, ManyOpensAndClosesLeaveTheWindowsAndTheStateAsTheyWere)
{
    if (! tolm::test::onOwnDisplay (HostWindow::screenWidth, HostWindow::screenHeight))
        return;

    auto plugin = tolm::test::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto x = HostWindow::screen();
    // Declared after the plug-in, so the audio thread is destroyed first even when a failed ASSERT
    // leaves the test early.
    HostAudioThread audio (*plugin, 5);

    openAndCloseOnce (*plugin);
    const int windows = x.countAllWindows();
    // Taken after the first opening, so whatever that alone may set does not count as a change.
    const auto state = stateOf (*plugin);

    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        HostWindow host (*plugin, { 40 + 10 * round, 40 });
        ASSERT_NE (host.editor(), nullptr);
        EXPECT_EQ (plugin->getActiveEditor(), host.editor());
        HostWindow::pump (round % 3 == 0 ? 200 : round % 3 == 1 ? 40 : 0);

        // Rounds 0, 10 and 20 pumped 200, 40 and 0, so these checks meet each of the three waits
        // once.
        if (round % 10 == 0)
        {
            EXPECT_TRUE (host.pluginWindowFollows (x));
            EXPECT_TRUE (host.pluginHasPainted (x));
            EXPECT_GT (x.countAllWindows(), windows) << "the open editor's windows are counted";
        }
    }

    HostWindow::pump (300);
    EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    EXPECT_EQ (x.countAllWindows(), windows);
    EXPECT_TRUE (stateOf (*plugin) == state) << "opening and closing the editor changed the state";
    EXPECT_TRUE (audio.waitForBlocks (20));
    audio.stop();
    // Read only after stop, when the thread plays no more blocks.
    EXPECT_TRUE (audio.allFinite());
}

// After either editor closes, the other still answers its user and its host: the right
// button on its EDGE knob opens a menu window that Esc closes, and a size set by the host
// reaches the plug-in's window.
TEST (HostedEditor, TwoInstancesEditorsCloseInEitherOrderWhileBothPlay)
{
    if (! tolm::test::onOwnDisplay (HostWindow::screenWidth, HostWindow::screenHeight))
        return;

    const auto x = HostWindow::screen();
    const auto edgeKnob = tolm::test::EditorPlaces::ofTheEditor().edgeKnob.getCentre();

    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "the first editor closes first" : "the second editor closes first");
        // Both instances are built anew for each order. Plug-ins come first, then audio, then
        // hosts, so on leaving the scope the windows go before the threads and the threads before
        // the plug-ins.
        std::array<std::unique_ptr<juce::AudioPluginInstance>, 2> plugins { tolm::test::loadBuiltPlugin(),
                                                                            tolm::test::loadBuiltPlugin() };
        ASSERT_NE (plugins[0], nullptr);
        ASSERT_NE (plugins[1], nullptr);
        std::array<std::unique_ptr<HostAudioThread>, 2> audio;
        for (int i = 0; i < 2; ++i)
            audio[(size_t) i] = std::make_unique<HostAudioThread> (*plugins[(size_t) i], 11 + i);

        // One instance is enough, since the hidden windows belong to a copy of JUCE and not to an
        // instance.
        openAndCloseOnce (*plugins[0]);
        const int windows = x.countAllWindows();

        std::array<std::unique_ptr<HostWindow>, 2> hosts { std::make_unique<HostWindow> (*plugins[0], juce::Point<int> (0, 0)),
                                                           std::make_unique<HostWindow> (*plugins[1], juce::Point<int> (900, 780)) };
        for (auto& host : hosts)
        {
            ASSERT_NE (host->editor(), nullptr);
            EXPECT_TRUE (host->pluginWindowFollows (x));
        }

        const size_t first = firstClosesFirst ? 0 : 1, second = 1 - first;
        const auto size = juce::Point<int> (850, 734);
        hosts[first].reset();
        HostWindow::pump (200);
        EXPECT_EQ (plugins[first]->getActiveEditor(), nullptr);
        // A mismatch has to end the test here, because the lines below use the remaining editor.
        ASSERT_EQ (plugins[second]->getActiveEditor(), hosts[second]->editor());
        EXPECT_TRUE (tolm::test::rightClickMenuOpensAndCloses (*hosts[second], x, edgeKnob));
        hosts[second]->editor()->setSize (size.x, size.y);
        EXPECT_TRUE (hosts[second]->pluginWindowFollows (x));
        EXPECT_NEAR (hosts[second]->editor()->getWidth(), size.x, 1);
        EXPECT_NEAR (hosts[second]->editor()->getHeight(), size.y, 1);

        hosts[second].reset();
        HostWindow::pump (300);
        EXPECT_EQ (plugins[second]->getActiveEditor(), nullptr);
        // The count was taken with neither editor open, so it can be compared only once both are
        // closed.
        EXPECT_EQ (x.countAllWindows(), windows);

        for (auto& thread : audio)
        {
            EXPECT_TRUE (thread->waitForBlocks (20));
            thread->stop();
            EXPECT_TRUE (thread->allFinite());
        }
    }
}
