#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <string>

namespace tolm::test
{

// The windows of one X display as Debian's xwininfo and xdotool see them, and the pointer
// moved and pressed there as a user's would be. For windows that the test's own
// juce::Desktop does not list: another program's, or a plug-in's, which is drawn by the
// plug-in's own copy of JUCE. Window ids are xwininfo's hexadecimal texts ("0x400007").
class XWindows
{
public:
    XWindows (std::string displayName, juce::File logFolder);
    virtual ~XWindows() = default;

    // The display this process draws on (DISPLAY).
    static XWindows ofThisProcess (const juce::File& logFolder);

    const std::string& displayName() const noexcept { return display; }

    // Called every 10 ms while a tool runs: a test whose own message loop serves the windows
    // being looked at or clicked (a hosted plug-in's) runs it here, so they answer meanwhile.
    std::function<void()> whileWaiting;

    // The bounds of the viewable top-level window with this title, if there is one.
    std::optional<juce::Rectangle<int>> findWindow (const juce::String& title) const;

    // How many top-level windows there are, shown or not.
    int countTopLevelWindows() const;

    // How many windows there are on the display, nested ones included.
    int countAllWindows() const;

    // How many windows have this title.
    int countWindows (const juce::String& title) const;

    // The top-level windows, in stacking order from the bottom.
    juce::StringArray topLevelWindows() const;

    // The windows directly inside a window.
    juce::StringArray childrenOf (const juce::String& id) const;

    // A window's bounds on the screen, when it is viewable.
    std::optional<juce::Rectangle<int>> viewableBounds (const juce::String& id) const;

    // What a window shows, read with xwd (Debian x11-apps) and netpbm; a null image when
    // it cannot be read.
    juce::Image capture (const juce::String& id) const;

    // Moves the viewable top-level window with this title so its top-left corner is at a point.
    bool moveWindow (const juce::String& title, juce::Point<int> to) const;

    // A click of a mouse button (1 left, 3 right) at a point of the screen.
    bool click (juce::Point<int> where, int button = 1) const;

    // The left button pressed at one point, the pointer moved to another in a few steps,
    // and the button released there.
    bool drag (juce::Point<int> from, juce::Point<int> to) const;

protected:
    explicit XWindows (juce::File logFolder);

    std::string display;
    juce::File logFolder;

private:
    bool run (const std::vector<std::string>& arguments, juce::String* output = nullptr) const;
    juce::StringArray windowsTitled (const juce::String& title) const;

    static juce::Image fromPortablePixmap (const juce::MemoryBlock& data);
};

} // namespace tolm::test
