#pragma once

#include "panels/AttachedMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The SOUND and SEQ keys' menus: one half of a preset (the sound, or the sequence) taken
// from a factory preset, from the user's half files or from the user's preset files, the
// other half left as it is; and the half saved as a file. `sequences` picks the half
// everywhere (false sounds, true sequences). Message thread only.

// The files a half menu lists, copied into its handler: the half files of the kind, then
// the user's preset files. Item 1000 + k is entry k of the two lists in that order.
struct HalfMenuFiles
{
    juce::Array<juce::File> halves;
    juce::Array<juce::File> presets;

    // Entry k of the two lists in order; a default File beyond them.
    juce::File entry (int k) const;
};

HalfMenuFiles listHalfMenuFiles (bool sequences);

// The save entry's id: above every factory preset's (1 to 206) and below the files' (1000 on).
inline constexpr int saveHalfId = 999;
inline constexpr int firstHalfFileId = 1000;

// The half's header, the factory presets as the preset menu lists them (ticked where the
// half's current name is the preset's), the GLASS submenu right after them, MY SOUNDS or
// MY SEQUENCES and FROM MY PRESETS when they have files, a separator and the save entry.
juce::PopupMenu buildHalfMenu (const TolmVorlanixProcessor& processor, bool sequences, const HalfMenuFiles& files);

// What a chosen id does: the half of a factory preset or of a file applied as one undo
// step and reported, or `save` called for the save entry. A file that holds no preset,
// and any id the menu does not hold, do nothing and say nothing.
void handleHalfMenu (TolmVorlanixProcessor& processor, bool sequences, int result, const HalfMenuFiles& files,
                     const StatusCallback& say, const std::function<void()>& save);

// Lists the files, builds the menu and shows it attached to `key` (the SOUND or SEQ key);
// the choice is handled with the files as they were listed, while `key` still exists.
void showHalfMenu (TolmVorlanixProcessor& processor, bool sequences, juce::Component* key, StatusCallback say,
                   std::function<void()> save);

} // namespace tolm::vorlanix::ui
