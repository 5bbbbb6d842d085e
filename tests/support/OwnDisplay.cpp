/*
 * Reruns the current test in a child copy of this executable on a private display, and turns the
 * child's exit code into an expectation of the parent test. An environment variable set only for
 * the child tells the two processes apart and keeps the child from starting another.
 */
#include "support/OwnDisplay.h"

#include "app/support/ChildProgram.h"
#include "app/support/PrivateDisplay.h"

#include <gtest/gtest.h>

namespace tolm::test
{

namespace
{
constexpr const char* marker = "TOLM_TEST_ON_OWN_DISPLAY";
}

bool onOwnDisplay (int width, int height)
{
    if (juce::SystemStats::getEnvironmentVariable (marker, {}).isNotEmpty())
        return true;

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto name = std::string (info->test_suite_name()) + "." + info->name();
    const auto logs = juce::File::createTempFile ("display-test");
    logs.createDirectory();

    {
        // Scoped so that the display is destroyed before the log folder it was given is deleted.
        PrivateDisplay display (width, height, logs);
        if (! display.isRunning())
        {
            ADD_FAILURE() << "no private display could be started";
        }
        else
        {
            const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
            juce::String output;
            const int code = ChildProgram::run ({ self.toStdString(), "--gtest_filter=" + name },
                                                { { "DISPLAY", display.name() }, { marker, "1" } },
                                                logs, 500000, &output);
            // An expectation, not an assertion, so the cleanup below still runs after a failure.
            EXPECT_EQ (code, 0) << output;
        }
    }

    logs.deleteRecursively();
    return false;
}

} // namespace tolm::test
