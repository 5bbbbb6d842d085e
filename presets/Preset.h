#pragma once

#include "engine/ParamTable.h"

#include <vector>

namespace tolm::vorlanix
{

// One factory preset. Its place in the list of getFactoryPresets is its program number.
struct Preset
{
    juce::String name;    // also the host's program name
    juce::String group;   // the section the menus list it under
    ParamValues values {};
};

// The 206 factory presets in program order: 111 TORVE presets (0-110), then 95 GLASS
// presets (111-205). Built once on the first call, from whichever thread makes it, and
// read-only afterwards; the audio thread never reads it.
const std::vector<Preset>& getFactoryPresets();

} // namespace tolm::vorlanix
