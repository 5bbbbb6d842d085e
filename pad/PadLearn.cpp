/*
 * Maps pad axes to MIDI target numbers and wraps the MIDI learn menu in a callback that the pad
 * panel can call.
 */
#include "pad/PadLearn.h"

#include "engine/ParamTable.h"
#include "panels/MidiMenus.h"

namespace tolm::pad
{

std::vector<int> midiTargetsOf (const std::vector<int>& axes)
{
    std::vector<int> targets;
    for (const int n : axes)
        if (juce::isPositiveAndBelow (n, kNumAxes))
            targets.push_back (vorlanix::kNumParams + n);
    return targets;
}

Panel::Learn learnThrough (TolmVorlanixProcessor& processor, Panel::Say say)
{
    // The processor is captured by reference and must outlive the callback; `say` is moved into
    // it.
    return [&processor, say = std::move (say)] (const std::vector<int>& axes, const juce::String& title, juce::Component* at) {
        vorlanix::ui::showMidiMenuFor (processor, midiTargetsOf (axes), title, at, say);
    };
}

} // namespace tolm::pad
