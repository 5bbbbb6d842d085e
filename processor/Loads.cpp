#include "processor/TolmVorlanixProcessor.h"

#include "midi/MidiMap.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "processor/KeepRule.h"
#include "files/FileNumbers.h"
#include "files/SafeXml.h"
#include "processor/SavedState.h"

#include "engine/Rows.h"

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

    // A knob turn the parameter state has not recorded yet belongs to the step before
    // this one, not to the load.
    paramState.copyState();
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
    hostNews.valuesReplaced();
}

void TolmVorlanixProcessor::addHeldStep (const Held& before)
{
    undoManager.perform (new HeldSwap (*this, before, currentNames()));
}

void TolmVorlanixProcessor::load (LoadKind kind, const ParamValues& values, const juce::String& label, const Held& names)
{
    const auto before = currentNames();
    setValues (applyKeepRule (kind, values, currentValues()), HistoryPanel::name (label));
    setNames (names);
    addHeldStep (before);
    endRandomComparison();
}

void TolmVorlanixProcessor::loadFactoryPreset (int index)
{
    const auto& presets = getFactoryPresets();
    if (! juce::isPositiveAndBelow (index, (int) presets.size()))
        return;

    const auto& preset = presets[(size_t) index];
    load (preset.group == "INIT" ? LoadKind::initPreset : LoadKind::factoryPreset, preset.values,
          "PRESET  " + preset.name, { preset.name, index, {}, {} });
}

bool TolmVorlanixProcessor::loadUserPreset (const juce::File& file)
{
    const auto values = filePresetValues (file);
    if (! values)
        return false;

    const auto name = file.getFileNameWithoutExtension();
    load (LoadKind::userPreset, *values, "PRESET  " + name, { name, 0, {}, {} });
    return true;
}

void TolmVorlanixProcessor::applySound (const ParamValues& values, const juce::String& name)
{
    load (LoadKind::sound, values, "SOUND  " + name, { presetName, factory, name, sequenceName });
}

void TolmVorlanixProcessor::applySequence (const ParamValues& values, const juce::String& name)
{
    load (LoadKind::sequence, values, "SEQUENCE  " + name, { presetName, factory, soundName, name });
}

void TolmVorlanixProcessor::toggleFreeze()
{
    toggleAsStep (rows::freno, "FRENO");
}

void TolmVorlanixProcessor::toggleAsStep (int row, const juce::String& word)
{
    auto* p = tableParams[(size_t) row];
    const bool wasOn = rawValues[(size_t) row]->load() >= 0.5f;

    // As for a load: a knob turn not yet recorded belongs to the step before this one.
    beginStep (word + (wasOn ? "  OFF" : "  ON"));
    p->beginChangeGesture();
    p->setValueNotifyingHost (wasOn ? 0.0f : 1.0f);
    p->endChangeGesture();

    // Recorded now, in this transaction: a second toggle or a load that follows at once
    // gets a step of its own instead of absorbing this one.
    recordChanges();
}

void TolmVorlanixProcessor::beginStep (const juce::String& label)
{
    recordChanges();
    undoManager.beginNewTransaction (HistoryPanel::name (label));
}

std::optional<TolmVorlanixProcessor::ParamValues> TolmVorlanixProcessor::filePresetValues (const juce::File& file) const
{
    // No preset comes near this size; anything larger, or anything that is not a regular
    // file, is not read at all.
    constexpr juce::int64 kLargestPresetFile = 4 * 1024 * 1024;

    const auto xml = tolm::parseXmlFile (file, kLargestPresetFile);
    if (xml == nullptr)
        return std::nullopt;

    const auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.hasType (paramState.state.getType()))
        return std::nullopt;

    static const juce::Identifier idId ("id"), idValue ("value"), idVersion ("version");
    ParamValues values = getDefaultValues();
    for (const auto& child : tree)
    {
        if (! child.hasProperty (idId) || ! child.hasProperty (idValue))
            continue;
        const auto row = rowOfId (child.getProperty (idId).toString());
        if (row < 0)
            continue;
        const auto fallback = getParamSpec (row).defaultValue;
        values[(size_t) row] = tolm::floatOr (child.getProperty (idValue), fallback);
    }

    if (savedBeforePressCurve (tree.getProperty (idVersion).toString()))
        values[(size_t) rows::press] = migratedPress (values[(size_t) rows::press]);

    return values;
}
