#include "app/support/PrivateDisplay.h"

#include <cerrno>
#include <csignal>

namespace tolm::test
{

namespace
{

juce::File lockFileOf (int number)
{
    return juce::File ("/tmp/.X" + juce::String (number) + "-lock");
}

// A lock file whose server is still running. Xvfb takes over a lock left behind by a
// server that was killed, so only a live one rules a number out.
bool heldByLiveServer (int number)
{
    const auto lock = lockFileOf (number);
    if (! lock.exists())
        return false;
    const int pid = lock.loadFileAsString().trim().getIntValue();
    return pid <= 0 || ::kill (pid, 0) == 0 || errno != ESRCH;
}

} // namespace

PrivateDisplay::PrivateDisplay (int width, int height, const juce::File& folder)
    : XWindows (folder)
{
    const auto screen = std::to_string (width) + "x" + std::to_string (height) + "x24";

    // Tests run in parallel: a number another server took in the meantime makes Xvfb quit,
    // and the lock file, which holds the winner's process id, tells whose display it is.
    for (int candidate = 150; candidate < 400 && server == nullptr; ++candidate)
    {
        if (heldByLiveServer (candidate))
            continue;

        auto started = std::make_unique<ChildProgram> (
            std::vector<std::string> { "Xvfb", ":" + std::to_string (candidate), "-screen", "0", screen, "-nolisten", "tcp" },
            ChildProgram::Environment {}, logFolder);

        const bool ours = waitUntil (10000, [&]
        {
            if (! started->isRunning())
                return true;

            return lockFileOf (candidate).loadFileAsString().trim().getIntValue() == started->processId()
                && juce::File ("/tmp/.X11-unix/X" + juce::String (candidate)).exists();
        }) && started->isRunning();

        if (ours)
        {
            display = ":" + std::to_string (candidate);
            server = std::move (started);
        }
    }
}

PrivateDisplay::~PrivateDisplay()
{
    if (server != nullptr)
    {
        server->sendSignal (SIGTERM);
        server->waitForExit (5000);
    }
}

std::optional<juce::Rectangle<int>> PrivateDisplay::waitForWindow (ChildProgram& program, const juce::String& title) const
{
    std::optional<juce::Rectangle<int>> bounds;
    waitUntil (30000, [&] { return ! program.isRunning() || (bounds = findWindow (title)).has_value(); });

    for (int look = 0; bounds.has_value() && look < 25; ++look)
    {
        juce::Thread::sleep (200);
        const auto again = findWindow (title);
        if (again == bounds)
            break;
        bounds = again;
    }
    return bounds;
}

} // namespace tolm::test
