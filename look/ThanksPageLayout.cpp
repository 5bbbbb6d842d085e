/*
 * Turns the credits table into positioned lines. build() runs a fresh Layout for each name size it
 * tries and takes over the items and height of the last one. Within a run, y moves down as lines
 * are added, while names wait in a row until flush() places them, since a row can be centred only
 * once its full width is known.
 */
#include "look/ThanksPage.h"

#include "engine/UpperCase.h"
#include "look/Faces.h"

#include <algorithm>

namespace tolm::thanks
{

juce::Font Page::engraved (float height, float kerning)
{
    const auto& face = vorlanix::faces::interfaceFace();
    // The height is set afterwards in both cases, because a font made from a typeface does not
    // carry the height asked for.
    const juce::Font plain = face != nullptr ? juce::Font (face) : juce::Font (height);
    return plain.withHeight (height).withExtraKerningFactor (kerning);
}

namespace
{
// One pass of the layout at one name size. Lines go top to bottom, each centred in the
// column; names gather in rows as wide as the column allows.
class Layout
{
public:
    // The members are initialised in the order they are declared, so columnWidth must stay ahead
    // of columnX, and s ahead of gap. A page 1000 pixels wide gives a column of 920 starting at
    // 40.
    Layout (float pageWidth, float nameSize)
        : width (pageWidth),
          columnWidth (std::min (1100.0f, pageWidth - 80.0f)),
          columnX ((pageWidth - columnWidth) / 2.0f),
          base (nameSize),
          s (nameSize / 17.0f),
          nameFont (Page::engraved (nameSize, 0.1f)),
          gap (30.0f * s),
          rowHeight (1.75f * nameSize)
    {
    }

    void run (const juce::String& title, const std::vector<Entry>& table)
    {
        y = 34.0f * s;

        add ({}, Page::engraved (12.0f, 0.0f), Page::titleBlock, 76.0f * s, std::min (620.0f * s, columnWidth));
        y += 18.0f * s;
        add ("THANK YOU", Page::engraved (12.0f, 0.5f), Page::heading, 18.0f);
        add (title + " exists because of these people.", Page::engraved (11.5f, 0.05f), Page::smallLine, 18.0f);
        y += 22.0f * s;

        for (const auto& entry : table)
        {
            if (entry.kind == Kind::name)
            {
                append (upperCase (entry.name), entry.note);
                continue;
            }

            // Places the waiting names before any other kind of line, which keeps both the table's
            // order on the page and the order of the fades.
            flush();

            if (entry.kind == Kind::dedication)
            {
                add (upperCase (entry.name), Page::engraved (2.1f * base, 0.22f), Page::bigLine, 2.6f * base);
                // The two heights leave room for one or two lines of text; the choice goes by the
                // number of characters, not by a measured width.
                add (entry.note, Page::engraved (13.0f, 0.0f), Page::smallLine,
                     entry.note.length() < 91 ? 20.0f : 38.0f, 600.0f);
            }
            else if (entry.kind == Kind::heading)
            {
                y += 18.0f * s;
                add (entry.name, Page::engraved (10.5f, 0.6f), Page::heading, 20.0f);
                y += 8.0f * s;
            }
            else
            {
                y += 34.0f * s;
                add (upperCase (entry.name), Page::engraved (1.15f * base, 0.16f), Page::bigLine, 1.9f * base);
                add (entry.note, Page::engraved (13.0f, 0.0f), Page::smallLine, 20.0f, 600.0f);
            }
        }

        // Without this, names at the end of a table would never become items.
        flush();
        contentHeight = y + 24.0f * s;
    }

    std::vector<Page::Item> items;
    float contentHeight = 0;

private:
    struct Pending
    {
        juce::String name;
        juce::String note;
        float width;
    };

    // A line centred on the page, as wide as the column unless a narrower maximum is given.
    void add (const juce::String& text, const juce::Font& font, Page::Style style, float height, float maxWidth = 0)
    {
        const float w = maxWidth > 0 && maxWidth <= columnWidth ? maxWidth : columnWidth;
        items.push_back ({ text, font, { (width - w) / 2.0f, y, w, height }, style, (float) counter++, {} });
        y += height;
    }

    // A name joins the row unless it would make the row wider than the column; a name
    // wider than the column alone still gets a row of its own.
    void append (const juce::String& text, const juce::String& note)
    {
        const float w = nameFont.getStringWidthFloat (text);
        // In a column of 920 with a gap of 30, a row of 700 cannot take a name of 200, as that
        // makes 930. The test for an empty row lets an overlong name through instead of flushing
        // nothing.
        if (! row.empty() && rowWidth + gap + w > columnWidth)
            flush();

        rowWidth += row.empty() ? w : gap + w;
        row.push_back ({ text, note, w });
    }

    void flush()
    {
        if (row.empty())
            return;

        float total = 0;
        for (const auto& name : row)
            total += name.width;
        total += (float) (row.size() - 1) * gap;

        // Three names of 100 with two gaps of 30 take 360, so in a column of 920 at 40 the first
        // starts at 320.
        float x = columnX + (columnWidth - total) / 2.0f;
        for (const auto& name : row)
        {
            // The bounds reach 2 pixels past the text on each side; they serve as the hover area
            // as well as the drawing area.
            items.push_back ({ name.name, nameFont, { x - 2.0f, y, name.width + 4.0f, rowHeight },
                               Page::name, (float) counter++, name.note });
            x += name.width + gap;
        }

        y += rowHeight;
        row.clear();
        rowWidth = 0;
    }

    const float width;
    const float columnWidth;
    const float columnX;
    const float base;
    const float s;          // scale of the fixed spaces, 1 at the largest names
    const juce::Font nameFont;
    const float gap;
    const float rowHeight;

    float y = 0;
    int counter = 0;
    std::vector<Pending> row;
    float rowWidth = 0;
};
} // namespace

void Page::build (const std::vector<Entry>& table)
{
    const float w = (float) getWidth();
    const float visible = visibleHeight();

    // Tries at most 13 sizes. Steps of 0.5 are exact in a float, so base lands on 11 and the loop
    // ends there even when the content is still too tall; the page then scrolls.
    for (float base = 17.0f;; base -= 0.5f)
    {
        Layout layout (w, base);
        layout.run (title, table);
        items = std::move (layout.items);
        contentHeight = layout.contentHeight;

        if (base <= 11.0f || contentHeight <= visible)
            break;
    }

    // Only the items move; contentHeight keeps its value, and since it is below the visible height
    // there is nothing to scroll.
    if (contentHeight < visible)
        for (auto& item : items)
            item.bounds.translate (0.0f, (visible - contentHeight) / 2.0f);

    // A new size can shorten the content, leaving the old offset beyond its end.
    clampScroll();
}

} // namespace tolm::thanks
