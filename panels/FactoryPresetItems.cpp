/*
 * Goes through the factory presets once, in list order, and shares them out between two menus by
 * group. Item ids count positions in the whole list, so they are unique across both menus and id -
 * 1 leads back to the preset.
 */
#include "panels/FactoryPresetItems.h"

#include "presets/Preset.h"

namespace tolm::vorlanix::ui
{

namespace
{
    bool isGlass (const juce::String& group) { return group.startsWith ("GLASS"); }
} // namespace

juce::String groupHeader (const juce::String& group)
{
    if (group == "INIT" || group == "GLASS INIT")
        return "INIT";

    const juce::String glassWord ("GLASS ");
    const int glassAt = group.indexOf (glassWord);
    // "GLASS SPARKS" has the word at 0, so the text from 6 on is kept and the header becomes
    // "SPARKSS". A group without "GLASS " in it keeps its full name.
    const auto name = isGlass (group) && glassAt >= 0 ? group.substring (glassAt + glassWord.length()) : group;
    return name + "S";
}

void addFactoryPresets (juce::PopupMenu& menu, juce::PopupMenu& glass, const std::function<bool (int)>& ticked)
{
    const auto& presets = getFactoryPresets();

    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& preset = presets[i];
        auto& into = isGlass (preset.group) ? glass : menu;

        // The test for i == 0 comes first, so presets[i - 1] is never read before the start of the
        // list.
        if (i == 0 || preset.group != presets[i - 1].group)
            into.addSectionHeader (groupHeader (preset.group));

        // An empty `ticked` is allowed and leaves every item without a tick.
        into.addItem ((int) i + 1, preset.name, true, ticked != nullptr && ticked ((int) i));
    }
}

} // namespace tolm::vorlanix::ui
