#pragma once

#include "look/Skin.h"
#include "views/AnimaPane.h"

#include <juce_graphics/juce_graphics.h>

namespace tolm::vorlanix::ui
{

// What the drawing shows of the filter, over the scene's light and under its tears and
// scan lines: the fine and the coarse blade's response curves, then at the cut point,
// in GLASS, a spray of sparks that grows with the heat, and two rings that swell with
// the bite and the step pulse. Made for one paint, in the drawing's local units.
struct AnimaOverlay
{
    const AnimaPane& pane;
    const Palette& palette;
    float dim;      // 1, down to 0.55 while the brake holds: the curves and rings fade
    bool glass;

    void paint (juce::Graphics& g) const;

    // The sparks' generator state at the start of every paint, so they keep their
    // pattern and move only with the cut point, the heat and the pulse.
    static constexpr std::uint64_t sparkSeed = 31;
};

} // namespace tolm::vorlanix::ui
