#include "engine/Rows.h"
#include "support/BuiltPlugin.h"
#include "support/EditorPlaces.h"
#include "support/HostAudioThread.h"
#include "support/HostWindow.h"
#include "support/HostedPlugin.h"
#include "support/OwnDisplay.h"
#include "support/PluginMenu.h"
#include "views/WheelGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace
{

using tolm::test::HostAudioThread;
using tolm::test::HostedPlugin;
using tolm::test::HostWindow;
namespace rows = tolm::vorlanix::rows;

// What a hosted parameter tells its listeners, in order: '(' a gesture begins, ')' it
// ends, 'v' a new value. Gestures come on the message thread; values may come on
// another, so the record is locked.
class ParameterRecord : private juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterRecord (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterRecord() override { parameter.removeListener (this); }

    std::string events() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return record;
    }

private:
    void parameterValueChanged (int, float) override { add ('v'); }
    void parameterGestureChanged (int, bool starting) override { add (starting ? '(' : ')'); }

    void add (char event)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        record += event;
    }

    juce::AudioProcessorParameter& parameter;
    mutable std::mutex mutex;
    std::string record;
};

// The plug-in's own parameters come first in the host's list: the table's rows, then the
// pad's four axes.
constexpr int ownParameters = rows::engine + 1 + 4;

// Every value the host reads from the plug-in's own parameters.
std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    const auto& parameters = plugin.getParameters();

    for (int i = 0; i < ownParameters && i < parameters.size(); ++i)
        values.push_back (parameters[i]->getValue());

    return values;
}

// One instance's editor at the top left of its own display, while a host's audio thread
// plays it.
class HostedEditorGestures : public testing::Test
{
protected:
    void SetUp() override
    {
        ownDisplay = tolm::test::onOwnDisplay (HostWindow::screenWidth, HostWindow::screenHeight);
        if (! ownDisplay)
            return;

        places = tolm::test::EditorPlaces::ofTheEditor();
        plugin = tolm::test::loadBuiltPlugin();
        ASSERT_NE (plugin, nullptr);
        ASSERT_GE (plugin->getParameters().size(), ownParameters);
        audio = std::make_unique<HostAudioThread> (*plugin, 23);
        host = std::make_unique<HostWindow> (*plugin, juce::Point<int> (40, 40));
        ASSERT_NE (host->editor(), nullptr);
        ASSERT_TRUE (host->pluginWindowFollows (x));
        ASSERT_TRUE (host->pluginHasPainted (x));
    }

    void TearDown() override
    {
        if (! ownDisplay)
            return;

        // The editor names a gesture again 300 ms after its release, on a one-shot timer
        // of the plug-in's JUCE, which must run before the editor goes.
        HostWindow::pump (400);
        host.reset();
        HostWindow::pump (200);

        if (audio != nullptr)
        {
            EXPECT_TRUE (audio->waitForBlocks (20));
            audio->stop();
            EXPECT_TRUE (audio->allFinite());
        }
    }

    float valueOf (int row) const { return plugin->getParameters()[row]->getValue(); }

    // Polls, running the queue, until the row's host value is within `tolerance` of `target`.
    bool rowReaches (int row, float target, float tolerance = 0.0001f) const
    {
        return HostedPlugin::pumpUntil ([&] { return std::abs (valueOf (row) - target) <= tolerance; }, 5000);
    }

    std::optional<juce::Point<int>> screenPoint (juce::Point<float> contentUnits) const
    {
        return host->onScreen (x, contentUnits);
    }

    // How many screen pixels a length of content units is at the editor's scale.
    int pixels (float contentUnits) const
    {
        return (int) std::lround (contentUnits * (float) host->editor()->getWidth() / 1000.0f);
    }

    bool ownDisplay = false;
    tolm::test::EditorPlaces places;
    tolm::test::XWindows x = HostWindow::screen();
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<HostAudioThread> audio;
    std::unique_ptr<HostWindow> host;
};

} // namespace

// The drag raises EDGE inside one host gesture; the knob's menu opens and Esc closes it
// with no value changed; UNDO then takes the drag back.
TEST_F (HostedEditorGestures, ADragUpOnEdgeIsOneGestureThatUndoTakesBack)
{
    if (! ownDisplay)
        return;

    const float before = valueOf (rows::edge);
    const ParameterRecord record (*plugin->getParameters()[rows::edge]);

    const auto from = screenPoint (places.edgeKnob.getCentre());
    ASSERT_TRUE (from.has_value());
    ASSERT_TRUE (x.drag (*from, *from - juce::Point<int> (0, pixels (80.0f))));
    ASSERT_TRUE (HostedPlugin::pumpUntil ([&] { return record.events().find (')') != std::string::npos; }))
        << "the drag ended no gesture: " << record.events();
    HostWindow::pump (400);

    const float raised = valueOf (rows::edge);
    EXPECT_GT (raised, before + 0.05f) << "EDGE did not rise";
    const auto events = record.events();
    EXPECT_EQ (events.front(), '(') << events;
    EXPECT_EQ (events.back(), ')') << events;
    EXPECT_EQ (std::count (events.begin(), events.end(), '('), 1) << events;
    EXPECT_EQ (std::count (events.begin(), events.end(), ')'), 1) << events;
    EXPECT_NE (events.find ('v'), std::string::npos) << "no value came inside the gesture: " << events;

    const auto values = valuesOf (*plugin);
    const auto state = HostedPlugin::stateOf (*plugin);
    EXPECT_TRUE (tolm::test::rightClickMenuOpensAndCloses (*host, x, places.edgeKnob.getCentre()));
    HostWindow::pump (300);
    EXPECT_EQ (valuesOf (*plugin), values) << "the menu closed by Esc changed a value";
    EXPECT_TRUE (HostedPlugin::stateOf (*plugin) == state) << "the menu closed by Esc changed the state";

    const auto undo = screenPoint (places.undoKey.getCentre());
    ASSERT_TRUE (undo.has_value());
    ASSERT_TRUE (x.click (*undo));
    EXPECT_TRUE (rowReaches (rows::edge, before)) << "EDGE reads " << valueOf (rows::edge) << " after UNDO, not "
                                                  << before;
}

// A FRENO click flips row 9; a press in the EDGE lane sets the step under it to the
// height it was pressed at.
TEST_F (HostedEditorGestures, FrenoFlipsAndAPressInTheEdgeLaneSetsItsStep)
{
    if (! ownDisplay)
        return;

    const float freno = valueOf (rows::freno);
    const auto switchAt = screenPoint (places.frenoSwitch.getCentre());
    ASSERT_TRUE (switchAt.has_value());
    ASSERT_TRUE (x.click (*switchAt));
    EXPECT_TRUE (rowReaches (rows::freno, 1.0f - freno)) << "FRENO reads " << valueOf (rows::freno);

    // Step 5 starts at 0.3; pressed at 90 % of the lane's height it holds 0.9.
    const auto& wheelView = places.wheelView;
    const auto lanes = tolm::vorlanix::ui::wheel::Geometry::of (wheelView.getWidth(), wheelView.getHeight());
    const auto lane = lanes.edgeLane();
    constexpr int column = 4;
    constexpr float pressed = 0.9f;
    const int row = rows::step (tolm::vorlanix::laneEdge, column + 1);
    ASSERT_GT (std::abs (valueOf (row) - pressed), 0.3f);

    const juce::Point<float> inView (lane.getX() + lanes.colW * ((float) column + 0.5f),
                                     lane.getBottom() - pressed * lane.getHeight());
    const auto at = screenPoint (wheelView.getTopLeft() + inView);
    ASSERT_TRUE (at.has_value());
    ASSERT_TRUE (x.click (*at));

    // Within a screen pixel of the lane's height at the editor's scale.
    const float pixel = 1.5f / (lane.getHeight() * (float) host->editor()->getWidth() / 1000.0f);
    EXPECT_TRUE (rowReaches (row, pressed, pixel)) << "EDGE 5 reads " << valueOf (row);
    EXPECT_NEAR (valueOf (rows::freno), 1.0f - freno, 0.0001f) << "the lane press moved FRENO";
}
