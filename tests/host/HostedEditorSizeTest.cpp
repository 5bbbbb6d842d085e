#include "editor/WindowFit.h"
#include "support/BuiltPlugin.h"
#include "support/HostWindow.h"
#include "support/OwnDisplay.h"

#include <gtest/gtest.h>

namespace
{

using tolm::test::HostWindow;

constexpr int screenWidth = 1920, screenHeight = 1700;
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

// The host editor once it has settled after the host or the plug-in resized it: the
// plug-in's window has its size.
juce::Point<int> settledSize (HostWindow& host, const tolm::test::XWindows& x)
{
    EXPECT_TRUE (host.pluginWindowFollows (x)) << "the plug-in's window did not follow the host's";
    return sizeOf (*host.editor());
}

struct SizeRequest
{
    const char* what;
    juce::Point<int> asked, expected;
};

void PrintTo (const SizeRequest& r, std::ostream* os) { *os << r.what; }

} // namespace

TEST (HostedEditorSize, EachSizeOfTheViewMenuSetByTheHostHoldsWithinAPixel)
{
    if (! tolm::test::onOwnDisplay (screenWidth, screenHeight))
        return;

    auto plugin = tolm::test::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto x = HostWindow::screen();
    HostWindow host (*plugin, { 0, 0 });
    ASSERT_NE (host.editor(), nullptr);

    for (const float scale : { 0.5f, 0.6f, 0.7f, 0.85f, 1.0f, 1.15f, 1.3f, 1.5f, 1.75f })
    {
        SCOPED_TRACE ("scale " + std::to_string (scale));
        const auto asked = tolm::fit::sizeAtScale (scale);
        host.editor()->setSize (asked.x, asked.y);
        const auto size = settledSize (host, x);
        EXPECT_NEAR (size.x, asked.x, 1);
        EXPECT_NEAR (size.y, asked.y, 1);
    }
}

class HostedEditorSizes : public testing::TestWithParam<SizeRequest> {};

TEST_P (HostedEditorSizes, ASizeTheHostAsksForComesBackOnTheAspectAndInsideTheLimits)
{
    if (! tolm::test::onOwnDisplay (screenWidth, screenHeight))
        return;

    auto plugin = tolm::test::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto x = HostWindow::screen();
    HostWindow host (*plugin, { 0, 0 });
    ASSERT_NE (host.editor(), nullptr);

    const auto& request = GetParam();
    host.editor()->setSize (request.asked.x, request.asked.y);
    const auto size = settledSize (host, x);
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
    if (! tolm::test::onOwnDisplay (screenWidth, screenHeight))
        return;

    auto plugin = tolm::test::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto x = HostWindow::screen();
    HostWindow host (*plugin, { 0, 0 });
    ASSERT_NE (host.editor(), nullptr);
    ASSERT_TRUE (host.pluginWindowFollows (x));

    for (const auto by : { juce::Point<int> (230, 60), juce::Point<int> (-400, -90), juce::Point<int> (40, 300) })
    {
        SCOPED_TRACE ("dragged by " + by.toString().toStdString());
        const auto before = sizeOf (*host.editor());
        const auto corner = host.onScreen (x, { 996.0f, 860.0f });
        ASSERT_TRUE (corner.has_value());
        ASSERT_TRUE (x.drag (*corner, *corner + by));

        for (int look = 0; look < 40 && sizeOf (*host.editor()) == before; ++look)
            HostWindow::pump (50);

        const auto size = settledSize (host, x);
        EXPECT_NE (size, before) << "the drag did not resize the editor";
        EXPECT_TRUE (onTheAspect (size));
        EXPECT_EQ (sizeOf (*host.window().getContentComponent()), size) << "the host window holds the editor";
    }
}
