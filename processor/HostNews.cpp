#include "processor/HostNews.h"

namespace tolm::vorlanix
{

HostNews::HostNews (juce::AudioProcessor& p) : processor (p)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameters.push_back (ranged);
}

HostNews::~HostNews()
{
    cancelPendingUpdate();
}

void HostNews::valuesReplaced()
{
    snapToSteps();
    valuesDue.store (true);
    deliver();
}

void HostNews::programChanged()
{
    programDue.store (true);
    deliver();
}

void HostNews::deliver()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        giveNews();
    else
        triggerAsyncUpdate();
}

void HostNews::handleAsyncUpdate()
{
    giveNews();
}

void HostNews::giveNews()
{
    if (programDue.exchange (false))
        processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withProgramChanged (true));
    if (valuesDue.exchange (false))
        reportValues();
}

void HostNews::snapToSteps()
{
    // Only a bool keeps a value between its steps (a choice or an int stores its step);
    // a row without steps holds whatever was set, and its value is left untouched.
    for (auto* p : parameters)
    {
        if (p->getNormalisableRange().interval <= 0.0f)
            continue;
        const float current = p->getValue();
        const float step = p->convertTo0to1 (p->convertFrom0to1 (current));
        if (step != current)
            p->setValue (step);
    }
}

void HostNews::reportValues()
{
    for (auto* p : parameters)
        p->sendValueChangedMessageToListeners (p->getValue());
}

} // namespace tolm::vorlanix
