/*
 * Routes the mouse to the touch zones and turns drags and wheel turns into parameter changes. A
 * press picks the zone and a drag keeps to it until release, even when the pointer leaves it.
 * Naming the undo step waits until movement is accepted, and endTouch closes the host gestures and
 * records the changes. A wheel turn runs the same sequence within a single event.
 */
#include "views/AnimaPane.h"

#include "engine/ParamTable.h"
#include "look/Descifre.h"
#include "look/PopupClick.h"
#include "processor/TolmVorlanixProcessor.h"

#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
juce::MouseCursor cursorOf (const tolm::anima::Zone* zone)
{
    return zone != nullptr ? juce::MouseCursor ((juce::MouseCursor::StandardCursorType) zone->cursor)
                           : juce::MouseCursor (juce::MouseCursor::NormalCursor);
}
} // namespace

float AnimaPane::realValue (int row) const noexcept
{
    // The row is not checked here, so callers must pass one that exists.
    return processor.rawValues[(size_t) row]->load();
}

void AnimaPane::takeStartValues()
{
    startEdge = realValue (4);
    startBite = realValue (6);
    startRate = (int) realValue (0);
}

void AnimaPane::setKnob (tolm::anima::Touch& t, const juce::String& labelText, int row, float value)
{
    if (row < 0 || row >= kNumParams || processor.tableParams[(size_t) row] == nullptr || ! std::isfinite (value))
        return;

    auto& parameter = *processor.tableParams[(size_t) row];
    // The gesture is opened before the value is sent, so the host sees the change inside it.
    t.touch (parameter);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));

    // Restarts the deciphering only for a new label; further moves of the same drag just update
    // the value.
    if (labelText != labelKey)
        label.set (labelText, true, hiResClock());
    labelKey = labelText;
    valueText = parameter.getCurrentValueAsText();
    t.readout = labelText + "  " + valueText;
}

void AnimaPane::beginTouch (const tolm::anima::Zone& zone, int axis)
{
    touch.begun = true;
    if (touch.onBegin && zone.label)
        touch.onBegin (zone.label (axis));
}

void AnimaPane::endTouch()
{
    // Read before the gestures end, so the answer does not depend on what endGestures leaves in
    // the list.
    const bool changed = ! touch.touched.isEmpty();
    touch.endGestures();
    // The parameter state mirrors changes into its tree (and so into the undo step) on a
    // timer; recorded now, they cannot slip into the next step.
    if (changed)
        processor.recordChanges();
    touch.readout.clear();
    touch.begun = false;
    // With the key empty, the next touch deciphers its label again even if it is the same one.
    labelKey.clear();
}

//==============================================================================
void AnimaPane::hover (juce::Point<float> p)
{
    auto* zone = touch.owner (p);
    const bool changed = zone != touch.hovered;
    touch.hovered = zone;
    // The cursor is set on every move, but a repaint is asked for only when the zone changes.
    owner.setMouseCursor (cursorOf (zone));
    if (changed)
        owner.repaint();
}

bool AnimaPane::leave()
{
    if (touch.pressed != nullptr || touch.hovered == nullptr)
        return false;
    touch.hovered = nullptr;
    return true;
}

void AnimaPane::press (const juce::MouseEvent& e)
{
    labelKey.clear();

    auto* zone = touch.owner (e.position);
    // Outside all zones both become null, and the drags that follow are then ignored.
    touch.pressed = touch.hovered = zone;
    touch.begun = false;
    touch.drag = {};
    touch.drag.start = touch.drag.current = e.position;

    if (zone != nullptr)
    {
        if (zone->press)
            zone->press (e.position);
        owner.repaint();
    }
}

void AnimaPane::popupClick (const juce::MouseEvent& e)
{
    auto* zone = touch.owner (e.position);
    if (zone != nullptr && zone->parameter && touch.onRightClick)
        touch.onRightClick (zone->parameter (1), e);
}

void AnimaPane::drag (const juce::MouseEvent& e)
{
    auto* zone = touch.pressed;
    if (zone == nullptr || isPopupClick (e))
        return;

    // Measured from the press point, so rounding to whole units does not add up over events. Shift
    // scales after the rounding, which leaves fractional steps for fine control.
    auto d = (e.position - touch.drag.start).roundToInt().toFloat();
    if (e.mods.isShiftDown())
        d *= touch.fine;
    // Until the movement is accepted nothing has begun, so a plain click names no undo step.
    if (! touch.decide (d))
        return;

    if (! touch.begun)
        beginTouch (*zone, touch.drag.axis);

    touch.drag.delta = d;
    touch.drag.current = touch.drag.start + d;
    touch.drag.fromWheel = false;
    if (zone->drag)
        zone->drag (touch.drag, touch);
    owner.repaint();
}

void AnimaPane::release (const juce::MouseEvent& e)
{
    // The gestures close before the pressed zone is forgotten and the zone under the pointer is
    // looked up again.
    endTouch();
    touch.pressed = nullptr;
    touch.hovered = touch.owner (e.position);
    owner.setMouseCursor (cursorOf (touch.hovered));
    owner.repaint();
}

void AnimaPane::doubleClick (const juce::MouseEvent& e)
{
    if (touch.onDoubleClick && touch.owner (e.position) != nullptr)
        touch.onDoubleClick();
}

void AnimaPane::wheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    if (! std::isfinite (details.deltaY))
        return;

    tolm::anima::Zone* zone = nullptr;
    // The first zone that can be dragged and contains the point wins, so the order of the list
    // decides overlaps.
    for (auto& candidate : touch.zones)
        if (candidate.drag && candidate.hitTest && candidate.hitTest (e.position))
        {
            zone = &candidate;
            break;
        }
    if (zone == nullptr)
        return;

    tolm::anima::Drag turn;
    turn.start = turn.current = e.position;
    // The sign is turned because y grows downwards: a positive wheel delta acts like an upward
    // drag.
    turn.delta = { 0.0f, -details.deltaY * touch.wheelScale * (e.mods.isShiftDown() ? touch.fine : 1.0f) };
    turn.axis = 1;
    turn.fromWheel = true;

    // The zone's press handler runs for each turn, just as it does before a drag.
    if (zone->press)
        zone->press (e.position);
    beginTouch (*zone, 1);
    zone->drag (turn, touch);
    // Ends the touch at once, so no host gesture stays open between wheel events.
    endTouch();
    owner.repaint();
}

} // namespace tolm::vorlanix::ui
