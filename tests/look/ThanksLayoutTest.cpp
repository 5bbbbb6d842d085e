// The credits page's layout on fixtures: the sizes names shrink to, centring, rows of
// names, and the heights of notes.

#include "ThanksRig.h"

#include <gtest/gtest.h>

using namespace tolm::thankstest;

namespace
{
// A page of a given size laid out from a table (the shipped one first, as resizing does).
struct LaidOut
{
    // The size is set before build() because the layout depends on the page's current width and
    // height; build() then replaces the items that resizing made.
    LaidOut (int width, int height, const std::vector<Entry>& table) : page ("TOLM TORVE")
    {
        page.setSize (width, height);
        page.build (table);
    }

    // The height the content has to fit in. The bottom 30 units do not count, so a page 200 high
    // offers 170, and one whose content is taller scrolls.
    float visible() const   { return (float) page.getHeight() - 30.0f; }

    Page page;
};
} // namespace

// Forty names cannot fit into 170 units even at the smallest size, so shrinking has to stop at 11
// and leave the rest to scrolling. Row height follows the text size, here 1.75 * 11 = 19.25.
TEST (ThanksLayout, ASmallPageStopsShrinkingAtElevenAndScrolls)
{
    LaidOut laid (400, 200, namesTable (40));
    auto& page = laid.page;

    const auto names = itemsOf (page, Page::name);
    ASSERT_EQ (names.size(), 40u);
    for (const auto& name : names)
    {
        EXPECT_FLOAT_EQ (name.font.getHeight(), 11.0f);
        EXPECT_FLOAT_EQ (name.bounds.getHeight(), 1.75f * 11.0f);
    }
    EXPECT_GT (page.getContentHeight(), laid.visible());
    EXPECT_STREQ (page.footer(), Page::footerScrolling);

    const auto dedication = itemsOf (page, Page::bigLine).front();
    EXPECT_FLOAT_EQ (dedication.font.getHeight(), 2.1f * 11.0f);
    // Going down the page: the top margin of 34, the title's 76 and a further 18, all scaled by
    // 11/17, then two fixed 18s and a scaled gap of 22, about 133 in all. A centring offset would
    // add to this sum.
    EXPECT_FLOAT_EQ (dedication.bounds.getY(), 34.0f * 11.0f / 17.0f + 76.0f * 11.0f / 17.0f + 18.0f * 11.0f / 17.0f
                                                   + 18.0f + 18.0f + 22.0f * 11.0f / 17.0f)
        << "not centred: the content starts at the top";

    // Pressing on at the end must not run past it: the scroll stops where the end of the content
    // meets the bottom of the visible height.
    for (int i = 0; i < 50; ++i)
        page.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey));
    EXPECT_FLOAT_EQ (page.getScroll(), page.getContentHeight() - laid.visible());
}

TEST (ThanksLayout, NamesShrinkOnlyAsFarAsTheyMustToFit)
{
    // At 17 these names take too many rows for the page; somewhere above 11 they fit.
    const auto table = namesTable (40);
    // The tall page has room for size 17 and so gives the unshrunk content height. That works as a
    // measure because getContentHeight() leaves the centring offset out.
    LaidOut tall (600, 2000, table);
    const float fullHeight = tall.page.getContentHeight();

    // If the full height were 600, this page would be 510 high with 480 visible, so size 17
    // overflows and a smaller one has to be found.
    LaidOut laid (600, (int) (fullHeight * 0.85f), table);
    const float size = itemsOf (laid.page, Page::name).front().font.getHeight();
    EXPECT_LT (size, 17.0f);
    EXPECT_GT (size, 11.0f);
    // Doubling turns half steps into whole numbers: 14.5 gives 29 and passes, while 14.3 gives
    // 28.6 and fails.
    EXPECT_FLOAT_EQ (size * 2.0f, std::round (size * 2.0f)) << "in half-pixel steps";
    EXPECT_LE (laid.page.getContentHeight(), laid.visible());
    EXPECT_STREQ (laid.page.footer(), Page::footerStill);
}

TEST (ThanksLayout, ATallPageCentresEverythingAtTheLargestSize)
{
    LaidOut laid (1000, 1400, namesTable (6));
    auto& page = laid.page;
    const auto& items = page.getItems();

    // Spare height is split evenly above and below: content 500 high in the visible 1370 would
    // start 435 lower. The offset has to be positive, or the checks below would say nothing about
    // centring.
    const float offset = (laid.visible() - page.getContentHeight()) / 2.0f;
    ASSERT_GT (offset, 0.0f);

    const auto& title = items.front();
    EXPECT_EQ (title.style, Page::titleBlock);
    EXPECT_EQ (title.bounds, juce::Rectangle<float> (190.0f, 34.0f + offset, 620.0f, 76.0f));

    // Item bounds include the offset and the content height does not, so it is added on one side
    // only.
    const auto& last = items.back();
    EXPECT_FLOAT_EQ (last.bounds.getBottom() + 24.0f, page.getContentHeight() + offset)
        << "the content height ends 24 below the last line";

    EXPECT_EQ (items[1].text, "THANK YOU");
    EXPECT_EQ (items[2].text, "TOLM TORVE exists because of these people.");
    EXPECT_EQ (items[3].text, "SOMEONE");
    EXPECT_FLOAT_EQ (items[3].bounds.getY(), items[2].bounds.getBottom() + 22.0f);

    for (const auto& name : itemsOf (page, Page::name))
        EXPECT_FLOAT_EQ (name.font.getHeight(), 17.0f);
    EXPECT_STREQ (page.footer(), Page::footerStill);

    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_FLOAT_EQ (items[i].order, (float) i) << "one after another in layout order";

    page.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_FLOAT_EQ (page.getScroll(), 0.0f) << "nothing to scroll";
}

TEST (ThanksLayout, NamesShareARowCentredInTheColumn)
{
    LaidOut laid (1000, 1400, namesTable (3));
    const auto names = itemsOf (laid.page, Page::name);
    ASSERT_EQ (names.size(), 3u);

    const auto heading = itemsOf (laid.page, Page::heading).back();
    EXPECT_EQ (heading.text, "HEADING");

    // Starts with the two gaps of 30 between three names; the loop adds the text widths without
    // their padding.
    float total = 60.0f;
    for (const auto& name : names)
    {
        EXPECT_FLOAT_EQ (name.bounds.getY(), heading.bounds.getBottom() + 8.0f);
        EXPECT_FLOAT_EQ (name.bounds.getWidth(), name.font.getStringWidthFloat (name.text) + 4.0f);
        total += name.bounds.getWidth() - 4.0f;
    }
    const float columnX = (1000.0f - 920.0f) / 2.0f;
    // The row is centred by its text, and each name's bounds reach 2 units past the text on both
    // sides, hence the last 2 taken off.
    EXPECT_FLOAT_EQ (names[0].bounds.getX(), columnX + (920.0f - total) / 2.0f - 2.0f);
    // Measured from text to text the gap is 30; between the padded bounds it is only 26.
    EXPECT_FLOAT_EQ (names[1].bounds.getX(), names[0].bounds.getRight() - 4.0f + 30.0f);
    EXPECT_EQ (names[2].text, "NAME 3") << "shown upper-cased";
}

// The short names before the wide one share the first row, the wide one takes the second, and the
// short one after it has to start a third rather than join it.
TEST (ThanksLayout, ANameWiderThanTheColumnHasARowOfItsOwn)
{
    const juce::String wide ("A name far too long to share a row with anybody at all");
    const std::vector<Entry> table { { Kind::name, "ab", {} }, { Kind::name, "cd", {} }, { Kind::name, wide, {} },
                                     { Kind::name, "ef", {} } };
    LaidOut laid (300, 2000, table);   // a column 220 wide from x 40
    const auto names = itemsOf (laid.page, Page::name);
    ASSERT_EQ (names.size(), 4u);

    // Names are drawn upper-cased, so the width has to be measured on the upper-case text. The
    // check after it makes sure the name really is wider than the column.
    const float w = names[2].font.getStringWidthFloat (wide.toUpperCase());
    ASSERT_GT (w, 220.0f);

    const float row = 1.75f * 17.0f;
    EXPECT_FLOAT_EQ (names[1].bounds.getY(), names[0].bounds.getY());
    EXPECT_FLOAT_EQ (names[2].bounds.getY(), names[0].bounds.getY() + row);
    EXPECT_FLOAT_EQ (names[3].bounds.getY(), names[0].bounds.getY() + 2.0f * row);
    // For a name wider than the column the centring term is negative, so it sticks out equally on
    // both sides: a width of 300 would give x = 40 - 40 - 2 = -2.
    EXPECT_FLOAT_EQ (names[2].bounds.getX(), 40.0f + (220.0f - w) / 2.0f - 2.0f);
    EXPECT_FLOAT_EQ (names[2].bounds.getWidth(), w + 4.0f);
}

TEST (ThanksLayout, ADedicationNoteOfNinetyOneCharactersTakesTwoLines)
{
    const juce::String ninety = juce::String::repeatedString ("x", 90);
    const juce::String ninetyOne = ninety + "x";

    struct Case
    {
        Kind kind;
        juce::String note;
        float height;
    };
    // The second line adds 18 to the height. Only a dedication's note gets it; the same 91
    // characters under a closing keep the height of one line.
    const Case cases[] = {
        { Kind::dedication, ninety, 20.0f },
        { Kind::dedication, ninetyOne, 38.0f },
        { Kind::closing, ninetyOne, 20.0f },
        { static_cast<Kind> (7), ninetyOne, 20.0f },   // an unknown kind is laid out as a closing
    };

    for (const auto& c : cases)
    {
        LaidOut laid (1000, 1400, { { c.kind, "Line", c.note } });
        const auto notes = itemsOf (laid.page, Page::smallLine);
        ASSERT_EQ (notes.size(), 2u) << "the introduction, then the note";
        EXPECT_EQ (notes[1].text, c.note);
        EXPECT_FLOAT_EQ (notes[1].bounds.getHeight(), c.height) << c.note.length() << " characters";
        // Flattening the height leaves x and width to compare; y is compared with itself. A note
        // is 600 wide and centred, (1000 - 600) / 2 = 200.
        EXPECT_EQ (notes[1].bounds.withHeight (0), juce::Rectangle<float> (200.0f, notes[1].bounds.getY(), 600.0f, 0.0f));
        EXPECT_FLOAT_EQ (notes[1].font.getHeight(), 13.0f);
    }
}

// Dedication and closing share the bigLine style, so the closing is the second one found. Its text
// is 1.15 times the name size, against 2.1 times for the dedication.
TEST (ThanksLayout, AClosingSitsBelowTheNamesWithItsNote)
{
    LaidOut laid (1000, 1400, namesTable (2));
    const auto lines = itemsOf (laid.page, Page::bigLine);
    ASSERT_EQ (lines.size(), 2u);
    const auto names = itemsOf (laid.page, Page::name);

    EXPECT_EQ (lines[1].text, "THANKS");
    EXPECT_FLOAT_EQ (lines[1].bounds.getY(), names.back().bounds.getBottom() + 34.0f);
    EXPECT_FLOAT_EQ (lines[1].bounds.getHeight(), 1.9f * 17.0f);
    EXPECT_FLOAT_EQ (lines[1].font.getHeight(), 1.15f * 17.0f);
    EXPECT_EQ (laid.page.getItems().back().text, "A second line.");
}
