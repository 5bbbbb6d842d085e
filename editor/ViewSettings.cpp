#include "editor/ViewSettings.h"

#include "files/FileNumbers.h"
#include "files/SafeXml.h"
#include "files/SetAside.h"

namespace tolm::vorlanix::ui
{

namespace
{
// Far above anything the editor and the docks write.
constexpr juce::int64 largestSettingsFile = 1 << 20;

// A key's text through one of the file-number readers, or the default when it is missing
// or empty (the readers would take an empty text for 0).
template <typename Value, typename Reader>
Value read (const juce::PropertySet& settings, const char* key, Value fallback, Reader reader)
{
    const auto text = settings.getValue (key);
    return text.isEmpty() ? fallback : reader (juce::var (text), fallback);
}
} // namespace

juce::PropertiesFile::Options viewSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "TOLM VORLANIX";
    options.filenameSuffix = "settings";
    options.folderName = "Marrowfen";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.processLock = nullptr;
    return options;
}

juce::File viewSettingsFile()
{
   #if JUCE_LINUX || JUCE_BSD
    // JUCE's own choice on Linux, ~/Marrowfen, would put the file straight into the home folder.
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Marrowfen")
        .getChildFile ("TOLM VORLANIX.settings");
   #else
    return viewSettingsOptions().getDefaultFile();
   #endif
}

std::unique_ptr<juce::PropertiesFile> openViewSettings()
{
    const auto options = viewSettingsOptions();
    auto file = viewSettingsFile();

    // JUCE's property file reads whatever it finds, a FIFO or markup its parser never
    // returns from included; only a file that parses safely is handed to it.
    const bool present = file.exists() || file.isSymbolicLink();
    if (present && parseXmlFile (file, largestSettingsFile) == nullptr
        && ! setAside (file, "TOLM VORLANIX (unreadable).settings"))
        file = juce::File();

    return std::make_unique<juce::PropertiesFile> (file, options);
}

ViewChoices readViewChoices (const juce::PropertySet& settings)
{
    ViewChoices choices;
    choices.noche = read (settings, "skin", 1, intOr) != 0;
    choices.scale = (float) juce::jlimit (0.5, 1.75, read (settings, "scale", 1.0, finiteOr));
    choices.animaRate = juce::jlimit (0, 2, read (settings, "animaRate", 0, intOr));
    choices.descifre = read (settings, "descifre", true, boolOr);
    return choices;
}

} // namespace tolm::vorlanix::ui
