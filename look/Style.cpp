/*
 * Turns a button's "style" property into a drawing variant, and a variant into the palette slot of
 * its accent.
 */
#include "look/Style.h"

namespace tolm::vorlanix
{

ButtonStyle styleOf (const juce::Component& button)
{
    // A property that was never set reads as an empty string, matches no name below and ends as a
    // pill.
    const auto style = button.getProperties()["style"].toString();

    if (style == "tab")     return ButtonStyle::tab;
    if (style == "preset")  return ButtonStyle::preset;
    if (style == "icon")    return ButtonStyle::icon;
    if (style == "light")   return ButtonStyle::light;
    if (style == "roll")    return ButtonStyle::roll;
    if (style == "player")  return ButtonStyle::player;
    return ButtonStyle::pill;
}

int accentSlotOf (ButtonStyle style) noexcept
{
    switch (style)
    {
        case ButtonStyle::light:   return 10;
        case ButtonStyle::roll:
        case ButtonStyle::player:  return 9;
        // Named one by one without a default, so a compiler can warn about a style added later.
        case ButtonStyle::pill:
        case ButtonStyle::tab:
        case ButtonStyle::preset:
        case ButtonStyle::icon:    break;
    }
    return 8;
}

} // namespace tolm::vorlanix
