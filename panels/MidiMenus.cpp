/*
 * Builds the learn menus for one target or for several, and maps the chosen id back to a learn, a
 * forget or a cancel on the processor's MIDI map. Both kinds go through the same learn, forget and
 * cancel helpers, which change the map first and then report. The id is the sole link between
 * building and handling, so the two sides must number the items alike, and the list of targets
 * must stay the same from one to the other.
 */
#include "panels/MidiMenus.h"

#include "midi/MidiMap.h"
#include "processor/TolmVorlanixProcessor.h"

#include <optional>

namespace tolm::vorlanix::ui
{
namespace
{
    // firstTargetId lies above the fixed ids, so the pairs for a list of targets never meet
    // cancelId, which both menus share.
    constexpr int learnId = 1, forgetId = 2, cancelId = 3, firstTargetId = 100;

    const juce::String learnHint ("  -  then move a knob or fader on your controller");

    // The first link to `target` in the map's order: the user's layer before the
    // controller map's, CCs before notes before NRPNs.
    std::optional<MidiMap::Link> firstLinkTo (const TolmVorlanixProcessor& processor, int target)
    {
        for (const auto& link : processor.midiMap->getLinks())
            if (link.target == target)
                return link;
        return std::nullopt;
    }

    // "CC <number>, channel <channel>" whatever the link's source.
    juce::String linkText (const MidiMap::Link& link)
    {
        return "(CC " + juce::String (link.number) + ", channel " + juce::String (link.channel) + ")";
    }

    bool learnArmed (const TolmVorlanixProcessor& processor)
    {
        // Targets count from 0; a negative learnTarget means that nothing is armed.
        return processor.midiMap->learnTarget.load() >= 0;
    }

    void learn (TolmVorlanixProcessor& processor, int target, const StatusCallback& say)
    {
        processor.midiMap->armLearn (target);
        tell (say, "MIDI LEARN  |  " + processor.describeMidiTarget (target)
                       + "  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER  |  ESC CANCELS");
    }

    void forget (TolmVorlanixProcessor& processor, int target, const StatusCallback& say)
    {
        // The whole target is passed, not the one link that the menu item shows.
        processor.midiMap->forget (target);
        tell (say, "MIDI  |  " + processor.describeMidiTarget (target) + "  |  FORGOTTEN");
    }

    void cancel (TolmVorlanixProcessor& processor, const StatusCallback& say)
    {
        // The result is not tested, so the status is the same when the learn has ended while the
        // menu was open.
        processor.midiMap->cancelLearn();
        tell (say, "MIDI LEARN  |  CANCELLED");
    }

    void addCancel (juce::PopupMenu& menu, const TolmVorlanixProcessor& processor)
    {
        if (learnArmed (processor))
            menu.addItem (cancelId, "CANCEL MIDI LEARN");
    }
} // namespace

juce::PopupMenu buildMidiMenu (TolmVorlanixProcessor& processor, int target)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (processor.describeMidiTarget (target) + "  |  MIDI");
    menu.addItem (learnId, "MIDI LEARN" + learnHint);

    if (const auto link = firstLinkTo (processor, target))
        menu.addItem (forgetId, "FORGET MIDI  " + linkText (*link));

    addCancel (menu, processor);
    return menu;
}

juce::PopupMenu buildMidiMenuFor (TolmVorlanixProcessor& processor, const std::vector<int>& targets,
                                  const juce::String& title)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (title + "  |  MIDI");

    for (size_t i = 0; i < targets.size(); ++i)
    {
        // Two ids are set aside per target whether or not it has a link, so an id depends on
        // position alone: index 3 has 106 for learn and 107 for forget.
        const int id = firstTargetId + 2 * (int) i;
        const auto name = processor.describeMidiTarget (targets[i]);
        menu.addItem (id, "MIDI LEARN " + name + learnHint);

        if (const auto link = firstLinkTo (processor, targets[i]))
            menu.addItem (id + 1, "FORGET MIDI " + name + "  " + linkText (*link));
    }

    addCancel (menu, processor);
    return menu;
}

void handleMidiMenu (TolmVorlanixProcessor& processor, int target, int result, const StatusCallback& say)
{
    switch (result)
    {
        case learnId:  learn (processor, target, say); break;
        case forgetId: forget (processor, target, say); break;
        case cancelId: cancel (processor, say); break;
        default: break;
    }
}

void handleMidiMenuFor (TolmVorlanixProcessor& processor, const std::vector<int>& targets, int result,
                        const StatusCallback& say)
{
    // Tested first, because cancelId is below firstTargetId and the next test would drop it.
    if (result == cancelId)
    {
        cancel (processor, say);
        return;
    }

    // Must come before the division, which rounds towards zero: id 99 would give -1 / 2 = 0 and
    // pass for the first target.
    if (result < firstTargetId)
        return;

    // Id 107 gives 7 / 2 = 3 and an odd remainder, so it forgets the target at index 3.
    const auto index = (size_t) ((result - firstTargetId) / 2);
    if (index >= targets.size())
        return;

    if ((result - firstTargetId) % 2 == 0)
        learn (processor, targets[index], say);
    else
        forget (processor, targets[index], say);
}

void showMidiMenu (TolmVorlanixProcessor& processor, int target, juce::Component* attachedTo, StatusCallback say)
{
    showAttachedMenu (buildMidiMenu (processor, target), attachedTo,
                      [&processor, target, say = std::move (say)] (int result) {
                          handleMidiMenu (processor, target, result, say);
                      });
}

void showMidiMenuFor (TolmVorlanixProcessor& processor, std::vector<int> targets, const juce::String& title,
                      juce::Component* attachedTo, StatusCallback say)
{
    // Built in a statement of its own: as an argument beside the lambda it could be evaluated
    // after targets has been moved from.
    auto menu = buildMidiMenuFor (processor, targets, title);
    showAttachedMenu (std::move (menu), attachedTo,
                      [&processor, targets = std::move (targets), say = std::move (say)] (int result) {
                          handleMidiMenuFor (processor, targets, result, say);
                      });
}

} // namespace tolm::vorlanix::ui
