#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// A key drawn as a small stroked icon in the current skin: 0 RANDOM (a die), 1 UNDO,
// 2 REDO, 3 HISTORY (a clock), 4 RESET, 5 MIDI (a socket), 7 WXYZ (a pad); any other
// number draws no icon. Its text names it and is its tooltip; it is never drawn.
class IconKey : public juce::Button
{
public:
    IconKey (const juce::String& text, int glyph);
    ~IconKey() override;

    int getGlyph() const noexcept { return glyph; }

    // The glyph in the 14 x 14 box centred in the key, in slot 9 while toggled on, 8 while
    // highlighted, else 7 (7 at alpha 0x59 while the key or a parent is disabled), on a
    // lit ground while toggled on or held down.
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    int glyph;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconKey)
};

} // namespace tolm::vorlanix::ui
