#pragma once

#include "pad/Panel.h"

#include <vector>

class TolmVorlanixProcessor;

namespace tolm::pad
{

// The MIDI targets of pad axes (0 X .. 3 W): the four come after the 336 table rows,
// 336 + n; axes outside 0..3 are left out.
std::vector<int> midiTargetsOf (const std::vector<int>& axes);

// The learn callback the editor hands its pad panel: the MIDI learn menu of the axes'
// targets under the title, at the component, reporting through `say`.
Panel::Learn learnThrough (TolmVorlanixProcessor& processor, Panel::Say say);

} // namespace tolm::pad
