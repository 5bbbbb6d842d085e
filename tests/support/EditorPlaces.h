#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolm::test
{

// Where the editor lays out the controls the hosted tests play, in units of its 1000 x 864
// content, read from a real editor made in this process (laid out as the hosted one is).
struct EditorPlaces
{
    juce::Rectangle<float> edgeKnob, frenoSwitch, undoKey, wheelView;

    static EditorPlaces ofTheEditor();
};

} // namespace tolm::test
