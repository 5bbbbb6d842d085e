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

int valueAfter (const juce::String& text, const juce::String& label)
{
    return text.fromFirstOccurrenceOf (label, false, false).upToFirstOccurrenceOf ("\n", false, false).trim().getIntValue();
}

} // namespace

PrivateDisplay::PrivateDisplay (int width, int height, const juce::File& folder)
    : logFolder (folder)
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
            number = candidate;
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

std::optional<juce::Rectangle<int>> PrivateDisplay::findWindow (const juce::String& title) const
{
    if (const auto found = viewableWindow (title))
        return found->bounds;
    return std::nullopt;
}

std::optional<PrivateDisplay::Found> PrivateDisplay::viewableWindow (const juce::String& title) const
{
    // JUCE stores WM_NAME as UTF8_STRING, which xwininfo -name does not match; its tree
    // lists the title all the same.
    for (const auto& id : windowsTitled (title))
    {
        juce::String info;

        if (ChildProgram::run ({ "xwininfo", "-display", name(), "-id", id.toStdString() }, {}, logFolder, 10000, &info) == 0
            && info.contains ("IsViewable"))
            return Found { id, { valueAfter (info, "Absolute upper-left X:"), valueAfter (info, "Absolute upper-left Y:"),
                                 valueAfter (info, "Width:"), valueAfter (info, "Height:") } };
    }

    return std::nullopt;
}

juce::StringArray PrivateDisplay::windowsTitled (const juce::String& title) const
{
    juce::String tree;
    juce::StringArray ids;

    if (isRunning() && ChildProgram::run ({ "xwininfo", "-display", name(), "-root", "-tree" }, {}, logFolder, 10000, &tree) == 0)
        for (const auto& line : juce::StringArray::fromLines (tree))
            if (line.contains ("\"" + title + "\":"))
                ids.add (line.trim().upToFirstOccurrenceOf (" ", false, false));

    return ids;
}

int PrivateDisplay::countTopLevelWindows() const
{
    juce::String children;

    if (! isRunning() || ChildProgram::run ({ "xwininfo", "-display", name(), "-root", "-children" }, {}, logFolder, 10000, &children) != 0)
        return 0;

    for (const auto& line : juce::StringArray::fromLines (children))
        if (line.trim().endsWith ("children:") || line.trim().endsWith ("child:"))
            return line.trim().getIntValue();

    return 0;
}

int PrivateDisplay::countWindows (const juce::String& title) const
{
    return windowsTitled (title).size();
}

bool PrivateDisplay::click (juce::Point<int> where) const
{
    return isRunning()
        && ChildProgram::run ({ "xdotool", "mousemove", "--sync", std::to_string (where.x), std::to_string (where.y), "click", "1" },
                              { { "DISPLAY", name() } }, logFolder, 10000) == 0;
}

bool PrivateDisplay::moveWindow (const juce::String& title, juce::Point<int> to) const
{
    const auto found = viewableWindow (title);
    return found.has_value()
        && ChildProgram::run ({ "xdotool", "windowmove", found->id.toStdString(), std::to_string (to.x), std::to_string (to.y) },
                              { { "DISPLAY", name() } }, logFolder, 10000) == 0;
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
