#include "processor/TolmVorlanixProcessor.h"

#include "midi/MidiMap.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "processor/KeepRule.h"

#include <cmath>

using namespace tolm::vorlanix;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
    // The undo step that carries a load's names: undo writes the names from before the
    // load, redo the loaded ones. The first perform, made as the step is added, finds the
    // loaded names already in place.
    class HeldSwap : public juce::UndoableAction
    {
    public:
        HeldSwap (TolmVorlanixProcessor& p, TolmVorlanixProcessor::Held beforeNames, TolmVorlanixProcessor::Held afterNames)
            : processor (p), before (std::move (beforeNames)), after (std::move (afterNames))
        {
        }

        bool perform() override
        {
            if (first)
                first = false;
            else
                processor.setNames (after);
            return true;
        }

        bool undo() override
        {
            processor.setNames (before);
            return true;
        }

    private:
        TolmVorlanixProcessor& processor;
        TolmVorlanixProcessor::Held before, after;
        bool first = true;
    };
} // namespace

void TolmVorlanixProcessor::setValues (const ParamValues& values, const juce::String& undoName)
{
    // The pickup state is dropped before the new values land and again after, so a
    // control caught before the load cannot write over them.
    const tolm::MidiMap::ValueJump jump (*midiMap);

    undoManager.beginNewTransaction (undoName);
    const auto current = currentValues();

    for (int i = 0; i < kNumParams; ++i)
    {
        const float value = limitToRow (i, values[(size_t) i]);
        if (std::abs (value - current[(size_t) i]) <= 0.000001f)
            continue;

        auto* p = tableParams[(size_t) i];
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (value));
        p->endChangeGesture();
    }

    // Copying the state flushes the new values into the tree now, through the undo
    // manager, so they land in this transaction.
    paramState.copyState();
}

void TolmVorlanixProcessor::addHeldStep (const Held& before)
{
    undoManager.perform (new HeldSwap (*this, before, currentNames()));
}

void TolmVorlanixProcessor::loadFactoryPreset (int index)
{
    const auto& presets = getFactoryPresets();
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    const auto& preset = presets[(size_t) index];
    const auto before = currentNames();
    const auto kind = preset.group == "INIT" ? LoadKind::initPreset : LoadKind::factoryPreset;

    setValues (applyKeepRule (kind, preset.values, currentValues()), HistoryPanel::name ("PRESET  " + preset.name));
    setNames ({ preset.name, index, {}, {} });
    addHeldStep (before);
    endRandomComparison();
}
