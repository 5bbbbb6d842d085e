#include "support/XDisplay.h"

#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Every test process gets a fresh, empty home folder, so nothing a test writes can
// reach the user's own Music or ~/.config folders, and no file left there by the user
// can change a result.
static void useTemporaryHome()
{
    std::string pattern = "/tmp/tolm-test-home-XXXXXX";
    if (char* made = ::mkdtemp (pattern.data()))
    {
        ::setenv ("HOME", made, 1);
        ::unsetenv ("XDG_MUSIC_DIR");
        ::unsetenv ("XDG_CONFIG_HOME");
    }
    else
    {
        std::abort();
    }
}

int main (int argc, char** argv)
{
    useTemporaryHome();
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    tolm::test::reportXErrors();
    const int result = RUN_ALL_TESTS();
    juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})).deleteRecursively();
    return result;
}
