#pragma once

// The items of a popup menu as a test reads them: the menu's own items in order, or every
// item of it and its submenus, depth first.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tolm::test
{

struct MenuLine
{
    int id = 0;
    juce::String text;
    bool header = false;
    bool separator = false;
    bool ticked = false;
    bool enabled = false;
    const juce::PopupMenu* subMenu = nullptr; // valid while the menu read is
};

inline std::vector<MenuLine> menuLines (const juce::PopupMenu& menu, bool withSubMenus = false)
{
    std::vector<MenuLine> lines;
    for (juce::PopupMenu::MenuItemIterator it (menu, withSubMenus); it.next();)
    {
        const auto& item = it.getItem();
        lines.push_back ({ item.itemID, item.text, item.isSectionHeader, item.isSeparator, item.isTicked,
                           item.isEnabled, item.subMenu.get() });
    }
    return lines;
}

// The lines that are neither separators nor headers.
inline std::vector<MenuLine> menuEntries (const juce::PopupMenu& menu, bool withSubMenus = false)
{
    std::vector<MenuLine> entries;
    for (auto& line : menuLines (menu, withSubMenus))
        if (! line.separator && ! line.header)
            entries.push_back (line);
    return entries;
}

// The texts of the menu's own lines in order; a separator's is empty.
inline juce::StringArray textsOf (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (const auto& line : menuLines (menu))
        texts.add (line.text);
    return texts;
}

inline juce::StringArray headersOf (const juce::PopupMenu& menu)
{
    juce::StringArray headers;
    for (const auto& line : menuLines (menu))
        if (line.header)
            headers.add (line.text);
    return headers;
}

// The submenu behind the item titled `title`, or null.
inline const juce::PopupMenu* subMenuOf (const juce::PopupMenu& menu, const juce::String& title)
{
    for (const auto& line : menuLines (menu))
        if (line.subMenu != nullptr && line.text == title)
            return line.subMenu;
    return nullptr;
}

// The ids of the ticked items, submenus included.
inline std::vector<int> tickedIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (const auto& line : menuLines (menu, true))
        if (line.ticked)
            ids.push_back (line.id);
    return ids;
}

// The first line with this id, or a line with id 0 when there is none.
inline MenuLine lineWithId (const juce::PopupMenu& menu, int id)
{
    for (const auto& line : menuLines (menu, true))
        if (line.id == id)
            return line;
    return {};
}

} // namespace tolm::test
