#include "app/support/JackServer.h"
#include "app/support/Standalone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using tolm::test::ChildProgram;
using tolm::test::JackServer;
using tolm::test::Standalone;

constexpr double kSeconds = 2.0;
constexpr double kFrequency = 440.0;
constexpr int kChannels = 2;
const char* const kClientName = "TOLM TORVE";

// What the test's JACK client recorded of the application's two outputs.
struct Recording
{
    std::vector<float> samples; // interleaved
    double rate = 0;

    size_t frames() const { return samples.size() / kChannels; }

    bool allFinite() const
    {
        for (auto s : samples)
            if (! std::isfinite (s))
                return false;

        return true;
    }

    double rms (int channel) const
    {
        double sum = 0;

        for (size_t i = 0; i < frames(); ++i)
            sum += double (samples[i * kChannels + size_t (channel)]) * samples[i * kChannels + size_t (channel)];

        return frames() > 0 ? std::sqrt (sum / double (frames())) : 0.0;
    }
};

class RealAudio : public ::testing::Test
{
protected:
    juce::File home = Standalone::makeHome();
    juce::File logs = home.getChildFile ("logs");
    JackServer server { logs };

    void SetUp() override { ASSERT_TRUE (server.isReady()) << "jackd did not come up\n" << server.log(); }

    ChildProgram::Environment environment() const
    {
        auto environment = Standalone::environment (home, {});
        environment["JACK_DEFAULT_SERVER"] = server.name();
        return environment;
    }

    // The settings a user leaves after choosing JACK's system ports in the audio settings
    // dialog and unticking the input mute.
    void chooseJackAndUnmute()
    {
        auto settings = Standalone::openSettings (home);
        juce::XmlElement setup ("DEVICESETUP");
        setup.setAttribute ("deviceType", "JACK");
        setup.setAttribute ("audioOutputDeviceName", "system");
        setup.setAttribute ("audioInputDeviceName", "system");
        setup.setAttribute ("audioDeviceRate", 48000.0);
        setup.setAttribute ("audioDeviceBufferSize", 256);
        settings->setValue ("audioSetup", &setup);
        settings->setValue ("shouldMuteInput", false);
        settings->setValue ("filterState", Standalone::foreignState());
        ASSERT_TRUE (settings->save());
    }

    // Plays the sine into the application and records what comes out.
    std::optional<Recording> playThrough()
    {
        const auto file = logs.getNonexistentChildFile ("recording", ".f32");
        juce::String output;
        const int result = ChildProgram::run ({ TOLM_JACK_PROBE_PATH, kClientName, std::to_string (kSeconds),
                                                std::to_string (kFrequency), file.getFullPathName().toStdString() },
                                              { { "JACK_DEFAULT_SERVER", server.name() } }, logs, 60000, &output);

        if (result != 0)
        {
            ADD_FAILURE() << "the JACK client failed\n" << output;
            return std::nullopt;
        }

        Recording recording;
        recording.rate = output.getDoubleValue();
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        recording.samples.resize (data.getSize() / sizeof (float));
        std::memcpy (recording.samples.data(), data.getData(), recording.samples.size() * sizeof (float));
        return recording;
    }
};

TEST_F (RealAudio, LiveInputComesOutProcessedAndTheStateSurvivesAKill)
{
    chooseJackAndUnmute();

    auto app = Standalone::start (home, environment());
    ASSERT_TRUE (Standalone::waitUntilListening (*app)) << app->output();

    const auto recording = playThrough();
    ASSERT_TRUE (recording.has_value()) << app->output();
    EXPECT_EQ (recording->rate, 48000.0);
    ASSERT_EQ (recording->frames(), size_t (kSeconds * 48000.0));
    EXPECT_TRUE (recording->allFinite());

    // The sine goes in at an RMS of 0.177 (-15 dBFS); anything under -40 dBFS is silence here.
    for (int channel = 0; channel < kChannels; ++channel)
        EXPECT_GT (recording->rms (channel), 0.01) << "channel " << channel << " is silent";

    Standalone::expectQuitOn (*app, SIGTERM);
    const auto saved = Standalone::savedState (home);
    ASSERT_TRUE (saved.has_value()) << Standalone::settingsFile (home).loadFileAsString();

    // The next start reads the saved set-up and state back: audio runs again on JACK without
    // anyone choosing it, and a Ctrl-C saves the same state again.
    {
        auto settings = Standalone::openSettings (home);
        ASSERT_TRUE (settings->getXmlValue ("audioSetup") != nullptr);
        EXPECT_EQ (settings->getXmlValue ("audioSetup")->getStringAttribute ("deviceType"), "JACK");
        EXPECT_FALSE (settings->getBoolValue ("shouldMuteInput", true));
    }

    auto again = Standalone::start (home, environment());
    ASSERT_TRUE (Standalone::waitUntilListening (*again)) << again->output();
    const auto second = playThrough();
    ASSERT_TRUE (second.has_value()) << again->output();
    EXPECT_TRUE (second->allFinite());
    EXPECT_GT (second->rms (0), 0.01);

    Standalone::expectQuitOn (*again, SIGINT);
    const auto savedAgain = Standalone::savedState (home);
    ASSERT_TRUE (savedAgain.has_value());
    EXPECT_EQ (*savedAgain, *saved) << "the restored state must be the one saved";
}

} // namespace
