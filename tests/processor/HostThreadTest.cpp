#include "support/HostThread.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <atomic>

using tolm::test::fromHostThread;
using tolm::test::ProcessorRig;

namespace
{
// Notes, from whichever thread the tree is replaced on, whether that thread then held the
// message manager: only then can no timer of the message thread be reading the tree.
struct RedirectWatch : juce::ValueTree::Listener
{
    std::atomic<int> redirects { 0 }, unlocked { 0 };

    void valueTreeRedirected (juce::ValueTree&) override
    {
        ++redirects;
        if (! juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager())
            ++unlocked;
    }
};
} // namespace

TEST (HostThread, StateAndProgramCallsHoldTheMessageThreadWhileTheyRun)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    RedirectWatch watch;
    p.paramState.state.addListener (&watch);

    juce::MemoryBlock fromHost;
    fromHostThread ([&] {
        p.setStateInformation (saved.getData(), (int) saved.getSize());
        p.getStateInformation (fromHost);
        p.setCurrentProgram (40);
    });

    p.paramState.state.removeListener (&watch);
    EXPECT_EQ (watch.redirects.load(), 1);
    EXPECT_EQ (watch.unlocked.load(), 0) << "the tree was replaced while the message thread ran on";
    EXPECT_EQ (fromHost, saved);
    EXPECT_EQ (p.getCurrentProgram(), 40);
}
