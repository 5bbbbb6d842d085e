#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolm::test
{

// A play head whose position a test sets; `none` makes it report no position at all.
struct TestPlayHead : juce::AudioPlayHead
{
    juce::AudioPlayHead::PositionInfo info;
    bool none = false;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (none)
            return {};
        return info;
    }

    // A host that plays at `bpm` from `ppq` in `numerator`/4.
    static TestPlayHead playing (double bpm, double ppq, int numerator = 4)
    {
        TestPlayHead head;
        head.info.setBpm (bpm);
        head.info.setPpqPosition (ppq);
        head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, 4 });
        head.info.setIsPlaying (true);
        return head;
    }
};

} // namespace tolm::test
