/*
 * Turns mouse events on the view into parameter changes, or passes them to the drawing when they
 * fall inside its rectangle. A press decides the zone, the lane and whether a gesture stays open;
 * the drags that follow read those latched values, not what is now under the pointer, and the
 * release closes the gestures. Strokes and length drags therefore span press to release, while a
 * STRIKES click or a wheel turn begins and ends its own undo step within one event. beginStep()
 * comes before the first set(), so that the change lands in the step it names.
 */
#include "views/WheelView.h"

#include "engine/Rows.h"
#include "look/PopupClick.h"
#include "processor/TolmVorlanixProcessor.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
using wheel::Zone;

bool isLane (Zone zone) noexcept
{
    return zone == Zone::EdgeLane || zone == Zone::BiteLane;
}

// Relies on the length zones standing next to each other in the enum, from EdgeLength to
// StrikesLength.
bool isLengthMark (Zone zone) noexcept
{
    return zone >= Zone::EdgeLength && zone <= Zone::StrikesLength;
}
} // namespace

void WheelView::mouseMove (const juce::MouseEvent& e)
{
    const auto g = geometry();
    pane.area = g.drawing();

    if (g.drawing().contains (e.position))
    {
        if (hoverZone != Zone::None)
        {
            hoverZone = Zone::None;
            hoverIndex = -1;
            handPane();
        }
        pane.hover (e.position);
        return;
    }

    if (! pane.isPressed() && pane.leave())
        repaint();

    int index = -1;
    const auto zone = zoneAt (e.position, index);
    if (zone != hoverZone || index != hoverIndex)
    {
        hoverZone = zone;
        hoverIndex = index;
        handPane();
        repaint();
    }
    setMouseCursor (wheel::cursorOf (zone));
}

void WheelView::mouseExit (const juce::MouseEvent&)
{
    if (pane.leave())
        repaint();

    // A stroke or length drag that leaves the view keeps its highlight until mouseUp works out the
    // zone again.
    if (! laneGesture && hoverZone != Zone::None)
    {
        hoverZone = Zone::None;
        hoverIndex = -1;
        handPane();
        repaint();
    }
}

void WheelView::mouseDown (const juce::MouseEvent& e)
{
    const auto g = geometry();
    pane.area = g.drawing();

    touchInDrawing = g.drawing().contains (e.position);
    if (touchInDrawing)
    {
        // With the flag cleared, mouseDrag ignores any drag the drawing does not hold as a press.
        laneGesture = false;
        if (isPopupClick (e))
            pane.popupClick (e);
        else
            pane.press (e);
        return;
    }
    if (isPopupClick (e))
        return;

    int index = -1;
    const auto zone = zoneAt (e.position, index);
    hoverZone = pressedZone = zone;
    hoverIndex = index;
    // Set for every zone but None, then cleared by the tab, SHAPE and STRIKES cases, so strokes
    // and length drags keep it. While it is set, frame() treats each tick as changed.
    laneGesture = zone != Zone::None;
    lastColumn = -1;
    // Fixed for the whole stroke: pressing or letting go of alt midway does not switch lanes.
    biteMode = zone == Zone::BiteLane || e.mods.isAltDown();

    switch (zone)
    {
        case Zone::PageTab:
            laneGesture = false;
            page = std::clamp (index, 0, wheel::kPages - 1);
            // Choosing a tab holds its page against the playing step until a tab is
            // double-clicked.
            following = false;
            hoverIndex = -1;
            break;

        case Zone::EdgeLane:
        case Zone::BiteLane:
            beginStep (biteMode ? "STEPS  BITE" : "STEPS  EDGE");
            strokeTo (e.position);
            break;

        case Zone::ShapeRow:
            laneGesture = false;
            if (index >= 0)
                showShapeMenu (index);
            break;

        case Zone::StrikesRow:
            laneGesture = false;
            strike (index, e.mods.isShiftDown());
            break;

        case Zone::EdgeLength:
        case Zone::BiteLength:
        case Zone::ShapeLength:
        case Zone::StrikesLength:
            beginStep ("LANE LENGTH");
            break;

        case Zone::None:
        case Zone::Wheel:
        default:
            break;
    }

    handPane();
    repaint();
}

void WheelView::mouseDrag (const juce::MouseEvent& e)
{
    if (pane.isPressed())
    {
        pane.drag (e);
        return;
    }
    if (! laneGesture || isPopupClick (e))
        return;

    if (isLane (pressedZone))
        strokeTo (e.position);
    else if (isLengthMark (pressedZone))
        dragLength (e.position.x);

    handPane();
    repaint();
}

void WheelView::mouseUp (const juce::MouseEvent& e)
{
    // Decided at the press, so the drawing gets its release even when the pointer has left its
    // rectangle.
    if (touchInDrawing)
    {
        touchInDrawing = false;
        pane.release (e);
        return;
    }

    endGestures();
    laneGesture = false;
    dragReadout.clear();
    hoverZone = zoneAt (e.position, hoverIndex);
    handPane();
    repaint();
}

void WheelView::mouseDoubleClick (const juce::MouseEvent& e)
{
    int index = -1;
    const auto zone = zoneAt (e.position, index);
    if (zone == Zone::PageTab)
    {
        // The presses of the double-click have already turned following off in mouseDown, so this
        // has to come after them.
        following = true;
        repaint();
    }
    else if (zone == Zone::Wheel)
        pane.doubleClick (e);
}

void WheelView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    int index = -1;
    const auto zone = zoneAt (e.position, index);
    if (zone == Zone::Wheel)
        pane.wheel (e, details);
    else if (isLane (zone))
        turnWheel (zone, index, e, details);
}

//==============================================================================
void WheelView::strokeTo (juce::Point<float> p)
{
    const auto g = geometry();
    // A step of all 64, counted from 0: on page 2, column 5 is step 37, which the readout shows as
    // 38.
    const int column = page * wheel::kStepsPerPage + g.column (p.x);

    // BITE drawn with alt in the EDGE lane takes its height from the EDGE lane.
    const auto rect = pressedZone == Zone::BiteLane ? g.biteRow() : g.edgeLane();
    // Height above the row's foot as a share of the row: 60 units up in a row 80 high gives 0.75.
    // The floor of 1 keeps a collapsed row from dividing by zero.
    const float v = wheel::unitValue ((rect.getBottom() - (double) p.y) / std::max (rect.getHeight(), 1.0f));

    const int lane = biteMode ? laneBite : laneEdge;
    const auto rowOf = [lane] (int step) { return rows::step (lane, step + 1); };

    // A straight line from the step the previous event wrote, so fast strokes leave no gaps.
    const int from = lastColumn >= 0 ? lastColumn : column;
    // The line starts from the parameter's current value. Going from step 2 at 0.2 to step 5 at
    // 0.8 writes 0.2, 0.4, 0.6 and 0.8.
    const float a = lastColumn >= 0 ? processor.rawValues[(size_t) rowOf (from)]->load() : v;
    // The first event of a stroke, or one that stays in its column, writes a single step; this
    // also keeps column - from below from being zero.
    if (from == column)
        set (rowOf (column), v);
    else
        for (int i = std::min (from, column); i <= std::max (from, column); ++i)
            set (rowOf (i), wheel::unitValue (a + (double) (i - from) / (column - from) * (v - a)));

    lastColumn = column;
    hoverIndex = column;
    dragReadout = juce::String (biteMode ? "BITE " : "EDGE ") + juce::String (column + 1) + "  "
                + juce::String ((int) std::nearbyint (100.0f * v)) + "%";
}

void WheelView::dragLength (float x)
{
    static const char* const laneNames[] = { "EDGE", "BITE", "SHAPE", "STRIKES" };
    // The distance from EdgeLength is the lane number and also picks the name, so the length zones
    // must keep the lanes' order.
    const int lane = std::clamp ((int) pressedZone - (int) Zone::EdgeLength, 0, 3);
    const int length = geometry().lengthAt (x, page);
    set (rows::laneLength (lane), (float) length);
    dragReadout = juce::String (laneNames[lane]) + " LENGTH  " + juce::String (length);
}

void WheelView::strike (int step, bool backwards)
{
    if (step < 0 || step >= kMaxSteps)
        return;

    const int row = rows::step (laneStrikes, step + 1);
    const int current = (int) processor.rawValues[(size_t) row]->load();
    // 1 > 2 > 3 > 4 > 1, or backwards 4 > 3 > 2 > 1 > 4; % truncates like the count.
    const int count = backwards ? (current + 2) % 4 + 1 : current % 4 + 1;

    beginStep ("STRIKES " + juce::String (step + 1) + "  " + juce::String (count));
    set (row, (float) count);
    endGestures();
}

void WheelView::turnWheel (Zone zone, int step, const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    // A delta that is not finite is dropped before it can reach the parameter.
    if (step < 0 || step >= kMaxSteps || ! std::isfinite (details.deltaY))
        return;

    const bool bite = zone == Zone::BiteLane || e.mods.isAltDown();
    const int row = rows::step (bite ? laneBite : laneEdge, step + 1);
    const float fine = e.mods.isShiftDown() ? 0.25f : 1.0f;
    const float current = processor.rawValues[(size_t) row]->load();

    // No mouseUp follows a wheel event, so the step is opened and closed here.
    beginStep ((bite ? "BITE " : "EDGE ") + juce::String (step + 1));
    // A deltaY of 0.4 moves a value of 0.5 to 0.6, or to 0.525 with shift.
    set (row, wheel::unitValue (current + details.deltaY * 0.25 * fine));
    endGestures();
    repaint();
}

} // namespace tolm::vorlanix::ui
