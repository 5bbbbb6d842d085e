// The pad panel's templates menu and its save dialog.

#include "pad/Panel.h"

#include "engine/UpperCase.h"
#include "pad/Engine.h"
#include "pad/PadProperties.h"

#include <algorithm>

namespace tolm::pad
{
namespace
{
    // Drops every entry that carries the name, not just the first, and keeps the others in order.
    // The match is exact, including case. `name` must not refer to a string inside `list`, because
    // the entries are moved while they are being compared.
    void removeNamed (std::vector<Template>& list, const juce::String& name)
    {
        list.erase (std::remove_if (list.begin(), list.end(), [&name] (const Template& t) { return t.name == name; }),
                    list.end());
    }

    // The file may hold more templates than the menu's ids can tell apart.
    std::vector<Template> listedOf (std::vector<Template> list)
    {
        // Only a longer list is cut. Resizing a shorter one would pad it with blank templates.
        if (list.size() > (size_t) Panel::maxListed)
            list.resize ((size_t) Panel::maxListed);
        return list;
    }
} // namespace

// The item ids encode what was picked, and templateChosen decodes them: factory template i is i +
// 1, one of the user's is firstUserId + i, its deletion is firstDeleteId + i, and saving is
// saveId. A change to the numbering here has to be made there too.
juce::PopupMenu Panel::templatesMenu (const std::vector<Template>& yours) const
{
    const auto current = engine.templateName();
    const auto& factory = engine.getSetup().templates;

    juce::PopupMenu menu;
    menu.addSectionHeader ("PAD TEMPLATES");
    // Stops while i + 1 is still below firstUserId, so a long factory list cannot run into the ids
    // of the user's own templates.
    for (size_t i = 0; i < factory.size() && i + 1 < (size_t) firstUserId; ++i)
    {
        const auto& t = factory[i];
        // Ids start at 1 because a pop-up menu reports 0 when it is dismissed. The tick goes by
        // name alone, so two templates of the same name are both ticked.
        menu.addItem ((int) i + 1, t.name + (t.corners ? "   (CORNERS)" : ""), true, t.name == current);
    }

    if (! yours.empty())
    {
        menu.addSectionHeader ("YOURS");
        juce::PopupMenu deletions;
        for (size_t i = 0; i < yours.size() && i < (size_t) maxListed; ++i)
        {
            menu.addItem (firstUserId + (int) i, yours[i].name, true, yours[i].name == current);
            deletions.addItem (firstDeleteId + (int) i, yours[i].name);
        }
        menu.addSubMenu ("DELETE ONE OF YOURS", deletions);
    }

    menu.addSeparator();
    menu.addItem (saveId, "SAVE THIS PAD AS A TEMPLATE...");
    return menu;
}

void Panel::showTemplates()
{
    // The list is read once and then travels with the callback, so an id is resolved against the
    // very entries the menu showed, even if the stored list changes while the menu is open. The
    // menu has to be built before `yours` is moved away.
    auto yours = listedOf (engine.userTemplates());
    auto menu = templatesMenu (yours);
    showBelow (std::move (menu), templatesKey,
               [yours = std::move (yours)] (Panel& p, int result) { p.templateChosen (result, yours); });
}

void Panel::templateChosen (int result, const std::vector<Template>& yours)
{
    const auto& factory = engine.getSetup().templates;
    // Gives a pointer into the list passed in, or null for an index outside it or past maxListed,
    // so the pointer is good only as long as that list is.
    const auto pick = [] (const std::vector<Template>& list, int index) {
        return juce::isPositiveAndBelow (index, juce::jmin ((int) list.size(), maxListed)) ? &list[(size_t) index] : nullptr;
    };

    if (result <= 0)
        return;

    // The comparisons rely on the order firstUserId, firstDeleteId, saveId, from low to high.
    // Result 1 gives factory[0], firstUserId + 2 gives yours[2], and firstDeleteId + 2 gives the
    // same entry, this time to be deleted.
    if (result < saveId)
    {
        const auto* chosen = result < firstUserId    ? pick (factory, result - 1)
                           : result < firstDeleteId ? pick (yours, result - firstUserId)
                                                    : pick (yours, result - firstDeleteId);
        if (chosen == nullptr)
            return;

        if (result < firstDeleteId)
        {
            // The status line takes the name from the engine after the template has been applied,
            // not from the menu entry.
            engine.applyTemplate (*chosen, true);
            tell ("PAD  |  " + engine.templateName());
        }
        else
        {
            // Every template of that name goes, also those the menu did not list.
            auto list = engine.userTemplates();
            removeNamed (list, chosen->name);
            tell (engine.writeUserTemplates (list) ? "PAD  |  TEMPLATE DELETED" : "PAD  |  NOT DELETED");
        }
        refresh();
        return;
    }

    // Only ids from saveId upwards get this far.
    askTemplateName();
}

void Panel::askTemplateName()
{
    // One dialog at a time: asking again shows the one that is open.
    if (dialog != nullptr && dialog->isCurrentlyModal())
    {
        dialog->toFront (true);
        return;
    }

    dialog = std::make_unique<juce::AlertWindow> ("SAVE THE PAD", "A name for this pad template",
                                                  juce::MessageBoxIconType::NoIcon, this);
    dialog->addTextEditor ("name", "MY PAD", {}, false);
    // The numbers 1 and 0 are what templateNamed receives as its result; it saves on 1 only.
    dialog->addButton ("SAVE", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    dialog->setAlwaysOnTop (true);

    // The panel owns the window, so it is never deleted on dismissal; its answer counts
    // only while the panel and this very window are there.
    juce::Component::SafePointer<Panel> safe (this);
    // This raw pointer is only compared with the panel's current dialog and never followed, so it
    // does no harm if the window has gone by then.
    auto* window = dialog.get();
    dialog->enterModalState (true, juce::ModalCallbackFunction::create ([safe, window] (int result) {
                                 if (auto* panel = safe.getComponent(); panel != nullptr && panel->dialog.get() == window)
                                     panel->templateNamed (result);
                             }),
                             false);
}

// Runs only from the dialog's callback, which has just checked that `dialog` is still the window
// that answered, so it is not null here.
void Panel::templateNamed (int result)
{
    // The text has to be copied out first, since the reset destroys the window together with its
    // editor.
    const auto typed = dialog->getTextEditorContents ("name");
    dialog.reset();
    if (result == 1)
        saveTemplate (typed);
}

// Saves under the trimmed, upper-cased name, so " my pad " is stored as "MY PAD". An earlier
// template of exactly that name is replaced, and the new one goes to the end of the list. A blank
// name saves nothing and says nothing.
void Panel::saveTemplate (const juce::String& typed)
{
    const auto name = upperCase (typed.trim());
    if (name.isEmpty())
        return;

    // Works on the full list rather than the one cut for the menu, because the write replaces
    // everything: entries past maxListed would otherwise be lost.
    auto list = engine.userTemplates();
    removeNamed (list, name);
    list.push_back (engine.asTemplate (name));

    if (! engine.writeUserTemplates (list))
    {
        tell ("PAD  |  NOT SAVED");
        return;
    }

    // Set only once the write has succeeded, so a failed save leaves the engine's template name as
    // it was.
    engine.set (padProperties().templateName, name);
    tell ("PAD  |  SAVED AS " + name);
    refresh();
}

} // namespace tolm::pad
