#pragma once

#include "engine/EngineView.h"
#include "look/DescifreText.h"
#include "views/AnimaTouch.h"
#include "views/KeptStroke.h"
#include "views/Scene.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The ÁNIMA drawing at the top of the wheel view: a plain member of the view (not a
// component of its own), with the clocks, levels and record copy its frame keeps, the
// scene under the blades' curves, the texts it shows on plates, and the touch zones the
// view hands the mouse to: the cut dragged sideways for EDGE and down for BITE, the rest
// up and down for RATE. Message thread only.
class AnimaPane
{
public:
    AnimaPane (TolmVorlanixProcessor& processor, juce::Component& owner);

    // A host must never see a gesture begin that does not end: a touch under way ends.
    ~AnimaPane();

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
    // record. `nowMs` is the high-resolution millisecond time. Returns the time step (s),
    // which the scene's frame runs on.
    float frame (const EngineView& record, double nowMs) noexcept;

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
    // The drawing, painted into its area in g's coordinates: the scene with the blades'
    // curves, rings and sparks over its light, then the plates.
    void paint (juce::Graphics& g, double nowMs);

    // The response curve of one blade across 20 Hz .. 20 kHz, as paintCut strokes it:
    // max (60, w / 3) segments, +24 dB 16 units below the top, -36 dB at the band's foot.
    juce::Path cutPath (const BladeView& blade) const;

    // Paints a blade's curve; `slot` (0 the fine blade, 1 the coarse) names the strokes
    // kept for it from the last paint, stroked again only when the curve or the pixel
    // scale moved.
    void paintCut (juce::Graphics& g, const BladeView& blade, juce::Colour colour, float alpha, int slot) const;

    // The cut point of the coarse blade in the area, where the strike zone, the rings and
    // the sparks stand.
    juce::Point<float> cutPoint() const noexcept;

    // The "%02d:%02d:%02d" timecode of a clock in seconds: minutes, seconds, frames of 30.
    static juce::String timecode (double seconds);

    //==============================================================================
    // The touch zones "strike" (the cut: EDGE sideways, BITE down) and "glass" (RATE up
    // and down, everywhere else), with the handlers that name a touch's undo step,
    // toggle FRENO on a double-click and open the MIDI menu on a popup click. The editor
    // calls it once, where it builds the wheel view.
    void setupZones();

    // Sets table row `row` to `value` (real units) from a drag: the parameter's host
    // gesture opens once in the touch; the label deciphers anew when it changes; the
    // touch's readout shows the label and the value. A row without a parameter changes
    // nothing.
    void setKnob (tolm::anima::Touch& touch, const juce::String& label, int row, float value);

    // The mouse inside the drawing, as the wheel view hands it over. A point no zone
    // owns changes nothing.

    void hover (juce::Point<float> p);
    // Clears the hovered zone unless one is pressed; true when one was cleared.
    bool leave();
    bool isPressed() const noexcept { return touch.pressed != nullptr; }
    bool hasHover() const noexcept { return touch.hovered != nullptr; }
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

    tolm::anima::Scene scene;
    tolm::anima::Touch touch;

    // The label of the last parameter a drag set (deciphering) and that parameter's value.
    juce::String labelKey, valueText;
    tolm::descifre::Text label;

    // What a drag starts from, taken at each press and wheel turn.
    float startEdge = 1000.0f;            // Hz
    float startBite = 0.5f;
    int startRate = 4;                    // RATE's choice index

    // The high-resolution millisecond time the deciphering label starts at; the wheel
    // view installs its own clock.
    std::function<double()> hiResClock { [] { return juce::Time::getMillisecondCounterHiRes(); } };

private:
    void takeStartValues();
    void beginTouch (const tolm::anima::Zone& zone, int axis);
    void endTouch();
    float realValue (int row) const noexcept;

    // Each blade curve's outlines (its edge and its line), and the sparks', as last painted.
    struct CutStrokes
    {
        KeptStroke edge, line;
    };
    mutable std::array<CutStrokes, 2> cutStrokes;
    mutable std::vector<KeptStroke> sparkStrokes;
    friend struct AnimaOverlay;

    TolmVorlanixProcessor& processor;
    juce::Component& owner;
    int rate = 0;
    bool framed = false, decided = false;

    JUCE_DECLARE_NON_COPYABLE (AnimaPane)
};

} // namespace tolm::vorlanix::ui
