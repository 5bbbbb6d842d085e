/*
 * Keeps the recent output of one LFO in a ring and draws it as a line ending in a dot. push writes
 * a value and asks for a repaint when the picture would differ; paint reads the same ring, from
 * the oldest slot round to the newest. Both ask isOn for the switch that picks the trace's colour.
 */
#include "editor/LfoScope.h"

#include "engine/Rows.h"
#include "look/Skin.h"
#include "processor/TolmVorlanixProcessor.h"

#include <cmath>

namespace tolm::vorlanix::ui
{

LfoScope::LfoScope (TolmVorlanixProcessor& owner, int lfoNumber)
    : processor (&owner), lfo (juce::jlimit (0, 2, lfoNumber))
{
    setInterceptsMouseClicks (false, false);
}

LfoScope::~LfoScope() = default;

bool LfoScope::isOn() const noexcept
{
    return processor->rawValues[(size_t) rows::lfo (lfo + 1, 0)]->load() > 0.5f;
}

bool LfoScope::push (float value)
{
    value = std::isfinite (value) ? juce::jlimit (-1.0f, 1.0f, value) : 0.0f;
    const float newest = ring[(size_t) ((writePosition + ringSize - 1) % ringSize)];
    // Read before sameRun changes, as a skip needs a flat ring both before and after the write. A
    // differing value sets the run to 1; the 59 equal pushes after it still repaint, and the next
    // one is skipped.
    const bool flatBefore = sameRun >= ringSize;
    sameRun = value == newest ? juce::jmin (sameRun + 1, ringSize) : 1;

    ring[(size_t) writePosition] = value;
    writePosition = (writePosition + 1) % ringSize;

    const int on = isOn() ? 1 : 0;
    if (flatBefore && sameRun >= ringSize && on == paintedOn)
        return false;
    paintedOn = on;
    repaint();
    return true;
}

void LfoScope::paint (juce::Graphics& g)
{
    const auto& p = getPalette();
    const float w = (float) getWidth(), h = (float) getHeight();

    const juce::Rectangle<float> field (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));
    g.setColour (p[3]);
    g.fillRoundedRectangle (field, 3.0f);
    g.setColour (p[2]);
    g.drawRoundedRectangle (field, 3.0f, 1.0f);

    const float tw = juce::jmax (w - 10.0f, 0.0f);
    const float th = juce::jmax (h - 8.0f, 0.0f);
    // The height of a zero value. With h at 40, th is 32 and m is 20, so 1 is drawn at y 4 and -1
    // at y 36.
    const float m = 0.5f * th + 4.0f;

    if (tw > 0.0f)
    {
        g.setColour (p[6]);
        g.fillRect (juce::Rectangle<float> (5.0f, (float) juce::roundToInt (m), tw, 1.0f));
    }

    const auto valueAt = [this] (int i) { return ring[(size_t) ((writePosition + i) % ringSize)]; };

    juce::Path trace;
    for (int i = 0; i < ringSize; ++i)
    {
        const juce::Point<float> point { (float) i * tw / (float) (ringSize - 1) + 5.0f, m - 0.5f * th * valueAt (i) };
        if (i == 0)
            trace.startNewSubPath (point);
        else
            trace.lineTo (point);
    }

    const bool on = isOn();
    g.setColour (on ? atAlpha (p[9], 230) : atAlpha (p[7], 115));
    g.strokePath (trace, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const float newest = valueAt (ringSize - 1);
    g.fillEllipse (tw + 5.0f - 2.0f, m - 0.5f * th * newest - 2.0f, 4.0f, 4.0f);
}

} // namespace tolm::vorlanix::ui
