#include "processor/HostNews.h"

namespace tolm::vorlanix
{

HostNews::HostNews (juce::AudioProcessor& p) : processor (p)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getNormalisableRange().interval > 0.0f)
                stepped.push_back (ranged);
}

void HostNews::valuesReplaced()
{
    for (auto* p : stepped)
    {
        // Only a bool keeps a value between its steps; a choice or an int stores its step.
        const float current = p->getValue();
        const float step = p->convertTo0to1 (p->convertFrom0to1 (current));
        if (step != current)
            p->setValue (step);

        p->sendValueChangedMessageToListeners (step);
    }
}

void HostNews::programChanged()
{
    processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));
}

} // namespace tolm::vorlanix
