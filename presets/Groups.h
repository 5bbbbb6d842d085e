#pragma once

#include "presets/Builder.h"
#include "presets/Choices.h"

#include <vector>

// The factory presets group by group, each list in its group's program order. The list
// of getFactoryPresets puts them together; a group whose first preset opens the list
// (HYPNO, ZAP, DRIFT, SLOW) gives that one first.
namespace tolm::vorlanix::factory
{

using Presets = std::vector<Preset>;

Presets torveInit();
Presets torveHypno();
Presets torveZap();
Presets torveDrift();
Presets torveSlow();
Presets torveEdge();
Presets torveStab();
Presets torveBlade();
Presets torveCarve();
Presets torveWhistle();
Presets torveFine();
Presets torveFollow();
Presets torveSparks();
Presets torveVoice();

Presets glassInit();
Presets glassVoice();
Presets glassBlade();
Presets glassScream();
Presets glassChop();
Presets glassPluck();
Presets glassTwin();
Presets glassDrift();
Presets glassFollow();
Presets glassCrush();
Presets glassSlow();
Presets glassRatchet();

} // namespace tolm::vorlanix::factory
