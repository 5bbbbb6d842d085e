#pragma once

#include "support/Patience.h"

#include <juce_core/juce_core.h>

#include <csignal>
#include <sys/wait.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolm::test
{

// A program a test runs: started with the test's environment plus the given changes (a value
// sets a variable, nullopt removes it), its standard output and error collected in a file of
// the given folder, and stopped by its process id. The destructor kills it if it still runs.
class ChildProgram
{
public:
    using Environment = std::map<std::string, std::optional<std::string>>;

    ChildProgram (const std::vector<std::string>& arguments, const Environment& changes, const juce::File& logFolder);
    ~ChildProgram();

    bool started() const noexcept { return pid > 0; }
    pid_t processId() const noexcept { return pid; }

    void sendSignal (int signalNumber);

    // Waits at most timeoutMs for the program to end; true when it has.
    bool waitForExit (int timeoutMs);
    bool isRunning();

    // After it ended: whether it returned from main (rather than dying of a signal), and how.
    bool exitedNormally() const noexcept { return ended && WIFEXITED (status); }
    int exitCode() const noexcept { return WIFEXITED (status) ? WEXITSTATUS (status) : -1; }
    int deathSignal() const noexcept { return WIFSIGNALED (status) ? WTERMSIG (status) : 0; }

    // Whether the running program has a handler of its own for the signal (from /proc).
    bool catchesSignal (int signalNumber) const;

    juce::String output() const { return log.loadFileAsString(); }

    // Runs a program to its end (at most timeoutMs) and returns its exit code, or -1.
    static int run (const std::vector<std::string>& arguments, const Environment& changes,
                    const juce::File& logFolder, int timeoutMs, juce::String* output = nullptr);

private:
    pid_t pid = -1;
    int status = 0;
    bool ended = false;
    juce::File log;
};

// Polls the condition every 20 ms for at most timeoutMs (times the build's patience); true
// as soon as it holds.
template <typename Condition>
bool waitUntil (int timeoutMs, Condition&& condition)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + (double) timeoutMs * patience();

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;

        juce::Thread::sleep (20);
    }

    return true;
}

} // namespace tolm::test
