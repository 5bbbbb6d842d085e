/*
 * Both overloads come down to one test on the modifier keys, so an event and its bare modifiers
 * agree.
 */
#include "look/PopupClick.h"

namespace tolm::vorlanix::ui
{

bool isPopupClick (const juce::ModifierKeys& mods) noexcept
{
    return mods.isRightButtonDown() || (mods.isLeftButtonDown() && mods.isCtrlDown());
}

bool isPopupClick (const juce::MouseEvent& event) noexcept
{
    return isPopupClick (event.mods);
}

} // namespace tolm::vorlanix::ui
