#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

namespace tolm::vorlanix
{

// Tells the host what the processor changed behind its back: every parameter's value
// after an operation that replaced values wholesale, and the current program after it
// moved other than by the host's own program change.
//
// A wholesale change reaches the host only in part. A host may set a whole-number row
// (bool, choice, int) between two steps; the row is heard as its step, and a later write
// of that same step sends the host nothing, since the parameter state compares real
// values, so the host goes on showing the value it set. And a VST3 wrapper hands the host
// a change made off the message thread only with the next audio block, which a host need
// not read back into what it shows. So the news is always given on the message thread: at
// once when asked there, otherwise on the message thread's next turn.
class HostNews : private juce::AsyncUpdater
{
public:
    explicit HostNews (juce::AudioProcessor& processor);
    ~HostNews() override;

    // Reports every parameter's real normalised value to the host. A whole-number row set
    // between two steps is set onto the step it is heard at first, at once, so a host that
    // reads the values back right away reads those steps; nothing heard changes, and
    // nothing reaches the parameter tree or the undo history.
    void valuesReplaced();

    // Tells the host that the current program changed.
    void programChanged();

private:
    void handleAsyncUpdate() override;
    void deliver();
    void giveNews();
    void snapToSteps();
    void reportValues();

    juce::AudioProcessor& processor;
    std::vector<juce::RangedAudioParameter*> parameters;
    std::atomic<bool> valuesDue { false }, programDue { false };

    JUCE_DECLARE_NON_COPYABLE (HostNews)
};

} // namespace tolm::vorlanix
