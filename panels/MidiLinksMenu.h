#pragma once

#include "midi/MidiMap.h"
#include "panels/AttachedMenu.h"
#include "panels/MidiLinksHooks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The MIDI key's menu: every MIDI link (the first 48 shown), the controller maps that fit
// this product (load one, unload, undo the last map change, show their folder), forget
// all, and the MIDI settings kept with the project (listen channel, program change) with
// the way to the standalone's devices. Message thread only.
namespace midiLinksIds
{
    inline constexpr int forgetAll = 1;
    inline constexpr int omni = 1000;           // 1001 - 1016: channels 1 - 16
    inline constexpr int programChange = 1020;
    inline constexpr int ports = 1041;          // the standalone's devices
    inline constexpr int hostPorts = 1063;      // inside a host: informs only
    inline constexpr int unloadMap = 2000;
    inline constexpr int undoMapChange = 2001;
    inline constexpr int showFolder = 2002;
    inline constexpr int firstMap = 2010;       // 2010 + i: found map i
} // namespace midiLinksIds

inline constexpr int kShownLinks = 48;
inline constexpr int kShownMaps = 280;

// The menu as the processor and its map stand. `maps`: the found controller maps, listed
// by the caller; `hasPorts`: whether the standalone's devices can be reached.
juce::PopupMenu buildMidiLinksMenu (const TolmVorlanixProcessor& processor, const std::vector<MidiMap::FoundMap>& maps,
                                    bool hasPorts);

// What a chosen id does, reported through `say`; `maps` is the list the menu was built
// from. Ids the menu does not hold do nothing.
void handleMidiLinksMenu (TolmVorlanixProcessor& processor, int result, const std::vector<MidiMap::FoundMap>& maps,
                          const StatusCallback& say, const MidiLinksHooks& hooks);

// What a click on the MIDI key does: while a learn is armed it only cancels it; otherwise
// it lists the controller maps, builds the menu and shows it attached to `key`, the choice
// handled while `key` still exists.
void showMidiLinks (TolmVorlanixProcessor& processor, juce::Component* key, StatusCallback say,
                    MidiLinksHooks hooks = standaloneHooks());

} // namespace tolm::vorlanix::ui
