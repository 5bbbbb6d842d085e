#include "views/AnimaPane.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "panels/MidiMenus.h"
#include "processor/TolmVorlanixProcessor.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
// The cut is grabbed and moved. Under X11, JUCE 7.0.5 makes its dragging hand from a GIF
// whose decoder reads out of bounds; its four-way move cursor, one of X's own, says the
// same there.
constexpr auto grabCursor =
   #if JUCE_LINUX
    juce::MouseCursor::UpDownLeftRightResizeCursor;
   #else
    juce::MouseCursor::DraggingHandCursor;
   #endif
} // namespace

void AnimaPane::setupZones()
{
    // Registered once; a second call starts the list again rather than doubling it.
    touch.zones.clear();
    touch.hovered = touch.pressed = nullptr;

    touch.onBegin = [this] (const juce::String& labelText) { processor.beginStep (labelText); };
    touch.onDoubleClick = [this] { processor.toggleFreeze(); };
    touch.onRightClick = [this] (juce::RangedAudioParameter* parameter, const juce::MouseEvent&)
    {
        const auto& all = processor.tableParams;
        const auto found = std::find (all.begin(), all.end(), parameter);
        if (parameter != nullptr && found != all.end())
            showMidiMenu (processor, (int) (found - all.begin()), &owner, onStatus);
    };

    const auto takeStart = [this] (juce::Point<float>) { takeStartValues(); };

    tolm::anima::Zone strike;
    strike.id = "strike";
    strike.tip = juce::String::fromUTF8 ("THE CUT: SIDEWAYS = EDGE  \xc2\xb7  PRESS IN (DOWN) = BITE  \xc2\xb7  DOUBLE-CLICK: FRENO");
    strike.hitTest = [this] (juce::Point<float> p) { return area.contains (p) && p.getDistanceFrom (cutPoint()) < 30.0f; };
    strike.axisLock = true;
    strike.cursor = grabCursor;
    strike.press = takeStart;
    strike.drag = [this] (const tolm::anima::Drag& d, tolm::anima::Touch& t)
    {
        if (d.axis == 2)
        {
            // The area's width spans three decades.
            const float edge = startEdge * std::pow (10.0f, 3.0f * d.delta.x / std::max (area.getWidth(), 1.0f));
            setKnob (t, "EDGE", rows::edge, std::clamp (edge, 60.0f, 12000.0f));
        }
        else
        {
            // Dragging down presses in; a wheel turned up does too.
            const float dy = d.fromWheel ? -d.delta.y : d.delta.y;
            setKnob (t, "BITE", rows::bite, std::clamp (startBite + dy / (0.9f * std::max (area.getHeight(), 1.0f)), 0.0f, 1.0f));
        }
    };
    strike.label = [] (int axis) { return juce::String (axis == 2 ? "EDGE" : "BITE"); };
    strike.parameter = [this] (int axis) { return processor.tableParams[axis == 2 ? rows::edge : rows::bite]; };

    tolm::anima::Zone glass;
    glass.id = "glass";
    glass.tip = juce::String::fromUTF8 ("THE GLASS: UP = FASTER, DOWN = SLOWER (RATE)  \xc2\xb7  DOUBLE-CLICK: FRENO");
    glass.hitTest = [this] (juce::Point<float> p) { return area.contains (p); };
    glass.cursor = juce::MouseCursor::UpDownResizeCursor;
    glass.press = takeStart;
    glass.drag = [this] (const tolm::anima::Drag& d, tolm::anima::Touch& t)
    {
        // One choice per 18 px, down towards the slower end; halves go to the even one.
        const float choice = (float) startRate + std::nearbyint (d.delta.y / 18.0f);
        setKnob (t, "RATE", rows::rate, std::clamp (choice, 0.0f, 12.0f));
    };
    glass.label = [] (int) { return juce::String ("RATE"); };
    glass.parameter = [this] (int) { return processor.tableParams[rows::rate]; };

    touch.zones.push_back (std::move (strike));
    touch.zones.push_back (std::move (glass));
}

} // namespace tolm::vorlanix::ui
