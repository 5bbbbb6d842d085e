#include "panels/UserPresetFiles.h"

#include "processor/TolmVorlanixProcessor.h"

namespace tolm::vorlanix::ui
{

namespace
{
    // JUCE lists one folder through the system's own matching, which ignores case; the
    // platform's names do not, and neither does the walk through subfolders, so the
    // pattern is matched again with case counting.
    juce::Array<juce::File> filesIn (const juce::File& folder, const juce::String& pattern)
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, pattern);
        files.removeIf ([&] (const juce::File& f) { return ! f.getFileName().matchesWildcard (pattern, false); });
        return files;
    }
} // namespace

juce::Array<juce::File> userPresetFiles()
{
    return filesIn (TolmVorlanixProcessor::getUserPresetFolder(), "*.vorlanix");
}

juce::Array<juce::File> userSoundFiles()
{
    return filesIn (TolmVorlanixProcessor::getUserSoundFolder(), "*.vorlanixsound");
}

juce::Array<juce::File> userSequenceFiles()
{
    return filesIn (TolmVorlanixProcessor::getUserSequenceFolder(), "*.vorlanixseq");
}

} // namespace tolm::vorlanix::ui
