#pragma once

#include "app/support/ChildProgram.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <optional>

namespace tolm::test
{

// An X display of the test's own: an Xvfb with one screen of the given size, on a display
// number no other server holds, stopped by its process id when this object goes. Windows are
// looked up and clicked with Debian's xwininfo and xdotool. There is no window manager, so a
// window sits exactly where its program put it.
class PrivateDisplay
{
public:
    PrivateDisplay (int width, int height, const juce::File& logFolder);

    // Stops the server with SIGTERM, so that it removes its lock file and socket.
    ~PrivateDisplay();

    bool isRunning() const noexcept { return server != nullptr; }
    std::string name() const { return ":" + std::to_string (number); }

    // The bounds of the viewable top-level window with this title, if there is one.
    std::optional<juce::Rectangle<int>> findWindow (const juce::String& title) const;

    // How many top-level windows there are, shown or not.
    int countTopLevelWindows() const;

    // How many windows have this title.
    int countWindows (const juce::String& title) const;

    // A left click at a point of the screen.
    bool click (juce::Point<int> where) const;

    // Moves the viewable top-level window with this title so its top-left corner is at a point.
    bool moveWindow (const juce::String& title, juce::Point<int> to) const;

    // The window with this title once it has come to rest, or none when the program ends
    // or 30 s pass first. The program maps it and then moves and sizes it into place, so
    // its bounds count only when two looks 200 ms apart agree.
    std::optional<juce::Rectangle<int>> waitForWindow (ChildProgram& program, const juce::String& title) const;

private:
    struct Found
    {
        juce::String id;
        juce::Rectangle<int> bounds;
    };

    // The first viewable top-level window with this title.
    std::optional<Found> viewableWindow (const juce::String& title) const;

    juce::StringArray windowsTitled (const juce::String& title) const;

    juce::File logFolder;
    int number = -1;
    std::unique_ptr<ChildProgram> server;
};

} // namespace tolm::test
