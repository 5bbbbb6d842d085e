#pragma once

// The credits page on fixtures of the tests' own: tables of made-up entries, a cover
// component to show the page over, and the clock moved past every fade.

#include "look/ThanksPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tolm::thankstest
{

using thanks::Entry;
using thanks::Kind;
using thanks::Page;

// A dedication, one heading over `names` names ("NAME 1", "NAME 2", ...) and a closing.
inline std::vector<Entry> namesTable (int names)
{
    std::vector<Entry> table { { Kind::dedication, "Someone", "A short dedication." }, { Kind::heading, "HEADING", {} } };
    for (int i = 1; i <= names; ++i)
        table.push_back ({ Kind::name, "Name " + juce::String (i), {} });
    table.push_back ({ Kind::closing, "Thanks", "A second line." });
    return table;
}

// The items of one style, in layout order.
inline std::vector<Page::Item> itemsOf (const Page& page, Page::Style style)
{
    std::vector<Page::Item> found;
    for (const auto& item : page.getItems())
        if (item.style == style)
            found.push_back (item);
    return found;
}

// The timer's ticks until the clock passes a time, as the page's own timer would run them.
inline void runClockTo (Page& page, float seconds)
{
    while (page.getClock() <= seconds)
        page.timerCallback();
}

// Past the footer's fade, the last of them.
constexpr float pastEveryFade = 2.4f;

} // namespace tolm::thankstest
