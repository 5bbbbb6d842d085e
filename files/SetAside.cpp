/*
 * Renames a file within its own folder; a path with no file counts as success.
 */
#include "files/SetAside.h"

namespace tolm
{

bool setAside (const juce::File& file, const juce::String& asideName)
{
    if (! file.existsAsFile())
        return true;

    return file.moveFileTo (file.getSiblingFile (asideName).getNonexistentSibling());
}

} // namespace tolm
