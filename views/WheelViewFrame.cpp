#include "views/WheelView.h"

#include "engine/Rows.h"
#include "look/Skin.h"
#include "processor/TolmVorlanixProcessor.h"
#include "views/KeyFold.h"
#include "views/Settled.h"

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

    // The drawing's frame and its scene's, then the repaint its rate allows; a scene
    // frame that is not painted leaves its figure to the paint that shows it.
    const double nowHiRes = hiResClock();
    const float paneStep = pane.frame (r, nowHiRes);
    const bool due = pane.repaintDue (changed, nowHiRes, showing ? showing() : isShowing());
    pane.scene.advance (sceneCues (r, paneStep), due);

    if (due)
    {
        const auto g = geometry();
        repaintArea (g.drawing().getSmallestIntegerContainer());
        // A pulse fading on the playing column, with nothing else changed, repaints that
        // column alone.
        const auto key = lanesKey();
        if (key != lanesRepainted)
        {
            const auto unpulsed = lanesKey (false);
            const int playing = record.steps[laneEdge] - wheel::kStepsPerPage * page;
            if (unpulsed == unpulsedRepainted && playing >= 0 && playing < wheel::kStepsPerPage)
                repaintArea (columnArea (g, playing).getSmallestIntegerContainer());
            else
                repaintArea (juce::Rectangle<float> (0.0f, g.wheelH, g.width, g.height - g.wheelH).getSmallestIntegerContainer());
            lanesRepainted = key;
            unpulsedRepainted = unpulsed;
        }
    }
    return due;
}

tolm::anima::Scene::Cues WheelView::sceneCues (const EngineView& r, float dt) const noexcept
{
    const auto g = geometry();
    tolm::anima::Scene::Cues cues;
    cues.dt = dt;
    cues.width = g.width;
    cues.height = g.wheelH;

    // The playing page of the EDGE lane, its playing step lifted while the clock runs.
    const bool fresh = heardIsFresh();
    const int current = r.steps[laneEdge];
    const int base = current / wheel::kStepsPerPage * wheel::kStepsPerPage;
    const int length = wheel::lengthsOf (r)[laneEdge];
    for (int k = 0; k < wheel::kStepsPerPage; ++k)
    {
        const int s = base + k;
        if (s < 0 || s >= length)
            continue;
        const float v = tolm::anima::settled (valueOf (rows::step (laneEdge, s + 1), fresh));
        const float lift = r.clockRunning && s == current ? 0.2f + 0.25f * pane.pulse : 0.0f;
        cues.targets[(size_t) k] = std::clamp (0.04f + 0.3f * v + lift, 0.0f, 1.0f);
    }

    cues.bite = r.biteNow;
    cues.pulse = pane.pulse;
    cues.peak = r.outputPeak;
    cues.cutoff = r.coarseView.cutoff;
    cues.stone = r.stoneIndex;
    cues.glass = r.engineMix >= 0.5f;
    cues.held = r.frenoFade > 0.5f;
    return cues;
}

std::uint64_t WheelView::lanesKey() const noexcept
{
    return lanesKey (true);
}

std::uint64_t WheelView::lanesKey (bool withPulse) const noexcept
{
    KeyFold fold;
    fold (getWidth());
    fold (getHeight());
    fold ((int) currentSkin());
    fold (page);
    fold (following);
    fold ((int) hoverZone);
    fold (hoverIndex);
    fold (record.engineMix >= 0.5f);
    fold (record.clockRunning);
    fold (record.fineView.present);
    fold (record.laggedSteps[laneEdge]);
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        fold (record.steps[lane]);
        fold (record.laneLengths[lane]);
    }

    // The playing column glows with the pulse.
    const int playing = record.steps[laneEdge] - wheel::kStepsPerPage * page;
    if (withPulse && playing >= 0 && playing < wheel::kStepsPerPage)
        fold (pulse);

    const bool fresh = heardIsFresh();
    fold (valueOf (rows::voiceOn, fresh));
    for (int s = 1; s <= kMaxSteps; ++s)
        fold (valueOf (rows::step (laneEdge, s), fresh));
    for (int lane = laneBite; lane <= laneStrikes; ++lane)
        for (int column = 1; column <= wheel::kStepsPerPage; ++column)
            fold (valueOf (rows::step (lane, wheel::kStepsPerPage * page + column), fresh));
    return fold.h;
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
