/*
 * Runs onClick for a press on the spot, unless the pointer was dragged off before the release.
 */
#include "look/ThanksNameSpot.h"

#include "look/PopupClick.h"

namespace tolm::thanks
{

void NameSpot::mouseUp (const juce::MouseEvent& event)
{
    if (vorlanix::ui::isPopupClick (event))
        return;

    if (getLocalBounds().toFloat().contains (event.position) && onClick != nullptr)
        onClick();
}

} // namespace tolm::thanks
