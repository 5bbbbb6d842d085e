// The pad panel's target menus, the DRIVE choosers and RANDOM.

#include "pad/Panel.h"

#include "pad/Corners.h"
#include "pad/Drive.h"
#include "pad/Engine.h"
#include "pad/PadProperties.h"

namespace tolm::pad
{
namespace
{
    // The axis hints of the target menu: how each axis is played.
    juce::String slotHint (int axis)
    {
        static const char* const hints[kNumAxes] = { " (left / right)", " (down / up)", " (scroll, Alt-drag)",
                                                     " (Shift+scroll, Shift-drag)" };
        return juce::isPositiveAndBelow (axis, kNumAxes) ? juce::String (hints[axis]) : juce::String();
    }

    // The mode is part of the property's name: slot 2 is `c2` in CORNERS and `t2` in AXES. The two
    // sets are separate, so a target chosen in one mode leaves the other mode's choice as it was.
    juce::Identifier slotProperty (bool corners, int slot)
    {
        return (corners ? "c" : "t") + juce::String (slot);
    }

} // namespace

void Panel::showBelow (juce::PopupMenu menu, juce::Component& key, std::function<void (Panel&, int)> chosen)
{
    // The result arrives after this call has returned, when the panel may be gone, so the callback
    // holds a SafePointer instead of `this`. JUCE reports a menu dismissed without a choice as 0,
    // which the test below drops along with a deleted panel.
    juce::Component::SafePointer<Panel> safe (this);
    keepMenuOpenedBy ([&] {
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&key),
                            [safe, chosen = std::move (chosen)] (int result) {
                                if (auto* panel = safe.getComponent(); panel != nullptr && result > 0)
                                    chosen (*panel, result);
                            });
    });
}

// A menu is modal from the moment it shows: the one that came on top is the one just
// opened.
void Panel::keepMenuOpenedBy (const std::function<void()>& show)
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    // The count is taken first because `show` may open nothing, as a `learn` callback is free to
    // do. `openMenu` then keeps what it held instead of taking hold of an unrelated modal
    // component.
    const int before = modal.getNumModalComponents();
    show();
    if (modal.getNumModalComponents() > before)
        openMenu = modal.getModalComponent (0);
}

void Panel::askLearn (const std::vector<int>& axes, const juce::String& title, juce::Component* at)
{
    if (learn)
        keepMenuOpenedBy ([&] { learn (axes, title, at); });
}

juce::PopupMenu Panel::targetMenu (int slot) const
{
    const bool corners = engine.isCorners();
    const auto letter = slotLetter (slot);
    const int current = engine.target (slot);

    juce::PopupMenu menu;
    menu.addSectionHeader (corners ? "CORNER " + letter : letter + slotHint (slot));
    if (! corners)
        menu.addItem (midiLearnId, "MIDI LEARN " + letter + "  -  right-click the pad for all four");
    menu.addItem (nothingId, "NOTHING", true, current == -1);
    menu.addSeparator();

    // The groups in the order they first appear, each with its targets.
    const auto& setup = engine.getSetup();
    // `groups` and `items` grow in step: the name at g belongs to the menu at g. Targets grouped
    // OSC, FILTER, OSC give two submenus, OSC with ids 1 and 3 and FILTER with id 2, since an id
    // follows the target's index and not its place in a menu.
    juce::StringArray groups;
    std::vector<juce::PopupMenu> items;
    for (int i = 0; i < (int) setup.targets.size(); ++i)
    {
        const auto group = setup.groupOf ? setup.groupOf (i) : juce::String();
        int g = groups.indexOf (group);
        if (g < 0)
        {
            groups.add (group);
            items.emplace_back();
            g = groups.size() - 1;
        }
        items[(size_t) g].addItem (i + 1, targetName (i), true, i == current);
    }

    // Without group names everything would sit in a single OTHER submenu, one needless step away,
    // so its items go straight into the menu. With no targets there are no groups either, and the
    // menu ends after NOTHING.
    if (groups.size() == 1 && groups[0].isEmpty())
    {
        for (juce::PopupMenu::MenuItemIterator it (items.front()); it.next();)
            menu.addItem (it.getItem());
        return menu;
    }

    for (int g = 0; g < groups.size(); ++g)
        menu.addSubMenu (groups[g].isEmpty() ? juce::String ("OTHER") : groups[g], items[(size_t) g]);
    return menu;
}

void Panel::showTargetMenu (int slot)
{
    showBelow (targetMenu (slot), getTargetKey (slot), [slot] (Panel& p, int result) { p.targetChosen (slot, result); });
}

void Panel::targetChosen (int slot, int result)
{
    if (result <= 0 || ! juce::isPositiveAndBelow (slot, kNumAxes))
        return;

    if (result == midiLearnId)
    {
        askLearn ({ slot }, "PAD " + axisLetter (slot), &getTargetKey (slot));
        return;
    }

    // Undoes the + 1 of targetMenu: result 5 is target 4. NOTHING becomes -1, which is written as
    // an empty id. An index without a parameter stops here, before the touch ends or a setting
    // changes.
    const int index = result == nothingId ? -1 : result - 1;
    if (index >= 0 && engine.targetParameter (index) == nullptr)
        return;

    // The touch ends while the slot still names its old target. Clearing the template name takes
    // it off the header, as the pad no longer stands as that template set it.
    engine.endTouch();
    writeSlot (slot, index >= 0 ? engine.targetParameter (index)->getParameterID() : juce::String());
    engine.set (padProperties().templateName, juce::String());
    refresh();
}

void Panel::writeSlot (int slot, const juce::String& id)
{
    engine.set (slotProperty (engine.isCorners(), slot), id);
}

juce::PopupMenu Panel::choiceMenu (const juce::String& title, int count, int current,
                                   const std::function<juce::String (int)>& names)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (title);
    for (int k = 0; k < count; ++k)
        menu.addItem (k + 1, names ? names (k) : juce::String (k), true, k == current);
    return menu;
}

void Panel::showChoice (juce::Button& key, const juce::String& title, int count, int current,
                        std::function<juce::String (int)> names, std::function<void (int)> chosen)
{
    showBelow (choiceMenu (title, count, current, names), key,
               [count, chosen = std::move (chosen)] (Panel& p, int result) {
                   if (result > count)
                       return;
                   if (chosen)
                       chosen (result - 1);
                   p.refresh();
               });
}

void Panel::shapeChosen (int shape)
{
    engine.set (padProperties().shape, juce::jlimit (0, kNumDriveShapes - 1, shape));
    engine.restartDrift();
}

void Panel::rateChosen (int rate)
{
    engine.set (padProperties().rate, juce::jlimit (0, kNumDriveRates - 1, rate));
}

void Panel::randomTargets()
{
    // Continuous controls only: a switch or a short list is no target to sweep.
    std::vector<int> candidates;
    const auto& targets = engine.getSetup().targets;
    for (int i = 0; i < (int) targets.size(); ++i)
        if (targets[(size_t) i] != nullptr && targets[(size_t) i]->getNumSteps() >= 17)
            candidates.push_back (i);

    // Four different targets are needed; with fewer candidates nothing is written and a touch is
    // not ended.
    if (candidates.size() < (size_t) kNumAxes)
    {
        refresh();
        return;
    }

    // A Fisher-Yates shuffle: place k swaps with a random place from 0 to k, itself included, so
    // the first four entries are a fair draw without repeats. Five candidates take four swaps, k =
    // 4 down to 1.
    for (int k = (int) candidates.size() - 1; k >= 1; --k)
        std::swap (candidates[(size_t) k], candidates[(size_t) random.nextInt (k + 1)]);

    engine.endTouch();
    const bool corners = engine.isCorners();
    juce::StringArray names;
    for (int n = 0; n < kNumAxes; ++n)
    {
        const int t = candidates[(size_t) n];
        writeSlot (n, engine.targetParameter (t)->getParameterID());
        if (corners)
            engine.set (juce::Identifier ("d" + juce::String (n)), random.nextBool());
        names.add (targetName (t));
    }
    engine.set (padProperties().templateName, juce::String());

    tell ("PAD  |  RANDOM  |  " + names.joinIntoString (" / "));
    refresh();
}

} // namespace tolm::pad
