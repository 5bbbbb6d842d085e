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
        // The lanes whole when what every part draws from changed, else only the tabs
        // and the columns whose own keys changed: a step moving on, a pulse fading.
        const auto parts = lanesParts();
        if (parts != partsRepainted)
        {
            // Below one pixel a unit, the pixels of a column's sides reach past its gaps.
            bool whole = parts.whole != partsRepainted.whole
                      || juce::Component::getApproximateScaleFactorForComponent (this) < 1.0f;
            for (int column = 0; column < wheel::kStepsPerPage && ! whole; ++column)
                whole = parts.columns[(size_t) column] != partsRepainted.columns[(size_t) column] && markBeside (column);
            if (whole)
                repaintArea (juce::Rectangle<float> (0.0f, g.wheelH, g.width, g.height - g.wheelH).getSmallestIntegerContainer());
            else
            {
                if (parts.tabs != partsRepainted.tabs)
                    repaintArea (tabsArea (g).getSmallestIntegerContainer());
                for (int column = 0; column < wheel::kStepsPerPage; ++column)
                    if (parts.columns[(size_t) column] != partsRepainted.columns[(size_t) column])
                        repaintArea (columnArea (g, column).getSmallestIntegerContainer());
            }
            partsRepainted = parts;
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

bool WheelView::markBeside (int column) const noexcept
{
    for (const int length : wheel::lengthsOf (record))
    {
        const int past = length - wheel::kStepsPerPage * page;
        if (wheel::Geometry::markShown (length, page) && (past == column || past == column + 1))
            return true;
    }
    return false;
}

WheelView::LanesParts WheelView::lanesParts() const noexcept
{
    const bool fresh = heardIsFresh();
    const auto lengths = wheel::lengthsOf (record);

    // What the ground, the marks and every column and tab draw from.
    KeyFold whole;
    whole (getWidth());
    whole (getHeight());
    whole ((int) currentSkin());
    whole (page);
    whole (following);
    whole ((int) hoverZone);
    whole (hoverIndex);
    whole (record.engineMix >= 0.5f);
    whole (record.clockRunning);
    whole (record.fineView.present);
    for (const int length : lengths)
        whole (length);
    whole (valueOf (rows::voiceOn, fresh));

    LanesParts parts;
    parts.whole = whole.h;

    // The tabs show every page's EDGE steps and the playing one.
    KeyFold tabs;
    tabs (record.steps[laneEdge]);
    for (int s = 1; s <= kMaxSteps; ++s)
        tabs (valueOf (rows::step (laneEdge, s), fresh));
    parts.tabs = tabs.h;

    for (int column = 0; column < wheel::kStepsPerPage; ++column)
    {
        const int s = wheel::kStepsPerPage * page + column;
        KeyFold one;
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            one (valueOf (rows::step (lane, s + 1), fresh));
            one (s == record.steps[lane]);
        }
        one (s == record.laggedSteps[laneEdge]);
        if (s < lengths[laneEdge] && s == record.steps[laneEdge])
            one (pulse);
        parts.columns[(size_t) column] = one.h;
    }
    return parts;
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
