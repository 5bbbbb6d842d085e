#include "look/PopupClick.h"

#include <gtest/gtest.h>

using juce::ModifierKeys;

// A popup click is the right button, or the left one with ctrl, whatever else is held.
TEST (PopupClick, RightButtonOrCtrlWithTheLeft)
{
    struct Case { int flags; bool popup; };
    const Case cases[] = {
        { ModifierKeys::leftButtonModifier, false },
        { ModifierKeys::leftButtonModifier | ModifierKeys::shiftModifier, false },
        { ModifierKeys::leftButtonModifier | ModifierKeys::altModifier, false },
        { ModifierKeys::leftButtonModifier | ModifierKeys::ctrlModifier, true },
        { ModifierKeys::leftButtonModifier | ModifierKeys::ctrlModifier | ModifierKeys::shiftModifier, true },
        { ModifierKeys::rightButtonModifier, true },
        { ModifierKeys::rightButtonModifier | ModifierKeys::shiftModifier, true },
        { ModifierKeys::middleButtonModifier, false },
        { ModifierKeys::middleButtonModifier | ModifierKeys::ctrlModifier, false },
        { ModifierKeys::ctrlModifier, false }, // no button: a key, not a click
    };

    for (const auto& c : cases)
        EXPECT_EQ (tolm::vorlanix::ui::isPopupClick (ModifierKeys (c.flags)), c.popup) << "flags " << c.flags;
}
