#pragma once

// Pop-up menus opened by the real code, read and answered as the user would: the open
// menu window is the modal component; keys move its highlight and choose.

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::test
{

inline void runMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

// The menu window open now, or null.
inline juce::Component* openMenu()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    return modal.getNumModalComponents() > 0 ? modal.getModalComponent (0) : nullptr;
}

// Chooses the item `downs` presses of the down key away from the top of the open menu,
// then lets its answer arrive.
inline void chooseInMenu (int downs)
{
    if (auto* menu = openMenu())
    {
        for (int i = 0; i < downs; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }
    runMessages();
}

// Closes every open menu unanswered.
inline void dismissMenus()
{
    juce::PopupMenu::dismissAllActiveMenus();
    runMessages();
}

} // namespace tolm::test
