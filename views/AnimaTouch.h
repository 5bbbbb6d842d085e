#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The touch model of the ÁNIMA drawing: zones that own the points they accept, a drag
// that first decides its axis, and the touch state one press lives in, from the press
// to the release. What a zone does is in its functions; the drawing pane registers the
// zones and routes the mouse through them. Message thread only.
namespace tolm::anima
{

struct Touch;

// A drag as a zone sees it. The delta is the movement since the press, scaled down while
// shift is held; a wheel's delta counts upwards.
struct Drag
{
    juce::Point<float> start;       // where the press happened
    juce::Point<float> delta;
    juce::Point<float> current;     // start + delta
    int axis = 0;                   // 0 undecided, 1 vertical, 2 horizontal
    bool fromWheel = false;
};

// One touch zone, kept by value in the touch's list.
struct Zone
{
    juce::String id;
    juce::String tip;                                       // the help shown while hovered
    std::function<bool (juce::Point<float>)> hitTest;       // pane (view) coordinates
    bool axisLock = false;                                  // a drag first picks an axis
    int cursor = juce::MouseCursor::NormalCursor;           // a StandardCursorType
    std::function<void (juce::Point<float>)> press;
    std::function<void (const Drag&, Touch&)> drag;
    std::function<juce::String (int axis)> label;           // names the drag's undo step
    std::function<juce::RangedAudioParameter* (int axis)> parameter;
};

struct Touch
{
    std::vector<Zone> zones;                                // tested in order
    std::function<void (const juce::String&)> onBegin;      // names an undo step
    std::function<void()> onDoubleClick;
    std::function<void (juce::RangedAudioParameter*, const juce::MouseEvent&)> onRightClick;

    juce::String readout;           // label, two blanks and the value while a drag sets one
    float fine = 0.25f;             // shift's share of a drag or wheel delta
    float wheelScale = 60.0f;       // pixels of delta per unit of wheel

    Zone* hovered = nullptr;        // into `zones`
    Zone* pressed = nullptr;
    bool begun = false;             // the drag has named its undo step
    Drag drag;
    juce::Array<juce::RangedAudioParameter*> touched;   // host gestures the drag opened, once each

    // The first zone whose hit test accepts p, or null.
    Zone* owner (juce::Point<float> p);

    // Whether a drag's delta d may move its zone: until the axis is decided, a zone with
    // an axis lock waits for 5 px and then takes horizontal when |x| > 1.4 |y|, else
    // vertical; one without waits for 2 px and takes vertical. The axis then holds.
    bool decide (juce::Point<float> d) noexcept;

    // Opens the parameter's host gesture once in this touch.
    void touch (juce::RangedAudioParameter& parameter);

    // Ends every host gesture the touch opened, in the order they opened.
    void endGestures();
};

} // namespace tolm::anima
