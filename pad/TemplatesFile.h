#pragma once

#include "pad/Template.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace tolm::pad
{

// The user's pad templates: "Pad Templates.xml" under the user's Music folder /
// "Marrowfen" / "TOLM VORLANIX". Only the path; nothing is created.
juce::File defaultTemplatesFile();

// Every child element of the file's root, whatever the tags, in document order, one
// template each; missing attributes read as empty texts and false. A missing, empty,
// broken or absurdly nested file reads as no templates.
std::vector<Template> readTemplatesFile (const juce::File& file);

// Writes the whole list over the file, creating its folders: root PADTEMPLATES, one
// TEMPLATE per entry with all fourteen attributes, in the dependency's default XML text
// format. True when the list reached the disk; a failed write leaves the old file.
bool writeTemplatesFile (const juce::File& file, const std::vector<Template>& templates);

} // namespace tolm::pad
