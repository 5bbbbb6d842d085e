#include "processor/TolmVorlanixProcessor.h"

#include "panels/HistoryPanel.h"

#include <algorithm>

using namespace tolm::vorlanix;

namespace
{
    const juce::String shoresId { "SHORES" };

    // Whether a word names a module of the parameter table ("WHEEL" .. "LFO").
    bool isPart (const juce::String& id)
    {
        if (id.isEmpty())
            return false;
        for (int row = 0; row < kNumParams; ++row)
            if (partOf (row) == id)
                return true;
        return false;
    }
} // namespace

juce::StringArray TolmVorlanixProcessor::applyReset (const juce::StringArray& ids)
{
    auto values = currentValues();
    for (int row = 0; row < kNumParams; ++row)
    {
        const auto part = partOf (row);
        if (part.isNotEmpty() && ids.contains (part))
            values[(size_t) row] = getParamSpec (row).defaultValue;
    }

    const bool withShores = ids.contains (shoresId)
                         && std::any_of (shores.begin(), shores.end(), [] (const auto& shore) { return shore.has_value(); });

    juce::StringArray names;
    for (const auto& id : ids)
        if (isPart (id) || (id == shoresId && withShores))
            names.add (id);

    if (names.isEmpty())
        return names;

    setValues (values, tolm::vorlanix::ui::HistoryPanel::name ("RESET  " + names.joinIntoString (" ")));
    if (withShores)
        resetShores();

    // A reset that changed nothing recorded nothing, and its name is still pending: the
    // next change, a MIDI move or an automation, would be listed as this reset at its old
    // time. Beginning a transaction without a name lets that change be what it is.
    if (undoManager.getNumActionsInCurrentTransaction() == 0)
        undoManager.beginNewTransaction();

    return names;
}
