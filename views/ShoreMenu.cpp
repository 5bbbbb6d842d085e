// The shore menu of the shores strip: the knobs as they are, a factory preset, one of
// the user's presets, or EMPTY, put into one shore as one undo step.

#include "views/VaivenStrip.h"

#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "panels/FactoryPresetItems.h"
#include "panels/UserPresetFiles.h"
#include "presets/Preset.h"
#include "processor/TolmVorlanixProcessor.h"
#include "views/StripGeometry.h"

namespace tolm::vorlanix::ui
{
namespace
{
    // A menu result carries its meaning in its range: a preset or file id is the base plus its
    // place in the list. The factory list has room for 900 ids before the file ids begin, and 0
    // stays unused because JUCE returns it for a dismissed menu.
    constexpr int knobsId = 1, emptyId = 2, firstPresetId = 100, firstFileId = 1000;

    // The factory presets in list order, each run of one group a submenu of its own; the
    // GLASS groups, without their prefix, gather in a submenu that comes last.
    juce::PopupMenu factoryPresetMenu()
    {
        juce::PopupMenu factory, glass, run;
        juce::String runGroup;
        const auto& presets = getFactoryPresets();

        // Files the gathered run under runGroup and empties it for the next. An empty run adds
        // nothing, which covers the call made before the first preset.
        auto closeRun = [&]
        {
            if (run.getNumItems() == 0)
                return;
            (runGroup.startsWith ("GLASS") ? glass : factory).addSubMenu (groupHeader (runGroup), run);
            run = {};
        };

        for (size_t i = 0; i < presets.size(); ++i)
        {
            // Only neighbours are compared, so a group that comes back later in the list gets a
            // second submenu. The run must be closed before runGroup changes, or it would be filed
            // under the next group's name.
            if (i == 0 || presets[i].group != runGroup)
            {
                closeRun();
                runGroup = presets[i].group;
            }
            // The id counts through the whole list, whichever submenu the item lands in, so answer
            // can index the presets with it directly.
            run.addItem (firstPresetId + (int) i, presets[i].name);
        }
        // No change of group follows the last run, so it is closed here.
        closeRun();

        factory.addSubMenu ("GLASS  (THE BLACK GLASS)", glass);
        return factory;
    }
} // namespace

// A sound name wins over a preset name, and the plain word serves when both are empty.
juce::String VaivenStrip::knobsName() const
{
    if (processor.soundName.isNotEmpty())
        return processor.soundName;
    if (processor.presetName.isNotEmpty())
        return processor.presetName;
    return "KNOBS";
}

juce::PopupMenu VaivenStrip::buildShoreMenu (int k, const juce::Array<juce::File>& files) const
{
    static const char* const corners[] = { "W", "X", "Y", "Z" };
    const auto letter = strip::shoreLetter (k);
    const bool padOn = processor.rawValues[(size_t) rows::vaivenPad]->load() > 0.5f;

    juce::PopupMenu menu;
    menu.addSectionHeader (padOn ? "CORNER " + juce::String (corners[juce::jlimit (0, 3, k)]) + "  (SHORE " + letter + ")"
                                 : "SHORE " + letter);
    menu.addItem (knobsId, "THE KNOBS NOW  (" + upperCase (knobsName()) + ")");
    menu.addSubMenu ("A FACTORY PRESET", factoryPresetMenu());

    if (! files.isEmpty())
    {
        juce::PopupMenu mine;
        for (int i = 0; i < files.size(); ++i)
            mine.addItem (firstFileId + i, files.getReference (i).getFileNameWithoutExtension());
        menu.addSubMenu ("MY PRESETS", mine);
    }

    menu.addSeparator();
    // The range is tested before the index is used; an empty shore shows the item greyed out.
    const bool held = k >= 0 && k < strip::numCells && processor.shores[(size_t) k].has_value();
    menu.addItem (emptyId, "EMPTY", held);
    return menu;
}

void VaivenStrip::showShoreMenu (int k)
{
    if (k < 0 || k >= strip::numCells)
        return;

    // The menu and its answer share this one reading of the list, because file ids are places in
    // it and a second reading might differ. The menu is built before the list is moved into the
    // callback.
    auto files = userPresetFiles();
    auto menu = buildShoreMenu (k, files);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (this)
                            .withTargetScreenArea (localAreaToGlobal (strip::menuArea (k, (float) getWidth()))),
                        shoreMenuAnswer (k, std::move (files)));
}

std::function<void (int)> VaivenStrip::shoreMenuAnswer (int k, juce::Array<juce::File> files)
{
    // The menu answers later, when the strip may already be gone; the safe pointer then reads as
    // null and the answer is dropped.
    return [strip = juce::Component::SafePointer<VaivenStrip> (this), k, files = std::move (files)] (int result)
    {
        if (strip != nullptr && result != 0)
            strip->answer (k, files, result);
    };
}

// Turns a menu result back into a choice by its id range, puts that choice into shore k and
// reports what the shore holds.
void VaivenStrip::answer (int k, const juce::Array<juce::File>& files, int result)
{
    const auto letter = strip::shoreLetter (k);
    const auto& presets = getFactoryPresets();

    // Shore 0 stands for the knobs and is not written here.
    if (k >= 1 && k < strip::numCells)
    {
        // The change is made on a copy of all the shores and handed over whole with its label, so
        // changeShores gets both the new state and the step's name in one call.
        auto shores = processor.shores;
        auto& slot = shores[(size_t) k];
        const auto label = "SHORE " + letter + "  ";

        if (result == emptyId)
        {
            // Emptying an empty shore makes no call, and so no step.
            if (slot.has_value())
            {
                slot.reset();
                processor.changeShores (shores, label + "EMPTY");
            }
        }
        else if (result == knobsId)
        {
            const auto name = knobsName();
            slot = TolmVorlanixProcessor::Shore { name, processor.currentValues() };
            processor.changeShores (shores, label + name + " (THE KNOBS)");
        }
        else if (result >= firstPresetId && result < firstPresetId + (int) presets.size())
        {
            const auto& preset = presets[(size_t) (result - firstPresetId)];
            slot = TolmVorlanixProcessor::Shore { preset.name, preset.values };
            processor.changeShores (shores, label + preset.name);
        }
        else if (result >= firstFileId && result - firstFileId < files.size())
        {
            const auto& file = files.getReference (result - firstFileId);
            // The file is read only now, after the choice, so it can fail even though it was
            // listed.
            const auto values = processor.filePresetValues (file);
            if (! values.has_value())
            {
                // Nothing changed, so there is nothing for undo to take back.
                tell ("SHORE " + letter + "  |  NOT A PRESET");
                return;
            }
            const auto name = file.getFileNameWithoutExtension();
            slot = TolmVorlanixProcessor::Shore { name, *values };
            processor.changeShores (shores, label + name);
        }
    }

    const auto& now = processor.shores[(size_t) juce::jlimit (0, strip::numCells - 1, k)];
    tell ("SHORE " + letter + "  |  " + (now.has_value() ? upperCase (now->name) : juce::String ("EMPTY"))
          + "  |  UNDO TAKES IT BACK");
    repaint();
}

} // namespace tolm::vorlanix::ui
