#include "editor/TolmVorlanixEditor.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "panels/HistoryPanel.h"
#include "panels/MidiMenus.h"
#include "processor/TolmVorlanixProcessor.h"

// The menu of a module zone: its ON keys turned on or off, the whole module back to its
// defaults, MIDI learn of its ON keys. A zone's controls are found by where they sit.

namespace
{
using namespace tolm::vorlanix;
using tolm::vorlanix::ui::HistoryPanel;

namespace ids
{
    constexpr int reset = 1, midiLearn = 2, firstOnKey = 100;
}

// The component's "midiTarget", or the first one of its children's (searched in child
// order, depth first) that is 0 or more; -1 when none has one.
int midiTargetWithin (const juce::Component& component)
{
    const auto& property = component.getProperties()["midiTarget"];
    if (! property.isVoid())
        return (int) property;

    for (const auto* child : component.getChildren())
        if (const int target = midiTargetWithin (*child); target >= 0)
            return target;
    return -1;
}

// TEMPO and ENGINE sit inside zones (STRIKE and THE GLASS) but belong to no module: the
// module's RESET leaves them alone, as RESET, RANDOM and the loads do.
bool isModuleRow (int target)
{
    return target >= 0 && target < kNumParams && target != rows::tempo && target != rows::engine;
}

bool isOnSwitch (int row)
{
    const auto& spec = getParamSpec (row);
    return spec.kind == kindBool && spec.id.endsWith ("On");
}

// "LFO 1" for LFO 1's switch: its display name in capitals, cut before its last " ON".
juce::String keyName (int row)
{
    const auto name = tolm::upperCase (getParamSpec (row).name);
    const int at = name.lastIndexOf (" ON");
    return at < 0 ? name : name.substring (0, at);
}

bool isOn (const ParamValues& values, int row)
{
    return values[(size_t) row] >= 0.5f;
}
} // namespace

void TolmVorlanixEditor::collectModule (const ModuleZone& zone, std::vector<int>& controls, std::vector<int>& onKeys) const
{
    controls.clear();
    onKeys.clear();

    for (const auto* child : content.getChildren())
    {
        if (! child->isVisible())
            continue;

        const auto& b = child->getBounds();
        if (! zone.area.contains (b.getX() + b.getWidth() / 2, b.getY() + b.getHeight() / 2))
            continue;

        const int target = midiTargetWithin (*child);
        if (! isModuleRow (target) || std::find (controls.begin(), controls.end(), target) != controls.end())
            continue;

        controls.push_back (target);
        if (isOnSwitch (target))
            onKeys.push_back (target);
    }

    if (! zone.onKeys.empty())
        onKeys = zone.onKeys;
}

juce::PopupMenu TolmVorlanixEditor::moduleMenu (const ModuleZone& zone, const std::vector<int>& onKeys) const
{
    const auto values = processor.currentValues();
    const bool several = onKeys.size() > 1;

    juce::PopupMenu menu;
    menu.addSectionHeader (zone.name);

    for (size_t i = 0; i < onKeys.size(); ++i)
    {
        const int key = onKeys[i];
        const auto name = several ? " " + keyName (key) : juce::String();
        menu.addItem (ids::firstOnKey + (int) i, isOn (values, key) ? "TURN OFF" + name + "  (EVERY SETTING STAYS)"
                                                                    : "TURN ON" + name);
    }

    menu.addItem (ids::reset, "RESET " + zone.name + "  (back to the start; UNDO takes it back)");

    if (! onKeys.empty())
    {
        menu.addSeparator();
        menu.addItem (ids::midiLearn, juce::String ("MIDI LEARN ...  (its ON key") + (several ? "s" : "") + ")");
    }

    return menu;
}

void TolmVorlanixEditor::showModuleMenu (const ModuleZone& zone)
{
    std::vector<int> controls, onKeys;
    collectModule (zone, controls, onKeys);
    if (controls.empty())
        return;

    moduleMenu (zone, onKeys)
        .showMenuAsync (juce::PopupMenu::Options(),
                        [editor = juce::Component::SafePointer<TolmVorlanixEditor> (this), name = zone.name,
                         controls, onKeys] (int id)
                        {
                            if (editor != nullptr)
                                editor->moduleMenuChosen (name, controls, onKeys, id);
                        });
}

void TolmVorlanixEditor::moduleMenuChosen (const juce::String& zoneName, const std::vector<int>& controls,
                                           const std::vector<int>& onKeys, int id)
{
    auto values = processor.currentValues();
    juce::String label;

    if (id >= ids::firstOnKey && id - ids::firstOnKey < (int) onKeys.size())
    {
        const int key = onKeys[(size_t) (id - ids::firstOnKey)];
        const bool wasOn = isOn (values, key);
        values[(size_t) key] = wasOn ? 0.0f : 1.0f;
        label = (onKeys.size() == 1 ? zoneName : keyName (key)) + (wasOn ? "  OFF" : "  ON");
    }
    else if (id == ids::reset)
    {
        for (const int row : controls)
            values[(size_t) row] = getParamSpec (row).defaultValue;
        // A reset module is left switched on.
        if (! onKeys.empty())
            values[(size_t) onKeys.front()] = 1.0f;
        label = "RESET  " + zoneName;
    }
    else
    {
        if (id == ids::midiLearn && ! onKeys.empty())
            tolm::vorlanix::ui::showMidiMenuFor (processor, onKeys, zoneName, &content, statusCallback());
        return;
    }

    processor.setValues (values, HistoryPanel::name (label));

    // A change that recorded nothing (a RESET of a module already at its defaults) would
    // leave its name pending for the next MIDI or automation change.
    if (processor.undoManager.getNumActionsInCurrentTransaction() == 0)
        processor.undoManager.beginNewTransaction();

    say (label + (label.endsWith ("OFF") ? "   (EVERY SETTING STAYS)" : "   (UNDO TAKES IT BACK)"));
}
