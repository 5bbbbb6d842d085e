#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolm::vorlanix::ui
{

// The factory presets as the preset, sound and sequence menus list them: the TORVE
// presets into `menu`, the GLASS presets (groups beginning with "GLASS") into `glass`,
// each preset i as item i + 1, ticked where `ticked (i)` holds. Wherever the group
// changes from the preset before in the list, the group's header opens a new section of
// the menu the preset goes into; a group may come back later and gets its header again.
void addFactoryPresets (juce::PopupMenu& menu, juce::PopupMenu& glass, const std::function<bool (int)>& ticked);

// The section header of a group: "INIT" for INIT and GLASS INIT; any other group without
// its leading "GLASS " and with "S" added, whatever its last letter (SPARKSS, CRUSHS).
juce::String groupHeader (const juce::String& group);

} // namespace tolm::vorlanix::ui
