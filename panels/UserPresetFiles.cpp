#include "panels/UserPresetFiles.h"

#include "processor/TolmVorlanixProcessor.h"

namespace tolm::vorlanix::ui
{

juce::Array<juce::File> userPresetFiles()
{
    return TolmVorlanixProcessor::getUserPresetFolder().findChildFiles (juce::File::findFiles, false, "*.vorlanix");
}

} // namespace tolm::vorlanix::ui
