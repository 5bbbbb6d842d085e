#pragma once

#include "engine/EngineView.h"
#include "look/DescifreText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The ÁNIMA drawing at the top of the wheel view: a plain member of the view (not a
// component of its own), with the clocks, levels and record copy its frame keeps, the
// texts it shows on plates, and the entries through which the view hands it the mouse.
// Message thread only.
class AnimaPane
{
public:
    AnimaPane (TolmVorlanixProcessor& processor, juce::Component& owner);

    // The line of values shown top left; the wheel view installs one that forwards to
    // its own readout provider.
    std::function<juce::String()> readoutProvider;

    // Puts a text on the editor's status line; installed by the editor.
    std::function<void (const juce::String&)> onStatus;

    // 0 = 30 FPS, 1 = 15 FPS, 2 = STILL (a frame per change); other values are held to 0..2.
    void setRate (int newRate) noexcept;
    int getRate() const noexcept { return rate; }

    //==============================================================================
    // The drawing's frame, run by the wheel view's frame step after the view's own.

    // The pane's time step, step pulse, smoothed brake and heat, then its copy of the
    // record. `nowMs` is the high-resolution millisecond time.
    void frame (const EngineView& record, double nowMs) noexcept;

    // Whether the view repaints this tick: counts the frame and runs the clock while the
    // view shows (the clock stands while the brake holds), then asks the rate. `changed`
    // is what the view itself saw change.
    bool repaintDue (bool changed, double nowMs, bool showing) noexcept;

    // Something moves without a change of values: a pressed touch or a deciphering label.
    bool isAnimating (double nowMs) const noexcept;

    TolmVorlanixProcessor& getProcessor() const noexcept { return processor; }
    juce::Component& getOwner() const noexcept { return owner; }

    bool isHeld() const noexcept { return record.frenoFade > 0.5f; }
    bool isGlass() const noexcept { return record.engineMix >= 0.5f; }

    //==============================================================================
    // The drawing's plates, painted over the drawing's area in g's coordinates.
    void paint (juce::Graphics& g, double nowMs) const;

    // The "%02d:%02d:%02d" timecode of a clock in seconds: minutes, seconds, frames of 30.
    static juce::String timecode (double seconds);

    //==============================================================================
    // The mouse inside the drawing, as the wheel view hands it over. The touch zones
    // that act on it are registered with the drawing's controls; a point no zone owns
    // changes nothing.

    void hover (juce::Point<float> p);
    // Clears the hovered zone unless one is pressed; true when one was cleared.
    bool leave();
    bool isPressed() const noexcept { return touchPressed; }
    bool hasHover() const noexcept { return hoveredTip.isNotEmpty(); }
    void press (const juce::MouseEvent& e);
    void popupClick (const juce::MouseEvent& e);
    void drag (const juce::MouseEvent& e);
    void release (const juce::MouseEvent& e);
    void doubleClick (const juce::MouseEvent& e);
    void wheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& details);

    //==============================================================================
    // What the frame keeps and the painter reads.

    juce::Rectangle<float> area;          // (0, 0, W, wheelH) of the view
    EngineView record;                    // the pane's copy, refreshed each frame

    double clock = 0.0;                   // s; runs while showing and not held
    int repaintCounter = 0;               // frames in which the view was showing
    float pulse = 0.0f;                   // 1 on a new step while the clock runs, -3 per s
    float hold = 0.0f;                    // the record's brake level, smoothed at 5 per s
    float heat = 0.0f;                    // how hot the cut is, smoothed at 2 per s
    std::int64_t lastStepCounter = 0;
    double lastFrameTime = 0.0;           // high-resolution ms of the previous frame
    double lastRepaintTime = 0.0;         // high-resolution ms of the previous decision

    juce::String hint;                    // the help of the lane zone under the mouse
    juce::String laneReadout;             // what a lane drag is setting

    // The touch zones' texts: the pressed drag's readout, the hovered zone's tip, the
    // label of the last parameter a drag set (deciphering) and that parameter's value.
    bool touchPressed = false;
    juce::String touchReadout, hoveredTip, labelKey, valueText;
    tolm::descifre::Text label;

private:
    TolmVorlanixProcessor& processor;
    juce::Component& owner;
    int rate = 0;
    bool framed = false, decided = false;

    JUCE_DECLARE_NON_COPYABLE (AnimaPane)
};

} // namespace tolm::vorlanix::ui
