/*
 * Opens and closes a hosted plug-in's popup menu with real X input and recognises it by comparing
 * lists of top-level windows. The id found on opening is what the closing step then waits to see
 * disappear.
 */
#include "support/PluginMenu.h"

#include "support/HostedPlugin.h"

namespace tolm::test
{

juce::String openMenuWithRightClick (const HostWindow& host, const XWindows& x, juce::Point<float> contentUnits)
{
    // Taken before the click, since the menu is known only as a window missing from this list.
    const auto before = x.topLevelWindows();
    const auto where = host.onScreen (x, contentUnits);

    if (! where.has_value() || ! x.click (*where, 3))
        return {};

    juce::String menu;
    HostedPlugin::pumpUntil ([&]
    {
        // A new window counts only once it is viewable; if several qualify in one pass, the last
        // one listed is returned.
        for (const auto& id : x.topLevelWindows())
            if (! before.contains (id) && x.viewableBounds (id).has_value())
                menu = id;

        return menu.isNotEmpty();
    }, 5000);
    return menu;
}

bool closeMenuWithEscape (const XWindows& x, const juce::String& menu)
{
    // An empty id must fail here, because the wait below takes an id that is not listed as a
    // closed menu.
    if (menu.isEmpty() || ! x.pressKeys ({ "Escape" }))
        return false;

    // Either sign is enough, as a menu's window may be hidden and still be listed.
    return HostedPlugin::pumpUntil ([&] { return ! x.topLevelWindows().contains (menu) || ! x.viewableBounds (menu); },
                                    5000);
}

testing::AssertionResult rightClickMenuOpensAndCloses (const HostWindow& host, const XWindows& x,
                                                       juce::Point<float> contentUnits)
{
    const auto menu = openMenuWithRightClick (host, x, contentUnits);

    if (menu.isEmpty())
        return testing::AssertionFailure() << "no menu window appeared after a right click at "
                                           << contentUnits.toString() << " of the content";

    if (! closeMenuWithEscape (x, menu))
        return testing::AssertionFailure() << "the menu window " << menu << " stayed after Esc";

    return testing::AssertionSuccess();
}

} // namespace tolm::test
