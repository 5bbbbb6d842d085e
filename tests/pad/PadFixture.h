#pragma once

#include "pad/Engine.h"
#include "pad/StandardSetup.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace tolm::test
{

// Both of the pad engine's clocks, moved by hand.
struct ManualClock
{
    juce::uint32 ms = 5000;
    double hiResMs = 5000.0;

    pad::Clock clock()
    {
        return { [this] { return ms; }, [this] { return hiResMs; } };
    }

    void advance (double milliseconds)
    {
        ms += (juce::uint32) milliseconds;
        hiResMs += milliseconds;
    }
};

// Counts the host gestures the processor reports, per parameter index, and keeps their
// order in a log that tests can interleave with other events.
struct GestureRecorder : juce::AudioProcessorListener
{
    std::map<int, int> begins, ends;
    juce::StringArray log;

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        ++begins[index];
        log.add ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        ++ends[index];
        log.add ("end " + juce::String (index));
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int open (int index) { return begins[index] - ends[index]; }
};

// A pad engine over the real 340 host parameters, with a hand-moved clock and a templates
// file inside the test's temporary home.
class PadFixture : public ::testing::Test
{
protected:
    TestProcessor proc;
    ManualClock time;
    GestureRecorder gestures;
    std::unique_ptr<pad::Engine> engine;

    void SetUp() override
    {
        proc.addListener (&gestures);
        engine = std::make_unique<pad::Engine> (proc.state, pad::standardSetup (proc.state), time.clock());
    }

    void TearDown() override
    {
        engine.reset();
        proc.removeListener (&gestures);
    }

    juce::RangedAudioParameter* param (const juce::String& id) { return proc.param (id); }
    float value (const juce::String& id) { return param (id)->getValue(); }
    int indexOfParam (const juce::String& id) { return param (id)->getParameterIndex(); }

    // A pad axis set as MIDI or the host would set it.
    void moveAxis (int n, float v) { param ("pad" + pad::axisLetter (n))->setValueNotifyingHost (v); }

    void setValue (const juce::String& id, float normalised) { param (id)->setValueNotifyingHost (normalised); }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            engine->timerCallback();
    }

    // One tick after the clocks moved on by a timer period.
    void tickAfter (double ms)
    {
        time.advance (ms);
        engine->timerCallback();
    }

    juce::ValueTree padTree() { return proc.state.state.getChildWithName ("PAD"); }

    const pad::Template& factory (const juce::String& name)
    {
        for (const auto& t : engine->getSetup().templates)
            if (t.name == name)
                return t;
        ADD_FAILURE() << "no factory template " << name;
        return engine->getSetup().templates.front();
    }
};

} // namespace tolm::test
