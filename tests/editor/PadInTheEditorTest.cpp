#include "LiveRig.h"

#include "engine/Rows.h"
#include "pad/Engine.h"

#include <gtest/gtest.h>

using tolm::test::LiveRig;
namespace rows = tolm::vorlanix::rows;
using Mods = juce::ModifierKeys;

// A hand on the pad square of the editor's pad panel is one undo step of its own, as every
// gesture on a control is: the press's first move of the dot belongs to it, not to the step
// before.
TEST (PadInTheEditor, AHandOnThePadIsOneStepFromItsPressOn)
{
    LiveRig live;
    auto& editor = live.editor;
    auto& p = live.processor;
    auto& engine = *p.padEngine;
    engine.set ("on", true);
    engine.set ("hold", true);
    const auto ticks = [&engine] { engine.timerCallback(); engine.timerCallback(); };
    ticks();
    p.recordChanges();
    const float axisX = engine.axisValue (0), axisY = engine.axisValue (1);
    const float edge = p.tableParams[(size_t) rows::edge]->getValue();

    p.beginStep ("BEFORE");
    live.setAndRecord (rows::swing, 0.3f);

    editor.toggleTolmPad();
    auto& pad = *editor.getPadPanel();
    const auto at = pad.getPadSquare().toFloat().getRelativePoint (0.8f, 0.25f);
    auto time = juce::Time::getCurrentTime();
    const auto event = [&] (Mods mods)
    {
        time = time + juce::RelativeTime::milliseconds (50);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &pad, &pad, time, at,
                                 time, 1, false);
    };

    // As JUCE hands a press over: to the panel, then to the editor listening to it.
    const auto down = event (Mods::leftButtonModifier);
    pad.mouseDown (down);
    editor.mouseDown (down);
    ASSERT_GT (engine.axisValue (0), 0.7f);
    ticks();
    const auto up = event ({});
    pad.mouseUp (up);
    editor.mouseUp (up);
    ASSERT_NE (p.tableParams[(size_t) rows::edge]->getValue(), edge) << "the pad moved EDGE";
    EXPECT_NE (live.lastStep(), "BEFORE");

    p.undoStep();
    ticks();
    EXPECT_NEAR (engine.axisValue (0), axisX, 1e-6f) << "the press's move is part of the hand's step";
    EXPECT_NEAR (engine.axisValue (1), axisY, 1e-6f);
    EXPECT_NEAR (p.tableParams[(size_t) rows::edge]->getValue(), edge, 1e-6f);
    EXPECT_FLOAT_EQ (live.value (rows::swing), 0.3f);

    p.undoStep();
    EXPECT_NEAR (engine.axisValue (0), axisX, 1e-6f) << "the step before holds no pad move";
    EXPECT_FLOAT_EQ (live.value (rows::swing), 0.0f);
}
