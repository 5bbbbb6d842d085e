#include "app/QuitRequest.h"
#include "app/QuitSignals.h"
#include "app/WindowPlacement.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <memory>
#include <utility>

namespace
{

// The desktop application: a window with the processor's editor, or, where no display can be
// had, the processor alone on the audio devices. The settings file (~/.config/TOLM
// VORLANIX.settings on Linux) carries the audio set-up, the input mute, the window position
// and the processor's state between runs.
class VorlanixStandaloneApp : public juce::JUCEApplication
{
public:
    VorlanixStandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "TOLM VORLANIX";
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
       #if JUCE_LINUX || JUCE_BSD
        // Linux ignores the library sub-folder; JUCE's own standalone applications keep their
        // settings here too. The editor's view settings live apart, under ~/.config/Marrowfen.
        options.folderName = "~/.config";
       #else
        options.folderName = "";
       #endif
        options.commonToAllUsers = false;
        options.ignoreCaseOfKeyNames = false;
        options.doNotSave = false;
        options.millisecondsBeforeSaving = 3000;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        options.processLock = nullptr;
        properties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return "TOLM TORVE"; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            headlessHolder = createPluginHolder();
            return;
        }

        // JUCE's window builds its holder itself, so it gets the arguments createPluginHolder()
        // uses; it also places itself from "windowX"/"windowY" already, and the program's own
        // placement below settles the bounds before the window is shown.
        mainWindow = withHolderArguments<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));

        auto* settings = properties.getUserSettings();
        const auto bounds = tolm::vorlanix::placeWindow (
            settings->getIntValue ("windowX", tolm::vorlanix::kNoStoredPosition),
            settings->getIntValue ("windowY", tolm::vorlanix::kNoStoredPosition),
            mainWindow->getWidth(),
            mainWindow->getHeight(),
            tolm::vorlanix::displayAreas (juce::Desktop::getInstance().getDisplays()));
        mainWindow->setBoundsConstrained (bounds);
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        // A quit that did not come through systemRequestedQuit (the close button, a quit from
        // elsewhere) still keeps what the user had.
        if (! quitRequested)
            saveState();

        headlessHolder = nullptr;
        mainWindow = nullptr;
        properties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        quitRequested = true;
        tolm::vorlanix::requestQuit ({ [this] { saveState(); },
                                       [] { juce::JUCEApplicationBase::quit(); },
                                       [] {
                                           if (auto* app = juce::JUCEApplicationBase::getInstance())
                                               app->systemRequestedQuit();
                                       } });
    }

private:
    std::unique_ptr<juce::StandalonePluginHolder> createPluginHolder()
    {
        return withHolderArguments<juce::StandalonePluginHolder>();
    }

    // Makes a holder, or a window that makes one, with the program's holder arguments after the
    // given ones: the user settings of `properties`, which keeps them; the system's default
    // devices and no preferred set-up; no channel configuration, so the processor's main buses
    // decide the channels; MIDI inputs only as the saved set-up or the settings dialog enable.
    template <typename Made, typename... Leading>
    std::unique_ptr<Made> withHolderArguments (Leading&&... leading)
    {
        return std::make_unique<Made> (std::forward<Leading> (leading)...,
                                       properties.getUserSettings(),
                                       false,
                                       juce::String(),
                                       nullptr,
                                       juce::Array<juce::StandalonePluginHolder::PluginInOuts>(),
                                       false);
    }

    void saveState()
    {
        if (headlessHolder != nullptr)
            headlessHolder->savePluginState();

        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();
    }

    juce::ApplicationProperties properties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<juce::StandalonePluginHolder> headlessHolder;
    bool quitRequested = false;

    // Declared last so that it is made once the rest exists; a signal that arrives before the
    // message loop runs is answered when it starts.
    tolm::vorlanix::QuitSignals quitSignals { [this] { systemRequestedQuit(); } };
};

} // namespace

// JUCE's standalone wrapper starts the program through this hook.
juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new VorlanixStandaloneApp();
}
