#pragma once

#include "app/support/ChildProgram.h"
#include "support/XWindows.h"

#include <memory>

namespace tolm::test
{

// An X display of the test's own: an Xvfb with one screen of the given size, on a display
// number no other server holds, stopped by its process id when this object goes. Windows are
// looked up and clicked with Debian's xwininfo and xdotool. There is no window manager, so a
// window sits exactly where its program put it.
class PrivateDisplay : public XWindows
{
public:
    PrivateDisplay (int width, int height, const juce::File& logFolder);

    // Stops the server with SIGTERM, so that it removes its lock file and socket.
    ~PrivateDisplay() override;

    bool isRunning() const noexcept { return server != nullptr; }
    const std::string& name() const noexcept { return displayName(); }

    // The window with this title once it has come to rest, or none when the program ends
    // or 30 s pass first. The program maps it and then moves and sizes it into place, so
    // its bounds count only when two looks 200 ms apart agree.
    std::optional<juce::Rectangle<int>> waitForWindow (ChildProgram& program, const juce::String& title) const;

private:
    std::unique_ptr<ChildProgram> server;
};

} // namespace tolm::test
