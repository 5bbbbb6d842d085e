#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix
{

// The drawing variant a text button asks for through its "style" property. Any other
// text, or none, draws as a pill.
enum class ButtonStyle
{
    pill,
    tab,
    preset,
    icon,
    light,
    roll,
    player
};

ButtonStyle styleOf (const juce::Component& button);

// The palette slot of a button style's accent: 10 for "light", 9 for "roll" and
// "player", 8 (ink) for the rest.
int accentSlotOf (ButtonStyle style) noexcept;

} // namespace tolm::vorlanix
