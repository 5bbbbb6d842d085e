#pragma once

#include "panels/AttachedMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The MIDI learn menus: arm a learn for a control, forget its links, cancel a learn that
// is armed. No state of their own: each menu reads the MIDI map's links and learn state
// when it is built and acts on the map when an item is chosen. Message thread only.

// The menu of one MIDI target: learn (1), forget (2, with a link), cancel (3, while a
// learn is armed), under the target's name.
juce::PopupMenu buildMidiMenu (TolmVorlanixProcessor& processor, int target);

// The menu of several targets under one title: learn target i (100 + 2i), forget it
// (101 + 2i, with a link), cancel (3, while a learn is armed).
juce::PopupMenu buildMidiMenuFor (TolmVorlanixProcessor& processor, const std::vector<int>& targets,
                                  const juce::String& title);

// What a chosen id does; 0 and ids the menu does not hold do nothing.
void handleMidiMenu (TolmVorlanixProcessor& processor, int target, int result, const StatusCallback& say);
void handleMidiMenuFor (TolmVorlanixProcessor& processor, const std::vector<int>& targets, int result,
                        const StatusCallback& say);

// Shows the menu attached to `attachedTo` and returns at once. The choice is acted on
// only while that component still exists (the editor, and so the processor, with it).
void showMidiMenu (TolmVorlanixProcessor& processor, int target, juce::Component* attachedTo, StatusCallback say);
void showMidiMenuFor (TolmVorlanixProcessor& processor, std::vector<int> targets, const juce::String& title,
                      juce::Component* attachedTo, StatusCallback say);

} // namespace tolm::vorlanix::ui
