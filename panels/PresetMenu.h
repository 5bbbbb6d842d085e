#pragma once

#include "panels/AttachedMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The preset key's menu and the two stepping keys. Message thread only.
//
// Items: factory preset i is i + 1 (the TORVE presets in the menu, the GLASS presets in
// its submenu "GLASS  (THE BLACK GLASS PRESETS)"), ticked while it is the program loaded
// under its own name; user preset file j of `userFiles` is 1000 + j, in the submenu
// MY PRESETS, which is left out when there are no files.
inline constexpr int firstUserPresetId = 1000;

juce::PopupMenu buildPresetMenu (const TolmVorlanixProcessor& processor, const juce::Array<juce::File>& userFiles);

// What a chosen id does: a factory preset or a user preset file loaded as one undo step
// and reported. A file that holds no preset, and any id the menu does not hold, do nothing
// and say nothing. `userFiles` is the list the menu was built from.
void handlePresetMenu (TolmVorlanixProcessor& processor, int result, const juce::Array<juce::File>& userFiles,
                       const StatusCallback& say);

// Lists the user's preset files, builds the menu and shows it attached to `key`; the
// choice is handled with the files as they were listed, while `key` still exists.
void showPresetMenu (TolmVorlanixProcessor& processor, juce::Component* key, StatusCallback say);

// Loads the factory preset `delta` places from the program index, wrapping round the
// whole list, and reports it.
void stepPreset (TolmVorlanixProcessor& processor, int delta, const StatusCallback& say);

} // namespace tolm::vorlanix::ui
