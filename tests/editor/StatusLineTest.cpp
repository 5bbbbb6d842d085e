/*
 * Tests the editor's two texts: the status message, which say() and the callbacks set at once, and
 * the advice, which is worked out on a tick from the parameters, the input flag, the hold and the
 * stored shores. Time is the rig's own counter, so five seconds pass without waiting. A message
 * leaves only on a tick, once it is older than 5000 ms and no learn is armed.
 */
#include "LiveRig.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using tolm::test::LiveRig;
namespace rows = tolm::vorlanix::rows;

namespace
{
struct StatusLine : ::testing::Test
{
    LiveRig live;

    // The clock moves first, so the tick sees the new time. With 0 it is just one more tick at the
    // same moment.
    void after (juce::uint32 ms)
    {
        live.now += ms;
        live.tick();
    }
};

// The accented letter takes two bytes, so the text has to be read as UTF-8 to equal the advice.
const juce::String vaivenNoShores = juce::String::fromUTF8 ("VAIVÉN ON, NO SHORES YET  |  CLICK B TO TAKE A PRESET");
} // namespace

TEST_F (StatusLine, AMessageStaysFiveSecondsFromItsLastSettingAndLongerWhileALearnIsArmed)
{
    auto& editor = live.editor;

    editor.say ("PRESET  |  EDGE");
    EXPECT_EQ (editor.getStatusText(), "PRESET  |  EDGE");
    EXPECT_EQ (editor.getStatusTimeMs(), live.now);

    after (3000);
    editor.say ("SOUND  |  DUST");
    // This is 8000 ms after the first message, so the text could not still show if the second had
    // not restarted the count.
    after (5000);
    EXPECT_EQ (editor.getStatusText(), "SOUND  |  DUST") << "5000 ms after the second message it still shows";
    after (1);
    EXPECT_TRUE (editor.getStatusText().isEmpty()) << "gone on the first tick after 5000 ms";

    editor.say ("MIDI LEARN  |  EDGE");
    live.processor.midiMap->armLearn (rows::edge);
    after (60000);
    EXPECT_EQ (editor.getStatusText(), "MIDI LEARN  |  EDGE") << "a learn keeps it";
    live.processor.midiMap->cancelLearn();
    // No time needs to pass: the message is already 60000 ms old and only the learn was keeping
    // it.
    after (0);
    EXPECT_TRUE (editor.getStatusText().isEmpty()) << "the learn over, an old message goes on the next tick";

    editor.say ("SAVED");
    editor.say ({});
    EXPECT_TRUE (editor.getStatusText().isEmpty()) << "an empty text clears the line";
}

TEST_F (StatusLine, StatusCallbacksSayAndGoQuietWithTheEditor)
{
    // The ones handed out: to whoever asks, to the drawing, to THE SHORES strip (which
    // hands its own on to the pad's MIDI menu, whose answer may come after the editor).
    const std::pair<const char*, std::function<void (const juce::String&)>> callbacks[] = {
        { "asked for", live.editor.statusCallback() },
        { "the drawing's", live.rig.wheelView().getPane().onStatus },
        { "the strip's", live.rig.shoresStrip().say },
    };
    for (const auto& [whose, callback] : callbacks)
    {
        ASSERT_TRUE (callback) << whose;
        // The clock moves before each call, so a time left by the previous callback cannot pass
        // for this one's.
        live.now += 7;
        callback (juce::String ("SHORE B  |  ") + whose);
        EXPECT_EQ (live.editor.getStatusText(), juce::String ("SHORE B  |  ") + whose);
        EXPECT_EQ (live.editor.getStatusTimeMs(), live.now) << whose;
    }
    live.processor.onStatus ("MIDI  |  LINKED");
    EXPECT_EQ (live.editor.getStatusText(), "MIDI  |  LINKED");

    live.rig.close();
    for (const auto& [whose, callback] : callbacks)
        callback ("AFTER");   // nothing to say it on, and nothing happens
    // Closing also empties the processor's own callback, while the copies above stay callable.
    EXPECT_FALSE (live.processor.onStatus);
    live.rig.open();
}

TEST_F (StatusLine, TheAdviceIsTheFirstTestThatHolds)
{
    auto& p = live.processor;

    struct Case
    {
        const char* what;
        // Only the values that differ from the defaults are listed. The hold is written straight
        // into the engine's view, so it can be high while FRENO is off.
        std::vector<std::pair<int, float>> values;
        bool input;
        float hold;
        juce::String advice;
    };
    // Several rows hold two reasons at once to fix their order: missing input wins over MIX 0, and
    // MIX 0 wins over a hold of 0.9. Others stand on both sides of a limit: MIX 0.005 advises and
    // 0.01 does not, a hold of 0.6 does and 0.5 does not, a pulse length of 0.05 does and 0.08
    // does not. In the LFO rows, lfo (n, 3) picks the target, and an LFO with an audible target
    // does not end the search: LFO 1 on EDGE still lets LFO 3 be reported.
    const std::vector<Case> cases = {
        { "defaults", {}, true, 0.0f, {} },
        { "no input yet shadows all", { { rows::mix, 0.0f }, { rows::vaivenOn, 1.0f } }, false, 0.9f,
          "NO SOUND IN YET  |  PUT TORVE ON A TRACK THAT PLAYS" },
        { "MIX 0 with DRY", { { rows::mix, 0.005f } }, true, 0.9f, "MIX 0  |  ONLY THE DRY IS HEARD" },
        { "MIX 0 without DRY", { { rows::mix, 0.005f }, { rows::dryOn, 0.0f } }, true, 0.0f,
          "MIX 0, DRY OFF  |  NOTHING IS HEARD" },
        { "MIX at 0.01", { { rows::mix, 0.01f }, { rows::dryOn, 0.0f } }, true, 0.0f, {} },
        { "COARSE down, FINE STONE off", { { rows::coarse, 0.0f }, { rows::fine, 0.5f } }, true, 0.0f,
          "COARSE AND FINE ARE DOWN  |  ONLY WHAT KEEP HOLDS IS HEARD" },
        { "COARSE down, FINE up", { { rows::coarse, 0.0f }, { rows::fineOn, 1.0f }, { rows::fine, 0.5f } }, true, 0.0f, {} },
        { "COARSE and FINE down", { { rows::coarse, 0.0f }, { rows::fineOn, 1.0f }, { rows::fine, 0.0f } }, true, 0.0f,
          "COARSE AND FINE ARE DOWN  |  ONLY WHAT KEEP HOLDS IS HEARD" },
        { "FRENO on, not yet holding", { { rows::freno, 1.0f } }, true, 0.5f, {} },
        { "FRENO holding", { { rows::freno, 1.0f } }, true, 0.6f,
          "FRENO  |  EVERYTHING HOLDS STILL; PRESS IT (OR ESC) TO LET IT GO" },
        { "ESPEJO holding", { { rows::engine, 1.0f } }, true, 0.6f,
          "ESPEJO  |  THE GLASS HOLDS STILL; PRESS IT (OR ESC) TO LET IT GO" },
        { "STRIKE clicks", { { rows::strikeOn, 1.0f }, { rows::pulseDepth, 1.0f }, { rows::pulseLength, 0.05f } }, true, 0.0f,
          "STRIKE  |  CHOP FULL, LENGTH SHORT: ONLY CLICKS GET THROUGH" },
        { "STRIKE long enough", { { rows::strikeOn, 1.0f }, { rows::pulseDepth, 1.0f }, { rows::pulseLength, 0.08f } }, true,
          0.0f, {} },
        { "VAIVEN without shores", { { rows::vaivenOn, 1.0f } }, true, 0.0f, vaivenNoShores },
        { "LFO 2 on MOUTH, VOICE off", { { rows::lfo (2, 0), 1.0f }, { rows::lfo (2, 3), 5.0f }, { rows::voiceOn, 0.0f } },
          true, 0.0f,
          "LFO 2 MOVES MOUTH  |  VOICE IS OFF, SO NOTHING IS HEARD" },
        { "LFO 2 on MOUTH, VOICE on", { { rows::lfo (2, 0), 1.0f }, { rows::lfo (2, 3), 5.0f }, { rows::voiceOn, 1.0f } },
          true, 0.0f, {} },
        { "LFO 1 on EDGE", { { rows::lfo (1, 0), 1.0f }, { rows::lfo (1, 3), 0.0f } }, true, 0.0f, {} },
        { "LFO 3 on FINE OFFSET, LFO 1 on EDGE",
          { { rows::lfo (1, 0), 1.0f }, { rows::lfo (1, 3), 0.0f }, { rows::lfo (3, 0), 1.0f }, { rows::lfo (3, 3), 7.0f } },
          true, 0.0f, "LFO 3 MOVES FINE OFFSET  |  FINE IS OFF, SO NOTHING IS HEARD" },
        { "LFO 1 on KEEP (THE MIXER)", { { rows::lfo (1, 0), 1.0f }, { rows::lfo (1, 3), 19.0f } }, true, 0.0f, {} },
    };

    for (const auto& c : cases)
    {
        // All rows return to their defaults before the case's own values go in, or a MIX of 0 from
        // an earlier case would hide the later advice.
        for (int row = 0; row < tolm::vorlanix::kNumParams; ++row)
            live.set (row, tolm::vorlanix::getParamSpec (row).defaultValue);
        for (const auto& [row, value] : c.values)
            live.set (row, value);
        p.inputSeen = c.input;
        p.engineA.state.view.frenoFade = c.hold;

        live.tick();
        EXPECT_EQ (live.editor.getAdviceText(), c.advice) << c.what;
    }

    // A shore stored: VAIVÉN's advice goes.
    auto shores = p.shores;
    // A shore in one place, B, is enough. The array is changed as a copy and handed back through
    // putShores().
    shores[1] = tolm::vaiven::Shore { "B", p.currentValues() };
    p.putShores (shores);
    live.set (rows::vaivenOn, 1.0f);
    live.tick();
    EXPECT_EQ (live.editor.getAdviceText(), juce::String());
}
