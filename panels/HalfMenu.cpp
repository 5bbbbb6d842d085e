/*
 * Builds the menu for one half of a preset and carries out the choice made in it. showHalfMenu
 * lists the files once, builds the menu from that list and hands the same list to the handler, so
 * an id still means the file the user saw. handleHalfMenu turns the id into parameter values, from
 * a factory preset or a file, and both ways end in apply, which changes the half and reports it.
 */
#include "panels/HalfMenu.h"

#include "engine/UpperCase.h"
#include "panels/FactoryPresetItems.h"
#include "panels/UserPresetFiles.h"
#include "presets/Preset.h"
#include "processor/TolmVorlanixProcessor.h"

namespace tolm::vorlanix::ui
{

namespace
{
    // The texts in which the two menus differ; their structure and ids are the same for both
    // halves.
    struct HalfWords
    {
        const char* header;
        const char* halfFiles;
        const char* presetFiles;
        const char* save;
    };

    const HalfWords& wordsOf (bool sequences)
    {
        static const HalfWords sounds { "SOUNDS  (THE EDGE AND ITS MODULES; THE SEQUENCE STAYS)", "MY SOUNDS",
                                        "FROM MY PRESETS (THEIR SOUND)", "SAVE THIS SOUND ..." };
        static const HalfWords seqs { "SEQUENCES  (THE STEPS, RATE, DIRECTION, SWING, GLIDE, THE PEDAL; THE SOUND STAYS)",
                                      "MY SEQUENCES", "FROM MY PRESETS (THEIR SEQUENCE)", "SAVE THIS SEQUENCE ..." };
        return sequences ? seqs : sounds;
    }

    // Returns a reference to the processor's own string, so it must not be kept longer than the
    // processor.
    const juce::String& currentHalfName (const TolmVorlanixProcessor& processor, bool sequences)
    {
        return sequences ? processor.sequenceName : processor.soundName;
    }

    // An empty list adds no submenu at all. File j gets the id firstId + j, which entry() relies
    // on.
    void addFiles (juce::PopupMenu& menu, const char* title, const juce::Array<juce::File>& files, int firstId)
    {
        if (files.isEmpty())
            return;

        juce::PopupMenu sub;
        for (int j = 0; j < files.size(); ++j)
            sub.addItem (firstId + j, files.getReference (j).getFileNameWithoutExtension());
        menu.addSubMenu (title, sub);
    }

    // The message reads the name back from the processor after the change, so it shows what the
    // processor now holds rather than the argument.
    void apply (TolmVorlanixProcessor& processor, bool sequences, const ParamValues& values, const juce::String& name,
                const StatusCallback& say)
    {
        if (sequences)
        {
            processor.applySequence (values, name);
            tell (say, "SEQUENCE  |  " + upperCase (processor.sequenceName) + "  |  THE SOUND STAYS"
                           + "  |  UNDO BRINGS BACK WHAT YOU HAD");
        }
        else
        {
            processor.applySound (values, name);
            tell (say, "SOUND  |  " + upperCase (processor.soundName) + "  |  THE SEQUENCE STAYS"
                           + "  |  UNDO BRINGS BACK WHAT YOU HAD");
        }
    }
} // namespace

juce::File HalfMenuFiles::entry (int k) const
{
    // With 3 half files and 2 preset files, entry 1 is halves[1] and entry 4 is presets[1]. Entry
    // 5 asks for presets[2], and a juce::Array answers an index out of range with a default File.
    if (juce::isPositiveAndBelow (k, halves.size()))
        return halves[k];
    return presets[k - halves.size()];
}

HalfMenuFiles listHalfMenuFiles (bool sequences)
{
    return { sequences ? userSequenceFiles() : userSoundFiles(), userPresetFiles() };
}

juce::PopupMenu buildHalfMenu (const TolmVorlanixProcessor& processor, bool sequences, const HalfMenuFiles& files)
{
    const auto& words = wordsOf (sequences);
    const auto& presets = getFactoryPresets();
    const auto& current = currentHalfName (processor, sequences);
    juce::PopupMenu menu, glass;

    menu.addSectionHeader (words.header);
    // The tick compares names only. The lambda refers to locals, which is enough because it is
    // used only during this call.
    addFactoryPresets (menu, glass, [&] (int i) { return current == presets[(size_t) i].name; });
    // The submenu is copied in, so `glass` has to be filled before this line.
    menu.addSubMenu ("GLASS  (THE BLACK GLASS)", glass);

    addFiles (menu, words.halfFiles, files.halves, firstHalfFileId);
    // The preset files carry on where the half files stop: after 3 half files they start at 1003,
    // in step with entry().
    addFiles (menu, words.presetFiles, files.presets, firstHalfFileId + files.halves.size());

    menu.addSeparator();
    menu.addItem (saveHalfId, words.save);
    return menu;
}

void handleHalfMenu (TolmVorlanixProcessor& processor, bool sequences, int result, const HalfMenuFiles& files,
                     const StatusCallback& say, const std::function<void()>& save)
{
    const auto& presets = getFactoryPresets();

    if (result == saveHalfId)
    {
        if (save)
            save();
        return;
    }

    // Factory ids are the list position plus one, so result 1 is presets[0]. This holds as long as
    // there are fewer than 999 factory presets, since 999 is the save entry.
    if (result >= 1 && result <= (int) presets.size())
    {
        const auto& preset = presets[(size_t) result - 1];
        apply (processor, sequences, preset.values, preset.name, say);
        return;
    }

    // An id below 1000 makes k negative, so this one check turns away both the unused ids below
    // the files and those past the last file.
    const int k = result - firstHalfFileId;
    if (! juce::isPositiveAndBelow (k, files.halves.size() + files.presets.size()))
        return;

    const auto file = files.entry (k);
    // The file's values are fetched only now, after the choice, and not while the menu is being
    // built.
    if (const auto values = processor.filePresetValues (file))
        apply (processor, sequences, *values, file.getFileNameWithoutExtension(), say);
}

void showHalfMenu (TolmVorlanixProcessor& processor, bool sequences, juce::Component* key, StatusCallback say,
                   std::function<void()> save)
{
    // The menu must be built before `files` is moved into the handler.
    auto files = listHalfMenuFiles (sequences);
    auto menu = buildHalfMenu (processor, sequences, files);
    // The handler holds the processor by reference. It relies on showAttachedMenu dropping the
    // choice once `key` is gone.
    showAttachedMenu (std::move (menu), key,
                      [&processor, sequences, files = std::move (files), say = std::move (say), save = std::move (save)] (int result) {
                          handleHalfMenu (processor, sequences, result, files, say, save);
                      });
}

} // namespace tolm::vorlanix::ui
