#pragma once

#include "panels/RandomDock.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

class TolmVorlanixProcessor;

// The editor's RANDOM and RESET docks: what each is built with, what its keys do on the
// processor, and how its ticks are kept in the view settings. The editor's toggles own the
// dock, add it to the content, lay it out and delete it; the dock's close requests reach
// them through the onClose they hand in. Message thread only.
namespace tolm::vorlanix::ui
{

// The view settings keys the docks keep their state under.
inline const juce::Identifier randomSetting { "random" };
inline const juce::Identifier resetSetting { "reset" };

// The tooltip of a RANDOM or RESET chip by its id; any other id gives the id itself.
juce::String partTip (const juce::String& id);

// The RANDOM dock, its ticks and AMOUNT restored from `settings` ("random") when there are
// settings, its ROLL and ORIGINAL keys acting on the processor, ORIGINAL shown while a
// roll's before-state is kept, and `onClose` installed. The processor outlives the dock.
std::unique_ptr<RandomDock> makeRandomDock (TolmVorlanixProcessor& processor, const juce::PropertySet* settings,
                                            std::function<void()> onClose);

// The RESET dock, its ticks restored from `settings` ("reset") when there are settings,
// its RESET key acting on the processor, and `onClose` installed. `onShoresChanged`, when
// set, runs after every RESET so the shores strip can repaint.
std::unique_ptr<RandomDock> makeResetDock (TolmVorlanixProcessor& processor, const juce::PropertySet* settings,
                                           std::function<void()> onClose, std::function<void()> onShoresChanged);

// Keeps a closing dock's state under `key` and saves the settings file at once when that
// changed it. Nothing without settings.
void storeDockState (const RandomDock& dock, juce::PropertiesFile* settings, const juce::Identifier& key);

// Shows the RANDOM dock's ORIGINAL key as the processor's flags stand (a roll's before-state
// kept; that before-state heard now). Cheap: the refresh may call it on every tick.
void showOriginal (RandomDock& dock, const TolmVorlanixProcessor& processor);

// The keys' work, as the two make functions install it.
void rollFromDock (TolmVorlanixProcessor& processor, RandomDock& dock, const juce::StringArray& ids, float amount);
void switchOriginal (TolmVorlanixProcessor& processor, RandomDock& dock);
void resetFromDock (TolmVorlanixProcessor& processor, RandomDock& dock, const juce::StringArray& ids,
                    const std::function<void()>& onShoresChanged);

// The dock's status after a roll of `ids`, and after a RESET that reset `names`.
juce::String rollStatus (const juce::StringArray& ids);
juce::String resetStatus (const juce::StringArray& names);

} // namespace tolm::vorlanix::ui
