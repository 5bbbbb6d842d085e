// The refresh's repaint of the shores strip: only when something the strip draws changed
// since the strip was last repainted through it.

#include "StripRig.h"
#include "look/Canvas.h"
#include "look/Skin.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tolm::test::rows;

// refresh() returns whether it repainted. The cases share one strip and build on each other, so
// their order is part of the test: the heard ferry is tried first with VAIVÉN off, then again once
// a later case has turned it on.
TEST (StripRefresh, RepaintsOnceForEachChangeOfWhatItDrawsAndNeverWithoutOne)
{
    // Starts in one skin so that the last case, which switches to the other, is a real change.
    tolm::looktest::SkinScope skin (tolm::vorlanix::Skin::noche);
    tolm::test::StripRig rig;
    auto& strip = *rig.strip;
    auto& processor = rig.processor;

    // Replaces one shore in a copy of the set. Storing shore 3 twice under different names checks
    // that refresh notices a new name on a shore already present.
    const auto store = [&processor] (int k, const juce::String& name)
    {
        auto shores = processor.shores;
        shores[(size_t) k] = TolmVorlanixProcessor::Shore { name, processor.currentValues() };
        processor.putShores (shores);
    };

    EXPECT_TRUE (strip.refresh()) << "the first refresh always repaints";
    // Nothing happened in between, so the first call must have remembered what it saw.
    EXPECT_FALSE (strip.refresh()) << "nothing changed";

    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool repaints;
    };
    const Case cases[] = {
        { "the ferry sent elsewhere", [&] { rig.set (vaivenPos, 0.4f); }, true },
        { "the route", [&] { rig.set (vaivenRoute, 2.0f); }, true },
        { "the heard ferry while VAIVÉN is off", [&] { processor.ferry.heardPosition.store (0.7f); }, false },
        { "VAIVÉN on", [&] { rig.set (vaivenOn, 1.0f); }, true },
        { "the heard ferry while VAIVÉN is on", [&] { processor.ferry.heardPosition.store (0.2f); }, true },
        { "the heard puck while VAIVÉN is on", [&] { processor.ferry.heardPuck[1].store (0.6f); }, true },
        { "a shore stored", [&] { store (3, "FIRST"); }, true },
        { "the same shore renamed", [&] { store (3, "SECOND"); }, true },
        { "the tide", [&] { rig.set (vaivenTide, 1.0f); }, true },
        { "the pad face at its own size", [&] { rig.layOut (true); }, true },
        { "the puck sent elsewhere", [&] { rig.set (vaivenPadX, 0.8f); }, true },
        { "a value the strip does not draw", [&] { rig.set (bite, 0.9f); }, false },
        { "the other skin", [] { tolm::vorlanix::currentSkin() = (int) tolm::vorlanix::Skin::tolm; }, true },
    };

    for (const auto& c : cases)
    {
        c.change();
        // Exactly one refresh per change may repaint. The second call catches a strip that reports
        // a change without updating its remembered state, which would repaint on every refresh
        // from then on.
        EXPECT_EQ (strip.refresh(), c.repaints) << c.what;
        EXPECT_FALSE (strip.refresh()) << c.what << ", refreshed again";
    }
}
