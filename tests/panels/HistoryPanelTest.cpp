/*
 * Checks how HistoryPanel packs a step's label and time into one transaction name and gets them
 * back. name() writes the label, a separator character and the current time in milliseconds since
 * 1970; labelOf() and timeOf() each split at the first separator and also have to cope with names
 * of another form. The last test passes a name through a juce::UndoManager and reads it back from
 * the descriptions.
 */
#include "panels/HistoryPanel.h"

#include <juce_data_structures/juce_data_structures.h>
#include <gtest/gtest.h>

using tolm::vorlanix::ui::HistoryPanel;

namespace
{
// Spelled out here rather than taken from HistoryPanel::separator, so a change of that constant
// makes these tests fail.
const juce::String us = juce::String::charToString (0x1f);

juce::int64 timeOf (const juce::String& name) { return HistoryPanel::timeOf (name); }
} // namespace

TEST (HistoryPanelNames, LabelSeparatorAndTheTimeNow)
{
    const auto label = juce::String ("FRENO  ON");
    const auto before = juce::Time::currentTimeMillis();
    const auto name = HistoryPanel::name (label);
    const auto after = juce::Time::currentTimeMillis();

    ASSERT_TRUE (name.startsWith (label + us));
    const auto digits = name.fromFirstOccurrenceOf (us, false, false);
    EXPECT_TRUE (digits.containsOnly ("0123456789")) << digits;
    // Milliseconds since 1970 take 13 digits, where a count in seconds would have 10.
    EXPECT_FALSE (digits.startsWithChar ('0'));
    EXPECT_GE (digits.length(), 13);

    const auto t = timeOf (name);
    EXPECT_GE (t, before);
    EXPECT_LE (t, after);
    EXPECT_EQ (juce::String (t), digits) << "read back, the time is the count written";

    // A time since 1970, not since start-up: it falls in this century.
    EXPECT_GT (t, juce::Time (2020, 0, 1, 0, 0).toMilliseconds());
}

TEST (HistoryPanelNames, LabelsComeBackUnchanged)
{
    const juce::String labels[] = {
        "FRENO  ON",
        "PRESET  INIT",
        "RESET  WHEEL, STEPS",
        "  LEADING AND TRAILING  ",
        juce::String::fromUTF8 ("VAIVÉN  A > B"),
        "x",
    };
    // The labels hold double, leading and trailing spaces and a letter outside ASCII, so trimming
    // or cutting by bytes would show up here.
    for (const auto& label : labels)
        EXPECT_EQ (HistoryPanel::labelOf (HistoryPanel::name (label)), label) << label;
}

TEST (HistoryPanelNames, LabelOfNamesAsTheyCome)
{
    const struct
    {
        juce::String name;
        juce::String label;
    } cases[] = {
        { "", "CHANGE" },                                    // an unnamed transaction
        { us + "1700000000123", "CHANGE" },                  // a name that starts with the separator
        { us, "CHANGE" },
        { "SOUND  DUST", "SOUND  DUST" },                    // no separator: all of it
        { "RANDOM  ALL" + us + "1700000000123", "RANDOM  ALL" },
        { "A" + us + "B" + us + "C", "A" },                  // the first separator counts
        { "change" + us + "5", "change" },                   // compared exactly: case is kept
        { "UNIT" + juce::String::charToString (0x1e) + "1", "UNIT" + juce::String::charToString (0x1e) + "1" },
    };
    // The failure text swaps the separator for a readable mark, as a control character would not
    // show.
    for (const auto& c : cases)
        EXPECT_EQ (HistoryPanel::labelOf (c.name), c.label) << c.name.replace (us, "<US>");
}

TEST (HistoryPanelNames, AnEmptyLabelGivesChangeAndStillATime)
{
    // An empty label leaves the separator as the first character, so labelOf() finds nothing in
    // front of it and falls back to CHANGE, while the digits after it still read as a time.
    const auto name = HistoryPanel::name ({});
    EXPECT_TRUE (name.startsWith (us));
    EXPECT_EQ (HistoryPanel::labelOf (name), "CHANGE");
    EXPECT_GT (timeOf (name), 0);
}

TEST (HistoryPanelNames, TheTimeIsTheLeadingDigitsAfterTheFirstSeparator)
{
    const struct
    {
        juce::String name;
        juce::int64 time;
    } cases[] = {
        { "SOUND  DUST", 0 },                    // no separator
        { "X" + us, 0 },                         // no digits
        { "X" + us + "abc", 0 },
        { "X" + us + "1700000000123", 1700000000123 },
        { "X" + us + "42" + us + "7", 42 },      // the first separator counts
        { "X" + us + "12ab34", 12 },
        { "X" + us + "-5", -5 },                 // before 1970: no time to show
        { us + "9", 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (timeOf (c.name), c.time) << c.name.replace (us, "<US>");

    // Far more digits than a count holds: a large positive time, never an overflow.
    EXPECT_GT (timeOf ("X" + us + juce::String::repeatedString ("9", 40)), 0);
}

TEST (HistoryPanelNames, TwoNamesInOneMillisecondDifferOnlyInTheirLabels)
{
    juce::String a, b;
    // The two calls can fall on either side of a millisecond tick, so they are repeated until the
    // times match.
    do
    {
        a = HistoryPanel::name ("ONE");
        b = HistoryPanel::name ("TWO");
    } while (timeOf (a) != timeOf (b));

    EXPECT_NE (a, b);
    EXPECT_EQ (a.fromFirstOccurrenceOf (us, false, false), b.fromFirstOccurrenceOf (us, false, false));
}

TEST (HistoryPanelNames, AnUndoManagerKeepsTheName)
{
    juce::UndoManager undo (30000, 50);
    juce::ValueTree tree ("T");
    const auto name = HistoryPanel::name ("PRESET  INIT");

    // A transaction is listed only once an action is performed in it, so the property change is
    // what makes the description appear.
    undo.beginNewTransaction (name);
    tree.setProperty ("a", 1, &undo);
    ASSERT_EQ (undo.getUndoDescriptions().size(), 1);
    EXPECT_EQ (undo.getUndoDescriptions()[0], name);
    EXPECT_EQ (HistoryPanel::labelOf (undo.getUndoDescriptions()[0]), "PRESET  INIT");
}
