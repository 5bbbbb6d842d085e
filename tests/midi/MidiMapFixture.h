#pragma once

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tolm::test
{

// MIDI targets used throughout: linear 0..1 knobs (the pad axes and the first EDGE
// step, so normalised values read back exactly), a skewed knob, a bool switch, a
// two-way choice switch and a many-way choice, which MIDI treats as a knob.
namespace targets
{
    constexpr int padX = 336, padY = 337, padZ = 338, padW = 339;
    constexpr int edgeStep1 = vorlanix::rows::step (vorlanix::laneEdge, 1);
    constexpr int edge = vorlanix::rows::edge;
    constexpr int range = vorlanix::rows::range;
    constexpr int freno = vorlanix::rows::freno;
    constexpr int engine = vorlanix::rows::engine;
    constexpr int rate = vorlanix::rows::rate;
    constexpr int actionRandom = MidiMap::kActionBase + 0;
    constexpr int actionTide = MidiMap::kActionBase + 4;
} // namespace targets

// Counts the host-notifying sets of every parameter, so a test can tell "nothing was
// set" from "the same value was set again".
class SetCounter : public juce::AudioProcessorParameter::Listener
{
public:
    void parameterValueChanged (int index, float) override { ++sets[(size_t) index]; }
    void parameterGestureChanged (int, bool) override {}

    std::array<int, MidiMap::kNumTargets> sets {};
};

// Every field of two link lists, in order.
inline void expectSameLinks (const std::vector<MidiMap::Link>& a, const std::vector<MidiMap::Link>& b)
{
    ASSERT_EQ (a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i].channel, b[i].channel) << i;
        EXPECT_EQ (a[i].number, b[i].number) << i;
        EXPECT_EQ (a[i].target, b[i].target) << i;
        EXPECT_EQ (a[i].source, b[i].source) << i;
        EXPECT_EQ (a[i].mode, b[i].mode) << i;
        EXPECT_EQ (a[i].min, b[i].min) << i;
        EXPECT_EQ (a[i].max, b[i].max) << i;
        EXPECT_EQ (a[i].invert, b[i].invert) << i;
        EXPECT_EQ (a[i].pickup, b[i].pickup) << i;
        EXPECT_EQ (a[i].fromMap, b[i].fromMap) << i;
    }
}

// A bare processor with the program's 340 host parameters and a map over them.
class MidiMapFixture : public ::testing::Test
{
protected:
    MidiMapFixture()
    {
        for (auto* p : processor.getParameters())
            targetParams.push_back (dynamic_cast<juce::RangedAudioParameter*> (p));

        map = std::make_unique<MidiMap> (targetParams, "TOLM VORLANIX");

        // Listeners are added here and removed in the destructor only: the audio-thread
        // setter takes the parameter's listener lock.
        for (auto* p : targetParams)
            p->addListener (&counter);

        clearMusicFolder();
    }

    ~MidiMapFixture() override
    {
        for (auto* p : targetParams)
            p->removeListener (&counter);

        clearMusicFolder();
    }

    static juce::File musicFolder() { return juce::File::getSpecialLocation (juce::File::userMusicDirectory); }
    static void clearMusicFolder() { musicFolder().getChildFile ("Marrowfen").deleteRecursively(); }

    juce::RangedAudioParameter& param (int target) { return *targetParams[(size_t) target]; }
    float value (int target) { return param (target).getValue(); }
    void setValue (int target, float normalised) { param (target).setValueNotifyingHost (normalised); }
    int sets (int target) const { return counter.sets[(size_t) target]; }

    static MidiMap::Link link (int source, int channel, int number, int target)
    {
        MidiMap::Link l;
        l.source = source;
        l.channel = channel;
        l.number = number;
        l.target = target;
        return l;
    }

    static MidiMap::Link cc (int channel, int number, int target, int mode = modeAbsolute, float min = 0.0f, float max = 1.0f,
                             bool invert = false, bool pickup = false)
    {
        auto l = link (MidiMap::ccSource, channel, number, target);
        l.mode = mode;
        l.min = min;
        l.max = max;
        l.invert = invert;
        l.pickup = pickup;
        return l;
    }

    // Adds a link through its file form, into the layer `fromMap` names.
    void add (const MidiMap::Link& l)
    {
        map->readLink (map->linkTree (l), l.fromMap ? map->controller : map->user, (MidiMap::Source) l.source);
    }

    // One audio block carrying these raw events, in order.
    void run (std::initializer_list<std::vector<uint8_t>> events, MidiFilter filter = {})
    {
        juce::MidiBuffer buffer;
        int position = 0;

        for (const auto& e : events)
            buffer.addEvent (e.data(), (int) e.size(), position++);

        map->handleMidi (buffer, filter);
    }

    void sendCc (int channel, int number, int value) { run ({ { (uint8_t) (0xB0 + channel - 1), (uint8_t) number, (uint8_t) value } }); }
    void sendNote (int channel, int note, int velocity = 100) { run ({ { (uint8_t) (0x90 + channel - 1), (uint8_t) note, (uint8_t) velocity } }); }

    SetCounter counter;
    TestProcessor processor;
    std::vector<juce::RangedAudioParameter*> targetParams;
    std::unique_ptr<MidiMap> map;
};

} // namespace tolm::test
