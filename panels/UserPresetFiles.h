#pragma once

#include <juce_core/juce_core.h>

namespace tolm::vorlanix::ui
{

// The user's preset files as the menus list them: the "*.vorlanix" files directly in
// the user preset folder (not in its subfolders), in the order the folder listing gives.
// Empty when the folder does not exist.
juce::Array<juce::File> userPresetFiles();

} // namespace tolm::vorlanix::ui
