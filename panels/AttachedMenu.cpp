/*
 * Two helpers for menus: a status report that accepts an empty callback, and an asynchronous
 * pop-up that passes its choice on only under certain conditions.
 */
#include "panels/AttachedMenu.h"

namespace tolm::vorlanix::ui
{

void tell (const StatusCallback& say, const juce::String& text)
{
    if (say)
        say (text);
}

void showAttachedMenu (juce::PopupMenu menu, juce::Component* key, std::function<void (int)> handler)
{
    juce::Component::SafePointer<juce::Component> guard (key);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (key),
                        [guard, handler = std::move (handler)] (int result) {
                            // Tested when the choice arrives, not when the menu opens: the
                            // SafePointer turns null if the key is deleted in between.
                            if (result != 0 && guard != nullptr && handler)
                                handler (result);
                        });
}

} // namespace tolm::vorlanix::ui
