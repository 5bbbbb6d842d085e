#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// THE SHORES strip of VAIVÉN: where the ferry stands between the shores, and where the
// user sends it and fills the shores it travels between. Two faces, chosen at every
// paint by VAIVÉN PAD: the line (cells A .. H over the ferry's track) and the pad (the
// square W X Y Z with its puck, beside four corner cards). The owner lays it out and
// repaints it on its refresh; it reads the processor directly.
//
// Each change is one named undo step: a drag of the ferry (POSITION) or of the puck
// (PAD X, PAD Y) through the parameters' host gestures inside a transaction the strip
// begins itself, a shore change through the processor's changeShores. So the owner's
// own gesture naming leaves presses on the strip alone. Message thread only.
class VaivenStrip : public juce::Component,
                    public juce::SettableTooltipClient
{
public:
    explicit VaivenStrip (TolmVorlanixProcessor& processor);

    // Closes a drag still open, so no host gesture outlives the strip.
    ~VaivenStrip() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The owner's refresh: repaints the strip when what it draws changed since its last
    // repaint through here (the first call always repaints). Returns whether it did.
    bool refresh();

    // A key of everything the strip draws; it changes whenever the strip would paint
    // differently.
    std::uint64_t shownKey() const noexcept;

    // Opens the shore menu of shore k (0..7; only B .. H can change) at cell k of the
    // line face, whichever face shows, and returns at once. Nothing for another k.
    void showShoreMenu (int k);

    // The shore menu of shore k, MY PRESETS listing `files` (none: no MY PRESETS).
    juce::PopupMenu buildShoreMenu (int k, const juce::Array<juce::File>& files) const;

    // What the shore menu of shore k does with its answer: the closure the open menu
    // keeps. It holds the strip by a safe pointer, so an answer after the strip is gone
    // does nothing.
    std::function<void (int)> shoreMenuAnswer (int k, juce::Array<juce::File> files);

    // The strip's status line: set by the owner, empty until then.
    std::function<void (const juce::String&)> say;

private:
    void tell (const juce::String& text) const;

    void beginDrag (bool puck, juce::Point<float> at);
    void moveTo (juce::Point<float> at);
    void endDrag();

    void answer (int k, const juce::Array<juce::File>& files, int result);

    // The name of a shore taken from the knobs: the sound, else the preset, else KNOBS.
    juce::String knobsName() const;

    void paintLine (juce::Graphics&) const;
    void paintPad (juce::Graphics&) const;

    TolmVorlanixProcessor& processor;
    bool draggingFerry = false;
    bool draggingPuck = false;
    std::uint64_t refreshedKey = 0;
    bool refreshed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaivenStrip)
};

} // namespace tolm::vorlanix::ui
