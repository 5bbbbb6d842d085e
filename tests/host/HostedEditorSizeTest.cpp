#include "editor/WindowFit.h"
#include "support/BuiltPlugin.h"
#include "support/HostWindow.h"
#include "support/OwnDisplay.h"

#include <gtest/gtest.h>

namespace
{

using tolm::test::HostWindow;

constexpr double aspect = 1000.0 / 864.0;

// Within a pixel of the editor's fixed aspect, as a rounded side can be.
testing::AssertionResult onTheAspect (juce::Point<int> size)
{
    if (std::abs (size.x - size.y * aspect) <= 1.5)
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << size.x << " x " << size.y << " is off the aspect";
}

juce::Point<int> sizeOf (const juce::Component& c)
{
    return { c.getWidth(), c.getHeight() };
}

// One instance's editor in a host window at the top left of the screen.
struct OneHostedEditor
{
    std::unique_ptr<juce::AudioPluginInstance> plugin = tolm::test::loadBuiltPlugin();
    tolm::test::XWindows x = HostWindow::screen();
    std::unique_ptr<HostWindow> host = plugin != nullptr ? std::make_unique<HostWindow> (*plugin, juce::Point<int>()) : nullptr;

    bool isOpen() const { return host != nullptr && host->editor() != nullptr; }

    // The editor's size once it has settled after the host or the plug-in resized it: the
    // plug-in's window has its size.
    juce::Point<int> settledSize() const
    {
        EXPECT_TRUE (host->pluginWindowFollows (x)) << "the plug-in's window did not follow the host's";
        return sizeOf (*host->editor());
    }

    juce::Point<int> sizeAfterAsking (juce::Point<int> size) const
    {
        host->editor()->setSize (size.x, size.y);
        return settledSize();
    }
};

struct SizeRequest
{
    const char* what;
    juce::Point<int> asked, expected;
};

void PrintTo (const SizeRequest& r, std::ostream* os) { *os << r.what; }

} // namespace

TEST (HostedEditorSize, EachSizeOfTheViewMenuSetByTheHostHoldsWithinAPixel)
{
    if (! tolm::test::onOwnDisplay (HostWindow::screenWidth, HostWindow::screenHeight))
        return;

    const OneHostedEditor hosted;
    ASSERT_TRUE (hosted.isOpen());

    for (const float scale : { 0.5f, 0.6f, 0.7f, 0.85f, 1.0f, 1.15f, 1.3f, 1.5f, 1.75f })
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        const auto asked = tolm::fit::sizeAtScale (scale);
        const auto size = hosted.sizeAfterAsking (asked);
        EXPECT_NEAR (size.x, asked.x, 1);
        EXPECT_NEAR (size.y, asked.y, 1);
    }
}

class HostedEditorSizes : public testing::TestWithParam<SizeRequest> {};

TEST_P (HostedEditorSizes, ASizeTheHostAsksForComesBackOnTheAspectAndInsideTheLimits)
{
    if (! tolm::test::onOwnDisplay (HostWindow::screenWidth, HostWindow::screenHeight))
        return;

    const OneHostedEditor hosted;
    ASSERT_TRUE (hosted.isOpen());

    const auto& request = GetParam();
    const auto size = hosted.sizeAfterAsking (request.asked);
    EXPECT_TRUE (onTheAspect (size));
    EXPECT_NEAR (size.x, request.expected.x, 1);
    EXPECT_NEAR (size.y, request.expected.y, 1);
}

// An off-aspect size keeps the side that fits the aspect inside it; the limits are 500 x 432
// and 1750 x 1512.
INSTANTIATE_TEST_SUITE_P (Requests, HostedEditorSizes,
                          testing::Values (SizeRequest { "TooWide", { 1000, 700 }, { 810, 700 } },
                                           SizeRequest { "TooTall", { 1200, 1200 }, { 1200, 1037 } },
                                           SizeRequest { "BelowTheSmallest", { 100, 100 }, { 500, 432 } },
                                           SizeRequest { "AboveTheLargest", { 4000, 4000 }, { 1750, 1512 } },
                                           SizeRequest { "WideAndFlat", { 3000, 200 }, { 500, 432 } },
                                           SizeRequest { "NarrowAndTall", { 300, 2500 }, { 500, 432 } }),
                          [] (const auto& test) { return std::string (test.param.what); });

// The plug-in's own resize corner, dragged with the X pointer: the plug-in sizes itself and
// asks the host to follow.
TEST (HostedEditorSize, ADragOfTheCornerEndsOnTheAspect)
{
    if (! tolm::test::onOwnDisplay (HostWindow::screenWidth, HostWindow::screenHeight))
        return;

    const OneHostedEditor hosted;
    ASSERT_TRUE (hosted.isOpen());
    auto& host = *hosted.host;
    hosted.settledSize();

    for (const auto by : { juce::Point<int> (230, 60), juce::Point<int> (-400, -90), juce::Point<int> (40, 300) })
    {
        SCOPED_TRACE ("dragged by " + by.toString().toStdString());
        const auto before = sizeOf (*host.editor());
        const auto corner = host.onScreen (hosted.x, { 996.0f, 860.0f });
        ASSERT_TRUE (corner.has_value());
        ASSERT_TRUE (hosted.x.drag (*corner, *corner + by));

        for (int look = 0; look < 40 && sizeOf (*host.editor()) == before; ++look)
            HostWindow::pump (50);

        const auto size = hosted.settledSize();
        EXPECT_NE (size, before) << "the drag did not resize the editor";
        EXPECT_TRUE (onTheAspect (size));
        EXPECT_EQ (sizeOf (*host.window().getContentComponent()), size) << "the host window holds the editor";
    }

    // The editor names a gesture again 300 ms after its release, through a one-shot timer
    // of the plug-in's JUCE; it runs before the plug-in goes, or that JUCE would shut down
    // with it pending and never free it.
    HostWindow::pump (400);
}
