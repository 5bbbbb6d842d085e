/*
 * Prepares a home folder, settings and environment for a run of the application, starts it, and
 * checks how it quits and what it saved. The home folder ties the steps together: settings seeded
 * there before start are what the run finds, and savedState reads the same file afterwards. A quit
 * test calls waitUntilListening before expectQuitOn, because a signal sent before the handlers are
 * in place would kill the program.
 */
#include "app/support/Standalone.h"

#include "editor/ViewSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace tolm::test
{

namespace
{

// Either trace counts, even one left by a dead server; here a number wrongly taken as held is
// merely passed over.
bool displayHeld (int number)
{
    return juce::File ("/tmp/.X11-unix/X" + juce::String (number)).exists()
        || juce::File ("/tmp/.X" + juce::String (number) + "-lock").exists();
}

} // namespace

juce::File Standalone::makeHome()
{
    // The false leaves out brackets around the number: after "app-home" comes "app-home2".
    auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                    .getNonexistentChildFile ("app-home", {}, false);
    home.createDirectory();
    return home;
}

juce::File Standalone::settingsFile (const juce::File& home)
{
    return home.getChildFile (".config").getChildFile ("TOLM VORLANIX.settings");
}

std::unique_ptr<juce::PropertiesFile> Standalone::openSettings (const juce::File& home)
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // A negative delay turns off timed saving: values reach the disk on save(), saveIfNeeded() or
    // when the object is destroyed.
    options.millisecondsBeforeSaving = -1;
    settingsFile (home).getParentDirectory().createDirectory();
    return std::make_unique<juce::PropertiesFile> (settingsFile (home), options);
}

juce::File Standalone::viewSettingsFile (const juce::File& home)
{
    return home.getChildFile (".config/Marrowfen/TOLM VORLANIX.settings");
}

std::unique_ptr<juce::PropertiesFile> Standalone::openViewSettings (const juce::File& home)
{
    viewSettingsFile (home).getParentDirectory().createDirectory();
    return std::make_unique<juce::PropertiesFile> (viewSettingsFile (home), vorlanix::ui::viewSettingsOptions());
}

void Standalone::stillDrawingWhereSlow (const juce::File& home)
{
    if (patience() == 1)
        return;

    // A rate already stored is kept, so a test that wants its own must write it before calling
    // start.
    if (auto view = openViewSettings (home); ! view->containsKey ("animaRate"))
    {
        view->setValue ("animaRate", 2);
        view->saveIfNeeded();
    }
}

ChildProgram::Environment Standalone::environment (const juce::File& home, const std::string& display)
{
    // An inherited XDG_CONFIG_HOME could lead the settings away from home/.config, so it is
    // removed.
    ChildProgram::Environment environment { { "HOME", home.getFullPathName().toStdString() },
                                            { "XDG_CONFIG_HOME", std::nullopt },
                                            { "DISPLAY", std::nullopt } };

    if (! display.empty())
        environment["DISPLAY"] = display;
    else if (displayHeld (0))
        for (int number = 900; number < 1000; ++number)
            if (! displayHeld (number))
            {
                // The first free number wins: with :0 and :900 held, DISPLAY becomes ":901". If :0
                // is free, DISPLAY stays unset.
                environment["DISPLAY"] = ":" + std::to_string (number);
                break;
            }

    return environment;
}

std::unique_ptr<ChildProgram> Standalone::start (const juce::File& home, ChildProgram::Environment environment)
{
    // Has to come before the spawn, so that the rate is on disk when the program starts.
    stillDrawingWhereSlow (home);
    return std::make_unique<ChildProgram> (std::vector<std::string> { TOLM_STANDALONE_PATH }, environment,
                                           home.getChildFile ("logs"));
}

juce::String Standalone::foreignState()
{
    const char text[] = "not a processor state";
    // The - 1 leaves out the terminating zero, so 21 bytes are encoded.
    return juce::MemoryBlock (text, sizeof (text) - 1).toBase64Encoding();
}

std::optional<juce::MemoryBlock> Standalone::savedState (const juce::File& home)
{
    const auto settings = openSettings (home);

    // Finding the seeded value unchanged means the run never replaced it, which counts as nothing
    // saved.
    if (! settings->containsKey ("filterState") || settings->getValue ("filterState") == foreignState())
        return std::nullopt;

    juce::MemoryBlock block;

    if (! block.fromBase64Encoding (settings->getValue ("filterState")))
        return std::nullopt;

    // Only the processor's own form counts: "VC2!", the length, the XML of a TOLM_VORLANIX
    // tree of this version, a zero byte.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    if (xml == nullptr || ! xml->hasTagName ("TOLM_VORLANIX") || xml->getStringAttribute ("version") != "0.7.10")
        return std::nullopt;

    return block;
}

void Standalone::expectQuitOn (ChildProgram& app, int signalNumber)
{
    app.sendSignal (signalNumber);
    // A failure here returns from this function only: the checks below, which need a collected
    // status, are skipped, but the calling test goes on.
    ASSERT_TRUE (app.waitForExit (30000)) << "still running after signal " << signalNumber;
    EXPECT_TRUE (app.exitedNormally()) << "died of signal " << app.deathSignal() << "\n" << app.output();
    EXPECT_EQ (app.exitCode(), 0) << app.output();
}

bool Standalone::waitUntilListening (ChildProgram& app)
{
    // An early end stops the wait at once instead of using up the 30 s, and the final isRunning
    // turns that case into false.
    return waitUntil (30000, [&] { return ! app.isRunning() || (app.catchesSignal (SIGTERM) && app.catchesSignal (SIGINT)); })
        && app.isRunning();
}

} // namespace tolm::test
