#include <juce_audio_devices/juce_audio_devices.h>
#include <gtest/gtest.h>

// The audio settings of the standalone application list the device types JUCE's device
// manager was built with; a live set-up on Linux needs both ALSA and JACK among them.
TEST (AudioDeviceTypes, AlsaAndJackAreOffered)
{
    juce::AudioDeviceManager devices;
    juce::StringArray names;
    for (auto* type : devices.getAvailableDeviceTypes())
        names.add (type->getTypeName());

    EXPECT_TRUE (names.contains ("ALSA")) << names.joinIntoString (", ").toStdString();
    EXPECT_TRUE (names.contains ("JACK")) << names.joinIntoString (", ").toStdString();
}
