/*
 * Each test here drives an editor held by a LiveRig: it changes parameters, heard values, names or
 * engine state, calls tick(), and reads what the controls then show as properties, text, toggle
 * state, bounds or pixels. The controls follow on the tick, so an expectation placed before it
 * would read the previous picture. A heard value counts only while the audio is younger than 400
 * ms, which the tests choose with audioAged(). Within a test the rig keeps its state from one case
 * to the next, so many tables depend on the order of their rows.
 */
#include "LiveRig.h"

#include "engine/Rows.h"
#include "look/Descifre.h"
#include "midi/MidiMap.h"
#include "look/Skin.h"
#include "pad/Engine.h"
#include "views/WheelView.h"

#include <gtest/gtest.h>

#include <optional>

using tolm::test::LiveRig;
namespace rows = tolm::vorlanix::rows;

namespace
{
// GoogleTest builds a new fixture for each test, so values set on one rig do not reach the next.
// The switch behind descifre::enabled() is outside the rig, and the test that turns it off has to
// turn it on again.
struct Refresh : ::testing::Test
{
    LiveRig live;

    // The "heard" property of a control, missing as none.
    static std::optional<double> heardOf (const juce::Component& c)
    {
        // A missing property and a stored 0 must stay apart: a switch set to 1 but heard as 0
        // carries the marker 0.0, which is not the same as no marker.
        const auto* v = c.getProperties().getVarPointer ("heard");
        return v == nullptr ? std::nullopt : std::optional<double> ((double) *v);
    }

    static juce::String labelText (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
        // One combo case expects an empty label, so a box without a label must not answer with an
        // empty string.
        return "(no label)";
    }
};
} // namespace

// BITE is linear from 0 to 1, so its normalised values are its real ones; the cases are
// chosen so the float differences are exactly 0.004 and 0.0015.
TEST_F (Refresh, AKnobShowsItsHeardValueBeyondTheThresholdWhileTheAudioIsFresh)
{
    auto& bite = live.control<juce::Slider> (rows::bite);
    // The set value stays at 0.004 for the whole table; only the heard value and the age change.
    live.set (rows::bite, 0.004f);

    struct Case
    {
        float heard;
        juce::uint32 age;
        std::optional<double> marker;
        const char* what;
    };
    // Both limits are exclusive. 0.008f is exactly twice 0.004f, so its distance of 0.004 gives no
    // marker, while 0.0081f does. The expected markers are floats widened to double, because
    // EXPECT_EQ compares exactly and (double) 0.0081f is not 0.0081. The stale row follows a fresh
    // one with the same value, so it also proves that an existing marker is taken away.
    const Case cases[] = {
        { 0.004f, 0, std::nullopt, "heard as set" },
        { 0.008f, 0, std::nullopt, "exactly 0.004 away" },
        { 0.0081f, 0, (double) 0.0081f, "just beyond 0.004" },
        { 0.5f, 399, (double) 0.5f, "399 ms old is fresh" },
        { 0.5f, 400, std::nullopt, "400 ms old is stale" },
        { 0.5f, 0, (double) 0.5f, "fresh again" },
        { 0.004f, 0, std::nullopt, "back on the set value" },
    };
    for (const auto& c : cases)
    {
        live.hear (rows::bite, c.heard);
        live.audioAged (c.age);
        live.tick();
        EXPECT_EQ (heardOf (bite), c.marker) << c.what;
    }
}

TEST_F (Refresh, AKnobsMarkerMovesOnlyByMoreThanItsStep)
{
    auto& bite = live.control<juce::Slider> (rows::bite);
    // With 0.5 set, all the heard values below are far beyond the 0.004 threshold, so a marker is
    // due on every tick and only the step decides whether it moves.
    live.set (rows::bite, 0.5f);
    live.audioAged (0);

    // The step is measured from the marker shown, not from the value last heard. 0.00301 is only
    // 0.00001 past the last heard 0.003, but 0.00151 past the shown 0.0015, so the marker moves.
    // Then 0.002 is 0.00101 below the marker and leaves it alone.
    const std::pair<float, float> steps[] = {
        { 0.0015f, 0.0015f },   // shown
        { 0.003f, 0.0015f },    // exactly 0.0015 further: kept
        { 0.00301f, 0.00301f }, // further than that: moved
        { 0.002f, 0.00301f },   // back by less than the step
    };
    for (const auto& [heard, shown] : steps)
    {
        live.hear (rows::bite, heard);
        live.tick();
        // Reading an empty optional is undefined, so the test stops here if the marker is missing.
        ASSERT_TRUE (heardOf (bite).has_value()) << heard;
        EXPECT_EQ (*heardOf (bite), (double) shown) << heard;
    }
}

TEST_F (Refresh, ASwitchShowsTheHeardStateOnlyWhileItDiffersAndIsFresh)
{
    auto& follow = live.control<juce::Button> (rows::followOn);

    struct Case
    {
        float set, heard;
        juce::uint32 age;
        std::optional<double> marker;
    };
    // The marker is the heard state itself, 0 or 1. The third row repeats the second with old
    // audio, so the marker must go although set and heard still differ.
    const Case cases[] = {
        { 0.0f, 0.0f, 0, std::nullopt },
        { 0.0f, 1.0f, 0, 1.0 },
        { 0.0f, 1.0f, 400, std::nullopt },
        { 1.0f, 0.0f, 399, 0.0 },
        { 1.0f, 1.0f, 0, std::nullopt },
    };
    for (const auto& c : cases)
    {
        live.set (rows::followOn, c.set);
        live.hear (rows::followOn, c.heard);
        live.audioAged (c.age);
        live.tick();
        EXPECT_EQ (heardOf (follow), c.marker) << c.set << " heard " << c.heard << " at " << c.age;
    }
}

TEST_F (Refresh, AComboShowsTheHeardChoiceByNameAndTheSetOneOnceStale)
{
    auto& rate = live.control<juce::ComboBox> (rows::rate);
    auto& stone = live.control<juce::ComboBox> (rows::stone);
    live.set (rows::rate, 4.0f);

    struct Case
    {
        int row;
        // The engine is part of each case because the names of the stone choices depend on it:
        // choice 1 reads HARD with engine 0 and "24 dB" with engine 1.
        float engine, set, heard;
        juce::uint32 age;
        const char* label;
        bool marked;
    };
    // A combo replaces its text with the name of the heard choice, and the mark says that the text
    // is not the set one. 7.4 rounds to 7 and reads "1/8"; 40 has no name, so the text is empty
    // but the mark stays.
    const Case cases[] = {
        { rows::rate, 0, 4, 4.0f, 0, "1/16", false },
        { rows::rate, 0, 4, 7.0f, 0, "1/8", true },
        { rows::rate, 0, 4, 7.4f, 399, "1/8", true },     // rounded to the nearest choice
        { rows::rate, 0, 4, 7.0f, 400, "1/16", false },
        { rows::rate, 0, 4, 40.0f, 0, "", true },         // a choice no name has
        { rows::stone, 0, 0, 2.0f, 0, "WHISTLE", true },
        { rows::stone, 1, 0, 2.0f, 0, "SCREAM", true },   // GLASS names its poles
        { rows::stone, 1, 1, 1.0f, 0, "24 dB", false },
        { rows::stone, 0, 1, 1.0f, 0, "HARD", false },
    };
    for (const auto& c : cases)
    {
        live.set (rows::engine, c.engine);
        live.set (c.row, c.set);
        live.hear (c.row, c.heard);
        live.audioAged (c.age);
        live.tick();

        auto& box = c.row == rows::rate ? rate : stone;
        EXPECT_EQ (labelText (box), c.label) << c.row << " heard " << c.heard;
        // A missing property reads as an empty var, which converts to false, so "not marked"
        // covers both an absent property and a false one.
        EXPECT_EQ ((bool) box.getProperties()["heard"], c.marked) << c.row << " heard " << c.heard;
    }
}

TEST_F (Refresh, VaivensControlsAndTempoNeverShowAHeardValue)
{
    live.audioAged (0);
    // One whole unit away with fresh audio is far more than the 0.004 that marks a knob, so a
    // missing marker here comes from the row and not from the distance.
    for (const int row : { rows::vaivenPos, rows::vaivenOn, rows::vaivenRoute, rows::tempo })
        live.hear (row, live.value (row) + 1.0f);
    live.tick();

    for (const int row : { rows::vaivenPos, rows::vaivenOn, rows::vaivenRoute, rows::tempo })
    {
        auto* control = live.rig.find (row);
        ASSERT_NE (control, nullptr) << row;
        EXPECT_FALSE (control->getProperties().contains ("heard")) << row;
    }
}

TEST_F (Refresh, TheSoundAndSequenceKeysAndThePresetTooltipFollowTheLoadedNames)
{
    auto& sound = live.button<juce::Button> ("SOUND");
    auto& seq = live.button<juce::Button> ("SEQ");
    // The key is looked up by its style property and the tooltip is read anew on each call, so the
    // same lambda serves before and after a tick.
    const auto presetTip = [this] {
        for (auto* child : live.rig.content().getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getProperties()["style"] == "preset")
                return b->getTooltip();
        return juce::String ("(no preset key)");
    };
    const auto openingTip = presetTip();

    live.tick();
    EXPECT_EQ (presetTip(), openingTip) << "nothing loaded: the tooltip of the opening stays";

    struct Case
    {
        const char *soundName, *sequenceName, *tip;
    };
    // Each row changes one name from the state before it: the sound comes, the sequence comes, the
    // sound goes, the sequence goes. An empty name means nothing is loaded, so its part drops out
    // of the tooltip and its key goes dark. The last row therefore checks the way back to empty,
    // unlike the first tick above, which must leave the tooltip alone.
    const Case cases[] = {
        { "DUST", "", "PRESET  INIT  + SOUND DUST. One undo step" },
        { "DUST", "WALK", "PRESET  INIT  + SOUND DUST  + SEQ WALK. One undo step" },
        { "", "WALK", "PRESET  INIT  + SEQ WALK. One undo step" },
        { "", "", "PRESET  INIT. One undo step" },
    };
    for (const auto& c : cases)
    {
        live.processor.soundName = c.soundName;
        live.processor.sequenceName = c.sequenceName;
        live.tick();
        EXPECT_EQ (sound.getToggleState(), juce::String (c.soundName).isNotEmpty()) << c.tip;
        EXPECT_EQ (seq.getToggleState(), juce::String (c.sequenceName).isNotEmpty()) << c.tip;
        EXPECT_EQ (sound.getProperties()["shown"].toString(), c.soundName);
        EXPECT_EQ (seq.getProperties()["shown"].toString(), c.sequenceName);
        EXPECT_EQ (presetTip(), c.tip);
    }
}

TEST_F (Refresh, ANewPresetNameDeciphersOnItsKeyAndAnUnchangedOneNeverRestarts)
{
    juce::Button* key = nullptr;
    for (auto* child : live.rig.content().getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getProperties()["style"] == "preset")
            key = b;
    ASSERT_NE (key, nullptr);

    live.tick();
    EXPECT_EQ (key->getButtonText(), "INIT") << "the name at opening shows finished";

    tolm::descifre::enabled() = true;
    live.processor.presetName = "HYPNO WHEEL";
    live.tick();
    EXPECT_NE (key->getButtonText(), "HYPNO WHEEL") << "a new name starts deciphering";

    // Deciphering takes several steps, so the loop lets the message loop run 10 ms before each
    // tick. The limit of 400 rounds, about four seconds, turns a name that never finishes into a
    // failure below instead of a hang.
    for (int i = 0; i < 400 && key->getButtonText() != "HYPNO WHEEL"; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        live.tick();
    }
    EXPECT_EQ (key->getButtonText(), "HYPNO WHEEL");
    // One more tick with the same name: a restart would show here as unfinished text.
    live.tick();
    EXPECT_EQ (key->getButtonText(), "HYPNO WHEEL") << "the same name does not decipher again";

    tolm::descifre::enabled() = false;
    live.processor.presetName = "ZAP";
    live.tick();
    EXPECT_EQ (key->getButtonText(), "ZAP") << "with deciphering off a name shows at once";
    // The setting outlives this fixture, so it is left on for the tests that run later.
    tolm::descifre::enabled() = true;
}

TEST_F (Refresh, KeyLightsFollowTheLearnAndThePadsDriveAndHold)
{
    auto& midi = live.button<juce::Button> ("MIDI");
    juce::Button* pad = nullptr;
    for (auto* child : live.rig.content().getChildren())
        if (auto* key = dynamic_cast<tolm::vorlanix::ui::IconKey*> (child); key != nullptr && key->getGlyph() == 7)
            pad = key;
    ASSERT_NE (pad, nullptr);

    // An armed learn lights the MIDI key and cancelling puts it out, each at the following tick.
    live.processor.midiMap->armLearn (rows::edge);
    live.tick();
    EXPECT_TRUE (midi.getToggleState());
    live.processor.midiMap->cancelLearn();
    live.tick();
    EXPECT_FALSE (midi.getToggleState());

    auto& engine = *live.processor.padEngine;
    struct Case
    {
        bool on, drive, hold, lit;
    };
    // The key is lit when the pad is on and at least one of drive and hold is on. The fourth row
    // has both without the pad and stays dark.
    const Case cases[] = {
        { true, false, false, false }, { true, true, false, true },  { true, false, true, true },
        { false, true, true, false },  { true, false, false, false },
    };
    for (const auto& c : cases)
    {
        engine.set ("on", c.on);
        engine.set ("drive", c.drive);
        engine.set ("hold", c.hold);
        live.tick();
        EXPECT_EQ (pad->getToggleState(), c.lit) << c.on << c.drive << c.hold;
    }
}

TEST_F (Refresh, TheEngineFineSpreadAndPadLayoutFollowTheirRows)
{
    auto& freno = live.control<juce::Button> (rows::freno);
    live.set (rows::engine, 1.0f);
    live.tick();
    EXPECT_EQ (freno.getButtonText(), "ESPEJO") << "an engine switched by MIDI or the host shows at the next tick";
    live.set (rows::engine, 0.0f);
    live.tick();
    EXPECT_EQ (freno.getButtonText(), "FRENO");

    auto& spread = live.control<juce::Slider> (rows::fineSpread);
    // The modes end on 0 again, so the slider must also become disabled after having been enabled.
    for (const float mode : { 0.0f, 1.0f, 2.0f, 0.0f })
    {
        live.set (rows::fineMode, mode);
        live.tick();
        EXPECT_EQ (spread.isEnabled(), mode != 0.0f) << mode;
    }

    // The layout runs once when PAD changes: a control put elsewhere is placed again then,
    // and only then.
    auto& edge = live.control<juce::Slider> (rows::edge);
    const auto placed = edge.getBounds();
    // These odd bounds work as a probe: if the layout runs, EDGE returns to its place, and if it
    // does not, they stay. EDGE has the same place with PAD on or off, so one saved rectangle
    // serves both changes.
    edge.setBounds (1, 1, 3, 3);
    live.set (rows::vaivenPad, 1.0f);
    live.tick();
    EXPECT_EQ (edge.getBounds(), placed);
    edge.setBounds (1, 1, 3, 3);
    live.tick();
    EXPECT_EQ (edge.getBounds(), juce::Rectangle<int> (1, 1, 3, 3)) << "no layout while PAD stays on";
    live.set (rows::vaivenPad, 0.0f);
    live.tick();
    EXPECT_EQ (edge.getBounds(), placed);
}

TEST_F (Refresh, EachLfoScopeTracesItsOwnLfoTickByTick)
{
    std::vector<tolm::vorlanix::ui::LfoScope*> scopes;
    for (auto* child : live.rig.content().getChildren())
        if (auto* scope = dynamic_cast<tolm::vorlanix::ui::LfoScope*> (child))
            scopes.push_back (scope);
    // The values below are paired with the scopes by their order among the children, and there are
    // three values, so another count must stop the test here.
    ASSERT_EQ (scopes.size(), 3u);

    const float values[] = { 1.0f, -1.0f, 1.0f };
    for (int k = 0; k < 3; ++k)
        live.processor.lfoNow[(size_t) k] = values[k];
    // As many ticks as the ring has places fill it with one constant value, so the trace is a
    // level line and a single column is enough to test.
    for (int i = 0; i < tolm::vorlanix::ui::LfoScope::ringSize; ++i)
        live.tick();

    // 76 x 24: the trace runs from y 4 (at 1) to y 20 (at -1); the field is slot 3.
    const auto field = tolm::vorlanix::getPalette()[3];
    for (size_t k = 0; k < scopes.size(); ++k)
    {
        auto* scope = scopes[k];
        scope->setBounds (0, 0, 76, 24);
        const auto image = scope->createComponentSnapshot (scope->getLocalBounds());
        // The clear height is where a trace of the opposite value would run, so finding only the
        // field there shows that this scope did not draw that value.
        const int traced = values[k] > 0 ? 4 : 20, clear = values[k] > 0 ? 20 : 4;
        EXPECT_NE (image.getPixelAt (30, traced), field) << "LFO " << k + 1;
        EXPECT_EQ (image.getPixelAt (30, clear), field) << "LFO " << k + 1;
    }
}

TEST_F (Refresh, TheWheelViewGetsEachTicksCopyOfTheEnginesView)
{
    auto& wheel = live.rig.wheelView();

    struct Case
    {
        std::int64_t counter;
        int edgeStep;
        float hold;
    };
    // The page comes from the step and not from the counter: 17 / 16 gives page 1, 37 / 16 gives 2
    // although the counter is 18, and 5 / 16 gives 0 although the counter is 40.
    for (const auto& c : { Case { 17, 17, 0.0f }, Case { 18, 37, 0.8f }, Case { 40, 5, 0.2f } })
    {
        {
            // The view is written under its lock. A SpinLock is not re-entrant, so the inner
            // braces release it before tick(), when this same thread could not take it again.
            const juce::SpinLock::ScopedLockType hold (live.processor.engineA.viewLock);
            auto& view = live.processor.engineA.state.view;
            view.stepCounter = c.counter;
            view.steps[0] = c.edgeStep;
            view.frenoFade = c.hold;
            view.clockRunning = true;
        }
        live.tick();
        EXPECT_EQ (wheel.getRecord().stepCounter, c.counter);
        EXPECT_EQ (wheel.getRecord().frenoFade, c.hold);
        EXPECT_EQ (wheel.getPane().record.stepCounter, c.counter) << "the drawing's frame ran on it too";
        EXPECT_EQ (wheel.getPage(), c.edgeStep / 16) << "the page follows the step just copied";
    }
}
