#include "EngineTestKit.h"

#include "engine/StepClock.h"
#include "engine/StepWalk.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

using namespace enginetest;
using tolm::vorlanix::laneEdge;
using tolm::vorlanix::laneBite;
using tolm::vorlanix::laneShape;
using tolm::vorlanix::laneStrikes;

namespace
{
// Drives an engine one sample at a time so the tests see every step change.
struct Walker
{
    explicit Walker (double rate = 48000.0) { engine.reset (rate); }

    // One sample of constant input at host position ppq (or standalone when !inHost).
    void sampleAt (const ParamValues& v, const Transport& t, float input = 0.5f)
    {
        juce::ScopedNoDenormals noDenormals;
        float l = input, r = input;
        float* ch[2] = { &l, &r };
        juce::AudioBuffer<float> buffer (ch, 2, 1);
        engine.process (v, buffer, t);
    }

    // One sample with the host playing at an exact position: sample number `clock` at `bpm`.
    void hostSample (const ParamValues& v, double bpm = 120.0)
    {
        Transport t;
        t.inHost = true;
        t.playing = true;
        t.bpm = bpm;
        t.ppq = (double) clock * bpm / 60.0 / engine.state.sampleRate;
        ++clock;
        sampleAt (v, t);
    }

    // The lane's step with the host at the middle of step number m (RATE 1/4: a beat a step).
    int stepAt (const ParamValues& v, std::int64_t m, int lane = laneEdge)
    {
        Transport t;
        t.inHost = true;
        t.playing = true;
        t.ppq = (double) m + 0.5;
        sampleAt (v, t);
        EXPECT_EQ (engine.state.stepCounter, m);
        return engine.state.steps[(size_t) lane];
    }

    Engine engine;
    std::int64_t clock = 0;
};

ParamValues walkValues (int direction, int length)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::rate] = 10.0f; // 1/4
    v[rows::direction] = (float) direction;
    for (int lane = 0; lane < 4; ++lane)
        v[(size_t) rows::laneLength (lane)] = (float) length;
    return v;
}
} // namespace

TEST (StepClock, StepsFollowRateTempoAndSwing)
{
    // 120 BPM, 1/16, SWING 0.5 at 48 kHz: 0.375 beat (9000 samples), then 0.125 beat.
    Walker w;
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::swing] = 0.5f;
    std::vector<int> changes;
    std::int64_t last = Engine::noStep;
    for (int i = 0; i < 30000; ++i)
    {
        w.hostSample (v);
        if (w.engine.state.stepCounter != last)
        {
            changes.push_back (i);
            last = w.engine.state.stepCounter;
        }
    }
    EXPECT_EQ (changes, (std::vector<int> { 0, 9000, 12000, 21000, 24000 }));
}

TEST (StepClock, SwingAboveItsRangeActsAsItsLimitAndTempoFallsBackTo120)
{
    struct Case { double bpm; float swing; int firstStep; };
    // 0.25 beat at 120 BPM is 6000 samples; SWING 0.75 (or more) makes it 10500.
    const Case cases[] = { { 120.0, 0.0f, 6000 },  { 120.0, 0.75f, 10500 }, { 120.0, 2.0f, 10500 },
                           { 0.0, 0.0f, 6000 },    { 1.0, 0.0f, 6000 },     { std::nan (""), 0.0f, 6000 },
                           { 240.0, 0.0f, 3000 },  { 1.0e300, 0.0f, 6000 }, { std::numeric_limits<double>::infinity(), 0.0f, 6000 } };
    for (const auto& c : cases)
    {
        Walker w;
        auto v = tolm::vorlanix::getDefaultValues();
        v[rows::swing] = c.swing;
        Transport t;
        t.bpm = c.bpm;
        int changedAt = -1;
        for (int i = 0; i < 12000 && changedAt < 0; ++i)
        {
            w.sampleAt (v, t);
            if (i > 0 && w.engine.state.stepCounter == 1)
                changedAt = i;
        }
        // The standalone clock adds up its position slice by slice: within a sample.
        EXPECT_NEAR (changedAt, c.firstStep, 1) << "bpm " << c.bpm << " swing " << c.swing;
    }
}

TEST (StepClock, RateTableAndBars)
{
    using tolm::vorlanix::getRateBeats;
    using tolm::vorlanix::getRestartBeats;
    EXPECT_DOUBLE_EQ (getRateBeats (0, 4), 1.0 / 16.0);
    EXPECT_DOUBLE_EQ (getRateBeats (4, 4), 0.25);
    EXPECT_DOUBLE_EQ (getRateBeats (5, 4), 0.375);
    EXPECT_DOUBLE_EQ (getRateBeats (9, 4), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ (getRateBeats (11, 4), 2.0);
    EXPECT_DOUBLE_EQ (getRateBeats (12, 7), 7.0);
    EXPECT_DOUBLE_EQ (getRateBeats (40, 3), 3.0);
    EXPECT_DOUBLE_EQ (getRateBeats (-2, 3), 1.0 / 16.0);
    EXPECT_DOUBLE_EQ (getRestartBeats (0, 4), 0.0);
    EXPECT_DOUBLE_EQ (getRestartBeats (3, 4), 16.0);
    EXPECT_DOUBLE_EQ (getRestartBeats (9, 3), 24.0);

    // A numerator of 0 or 1 makes "1 BAR" one beat: at 120 BPM a step of 24000 samples.
    for (int numerator : { 0, 1, 7 })
    {
        Walker w;
        auto v = tolm::vorlanix::getDefaultValues();
        v[rows::rate] = 12.0f;
        Transport t;
        t.inHost = true;
        t.playing = true;
        t.numerator = numerator;
        const double beats = numerator == 7 ? 7.0 : 1.0;
        t.ppq = beats - 0.01;
        w.sampleAt (v, t);
        EXPECT_EQ (w.engine.state.stepCounter, 0);
        t.ppq = beats + 0.01;
        w.sampleAt (v, t);
        EXPECT_EQ (w.engine.state.stepCounter, 1) << "numerator " << numerator;
    }
}

TEST (StepWalk, DirectionsAsStepSequences)
{
    struct Case { int direction; int length; std::int64_t from; std::vector<int> steps; };
    const Case cases[] = {
        { 0, 5, -3, { 2, 3, 4, 0, 1, 2, 3, 4, 0 } },          // FORWARD, from before the song's start
        { 1, 5, -3, { 2, 1, 0, 4, 3, 2, 1, 0, 4 } },          // BACKWARD
        { 2, 4, -7, { 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1 } }, // PENDULUM 0 1 2 3 2 1 ...
        { 2, 2, -2, { 0, 1, 0, 1, 0, 1 } },
        { 2, 1, -2, { 0, 0, 0, 0 } },
        { 0, 1, 5, { 0, 0, 0 } },
        { 1, 1, 5, { 0, 0, 0 } },
        { 3, 1, -3, { 0, 0, 0, 0 } },
        { 4, 1, -3, { 0, 0, 0, 0 } },
        { 0, 64, 62, { 62, 63, 0, 1 } },
    };
    for (const auto& c : cases)
    {
        Walker w;
        const auto v = walkValues (c.direction, c.length);
        std::vector<int> got;
        for (std::int64_t m = c.from; m < c.from + (std::int64_t) c.steps.size(); ++m)
            got.push_back (w.stepAt (v, m));
        EXPECT_EQ (got, c.steps) << "direction " << c.direction << " length " << c.length;
    }
}

TEST (StepWalk, DrunkStaysOnTheLaneFromEveryStart)
{
    // DRUNK moves one step up or down; from step 0 a step down must land on the last step.
    for (std::int64_t from : { (std::int64_t) -500, (std::int64_t) 0, (std::int64_t) 1000003 })
        for (int length : { 2, 3, 8 })
        {
            Walker w;
            const auto v = walkValues (4, length);
            int before = 0, downsFromZero = 0;
            for (std::int64_t m = from; m < from + 300; ++m)
            {
                const int step = w.stepAt (v, m, laneBite);
                ASSERT_GE (step, 0);
                ASSERT_LT (step, length);
                const int diff = (step - before + length) % length;
                EXPECT_TRUE (diff == 1 || diff == length - 1) << "from " << before << " to " << step;
                if (before == 0 && step == length - 1 && length > 2)
                    ++downsFromZero;
                before = step;
            }
            if (length > 2)
            {
                EXPECT_GT (downsFromZero, 0) << "the walk never stepped down from 0";
            }
        }
}

TEST (StepWalk, RandomRepeatsItsBarsAndLanesDrawApart)
{
    Walker w;
    auto v = walkValues (3, 16);
    std::vector<int> first, second, bites;
    for (std::int64_t m = 0; m < 64; ++m)
    {
        first.push_back (w.stepAt (v, m));
        bites.push_back (w.engine.state.steps[laneBite]);
    }
    for (std::int64_t m = 0; m < 64; ++m)
        second.push_back (w.stepAt (v, m));
    EXPECT_EQ (first, second);
    EXPECT_NE (first, bites);
    std::set<int> seen (first.begin(), first.end());
    EXPECT_GT (seen.size(), 8u);
    for (int s : first)
        EXPECT_TRUE (s >= 0 && s < 16);

    // SHIFT moves the whole random sequence by its value.
    v[rows::pedalOn] = 1.0f;
    v[rows::shift] = 5.0f;
    for (std::int64_t m = 0; m < 40; ++m)
        EXPECT_EQ (w.stepAt (v, m), first[(size_t) (m + 5)]);

    // Negative step numbers still land on the lane.
    for (std::int64_t m = -50; m < 0; ++m)
    {
        const int s = w.stepAt (v, m);
        EXPECT_TRUE (s >= 0 && s < 16);
    }
}

TEST (Pedal, ChanceShiftJitterAndRestart)
{
    auto v = walkValues (0, 16);
    v[rows::pedalOn] = 1.0f;

    {
        Walker w;
        v[rows::chance] = 1.0f;
        for (std::int64_t m = 0; m < 200; ++m)
        {
            EXPECT_EQ (w.stepAt (v, m), (int) (m % 16));
            EXPECT_FALSE (w.engine.state.skipped);
        }
    }
    {
        // CHANCE 0 skips every step: the lanes never move while PEDAL is on, but each
        // step still enters the ring.
        Walker w;
        v[rows::chance] = 0.0f;
        for (std::int64_t m = 0; m < 50; ++m)
        {
            EXPECT_EQ (w.stepAt (v, m), 0);
            EXPECT_TRUE (w.engine.state.skipped);
        }
        EXPECT_EQ (w.engine.state.ringIndex, 50 % 32);
    }
    {
        Walker w;
        v[rows::chance] = 0.5f;
        int skipped = 0, previous = 0;
        for (std::int64_t m = 0; m < 2000; ++m)
        {
            const int s = w.stepAt (v, m);
            if (w.engine.state.skipped)
            {
                ++skipped;
                EXPECT_EQ (s, previous);
            }
            else
            {
                EXPECT_EQ (s, (int) (m % 16));
            }
            previous = s;
        }
        EXPECT_NEAR (skipped / 2000.0, 0.5, 0.05);
        v[rows::chance] = 1.0f;
    }
    {
        Walker w;
        v[rows::shift] = 3.0f;
        for (std::int64_t m = -4; m < 40; ++m)
            EXPECT_EQ (w.stepAt (v, m), (int) ((m + 3 + 64) % 16));
        v[rows::shift] = 0.0f;
    }
    {
        // JITTER moves the edge by up to 2 octaves either way, the same on every pass.
        Walker w;
        v[rows::jitter] = 1.0f;
        std::vector<float> jitters;
        float lowest = 0.0f, highest = 0.0f;
        for (std::int64_t m = 0; m < 200; ++m)
        {
            w.stepAt (v, m);
            const float j = w.engine.state.jitter;
            jitters.push_back (j);
            lowest = std::min (lowest, j);
            highest = std::max (highest, j);
            const float base = std::log2 (1800.0f) + 3.0f * (v[(size_t) rows::step (0, (int) (m % 16) + 1)] - 0.5f);
            EXPECT_NEAR (w.engine.state.torveTarget[0].pitch, base + j, 1e-4f);
        }
        EXPECT_GE (lowest, -2.0f);
        EXPECT_LE (highest, 2.0f);
        EXPECT_LT (lowest, -1.0f);
        EXPECT_GT (highest, 1.0f);
        for (std::int64_t m = 0; m < 200; ++m)
        {
            w.stepAt (v, m);
            EXPECT_EQ (w.engine.state.jitter, jitters[(size_t) m]);
        }
        v[rows::jitter] = 0.0f;
    }
}

TEST (Pedal, RestartFoldsTheBarOnlyWhilePedalIsOn)
{
    auto v = walkValues (0, 16);
    v[rows::restart] = 1.0f;
    for (bool pedal : { true, false })
    {
        v[rows::pedalOn] = pedal ? 1.0f : 0.0f;
        v[rows::shift] = 2.0f;
        Walker w;
        std::vector<int> got;
        for (int beat = 0; beat < 10; ++beat)
        {
            Transport t;
            t.inHost = true;
            t.playing = true;
            t.ppq = beat + 0.5;
            w.sampleAt (v, t);
            got.push_back (w.engine.state.steps[laneEdge]);
        }
        if (pedal)
            EXPECT_EQ (got, (std::vector<int> { 2, 3, 4, 5, 2, 3, 4, 5, 2, 3 }));
        else
            EXPECT_EQ (got, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    }
}

TEST (Strikes, EachStepStrikesItsCountAndFrenoHolds)
{
    // 120 BPM, RATE 1/16D (0.375 beat = 0.1875 s = 9000 samples), STRIKES 3.
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::rate] = 5.0f;
    for (int s = 1; s <= 64; ++s)
        v[(size_t) rows::step (laneStrikes, s)] = 3.0f;
    Walker w;
    std::vector<int> strikesAt;
    for (int i = 0; i < 18000; ++i)
    {
        w.hostSample (v);
        if (w.engine.state.sinceStrike < 1.5 / 48000.0)
            strikesAt.push_back (i);
    }
    EXPECT_EQ (strikesAt, (std::vector<int> { 0, 3000, 6000, 9000, 12000, 15000 }));
    EXPECT_NEAR (w.engine.state.strikeSeconds, 0.0625, 1e-9);

    // FRENO: the lanes and the step counter hold, no strike begins, the strike index
    // still follows the phase.
    v[rows::freno] = 1.0f;
    const auto held = w.engine.state.steps;
    const auto counter = w.engine.state.stepCounter;
    std::set<int> indices;
    for (int i = 0; i < 30000; ++i)
    {
        w.hostSample (v);
        EXPECT_GT (w.engine.state.sinceStrike, 0.01);
        indices.insert (w.engine.state.strikeIndex);
    }
    EXPECT_EQ (w.engine.state.steps, held);
    EXPECT_EQ (w.engine.state.stepCounter, counter);
    EXPECT_EQ (indices, (std::set<int> { 0, 1, 2 }));

    // Released, the next sample begins the step of the clock's position.
    v[rows::freno] = 0.0f;
    w.hostSample (v);
    EXPECT_NE (w.engine.state.stepCounter, counter);
    EXPECT_LT (w.engine.state.sinceStrike, 1.5 / 48000.0);
}

TEST (Strikes, NeverShorterThanTwoMilliseconds)
{
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::rate] = 0.0f; // 1/64 at 240 BPM: 15.6 ms a step, 3.9 ms a strike
    for (int s = 1; s <= 64; ++s)
        v[(size_t) rows::step (laneStrikes, s)] = 4.0f;
    Walker w (48000.0);
    Transport t;
    t.inHost = true;
    t.playing = true;
    t.bpm = 240.0 * 4.0; // 0.98 ms strikes, held at 2 ms
    t.ppq = 0.001;
    w.sampleAt (v, t);
    EXPECT_DOUBLE_EQ (w.engine.state.strikeSeconds, 0.002);
}

TEST (StepClock, PositionsThatAreNotFiniteOrTooLargeReadAsZero)
{
    const double bad[] = { std::nan (""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1.0e300, -1.0e300, 9.3e18, -9.3e18 };
    for (int direction = 0; direction <= 4; ++direction)
        for (double ppq : bad)
        {
            Walker w;
            const auto v = walkValues (direction, 8);
            Transport t;
            t.inHost = true;
            t.playing = true;
            t.ppq = ppq;
            w.sampleAt (v, t);
            EXPECT_EQ (w.engine.state.stepCounter, 0) << "ppq " << ppq;
            for (int s : w.engine.state.steps)
                EXPECT_TRUE (s >= 0 && s < 8);
            EXPECT_TRUE (std::isfinite (w.engine.state.position));
        }
}

TEST (StepClock, StandaloneClockStopsAfterTwoSilentSecondsAndRestartsAtZero)
{
    Engine e;
    e.reset (48000.0);
    const auto v = tolm::vorlanix::getDefaultValues();
    auto loud = std::vector<float> (4800, 0.5f);
    render (e, v, { loud, loud });
    EXPECT_TRUE (e.state.running);
    EXPECT_NEAR (e.state.position, 4800 * 2.0 / 48000.0, 1e-9);

    const auto quiet = std::vector<float> ((size_t) (48000 * 2.1), 0.0005f);
    render (e, v, { quiet, quiet });
    EXPECT_FALSE (e.state.running);
    EXPECT_EQ (e.state.stepCounter, 0); // a stopped clock stands at step 0

    render (e, v, { std::vector<float> (64, 0.5f), std::vector<float> (64, 0.5f) });
    EXPECT_TRUE (e.state.running);
    EXPECT_NEAR (e.state.position, 64 * 2.0 / 48000.0, 1e-9);
}

TEST (StepClock, HostClockFollowsPlaying)
{
    Engine e;
    e.reset (44100.0);
    const auto v = walkValues (0, 16);
    Transport t;
    t.inHost = true;
    t.playing = true;
    t.ppq = 5.5;
    std::vector<float> x (64, 0.0f);
    render (e, v, { x, x }, t);
    EXPECT_TRUE (e.state.running);
    EXPECT_EQ (e.state.stepCounter, 5);
    EXPECT_NEAR (e.state.position, 5.5 + 64 * 2.0 / 44100.0, 1e-9);

    t.playing = false;
    render (e, v, { x, x }, t);
    EXPECT_FALSE (e.state.running);
    EXPECT_EQ (e.state.stepCounter, 0);
    EXPECT_EQ (e.state.position, 0.0);
}

TEST (StepWalk, WrapIsANonNegativeRemainder)
{
    using tolm::vorlanix::wrap;
    EXPECT_EQ (wrap (-1, 8), 7);
    EXPECT_EQ (wrap (-8, 8), 0);
    EXPECT_EQ (wrap (-9, 8), 7);
    EXPECT_EQ (wrap (17, 8), 1);
    EXPECT_EQ (wrap (std::numeric_limits<std::int64_t>::min(), 6), 4);
}

TEST (StepClock, ASliceCountedOnFromAnEarlierPositionPlaysEverySampleAlike)
{
    // 1/64 steps with SWING 0.3 at 120 BPM and 48 kHz begin on whole samples (every
    // 1950 and 1050 samples), where a position counted from a slice's own start may round
    // to either side, and four strikes a step begin between them, KICK moving the cutoff
    // that SPARKS takes once a slice. Given the position of the 64 samples it belongs to
    // and its offset into them, a slice cut anywhere walks, strikes and sounds sample for
    // sample as the whole 64 do, and its clock ends where theirs does.
    auto v = tolm::vorlanix::getDefaultValues();
    v[rows::rate] = 0.0f;
    v[rows::swing] = 0.3f;
    v[rows::strikeOn] = 1.0f;
    v[rows::kick] = 0.6f;
    v[rows::pedalOn] = 1.0f;
    v[rows::jitter] = 0.4f;
    v[rows::sparksOn] = 1.0f;
    v[rows::sparks] = 0.8f;
    for (int s = 1; s <= 64; ++s)
        v[(size_t) rows::step (laneStrikes, s)] = 4.0f;

    Engine whole, cut;
    whole.reset (48000.0);
    cut.reset (48000.0);
    const int cells = 2000;
    auto a = noise (cells * 64, 0.3f, 5), b = a;
    juce::ScopedNoDenormals noDenormals;
    for (int cell = 0; cell < cells; ++cell)
    {
        Transport t;
        t.inHost = true;
        t.playing = true;
        t.ppq = (double) (cell * 64) * 120.0 / 60.0 / 48000.0;

        float* wholeChannel[1] = { a.data() + cell * 64 };
        juce::AudioBuffer<float> wholeSlice (wholeChannel, 1, 64);
        whole.process (v, wholeSlice, t);

        const int at = (cell * 37) % 63 + 1; // 1..63
        for (const auto& [first, length] : { std::pair { 0, at }, std::pair { at, 64 - at } })
        {
            t.offset = first;
            float* cutChannel[1] = { b.data() + cell * 64 + first };
            juce::AudioBuffer<float> cutSlice (cutChannel, 1, length);
            cut.process (v, cutSlice, t);
        }
        ASSERT_EQ (cut.state.stepCounter, whole.state.stepCounter) << "cell " << cell;
        ASSERT_EQ (cut.state.strikeIndex, whole.state.strikeIndex) << "cell " << cell;
        ASSERT_EQ (cut.state.position, whole.state.position) << "cell " << cell;
    }
    EXPECT_EQ (a, b);
    EXPECT_GT (whole.state.stepCounter, 80);

    // The standalone clock counts on from its own position and has no use for an offset.
    Transport alone;
    alone.offset = 40;
    Walker w;
    w.sampleAt (v, alone);
    EXPECT_NEAR (w.engine.state.position, 2.0 / 48000.0, 1e-12);
}
