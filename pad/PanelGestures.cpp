// The pad square played with the mouse, Esc, and the panel's 33 ms timer.

#include "pad/Panel.h"

#include "editor/PressWatcher.h"
#include "look/PopupClick.h"
#include "pad/Engine.h"

namespace tolm::pad
{
namespace
{
    // A trail point fades out over 25 ticks.
    constexpr float trailFade = 0.04f;
} // namespace

juce::Rectangle<float> Panel::innerArea() const
{
    const auto square = padSquare.toFloat();
    return { square.getX() + 8.0f, square.getY() + 8.0f, juce::jmax (square.getWidth() - 16.0f, 0.0f),
             juce::jmax (square.getHeight() - 16.0f, 0.0f) };
}

juce::Point<float> Panel::pointOf (float u, float v) const
{
    const auto inner = innerArea();
    return { inner.getX() + u * inner.getWidth(), inner.getY() + inner.getHeight() - v * inner.getHeight() };
}

// A square too small to have an inner area maps every position to the middle.
juce::Point<float> Panel::padPointAt (juce::Point<float> position) const
{
    const auto inner = innerArea();
    const float u = inner.getWidth() > 0.0f ? (position.x - inner.getX()) / inner.getWidth() : 0.5f;
    const float v = inner.getHeight() > 0.0f ? (inner.getBottom() - position.y) / inner.getHeight() : 0.5f;
    return { juce::jlimit (0.0f, 1.0f, u), juce::jlimit (0.0f, 1.0f, v) };
}

juce::Point<float> Panel::dot() const
{
    return { engine.axisValue (0), engine.axisValue (1) };
}

void Panel::mouseDown (const juce::MouseEvent& e)
{
    // The editor opens the press's undo step before the dot first moves, so that move is
    // part of the hand's step.
    if (auto* watcher = findParentComponentOfClass<vorlanix::ui::PressWatcher>())
        watcher->controlPressed (e);

    if (! padSquare.contains (e.getPosition()))
        return;

    if (vorlanix::ui::isPopupClick (e))
    {
        askLearn ({ 0, 1, 2, 3 }, "THE PAD", this);
        return;
    }

    if (! engine.isOn())
    {
        tell ("PAD IS OFF  |  PRESS ON");
        return;
    }

    engine.setHandOn (true);
    engine.beginTouch();
    for (int n = 0; n < kNumAxes; ++n)
        if (auto* a = engine.axis (n))
            a->beginChangeGesture();

    dragAxis = -1;
    if (! engine.isCorners())
    {
        if (e.mods.isAltDown())
            dragAxis = 2;
        else if (e.mods.isShiftDown())
            dragAxis = 3;
    }

    if (dragAxis >= 0)
    {
        dragBase = engine.axisValue (dragAxis);
        dragStartY = e.getPosition().y;
        return;
    }

    const auto point = padPointAt (e.position);
    setAxis (0, point.x);
    setAxis (1, point.y);
}

void Panel::mouseDrag (const juce::MouseEvent& e)
{
    if (! engine.isHandOn())
        return;

    if (dragAxis < 0)
    {
        const auto point = padPointAt (e.position);
        setAxis (0, point.x);
        setAxis (1, point.y);
        return;
    }

    // Dragging up by the square's full height adds 1.
    const float height = padSquare.getHeight() < 2 ? 1.0f : (float) padSquare.getHeight();
    setAxis (dragAxis, dragBase + (float) (dragStartY - e.getPosition().y) / height);
}

void Panel::mouseUp (const juce::MouseEvent&)
{
    dragAxis = -1;
    if (engine.isHandOn())
        release();
}

// The hand lets go: with DRIVE on the dot carries on from where it was left; otherwise
// the targets stay (HOLD) or spring back with the dot.
void Panel::release()
{
    engine.setHandOn (false);
    for (int n = 0; n < kNumAxes; ++n)
        if (auto* a = engine.axis (n))
            a->endChangeGesture();

    if (engine.isDriveOn())
    {
        engine.restartDrive();
        engine.releaseTouch (false);
        return;
    }

    engine.releaseTouch (! engine.isHold());
}

void Panel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! padSquare.contains (e.getPosition()) || engine.isCorners())
        return;

    const int n = e.mods.isShiftDown() ? 3 : 2;
    const float delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    setAxis (n, engine.axisValue (n) + 0.5f * delta);
}

bool Panel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool plain = ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
    if (key.getKeyCode() != juce::KeyPress::escapeKey || ! plain || ! onClose)
        return false;

    onClose();
    return true;
}

void Panel::timerCallback()
{
    const auto now = dot();
    if (now != lastTrailPoint)
    {
        lastTrailPoint = now;
        trail[(size_t) trailHead] = { now.x, now.y, 0.0f };
        trailHead = (trailHead + 1) % trailLength;
    }

    for (auto& point : trail)
        point.age = juce::jmin (point.age + trailFade, 1.0f);

    if (const int count = engine.getChangeCount(); count != lastChangeCount)
    {
        lastChangeCount = count;
        refresh();
        return;
    }

    const auto area = padSquare.expanded (4).getIntersection (getLocalBounds());
    if (! area.isEmpty())
        repaint (area);
}

} // namespace tolm::pad
