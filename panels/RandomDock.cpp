/*
 * A panel of toggle chips, quick picks that tick a set of them, an amount slider and keys for
 * rolling, going back and closing. It keeps the ticks and the amount and leaves the work to its
 * owner through callbacks, each tested before it is called. Ticks change by a click on a chip or
 * through pick, and both end in ticksChanged, which keeps actKey enabled just while something is
 * ticked. getState and setState carry amount and ticks as text. resized sets the layout and the
 * wide flag that paint reads.
 */
#include "panels/RandomDock.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "processor/Roll.h"

namespace tolm::vorlanix::ui
{

namespace
{
    constexpr double startAmount = 60.0;

    // The leading whole number of a text, sign included ("250|" gives 250, "x" 0); runs of
    // digits too long for any amount saturate instead of overflowing.
    int leadingWhole (const juce::String& text)
    {
        auto p = text.trimStart().getCharPointer();
        const bool negative = *p == '-';
        if (negative || *p == '+')
            ++p;

        int value = 0;
        // The cap is applied at each digit, so the largest value formed is 1000000 * 10 + 9, well
        // within an int.
        for (; *p >= '0' && *p <= '9'; ++p)
            value = juce::jmin (1000000, value * 10 + (int) (*p - '0'));
        return negative ? -value : value;
    }

    bool noModifier (const juce::KeyPress& key)
    {
        return ! key.getModifiers().isAnyModifierKeyDown();
    }

    void pill (juce::Component& key)
    {
        key.getProperties().set ("style", "pill");
    }
} // namespace

RandomDock::RandomDock (std::vector<Chip> chipList, std::vector<Quick> quickList, const juce::StringArray& initialTicks,
                        Words dockWords)
    : words (std::move (dockWords))
{
    setWantsKeyboardFocus (true);

    for (auto& chip : chipList)
    {
        auto button = std::make_unique<ChipButton>();
        button->id = chip.id;
        button->setButtonText (chip.id);
        button->setTooltip (chip.tip);
        // JUCE flips the toggle before it calls onClick, so ticksChanged already sees the new
        // state.
        button->setClickingTogglesState (true);
        pill (*button);
        button->onClick = [this] { ticksChanged(); };
        addAndMakeVisible (*button);
        chips.push_back (std::move (button));
    }

    for (auto& quick : quickList)
    {
        auto key = std::make_unique<juce::TextButton> (quick.label);
        pill (*key);
        // Compares counts, not ids, and needs the chips to be made already: with 12 chips, a pick
        // of 12 ids reads "Tick everything".
        key->setTooltip ("Tick " + (quick.ids.size() == (int) chips.size() ? juce::String ("everything")
                                                                              : quick.ids.joinIntoString (", ")));
        // The ids are copied into the lambda, since quickList ends with the constructor.
        key->onClick = [this, ids = quick.ids] { pick (ids); };
        addAndMakeVisible (*key);
        quicks.emplace_back (std::move (key), quick.ids);
    }

    amount.setSliderStyle (juce::Slider::LinearHorizontal);
    amount.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    amount.setRange (0.0, 100.0, 1.0);
    amount.setValue (startAmount, juce::dontSendNotification);
    amount.setDoubleClickReturnValue (true, startAmount, juce::ModifierKeys::altModifier);
    amount.setTooltip ("AMOUNT: subtle (a nudge from where it is) .. wild (anything goes). After a roll it is live: "
                       "drag it and the roll fades in / out from what you had (all the way left: yours back). "
                       "Double-click = 60%");
    amount.onDragStart = [this]
    {
        dragging = true;
        if (onAmountStart)
            onAmountStart();
    };
    amount.onValueChange = [this]
    {
        repaint();
        const float a = amountValue();
        // In a drag, start and end come from the drag itself, so just the live value is sent. A
        // change without a drag is sent as a whole gesture: start, live, end.
        if (dragging)
        {
            if (onAmountLive)
                onAmountLive (a);
            return;
        }
        if (onAmountStart)
            onAmountStart();
        if (onAmountLive)
            onAmountLive (a);
        if (onAmountEnd)
            onAmountEnd (a);
    };
    amount.onDragEnd = [this]
    {
        dragging = false;
        if (onAmountEnd)
            onAmountEnd (amountValue());
    };
    addChildComponent (amount);
    amount.setVisible (words.showAmount);

    pill (actKey);
    actKey.setToggleState (true, juce::dontSendNotification);
    actKey.setButtonText (words.act);
    actKey.setTooltip (words.actTip);
    actKey.onClick = [this] { roll(); };
    addAndMakeVisible (actKey);

    pill (closeKey);
    closeKey.setButtonText (words.close);
    closeKey.setTooltip (words.closeTip);
    closeKey.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeKey);

    pill (originalKey);
    originalKey.onClick = [this]
    {
        if (onOriginal)
            onOriginal();
    };
    addChildComponent (originalKey);

    setOriginal (false, false);
    // Last, because it needs the chips in place and, through ticksChanged, sets whether actKey is
    // enabled.
    pick (initialTicks);
}

RandomDock::~RandomDock() = default;

juce::StringArray RandomDock::tickedIds() const
{
    juce::StringArray ids;
    for (const auto& chip : chips)
        if (chip->getToggleState())
            ids.add (chip->id);
    return ids;
}

float RandomDock::amountValue() const
{
    return (float) amount.getValue() / 100.0f;
}

void RandomDock::roll()
{
    const auto ids = tickedIds();
    // The disabled actKey stops the mouse, but Return calls roll directly, so the empty case is
    // tested here too.
    if (ids.isEmpty())
        return;
    if (onRoll)
        onRoll (ids, amountValue());
}

void RandomDock::ticksChanged()
{
    actKey.setEnabled (! tickedIds().isEmpty());
    repaint();
}

void RandomDock::pick (const juce::StringArray& ids)
{
    // Replaces the ticks instead of adding to them; ids without a chip are ignored. Without
    // notification the chips' onClick stays quiet, and ticksChanged runs once for them all.
    for (auto& chip : chips)
        chip->setToggleState (ids.contains (chip->id), juce::dontSendNotification);
    ticksChanged();
}

void RandomDock::setOriginal (bool shown, bool listening)
{
    // Packs both flags into 0 to 3, so a call that changes nothing costs no layout: shown is 2,
    // shown while listening is 3.
    const int state = (shown ? 2 : 0) + (listening ? 1 : 0);
    if (state == shownState)
        return;
    shownState = state;

    originalKey.setVisible (shown);
    originalKey.setButtonText (listening ? "BACK TO RANDOM" : "ORIGINAL");
    originalKey.setToggleState (listening, juce::dontSendNotification);
    originalKey.setTooltip (listening ? "BACK TO RANDOM: the last roll again (one undo step)"
                                      : "ORIGINAL: the sound you had before you rolled (one undo step). Click again: back to the roll");
    // The key's width and the status area depend on what was just set, so the layout follows it.
    resized();
    repaint();
}

juce::String RandomDock::getState() const
{
    // For example "60|A B|0". A space parts the ids, so an id must not hold one; setState does not
    // read the last field.
    return juce::String ((int) amount.getValue()) + "|" + tickedIds().joinIntoString (" ") + "|0";
}

void RandomDock::setState (const juce::String& text)
{
    if (! text.containsChar ('|'))
        return;

    // Silent, so restoring a state fires none of the amount callbacks.
    amount.setValue (juce::jlimit (0, 100, leadingWhole (text.upToFirstOccurrenceOf ("|", false, false))),
                     juce::dontSendNotification);

    // From "60|A B|0" this takes "A B"; without a second bar it takes the whole rest. No ids at
    // all unticks every chip.
    const auto ticks = text.fromFirstOccurrenceOf ("|", false, false).upToFirstOccurrenceOf ("|", false, false);
    pick (juce::StringArray::fromTokens (ticks, " ", {}));
}

juce::Rectangle<int> RandomDock::statusArea() const
{
    // The area ends 12 units before the leftmost visible key: with that key at 300, it runs from
    // 16 to 288.
    const int right = originalKey.isVisible() ? originalKey.getX() : closeKey.getX();
    return { 16, getHeight() - 36, right - 28, 24 };
}

void RandomDock::paint (juce::Graphics& g)
{
    const auto& p = getPalette();
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (atAlpha (p[0], 0xf0));
    g.fillRoundedRectangle (bounds, 3.0f);
    LookAndFeel::drawPanel (g, bounds, words.title, true);

    if (words.showAmount)
    {
        const auto slider = amount.getBounds();
        g.setFont (LookAndFeel::font (12.5f));
        if (wide)
        {
            g.setColour (legible::reach (p[7], p[1], 5.0f));
            g.drawText ("AMOUNT", juce::Rectangle<int> (slider.getX() - 64, slider.getY(), 58, slider.getHeight()),
                        juce::Justification::centredRight, true);
        }
        const int value = (int) amount.getValue();
        g.setColour (p[8]);
        g.drawText (strengthWord ((float) value / 100.0f) + "  " + juce::String (value) + "%",
                    juce::Rectangle<int> (slider.getRight() + 8, slider.getY(), 90, slider.getHeight()),
                    juce::Justification::centredLeft, true);
    }

    g.setColour (status.isEmpty() ? legible::reach (p[7], p[1], 5.0f) : atAlpha (p[8], 0xcc));
    g.setFont (LookAndFeel::font (13.0f));
    g.drawText (status.isEmpty() ? words.hint : status, statusArea(), juce::Justification::centredLeft, true);
}

bool RandomDock::keyPressed (const juce::KeyPress& key)
{
    // Returning false passes the key on, so Shift+Return or Ctrl+Esc does not act here.
    if (! noModifier (key))
        return false;

    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        if (onClose)
            onClose();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        roll();
        return true;
    }
    return false;
}

void RandomDock::resized()
{
    const int w = getWidth(), h = getHeight();
    juce::Rectangle<int> work (16, 0, juce::jmax (0, w - 32), h);
    work.removeFromTop (38);

    // The chip grid: as many 78-unit columns as fit, the chips sharing the width evenly.
    const int numChips = (int) chips.size();
    if (numChips > 0)
    {
        // A column is a chip of 72 and a gap of 6; the + 6 is for the gap the last one does not
        // need. At a panel width of 540 the work area is 508, so 514 / 78 gives 6 columns; 10
        // chips then take 2 rows, each chip (508 - 36 + 6) / 6 = 79 wide.
        const int columns = juce::jmin (numChips, juce::jmax (1, (work.getWidth() + 6) / 78));
        const int rows = (numChips + columns - 1) / columns;
        const int chipWidth = juce::jmax (0, (work.getWidth() - 6 * columns + 6) / columns);

        for (int row = 0; row < rows; ++row)
        {
            auto strip = work.removeFromTop (24);
            for (int column = 0; column < columns; ++column)
            {
                const int index = row * columns + column;
                if (index < numChips)
                    chips[(size_t) index]->setBounds (strip.removeFromLeft (chipWidth));
                strip.removeFromLeft (6);
            }
            work.removeFromTop (6);
        }
    }

    work.removeFromTop (4);
    auto tools = work.removeFromTop (24);

    wide = w > 539;

    const int minimum = wide ? 66 : 56;
    const auto quickFont = LookAndFeel::font (12.5f);
    std::vector<int> widths;
    int wanted = 0;
    for (auto& quick : quicks)
    {
        widths.push_back (juce::jmax (minimum, (int) quickFont.getStringWidthFloat (quick.first->getButtonText()) + 22));
        wanted += widths.back() + 6;
    }

    // AMOUNT takes what the quick picks leave of the strip, up to 160. Where their labels
    // are too wide to leave it a usable width, they share the rest of the strip in
    // proportion instead (their labels squeeze), so AMOUNT can still be dragged.
    const int beforeAmount = wide ? 70 : 4, afterAmount = 96;
    // Each width is scaled together with its gap, so the sum stays within the room: keys of 94 and
    // 194 want 300, and with a room of 150 they become 44 and 94, which with their gaps fill 150.
    const int room = w - afterAmount - minimumAmount - beforeAmount - tools.getX();
    if (words.showAmount && wanted > room && wanted > 0)
        for (auto& width : widths)
            width = juce::jmax (0, (width + 6) * juce::jmax (0, room) / wanted - 6);

    for (size_t i = 0; i < quicks.size(); ++i)
    {
        quicks[i].first->setBounds (tools.removeFromLeft (juce::jmin (widths[i], tools.getWidth())));
        tools.removeFromLeft (6);
    }

    const int x = tools.getX() + beforeAmount;
    amount.setBounds (x, tools.getY(), juce::jmax (0, juce::jmin (160, w - x - afterAmount)), tools.getHeight());

    // From a height of 36 up, the keys are 24 high and start 36 above the bottom, level with the
    // status area; at a height of 20 they start at 0 and are 8 high.
    const int keysHeight = juce::jmax (12, juce::jmin (h, 36)) - 12;
    juce::Rectangle<int> keys (16, h - juce::jmin (h, 36), juce::jmax (0, w - 32), keysHeight);
    actKey.setBounds (keys.removeFromRight (88));
    keys.removeFromRight (6);
    closeKey.setBounds (keys.removeFromRight (76));
    keys.removeFromRight (6);
    // Wider for the longer BACK TO RANDOM, so setOriginal sets the toggle state before it calls
    // resized.
    originalKey.setBounds (keys.removeFromRight (originalKey.getToggleState() ? 128 : 92));
}

} // namespace tolm::vorlanix::ui
