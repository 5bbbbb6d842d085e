#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolm::vorlanix::ui
{

// What the menus report through: the editor's status line.
using StatusCallback = std::function<void (const juce::String&)>;

// Says `text` when there is anyone to say it to.
void tell (const StatusCallback& say, const juce::String& text);

// Shows `menu` attached to `key` and returns at once. `handler` gets the chosen id, never
// 0 (dismissed), and only while `key` still exists: the key is a child of the editor, so
// the editor, and the processor it holds, are there too.
void showAttachedMenu (juce::PopupMenu menu, juce::Component* key, std::function<void (int)> handler);

} // namespace tolm::vorlanix::ui
