#include "processor/TolmVorlanixProcessor.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "processor/Roll.h"

#include <cmath>

using namespace tolm::vorlanix;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
    // The same threshold setValues uses: closer than this counts as the same value.
    constexpr float sameValue = 0.000001f;

    // The new shores of a roll with VAIVÉN: each slot on the rolled route takes a
    // factory preset's name and values; the knobs' slot and those past the route stay empty.
    tolm::vaiven::Shores rolledShores (int route, juce::Random& generator)
    {
        const auto& presets = getFactoryPresets();
        const auto picks = pickShorePresets (route, (int) presets.size(), generator);

        tolm::vaiven::Shores result;
        for (size_t slot = 0; slot < result.size(); ++slot)
            if (picks[slot] >= 0)
                result[slot] = tolm::vaiven::Shore { presets[(size_t) picks[slot]].name, presets[(size_t) picks[slot]].values };
        return result;
    }
} // namespace

void TolmVorlanixProcessor::roll (const juce::StringArray& parts, float amount)
{
    // A roll made while the pre-roll values show starts a new series from them.
    if (! preRollValues || showingPreRoll)
    {
        preRollValues = currentValues();
        preRollNames = currentNames();
    }

    auto record = drawRoll (currentValues(), parts, amount, randomSource);

    // A knob turn the parameter state's timer has not recorded yet belongs to the step
    // before; flushed now, it stays out of this one, and undo returns to it.
    beginStep (rollLabel (parts, amount));

    // The shores' action goes first in the transaction, so one undo takes back the
    // shores and the values together.
    if (parts.contains ("VAIVEN"))
        changeShores (rolledShores ((int) record.to[(size_t) rows::vaivenRoute], randomSource), {});

    {
        const tolm::MidiMap::ValueJump jump (*midiMap);

        const auto current = currentValues();
        const auto out = blendRoll (record, current, amount);

        for (int i = 0; i < kNumParams; ++i)
        {
            const float now = rawValues[(size_t) i]->load();

            // Moved by MIDI or the host since the blend read it: that move wins.
            if (std::abs (now - current[(size_t) i]) > sameValue)
                continue;

            const float value = limitToRow (i, out[(size_t) i]);
            if (std::abs (value - now) <= sameValue)
                continue;

            auto* p = tableParams[(size_t) i];
            p->beginChangeGesture();
            p->setValueNotifyingHost (p->convertTo0to1 (value));
            p->endChangeGesture();
        }

        // Copying the state flushes the new values into the tree now, inside this
        // transaction.
        paramState.copyState();
    }
    hostNews.valuesReplaced();

    // A roll that moved nothing (AMOUNT 0, nothing ticked) leaves its name pending: the
    // next change, a MIDI move or an automation, would be listed as this roll.
    if (undoManager.getNumActionsInCurrentTransaction() == 0)
        undoManager.beginNewTransaction();

    rolledValues = currentValues();
    rolledNames = currentNames();
    showingPreRoll = false;
}

juce::String TolmVorlanixProcessor::toggleOriginal()
{
    if (! preRollValues)
        return {};

    const auto before = currentNames();

    // As in roll: knob turns since the last step are recorded before this step opens.
    paramState.copyState();

    if (showingPreRoll)
    {
        setValues (rolledValues, HistoryPanel::name ("BACK TO RANDOM"));
        setNames (rolledNames);
    }
    else
    {
        // What is heard now, the last roll with any knob turned since, is what BACK TO
        // RANDOM returns to.
        rolledValues = currentValues();
        rolledNames = before;
        setValues (*preRollValues, HistoryPanel::name ("ORIGINAL"));
        setNames (preRollNames.value_or (before));
    }

    addHeldStep (before);
    showingPreRoll = ! showingPreRoll;

    return showingPreRoll ? "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED" : "BACK TO THE ROLL";
}
