/*
 * Gives a fuzzing process its own home folder, JUCE and the rig, then runs inputs one at a time
 * and traps on a fault. initialiseProcess must run first, and it sets HOME before JUCE and the
 * processor exist.
 */
#include "FuzzProcess.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tolm::fuzz
{

namespace
{
    std::string home;

    void removeHome()
    {
        if (! home.empty())
            juce::File (home).deleteRecursively();
    }
} // namespace

void initialiseProcess()
{
    // mkdtemp writes the chosen name over the X's, so the text must be writable.
    std::string pattern = "/tmp/tolm-fuzz-home-XXXXXX";
    if (::mkdtemp (pattern.data()) == nullptr)
        std::abort();
    home = pattern;
    ::setenv ("HOME", home.c_str(), 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_CONFIG_HOME");
    std::atexit (removeHome);

    // Kept for the whole process: the rig's processor lives until exit.
    static juce::ScopedJuceInitialiser_GUI* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
    // Made now, so the first input does not bear the cost.
    FuzzRig::get();
}

int runOrTrap (Fault (*run) (FuzzRig&, const uint8_t*, size_t), const uint8_t* data, size_t size)
{
    const auto fault = run (FuzzRig::get(), data, size);
    if (fault.isNotEmpty())
    {
        std::fprintf (stderr, "\nFAULT: %s\n", fault.toRawUTF8());
        std::fflush (stderr);
        __builtin_trap();
    }
    return 0;
}

} // namespace tolm::fuzz
