/*
 * Advances the drawing's levels from each engine record, decides whether a tick needs a repaint,
 * and paints the scene with its text plates. The frame step must come before the repaint decision
 * and the paint, because both read the copy of the record it stores. Frame and decision each keep
 * their own last time, so either can be called without disturbing the other's time step.
 */
#include "views/AnimaPane.h"

#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "views/AnimaInk.h"
#include "views/AnimaOverlay.h"
#include "views/Plates.h"
#include "views/Settled.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
using tolm::anima::settled;

// The first call has no earlier time and assumes 1/30 s. Later steps are held to 0..0.2 s: a
// half-second stall counts as 0.2, a clock that runs backwards as 0.
double timeStep (bool first, double nowMs, double lastMs) noexcept
{
    if (first)
        return 1.0 / 30.0;
    const double dt = (nowMs - lastMs) * 0.001;
    return std::isfinite (dt) ? std::clamp (dt, 0.0, 0.2) : 0.0;
}
} // namespace

AnimaPane::AnimaPane (TolmVorlanixProcessor& p, juce::Component& ownerComponent)
    : processor (p), owner (ownerComponent)
{
}

AnimaPane::~AnimaPane()
{
    touch.endGestures();
}

void AnimaPane::setRate (int newRate) noexcept
{
    rate = std::clamp (newRate, 0, 2);
}

float AnimaPane::frame (const EngineView& r, double nowMs) noexcept
{
    const auto dt = (float) timeStep (! framed, nowMs, lastFrameTime);
    framed = true;
    lastFrameTime = nowMs;

    if (r.clockRunning && r.stepCounter != lastStepCounter && ! r.skipped && r.frenoFade < 0.5f)
        pulse = 1.0f;
    // Updated even when no pulse was allowed, so a step passed while braked or skipped does not
    // flash later.
    lastStepCounter = r.stepCounter;
    // The decay applies in the same frame: at 1/30 s a new pulse is stored as 0.9. The strike
    // trigger acts as a floor under it.
    pulse = settled (std::max (pulse - 3.0f * dt, r.strikeTrigger));

    // The factor is capped at 1, so a long step lands on the target instead of overshooting it.
    hold = settled (hold + std::min (5.0f * dt, 1.0f) * (r.frenoFade - hold));

    // The bite is held to 0..1 first: a negative one has no real power 2.2.
    const float bite = std::isfinite (r.biteNow) ? std::clamp (r.biteNow, 0.0f, 1.0f) : 0.0f;
    const float extra = r.stoneIndex == 2 ? 0.25f : 0.0f;
    // A bite of 0.5 alone gives about 0.22; stone index 2 lifts that to about 0.47.
    const float target = std::clamp (std::pow (bite, 2.2f) + 0.8f * r.spinLevel + extra, 0.0f, 1.0f);
    heat = settled (heat + std::min (2.0f * dt, 1.0f) * (target - heat));

    record = r;
    return dt;
}

bool AnimaPane::isAnimating (double nowMs) const noexcept
{
    return isPressed() || (! label.getCells().empty() && label.getEnd() > nowMs);
}

bool AnimaPane::repaintDue (bool changed, double nowMs, bool showing) noexcept
{
    const bool wanted = changed || isAnimating (nowMs);
    const double dt = timeStep (! decided, nowMs, lastRepaintTime);
    decided = true;
    // Stored before the showing test, so time spent hidden is not added to the clock when the view
    // returns.
    lastRepaintTime = nowMs;

    if (! showing)
        return false;

    if (! isHeld())
        clock += dt;
    ++repaintCounter;

    switch (rate)
    {
        case 0:  return true;
        case 1:  return repaintCounter % 2 == 0 || wanted;
        default: return wanted;
    }
}

juce::String AnimaPane::timecode (double seconds)
{
    if (! std::isfinite (seconds) || seconds < 0.0)
        seconds = 0.0;
    const auto whole = (long long) std::floor (seconds);
    // The fraction is cut, not rounded, so it stays within 0..29: 75.5 s reads 01:15:15.
    const int frames = (int) ((seconds - (double) whole) * 30.0);
    return juce::String::formatted ("%02lld:%02d:%02d", whole / 60, (int) (whole % 60), frames);
}

void AnimaPane::paint (juce::Graphics& g, double nowMs)
{
    // Written as a negated test so that a NaN size is refused as well.
    if (! (area.getWidth() > 0.0f && area.getHeight() > 0.0f))
        return;

    using tolm::anima::plates::plate;
    const auto ink = tolm::anima::Ink::of (getPalette(), record.engineMix);
    const float dim = 1.0f - 0.45f * hold;
    const AnimaOverlay overlay { *this, getPalette(), dim, isGlass() };
    scene.paint (g, area, ink, 0.45f * dim, [&overlay] (juce::Graphics& og, juce::Rectangle<float>) { overlay.paint (og); });

    const float w = area.getWidth(), h = area.getHeight();
    juce::Graphics::ScopedSaveState saved (g);
    // Moved only after the scene, which was given the area itself; the plates below use
    // coordinates local to it.
    g.setOrigin (area.getTopLeft().toInt());

    static const char* const frequencies[] = { "100", "1k", "10k" };
    for (int i = 0; i < 3; ++i)
        plate (g, frequencies[i], w * (float) (i + std::log10 (5.0)) / 3.0f + 4.0f, scene.horizonAt * h - 6.0f,
               LookAndFeel::data (8.0f), ink, false, true, true);

    plate (g, readoutProvider ? readoutProvider() : juce::String(), 12.0f, 18.0f, LookAndFeel::data (10.0f), ink,
           false, false, true);
    plate (g, timecode (clock), 12.0f, h - 8.0f, LookAndFeel::data (10.0f), ink, false, true, true);

    // A pressed touch's label wins this corner, then a lane's readout; help text appears only when
    // both are empty.
    const auto live = isPressed() && labelKey.isNotEmpty() ? label.shown (nowMs) + "  " + valueText : laneReadout;
    if (live.isNotEmpty())
        plate (g, live, w - 12.0f, h - 8.0f, LookAndFeel::heading (13.0f), ink, true, false, false);
    else
    {
        const auto& help = touch.readout.isNotEmpty() ? touch.readout
                         : touch.hovered != nullptr && touch.hovered->tip.isNotEmpty() ? touch.hovered->tip
                                                                                       : hint;
        plate (g, help, w - 12.0f, h - 8.0f, LookAndFeel::data (10.0f), ink, true, true, true);
    }

    if (isHeld())
        plate (g, isGlass() ? "ESPEJO" : "FRENO", w - 12.0f, 20.0f, LookAndFeel::heading (13.0f), ink, true, false, false);
    else if (! record.clockRunning)
        plate (g, "WAITING FOR THE MUSIC", w - 12.0f, 18.0f, LookAndFeel::data (10.0f), ink, true, true, true);
}

} // namespace tolm::vorlanix::ui
