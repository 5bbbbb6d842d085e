/*
 * Shows the undo manager's steps as a list and moves through them on a click. Redo steps come
 * first with the furthest at the top, then the steps done from latest to oldest, then a last row
 * for the state before them all. Each transaction name packs a label and a time, which name()
 * joins and labelOf and timeOf take apart. The rows are drawn from copies of the names that reload
 * takes, on a timer and straight after a click.
 */
#include "panels/HistoryPanel.h"

#include "engine/UpperCase.h"
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/Skin.h"

#include <limits>

namespace tolm::vorlanix::ui
{

namespace
{
    constexpr int rowHeight = 24;
    constexpr int reloadMs = 200;

    // "FORWARD 1 STEP", "BACK 2 STEPS".
    juce::String distance (const char* way, int steps)
    {
        return juce::String (way) + " " + juce::String (steps) + (steps == 1 ? " STEP" : " STEPS");
    }

    bool noModifier (const juce::KeyPress& key)
    {
        return ! key.getModifiers().isAnyModifierKeyDown();
    }
} // namespace

// The time also makes two steps with the same label differ when they fall in different
// milliseconds, so reload can tell them apart. A label must not contain the separator, since both
// readers split at the first one.
juce::String HistoryPanel::name (const juce::String& label)
{
    return label + juce::String::charToString (separator) + juce::String (juce::Time::currentTimeMillis());
}

// A name without a separator is taken whole as the label, and an empty label reads "CHANGE".
juce::String HistoryPanel::labelOf (const juce::String& name)
{
    const int at = name.indexOfChar (separator);
    const auto label = at < 0 ? name : name.substring (0, at);
    return label.isEmpty() ? juce::String ("CHANGE") : label;
}

// Gives the milliseconds after the separator, or 0 when there is none, which rowTime shows as
// blank.
juce::int64 HistoryPanel::timeOf (const juce::String& name)
{
    const int at = name.indexOfChar (separator);
    if (at < 0)
        return 0;

    // Eighteen digits always fit a 64-bit count; a longer run saturates instead of
    // overflowing, which no real name comes near.
    auto p = name.getCharPointer() + (at + 1);
    const bool negative = *p == '-';
    if (negative)
        ++p;

    juce::int64 value = 0;
    // Reads up to the first character that is not a digit: "1500" grows through 1, 15 and 150 to
    // 1500. From the nineteenth digit on, the value is set to the maximum and stays there.
    for (int digits = 0; *p >= '0' && *p <= '9'; ++p, ++digits)
        value = digits < 18 ? value * 10 + (*p - '0') : std::numeric_limits<juce::int64>::max();

    return negative ? -value : value;
}

// The undo manager is kept by reference and has to outlive the panel.
HistoryPanel::HistoryPanel (juce::UndoManager& undoManager)
    : undo (undoManager)
{
    setWantsKeyboardFocus (true);

    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (list);

    closeKey.getProperties().set ("style", "pill");
    closeKey.setTooltip ("Close HISTORY (ESC)");
    // `onClose` is looked at when the key is clicked, so the owner can set it after construction.
    closeKey.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeKey);

    reload();
    startTimer (reloadMs);
}

HistoryPanel::~HistoryPanel()
{
    // The list holds this panel as its model; it lets go of it before anything of the
    // panel is torn down, so it never paints or asks a half-destroyed model.
    list.setModel (nullptr);
}

void HistoryPanel::reload()
{
    const auto undoNow = undo.getUndoDescriptions();
    const auto redoNow = undo.getRedoDescriptions();
    // Most timer ticks can end here. The list is scrolled to the current row only when the history
    // has changed, so a user's own scrolling is otherwise left alone.
    if (undoNow == undoNames && redoNow == redoNames)
        return;

    // The copies must be replaced before updateContent, which asks getNumRows for the new count.
    undoNames = undoNow;
    redoNames = redoNow;
    list.updateContent();
    list.scrollToEnsureRowIsOnscreen (currentRow());
    list.repaint();
}

void HistoryPanel::timerCallback()
{
    reload();
}

int HistoryPanel::getNumRows()
{
    // The extra row is the "OPENED" state, so the list is never empty. With 2 redo and 3 undo
    // steps there are 6 rows.
    return undoNames.size() + redoNames.size() + 1;
}

// Redo names arrive with the nearest step first and are therefore read backwards. With 2 redo and
// 3 undo steps, row 0 is redoNames[1], row 1 is redoNames[0], rows 2 to 4 are undoNames[0] to [2],
// and row 5 is "OPENED".
juce::String HistoryPanel::labelAt (int row) const
{
    const int r = redoNames.size();
    if (row < r)
        return labelOf (redoNames[r - 1 - row]);
    if (row - r < undoNames.size())
        return labelOf (undoNames[row - r]);
    return "OPENED";
}

juce::String HistoryPanel::rowText (int row) const
{
    const auto label = upperCase (labelAt (row));
    return row == currentRow() ? "NOW   " + label : label;
}

juce::String HistoryPanel::rowTime (int row) const
{
    const int r = redoNames.size();
    const auto time = row < r ? timeOf (redoNames[r - 1 - row])
                    : row - r < undoNames.size() ? timeOf (undoNames[row - r])
                                                 : 0;
    // The "OPENED" row and names without a time both come out as 0 and show no time.
    return time > 0 ? juce::Time (time).formatted ("%H:%M:%S") : juce::String();
}

void HistoryPanel::paint (juce::Graphics& g)
{
    const auto& p = getPalette();
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (atAlpha (p[0], 0xf5));
    g.fillRoundedRectangle (bounds, 3.0f);
    LookAndFeel::drawPanel (g, bounds, "HISTORY", true);

    g.setColour (legible::reach (p[7], p[1], 5.0f));
    g.setFont (LookAndFeel::font (12.0f));
    g.drawText ("CLICK A STEP TO GO THERE", juce::Rectangle<float> (16.0f, bounds.getHeight() - 36.0f, bounds.getWidth() - 120.0f, 24.0f),
                juce::Justification::centredLeft, true);
}

// The unnamed last argument is the list box's selected flag. It is ignored because the highlight
// marks the current step in the history, not a selection.
void HistoryPanel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    const auto& p = getPalette();
    const bool current = row == currentRow();
    const bool redo = row < currentRow();
    // The widths and heights are held at 0 or more, so a very small row never gives a negative
    // rectangle.
    const juce::Rectangle<int> inner (2, 1, juce::jmax (0, width - 4), juce::jmax (0, height - 2));

    if (current)
    {
        g.setColour (atAlpha (p[9], p.headingFace ? 0x29 : 0x38));
        g.fillRoundedRectangle (inner.toFloat(), 3.0f);
        g.setColour (p[9]);
        g.fillRect (2, 5, 2, inner.getHeight() - 8);
    }

    // Redo rows read dimmer than the rows below the current one: the steps not taken.
    const auto redoColour = legible::faded (p[7], p[1]);

    g.setColour (current ? p[8] : redo ? redoColour : atAlpha (p[8], 0xcc));
    g.setFont (LookAndFeel::font (13.5f));
    // The label stops short to leave room for the time on the right. In a row 300 wide, `inner` is
    // 296, so the label gets 296 - 20 - 64 = 212 and ends at 224, while the time is set against
    // 290.
    g.drawText (rowText (row),
                juce::Rectangle<int> (12, inner.getY(), juce::jmax (0, juce::jmax (0, inner.getWidth() - 20) - 64), inner.getHeight()),
                juce::Justification::centredLeft, true);

    g.setColour (redo ? redoColour : legible::reach (p[7], p[1], 5.0f));
    g.setFont (LookAndFeel::font (12.0f));
    g.drawText (rowTime (row), juce::Rectangle<int> (10, inner.getY(), juce::jmax (0, inner.getWidth() - 16), inner.getHeight()),
                juce::Justification::centredRight, true);
}

// The distance between the clicked row and the current one is the number of steps to take. With
// the current row at 2, a click on row 5 undoes three times and a click on row 0 redoes twice.
void HistoryPanel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    // Fixed before the loops, because each step moves the current position while the count has to
    // refer to the list as it was clicked.
    const int r = currentRow();
    juce::String message;

    if (row < r)
    {
        for (int i = 0; i < r - row; ++i)
        {
            // The owner's callback, when set, takes the place of the direct call to the undo
            // manager; the same goes for `stepBack` below.
            if (stepForward)
                stepForward();
            else
                undo.redo();
        }
        message = "REDO  |  " + distance ("FORWARD", r - row);
    }
    else if (row > r)
    {
        for (int i = 0; i < row - r; ++i)
        {
            if (stepBack)
                stepBack();
            else
                undo.undo();
        }
        message = "UNDO  |  " + distance ("BACK", row - r);
    }

    // Shows the new position at once instead of at the next timer tick.
    reload();

    // A list box reports a press on a row that is already selected only when the mouse
    // goes up; with nothing left selected, every press acts at once.
    list.deselectAllRows();

    // A click on the current row takes no step and leaves the message empty, so nothing is
    // reported.
    if (message.isNotEmpty() && onStatus)
        onStatus (message);
}

bool HistoryPanel::keyPressed (const juce::KeyPress& key)
{
    // Only a plain ESC is used up here. Any other key, or ESC with a modifier held, returns false
    // and can go on to the parent component.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && noModifier (key))
    {
        if (onClose)
            onClose();
        return true;
    }
    return false;
}

void HistoryPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // Leaves 40 pixels above for the title and 44 below for the hint and the close key. At a
    // height of 400 the list runs from 40 to 356 and the key from 364 to 388.
    list.setBounds (12, 40, juce::jmax (0, w - 24), juce::jmax (0, h - 84));
    closeKey.setBounds (w - 92, h - 36, 76, 24);
}

} // namespace tolm::vorlanix::ui
