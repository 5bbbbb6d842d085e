#include "app/support/JackServer.h"
#include "app/support/Standalone.h"
#include "presets/Preset.h"
#include "processor/TolmVorlanixProcessor.h"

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

// A GLASS preset whose strikes chop the sound and whose edge steps move: nobody could take its
// output for the sine that went in.
constexpr int kAudiblePreset = 150;

// The state of a processor that loaded the audible preset, as the settings file keeps it.
juce::String audibleState()
{
    TolmVorlanixProcessor processor;
    processor.loadFactoryPreset (kAudiblePreset);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block.toBase64Encoding();
}

// The preset name a saved state block carries.
juce::String presetNameOf (const juce::MemoryBlock& block)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr && xml->hasTagName ("TOLM_VORLANIX") ? xml->getStringAttribute ("presetName") : juce::String();
}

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

    // How much of a channel is not a sine at `frequency`: the RMS of what is left after the
    // best least-squares fit of one, relative to the channel's RMS.
    double unlikeSine (int channel, double frequency) const
    {
        double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
        for (size_t i = 0; i < frames(); ++i)
        {
            const double w = 2.0 * juce::MathConstants<double>::pi * frequency * double (i) / rate;
            const double s = std::sin (w), c = std::cos (w), y = samples[i * kChannels + size_t (channel)];
            ss += s * s; sc += s * c; cc += c * c; ys += y * s; yc += y * c;
        }
        const double det = ss * cc - sc * sc;
        const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;

        double residual = 0;
        for (size_t i = 0; i < frames(); ++i)
        {
            const double w = 2.0 * juce::MathConstants<double>::pi * frequency * double (i) / rate;
            const double e = samples[i * kChannels + size_t (channel)] - (a * std::sin (w) + b * std::cos (w));
            residual += e * e;
        }
        return std::sqrt (residual / double (frames())) / rms (channel);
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
        settings->setValue ("filterState", audibleState());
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

    // The preset restored from the settings file is heard: what comes out is far from the
    // sine that went in (a plain pass-through or a fixed filter would leave almost nothing).
    for (int channel = 0; channel < kChannels; ++channel)
        EXPECT_GT (recording->unlikeSine (channel, kFrequency), 0.2) << "channel " << channel << " sounds unprocessed";

    Standalone::expectQuitOn (*app, SIGTERM);
    const auto saved = Standalone::savedState (home);
    ASSERT_TRUE (saved.has_value()) << Standalone::settingsFile (home).loadFileAsString();
    EXPECT_EQ (presetNameOf (*saved), tolm::vorlanix::getFactoryPresets()[kAudiblePreset].name)
        << "the state saved on quit is the restored one";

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
