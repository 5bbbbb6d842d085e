#include "views/WheelView.h"

#include "engine/Rows.h"
#include "processor/TolmVorlanixProcessor.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
// round (scale x value), halves to even, as an unsigned 64-bit term of the hash.
std::uint64_t hashTerm (float value, double scale) noexcept
{
    const double scaled = scale * (double) value;
    return std::isfinite (scaled) ? (std::uint64_t) std::llrint (std::clamp (scaled, -1.0e15, 1.0e15)) : 0u;
}
} // namespace

bool WheelView::frame (const EngineView& r)
{
    // The view's own frame: its step pulse, the page and whether what it shows changed.
    const juce::uint32 nowMs = millisecondClock();
    const float dt = framed ? std::clamp ((float) (juce::uint32) (nowMs - lastFrameMs) * 0.001f, 0.0f, 0.2f) : 0.033f;
    const bool first = ! framed;
    framed = true;
    lastFrameMs = nowMs;

    if (r.stepCounter != lastStepCounter && ! r.skipped && r.frenoFade < 0.5f)
        pulse = 1.0f;
    lastStepCounter = r.stepCounter;
    record = r;
    pulse = std::max (pulse - 4.0f * dt, r.strikeTrigger);
    if (! std::isfinite (pulse))
        pulse = 0.0f;

    // Never while a stroke is under way: the stroke would go on writing a page it never
    // crossed.
    if (following && r.clockRunning && ! laneGesture)
        page = r.steps[laneEdge] < 0 ? 0 : std::min ((int) (r.steps[laneEdge] / wheel::kStepsPerPage), wheel::kPages - 1);

    const auto hash = hashShown (r);
    const bool changed = first || hash != shownHash || laneGesture;
    shownHash = hash;
    handPane();

    // The drawing's frame, then the repaint its rate allows.
    const double nowHiRes = hiResClock();
    pane.frame (r, nowHiRes);

    const bool due = pane.repaintDue (changed, nowHiRes, showing ? showing() : isShowing());
    if (due)
        repaint();
    return due;
}

std::uint64_t WheelView::hashShown (const EngineView& r) const noexcept
{
    // Unsigned, wrapping: the step counter starts at the lowest 64-bit value.
    std::uint64_t h = (std::uint64_t) (r.stepCounter / 16) * 1000003u;
    if (r.frenoFade > 0.5f)
        h += 7u;
    if (r.engineMix > 0.5f)
        h += 13u;

    const auto value = [this] (int row) { return processor.rawValues[(size_t) row]->load(); };
    for (const int row : { rows::edge, rows::bite, rows::rate, rows::stone, rows::range, rows::sharp })
        h = 31u * h + hashTerm (value (row), 1000.0);
    for (int step = 1; step <= kMaxSteps; step += 3)
        h = 17u * h + hashTerm (value (rows::step (laneEdge, step)), 100.0);
    return h;
}

} // namespace tolm::vorlanix::ui
