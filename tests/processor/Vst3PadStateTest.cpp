#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "support/HostedPlugin.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace tolm::vorlanix;
using tolm::test::HostedPlugin;

// A session reload through the built VST3: the pad's targets keep the values the state
// saved, while the pad's axes still move them when played.
namespace
{
    constexpr int firstAxis = kNumParams; // WXYZ X; Y, Z and W follow

    // The targets of "THE EDGE", axis X, Y, Z, W in that order.
    constexpr std::array<int, 4> edgeTargets { rows::edge, rows::bite, rows::sharp, rows::range };

    float hostValue (juce::AudioPluginInstance& plugin, int index) { return plugin.getParameters()[index]->getValue(); }

    // Sets a parameter as the host does and waits until `watched` reads `expected`.
    bool setAndWait (juce::AudioPluginInstance& plugin, int index, float value, int watched, float expected)
    {
        plugin.getParameters()[index]->setValue (value);
        return HostedPlugin::pumpUntil ([&] { return std::abs (hostValue (plugin, watched) - expected) < 1e-6f; });
    }

    // Lets the plug-in's timers run well past two pad ticks, and what they reported reach
    // the host.
    void settle (juce::AudioPluginInstance& plugin)
    {
        HostedPlugin::pump (100);
        HostedPlugin::settle (plugin);
    }

    void expectTargets (juce::AudioPluginInstance& plugin, const std::array<float, 4>& expected, const char* when)
    {
        for (size_t n = 0; n < edgeTargets.size(); ++n)
            EXPECT_NEAR (hostValue (plugin, edgeTargets[n]), expected[n], 1e-6f)
                << when << ", " << plugin.getParameters()[edgeTargets[n]]->getName (20);
    }
} // namespace

TEST (Vst3PadState, ARestoredSessionKeepsTheTargetsThePadOnceMoved)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    // The pad played: every axis away from its default, each target following.
    const std::array<float, 4> axes { 0.9f, 0.7f, 0.6f, 0.4f };
    for (size_t n = 0; n < axes.size(); ++n)
        ASSERT_TRUE (setAndWait (*plugin, firstAxis + (int) n, axes[n], edgeTargets[n], axes[n])) << n;
    settle (*plugin);

    // Then every target turned by hand, and the session saved.
    const std::array<float, 4> saved { 0.2f, 0.3f, 0.15f, 0.05f };
    for (size_t n = 0; n < edgeTargets.size(); ++n)
        plugin->getParameters()[edgeTargets[n]]->setValue (saved[n]);
    settle (*plugin);
    expectTargets (*plugin, saved, "turned by hand");
    const auto state = HostedPlugin::stateOf (*plugin);

    auto reloaded = HostedPlugin::load();
    ASSERT_NE (reloaded, nullptr);
    HostedPlugin::restore (*reloaded, state);
    settle (*reloaded);
    expectTargets (*reloaded, saved, "restored into a fresh instance");
    EXPECT_NEAR (hostValue (*reloaded, firstAxis), axes[0], 1e-6f);

    // Into the instance that saved it, after the pad was played on.
    ASSERT_TRUE (setAndWait (*plugin, firstAxis, 0.3f, rows::edge, 0.3f));
    settle (*plugin);
    HostedPlugin::restore (*plugin, state);
    settle (*plugin);
    expectTargets (*plugin, saved, "restored into the same instance");

    // Host automation of an axis is still a move.
    EXPECT_TRUE (setAndWait (*reloaded, firstAxis, 0.45f, rows::edge, 0.45f));
    EXPECT_TRUE (setAndWait (*plugin, firstAxis + 1, 0.55f, rows::bite, 0.55f));
}
