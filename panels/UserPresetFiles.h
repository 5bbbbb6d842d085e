#pragma once

#include <juce_core/juce_core.h>

namespace tolm::vorlanix::ui
{

// The user's files as the menus list them: the files of the kind directly in its folder
// (not in subfolders), in the order the folder listing gives, their extension matched
// with case counting. Empty when the folder does not exist.

// "*.vorlanix" in the user preset folder.
juce::Array<juce::File> userPresetFiles();

// "*.vorlanixsound" in the user sound folder.
juce::Array<juce::File> userSoundFiles();

// "*.vorlanixseq" in the user sequence folder.
juce::Array<juce::File> userSequenceFiles();

} // namespace tolm::vorlanix::ui
