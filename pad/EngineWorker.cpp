#include "pad/Engine.h"

#include "pad/Corners.h"
#include "pad/Drive.h"
#include "pad/PadProperties.h"

#include <cmath>
#include <limits>

// The pad engine's message-thread work: the 16 ms tick, touches and DRIVE.
namespace tolm::pad
{
namespace
{
    // Changes of an axis this small are the same value set again.
    constexpr float kMoveThreshold = 0.000001f;

    // DRIFT's quarter cycles are counted in 64 bits; a phase beyond this (a host position
    // of absurd size) is held here so the count cannot overflow.
    constexpr double kMaxQuarters = 1.0e15;
} // namespace

void Engine::beginTouch()
{
    if (touchOpen)
        return;

    touchOpen = true;
    rest = { axisValue (0), axisValue (1) };
    touchedList.clear();

    const bool corners = isCorners();
    for (int n = 0; n < kNumAxes; ++n)
    {
        const int t = corners ? cornerTarget (n) : axisTarget (n);
        auto* p = targetParameter (t);
        if (p == nullptr)
            continue;

        bool seen = false;
        for (const auto& e : touchedList)
            seen = seen || e.target == t;
        if (seen)
            continue;

        touchedList.push_back ({ t, p->getValue() });
        p->beginChangeGesture();
    }
}

void Engine::endTouch()
{
    if (! touchOpen)
        return;

    touchOpen = false;
    for (const auto& e : touchedList)
        if (auto* p = targetParameter (e.target))
            p->endChangeGesture();
    touchedList.clear();
    changed();
}

void Engine::releaseTouch (bool springBack)
{
    if (! touchOpen)
        return;

    touchOpen = false;
    for (const auto& e : touchedList)
    {
        if (auto* p = targetParameter (e.target))
        {
            if (springBack)
                p->setValueNotifyingHost (e.base);
            p->endChangeGesture();
        }
    }

    if (springBack)
    {
        // The dot goes back to where the touch found it; that is no move for the timer.
        const float restValues[2] = { rest.x, rest.y };
        for (int n = 0; n < 2; ++n)
        {
            if (auto* a = axis (n))
            {
                setQuiet (true);
                a->setValueNotifyingHost (restValues[n]);
                setQuiet (false);
            }
            forgetMove (n);
        }
    }

    touchedList.clear();
    changed();
}

void Engine::forgetMove (int n)
{
    if (! juce::isPositiveAndBelow (n, kNumAxes))
        return;
    moved[n].store (false);
    lastValues[n] = axisValue (n);
}

Engine::QuietAxes::QuietAxes (Engine& engineToQuieten)
    : engine (engineToQuieten), wasQuiet (engine.quiet.exchange (true))
{
}

Engine::QuietAxes::~QuietAxes()
{
    for (int n = 0; n < kNumAxes; ++n)
        engine.forgetMove (n);
    engine.quiet.store (wasQuiet);
}

void Engine::restartDrive()
{
    anchor = { axisValue (0), axisValue (1) };
    freePhase = 0.0;
    driftFresh = true;
}

void Engine::setDrive (bool on)
{
    if (on == isDriveOn())
        return;

    if (on)
        restartDrive();
    else
        endTouch();

    set (padProperties().drive, on);
}

void Engine::setHold (bool on)
{
    set (padProperties().hold, on);
}

// A move of X or Y is DRIVE's when the axis still holds what DRIVE wrote to it; anybody
// else's write since then makes it theirs.
bool Engine::takeMoves (bool (&movedAxes)[kNumAxes], bool (&drivenAxes)[kNumAxes])
{
    bool any = false;
    for (int n = 0; n < kNumAxes; ++n)
    {
        movedAxes[n] = false;
        drivenAxes[n] = false;
        if (! moved[n].exchange (false))
            continue;

        const float v = axisValue (n);
        if (n < 2)
        {
            drivenAxes[n] = v == driveWritten[n];
            driveWritten[n] = std::numeric_limits<float>::quiet_NaN();
        }

        if (std::abs (v - lastValues[n]) > kMoveThreshold)
        {
            lastValues[n] = v;
            movedAxes[n] = true;
            any = true;
        }
    }
    return any;
}

void Engine::moveTargets (const bool (&movedAxes)[kNumAxes], const bool (&drivenAxes)[kNumAxes])
{
    if (isCorners())
    {
        // Only the dot's position blends the corners; Z and W have nothing to move here.
        if (movedAxes[0] || movedAxes[1])
            blendCorners ((! movedAxes[0] || drivenAxes[0]) && (! movedAxes[1] || drivenAxes[1]));
        return;
    }

    for (int n = 0; n < kNumAxes; ++n)
    {
        if (! movedAxes[n])
            continue;
        if (auto* p = targetParameter (axisTarget (n)))
        {
            p->setValueNotifyingHost (lastValues[n]);
            if (drivenAxes[n])
                keepOutOfUndo (*p);
        }
    }
}

// The parameter state mirrors every parameter change into its tree, and so into whatever
// undo transaction is open, on a timer of its own. DRIVE writes every 16 ms: recorded, its
// motion would swell the open transaction without end and wipe out the redo list. Its
// value goes into the tree directly, without the undo manager, so the mirror finds
// nothing left to record. Undo still takes back DRIVE's switch and settings; the controls
// stay where DRIVE left them.
void Engine::keepOutOfUndo (juce::RangedAudioParameter& parameter)
{
    static const juce::Identifier idProperty ("id"), valueProperty ("value");

    const auto& id = parameter.getParameterID();
    auto* raw = state.getRawParameterValue (id);
    auto child = state.state.getChildWithProperty (idProperty, id);
    if (raw != nullptr && child.isValid())
        child.setProperty (valueProperty, raw->load(), nullptr);
}

// Each corner pulls its target from the value it had when the touch opened towards its
// goal (1, or 0 when the corner pulls down), by the corner's weight; a target placed in
// several corners gets every pull.
void Engine::blendCorners (bool driven)
{
    const auto w = cornerWeights (lastValues[0], lastValues[1]);

    int targets[kNumAxes];
    float goals[kNumAxes];
    for (int n = 0; n < kNumAxes; ++n)
    {
        targets[n] = cornerTarget (n);
        goals[n] = cornerDown (n) ? 0.0f : 1.0f;
    }

    for (int n = 0; n < kNumAxes; ++n)
    {
        const int t = targets[n];
        auto* p = targetParameter (t);
        if (p == nullptr)
            continue;

        bool earlier = false;
        for (int m = 0; m < n; ++m)
            earlier = earlier || targets[m] == t;
        if (earlier)
            continue;

        float base = p->getValue();
        for (const auto& e : touchedList)
            if (e.target == t)
                base = e.base;

        float value = base;
        for (int m = 0; m < kNumAxes; ++m)
            if (targets[m] == t)
                value += w[(size_t) m] * (goals[m] - base);

        p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
        if (driven)
            keepOutOfUndo (*p);
    }
}

juce::Point<float> Engine::driftPoint (double phase, float size)
{
    const double w = juce::jlimit (-kMaxQuarters, kMaxQuarters, 4.0 * phase);
    const double quarter = std::floor (w);
    const auto k = (juce::int64) quarter;

    if (driftFresh || k != driftSegment)
    {
        driftStart = driftFresh ? anchor : driftGoal;
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        const float reach = size / 2.0f;
        driftGoal = { juce::jlimit (0.0f, 1.0f, anchor.x + reach * (2.0f * r1 - 1.0f)),
                      juce::jlimit (0.0f, 1.0f, anchor.y + reach * (2.0f * r2 - 1.0f)) };
        driftSegment = k;
        driftFresh = false;
    }

    // Eases in and out over the quarter cycle.
    const float e = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::pi * (float) (w - quarter));
    return driftStart + (driftGoal - driftStart) * e;
}

void Engine::driveStep (double dt)
{
    const double beats = driveBeats (juce::jlimit (0, kNumDriveRates - 1, driveRate()));

    double phase;
    if (isPlaying())
    {
        phase = getSongPosition() / beats;
    }
    else
    {
        freePhase += dt * getTempo() / 60.0 / beats;
        phase = freePhase;
    }

    const int shape = driveShape();
    const float size = driveSize();

    juce::Point<float> dot;
    if (shape == shapeDrift)
    {
        dot = driftPoint (phase, size);
    }
    else
    {
        const auto f = drivePoint (shape, phase);
        dot = { (float) juce::jlimit (0.0, 1.0, anchor.x + size * 0.5 * f.x),
                (float) juce::jlimit (0.0, 1.0, anchor.y + size * 0.5 * f.y) };
    }

    // These writes are moves like any other: the next tick moves the targets.
    const float values[2] = { dot.x, dot.y };
    for (int n = 0; n < 2; ++n)
    {
        if (auto* a = axis (n))
        {
            a->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, values[n]));
            keepOutOfUndo (*a);
            driveWritten[n] = axisValue (n);
        }
    }
}

void Engine::timerCallback()
{
    if (redirected.exchange (false))
    {
        endTouch();
        for (int n = 0; n < kNumAxes; ++n)
            forgetMove (n);
        anchor = { axisValue (0), axisValue (1) };
    }

    ensureSetup();

    bool movedAxes[kNumAxes], drivenAxes[kNumAxes];
    if (takeMoves (movedAxes, drivenAxes))
    {
        changed();
        if (isOn())
        {
            lastMove = clock.millis();
            beginTouch();
            moveTargets (movedAxes, drivenAxes);
        }
    }

    const double now = clock.hiResMillis();
    double dt = lastTick <= 0.0 ? 0.0 : (now - lastTick) / 1000.0;
    dt = std::isfinite (dt) ? juce::jlimit (0.0, 0.25, dt) : 0.0;
    lastTick = now;

    if (isDriveOn() && ! handOn && isOn())
    {
        // What others moved while DRIVE stood still (a hand's drag above all) is recorded
        // first: DRIVE's writes past the undo manager would otherwise cover it up.
        if (! droveLastTick)
            state.copyState();
        droveLastTick = true;
        driveStep (dt);
        return;
    }
    droveLastTick = false;

    // Unsigned difference: right across the counter's wrap-around.
    if (touchOpen && ! handOn && clock.millis() - lastMove > kTouchTimeoutMs)
        endTouch();
}

} // namespace tolm::pad
