#pragma once

#include "pad/Axes.h"

#include <juce_core/juce_core.h>

#include <array>

namespace tolm::pad
{

// One pad set-up, as the templates menu offers it and "Pad Templates.xml" stores it.
// Targets are parameter ids, so a template stays meaningful when the list of eligible
// targets changes; an empty id is no target.
struct Template
{
    juce::String name;
    bool corners = false;                        // false: AXES, true: CORNERS
    std::array<juce::String, kNumAxes> t;        // targets of axes X, Y, Z, W
    std::array<juce::String, kNumAxes> c;        // targets of corners W, X, Y, Z
    std::array<bool, kNumAxes> d { {} };         // corner n pulls its target towards 0

    bool operator== (const Template& other) const
    {
        return name == other.name && corners == other.corners && t == other.t && c == other.c && d == other.d;
    }
    bool operator!= (const Template& other) const { return ! operator== (other); }
};

} // namespace tolm::pad
