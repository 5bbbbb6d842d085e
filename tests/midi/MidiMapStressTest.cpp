#include "MidiMapFixture.h"

#include <thread>

using namespace tolm;
using namespace tolm::test;

// An audio thread feeds random MIDI, learn included, into the map while the message
// thread loads, forgets, clears, undoes and saves. Built with -DTOLM_TSAN=ON the same
// run goes under ThreadSanitizer, and longer.
//
// The two maps it swaps between link the same controls to different targets and
// ranges: map A drives padX inside 0.2..0.3, map B padY inside 0.7..0.8, learning
// drives the first EDGE step over 0..1. A link read half old and half new would move
// padX or padY outside its own range, which the audio-thread listener records.

namespace
{
#if defined(__SANITIZE_THREAD__)
    constexpr int rounds = 250;
#else
    constexpr int rounds = 80;
#endif

    // Written only by the thread that sets the parameters (the audio thread here).
    class RangeRecorder : public juce::AudioProcessorParameter::Listener
    {
    public:
        void parameterValueChanged (int, float v) override
        {
            lowest = juce::jmin (lowest, v);
            highest = juce::jmax (highest, v);
            ++sets;
        }

        void parameterGestureChanged (int, bool) override {}

        float lowest = 2.0f, highest = -1.0f;
        int sets = 0;
    };

    juce::ValueTree swingMap (const char* param, double min, double max, const char* controllerName)
    {
        juce::ValueTree map ("MIDI_MAP");
        juce::ValueTree nrpns ("NRPNS");
        juce::ValueTree controller ("CONTROLLER_MAP");
        controller.setProperty ("name", controllerName, nullptr);
        const char* modes[] = { "absolute", "14bit", "relative", "offset", "signbit" };

        const auto node = [&] (int channel, int number, int n)
        {
            juce::ValueTree link ("LINK");
            link.setProperty ("channel", channel, nullptr);
            link.setProperty ("cc", number, nullptr);
            link.setProperty ("param", param, nullptr);
            link.setProperty ("mode", modes[n % 5], nullptr);
            link.setProperty ("min", min, nullptr);
            link.setProperty ("max", max, nullptr);
            link.setProperty ("pickup", n % 3 == 0, nullptr);
            return link;
        };

        for (int n = 0; n < 128; ++n)
        {
            map.appendChild (node (1, n, n), nullptr);
            controller.appendChild (node (2, n, n), nullptr);
        }

        for (int n = 0; n < 64; ++n)
        {
            nrpns.appendChild (node (1, n, n), nullptr);
            auto mapped = node (2, n, n);
            mapped.setProperty ("source", "nrpn", nullptr);
            controller.appendChild (mapped, nullptr);
        }

        map.appendChild (nrpns, nullptr);
        map.appendChild (controller, nullptr);
        return map;
    }
} // namespace

using MidiMapStress = MidiMapFixture;

TEST_F (MidiMapStress, TheAudioThreadPlaysOnWhileTheMapChanges)
{
    const auto mapA = swingMap ("padX", 0.2, 0.3, "A");
    const auto mapB = swingMap ("padY", 0.7, 0.8, "B");

    setValue (targets::padX, 0.25f);
    setValue (targets::padY, 0.75f);
    RangeRecorder onX, onY;
    param (targets::padX).addListener (&onX);
    param (targets::padY).addListener (&onY);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::Random random (7);
        juce::MidiBuffer buffer;

        while (! stop.load())
        {
            buffer.clear();

            for (int e = 0; e < 24; ++e)
            {
                const auto channel = (uint8_t) random.nextInt (2);
                const int kind = random.nextInt (10);
                uint8_t bytes[3] = { (uint8_t) (0xB0 | channel), (uint8_t) random.nextInt (128), (uint8_t) random.nextInt (128) };
                int size = 3;

                if (kind == 0)
                    bytes[0] = (uint8_t) (0x90 | channel);
                else if (kind == 1)
                    bytes[0] = (uint8_t) (0xC0 | channel), size = 2;
                else if (kind == 2)
                    bytes[1] = (uint8_t) (random.nextBool() ? 6 : 38);
                else if (kind == 3)
                    bytes[1] = (uint8_t) (random.nextBool() ? 99 : 98), bytes[2] = (uint8_t) random.nextInt (2);
                else if (kind == 4)
                    bytes[1] = (uint8_t) random.nextInt (256), bytes[2] = (uint8_t) random.nextInt (256); // stray top bits
                else if (kind == 5)
                    size = 1 + random.nextInt (2); // cut short

                buffer.addEvent (bytes, size, e);
            }

            map->handleMidi (buffer, {});
            ++blocks;
        }
    });

    // Each message-thread step waits until the audio thread has played a few blocks
    // on the result, so the two really overlap however the threads are scheduled.
    const auto letAudioRun = [&]
    {
        const int target = blocks.load() + 3;
        while (blocks.load() < target)
            std::this_thread::yield();
    };

    for (int r = 0; r < rounds; ++r)
    {
        map->fromTree (r % 2 == 0 ? mapA : mapB, r % 7 == 0);
        letAudioRun();

        switch (r % 6)
        {
            case 0: map->armLearn (targets::edgeStep1); break;
            case 1: map->forget (r % 4 == 1 ? targets::padX : targets::padY); break;
            case 2: map->saveDefault(); break;
            case 3: r % 4 == 3 ? map->forgetAll() : map->clearControllerMap(); break;
            case 4: map->undoMapChange(); break;
            default: map->cancelLearn(); break;
        }

        letAudioRun();
        EXPECT_TRUE (map->toTree().hasType ("MIDI_MAP"));
        map->pendingAction.exchange (-1);
        map->pendingProgram.exchange (-1);
        map->learnedLink.exchange (0);
    }

    stop.store (true);
    audio.join();

    param (targets::padX).removeListener (&onX);
    param (targets::padY).removeListener (&onY);

    EXPECT_GE (blocks.load(), 6 * rounds);
    EXPECT_GT (onX.sets, 0);
    EXPECT_GT (onY.sets, 0);
    EXPECT_GE (onX.lowest, 819.0f / 4095.0f - 1e-6f);
    EXPECT_LE (onX.highest, 1228.0f / 4095.0f + 1e-6f);
    EXPECT_GE (onY.lowest, 2866.0f / 4095.0f - 1e-6f);
    EXPECT_LE (onY.highest, 3276.0f / 4095.0f + 1e-6f);

    int nrpnLinks = 0;
    for (const auto& link : map->getLinks())
    {
        EXPECT_TRUE (link.target == targets::padX || link.target == targets::padY || link.target == targets::edgeStep1)
            << link.target;
        nrpnLinks += link.source == MidiMap::nrpnSource ? 1 : 0;
    }
    EXPECT_EQ (map->usedNrpnSlots.load(), nrpnLinks);

    // The map on disk is one of the maps it was given, whole.
    MidiMap reader (targetParams, "TOLM VORLANIX");
    EXPECT_TRUE (reader.loadDefault());
}
