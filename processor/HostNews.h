#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tolm::vorlanix
{

// Tells the host what the processor changed behind its back: the values of the rows a
// host may be showing wrongly after an operation that replaced values wholesale, and the
// current program after it moved other than by the host's own program change.
//
// A host may set a whole-number row (bool, choice, int) between two steps; the row is
// heard as its step, and a later write of that same step sends the host nothing, since the
// parameter state compares real values, so the host goes on showing the value it set.
// Rows without steps hold whatever was set, and every change of one reaches the host.
//
// The news is given at once, on the thread that runs the operation: the message thread,
// or a host's thread that holds it. It is not passed to the message thread for later: a
// VST3 host on Linux, where the plug-in's message thread is not the host's, hands what it
// is told from there back to the plug-in a moment later, over whatever the host did in
// between (a restore, for one).
class HostNews
{
public:
    explicit HostNews (juce::AudioProcessor& processor);

    // Sets every whole-number row that holds a value between two steps onto the step it is
    // heard at, and reports every whole-number row's value to the host. Nothing heard
    // changes, and nothing reaches the parameter tree or the undo history.
    void valuesReplaced();

    // Tells the host that the current program changed.
    void programChanged();

private:
    juce::AudioProcessor& processor;
    std::vector<juce::RangedAudioParameter*> stepped;

    JUCE_DECLARE_NON_COPYABLE (HostNews)
};

} // namespace tolm::vorlanix
