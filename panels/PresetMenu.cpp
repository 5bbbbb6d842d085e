/*
 * Lists the factory presets and the user's preset files in one menu and loads the chosen one
 * through the processor. showPresetMenu takes the file list once and gives the same list to the
 * builder and, later, to the handler, because a user id is an index into it. stepPreset skips the
 * menu and shares the factory loading and its report.
 */
#include "panels/PresetMenu.h"

#include "engine/UpperCase.h"
#include "panels/FactoryPresetItems.h"
#include "panels/UserPresetFiles.h"
#include "presets/Preset.h"
#include "processor/TolmVorlanixProcessor.h"

namespace tolm::vorlanix::ui
{

namespace
{
    void sayFactoryLoaded (const TolmVorlanixProcessor& processor, const StatusCallback& say)
    {
        // Reads the processor's current name, so it must be called after the load.
        tell (say, "PRESET  |  " + upperCase (processor.presetName) + "  |  UNDO BRINGS BACK WHAT YOU HAD");
    }
} // namespace

juce::PopupMenu buildPresetMenu (const TolmVorlanixProcessor& processor, const juce::Array<juce::File>& userFiles)
{
    const auto& presets = getFactoryPresets();
    juce::PopupMenu menu, glass;

    // Fills both menus; glass has to be complete before addSubMenu takes its copy below.
    addFactoryPresets (menu, glass, [&] (int i) {
        return i == processor.factory && processor.presetName == presets[(size_t) i].name;
    });

    menu.addSeparator();
    menu.addSubMenu ("GLASS  (THE BLACK GLASS PRESETS)", glass);

    if (! userFiles.isEmpty())
    {
        juce::PopupMenu mine;
        for (int j = 0; j < userFiles.size(); ++j)
            mine.addItem (firstUserPresetId + j, userFiles.getReference (j).getFileNameWithoutExtension());
        menu.addSubMenu ("MY PRESETS", mine);
    }

    return menu;
}

void handlePresetMenu (TolmVorlanixProcessor& processor, int result, const juce::Array<juce::File>& userFiles,
                       const StatusCallback& say)
{
    const int numFactory = (int) getFactoryPresets().size();

    // Id 1 is factory preset 0. A dismissed menu gives 0, which fails here and then makes j
    // negative.
    if (result >= 1 && result <= numFactory)
    {
        processor.loadFactoryPreset (result - 1);
        sayFactoryLoaded (processor, say);
        return;
    }

    const int j = result - firstUserPresetId;
    if (! juce::isPositiveAndBelow (j, userFiles.size()))
        return;

    const auto& file = userFiles.getReference (j);
    if (processor.loadUserPreset (file))
        tell (say, "PRESET  |  " + upperCase (file.getFileNameWithoutExtension()));
}

void showPresetMenu (TolmVorlanixProcessor& processor, juce::Component* key, StatusCallback say)
{
    auto files = userPresetFiles();
    auto menu = buildPresetMenu (processor, files);
    showAttachedMenu (std::move (menu), key, [&processor, files = std::move (files), say = std::move (say)] (int result) {
        handlePresetMenu (processor, result, files, say);
    });
}

void stepPreset (TolmVorlanixProcessor& processor, int delta, const StatusCallback& say)
{
    // In 64 bits and reduced twice, so any delta and any program index land in the list.
    const auto n = (juce::int64) getFactoryPresets().size();
    // The C++ remainder keeps the sign of the dividend, hence the + n: with 10 presets, index 0
    // and delta -1, the inner -1 becomes 9, the last preset.
    const auto index = (((juce::int64) processor.factory + delta) % n + n) % n;
    processor.loadFactoryPreset ((int) index);
    sayFactoryLoaded (processor, say);
}

} // namespace tolm::vorlanix::ui
