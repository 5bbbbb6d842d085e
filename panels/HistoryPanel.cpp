#include "panels/HistoryPanel.h"

namespace tolm::vorlanix::ui
{

juce::String HistoryPanel::name (const juce::String& label)
{
    return label + juce::String::charToString (separator) + juce::String (juce::Time::currentTimeMillis());
}

juce::String HistoryPanel::labelOf (const juce::String& name)
{
    const int at = name.indexOfChar (separator);
    const auto label = at < 0 ? name : name.substring (0, at);
    return label.isEmpty() ? juce::String ("CHANGE") : label;
}

} // namespace tolm::vorlanix::ui
