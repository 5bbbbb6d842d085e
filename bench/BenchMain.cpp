// The benchmarks' main: a fresh, empty home folder for the run (the processor the wheel
// benchmark builds reads and writes its files under it) and JUCE's message machinery,
// which components expect, around Google Benchmark's own main.

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

int main (int argc, char** argv)
{
    std::string pattern = "/tmp/tolm-bench-home-XXXXXX";
    char* home = ::mkdtemp (pattern.data());
    if (home == nullptr)
        return 1;
    ::setenv ("HOME", home, 1);
    ::unsetenv ("XDG_MUSIC_DIR");
    ::unsetenv ("XDG_CONFIG_HOME");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    juce::File (juce::String (home)).deleteRecursively();
    return result;
}
