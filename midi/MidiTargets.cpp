/*
 * Turns a target number into display text by testing its range: actions from kActionBase up, pad
 * axes just after the table rows, then the rows themselves.
 */
#include "midi/MidiTargets.h"

#include "engine/ParamTable.h"
#include "engine/UpperCase.h"
#include "midi/MidiMap.h"
#include "pad/Axes.h"

#include <array>

namespace tolm
{

juce::String getMidiActionName (int action)
{
    // The order is the action numbering, so a new name must stand at its action's index.
    static constexpr std::array<const char*, MidiMap::kNumActions> names {
        "RANDOM", "NEXT PRESET", "PREVIOUS PRESET", "FRENO", "TIDE", "UNDO", "REDO"
    };

    return juce::isPositiveAndBelow (action, MidiMap::kNumActions) ? juce::String (names[(size_t) action]) : juce::String();
}

juce::String describeMidiTarget (int target)
{
    if (target >= MidiMap::kActionBase)
        return getMidiActionName (target - MidiMap::kActionBase);

    // With 336 table rows, target 338 is axis 2 and reads "WXYZ Z".
    if (target >= vorlanix::kNumParams && target < MidiMap::kNumTargets)
        return "WXYZ " + pad::axisLetter (target - vorlanix::kNumParams);

    if (juce::isPositiveAndBelow (target, vorlanix::kNumParams))
        return upperCase (vorlanix::getParamSpec (target).name);

    return {};
}

} // namespace tolm
