/*
 * Drives a dock of chips, quick picks and an AMOUNT slider through clicks, keys and saved state,
 * and checks its callbacks, layout and painting. Ticks come from chips, quick picks or setState
 * and are reported in chip order, whatever order they were given in. A roll hands over the ticked
 * ids with the amount as a fraction of 1, and is refused while nothing is ticked. AMOUNT reports a
 * change as a start, one or more live values and an end. The painting tests run in both skins and
 * compare colours with the theme palette.
 */
#include "look/LookAndFeel.h"
#include "panels/RandomDock.h"
#include "support/Gestures.h"
#include "look/Legible.h"
#include "../look/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

using tolm::vorlanix::ui::RandomDock;

namespace
{
// This order is the chip order, and lists of ticked ids are expected in it.
const juce::StringArray elevenIds { "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL",
                                    "SPARKS", "STRIKE", "MIXER", "LFO", "VAIVEN" };

// The tip is made from the id, so a test can tell that each chip got its own.
std::vector<RandomDock::Chip> chipsOf (const juce::StringArray& ids)
{
    std::vector<RandomDock::Chip> chips;
    for (const auto& id : ids)
        chips.push_back ({ id, id + " TIP" });
    return chips;
}

// A dock of eleven chips at its place's size, reporting every callback it makes.
class Dock : public ::testing::Test
{
protected:
    Dock()
    {
        dock.setBounds (0, 0, 600, 176);
        // Ids and amounts are pushed together, so the same index in both lists belongs to the same
        // roll.
        dock.onRoll = [this] (const juce::StringArray& ids, float amount)
        {
            rolls.push_back (ids);
            amounts.push_back (amount);
        };
        dock.onClose = [this] { ++closes; };
        dock.onOriginal = [this] { ++originals; };
        // The three amount callbacks write to one list, which keeps their order relative to each
        // other. Values are rounded to two decimals so that whole lists can be compared as text.
        dock.onAmountStart = [this] { calls.add ("start"); };
        dock.onAmountLive = [this] (float a) { calls.add ("live " + juce::String (a, 2)); };
        dock.onAmountEnd = [this] (float a) { calls.add ("end " + juce::String (a, 2)); };
    }

    juce::StringArray ticked() const { return dock.tickedIds(); }

    // Declared before the dock, so it is built first and destroyed after it.
    tolm::vorlanix::LookAndFeel lf;
    // The arguments are the chips, the quick picks with their labels and ids, the first ticks, and
    // the words, here left at their defaults. The pick TWO names LFO before WHEEL on purpose,
    // against the chip order.
    RandomDock dock { chipsOf (elevenIds),
                      { { "THE SEQUENCE", { "STEPS" } }, { "EVERYTHING", elevenIds }, { "TWO", { "LFO", "WHEEL" } } },
                      { "STEPS" },
                      {} };
    std::vector<juce::StringArray> rolls;
    std::vector<float> amounts;
    juce::StringArray calls;
    int closes = 0, originals = 0;
};
} // namespace

TEST_F (Dock, ItStartsWithItsInitialTicksAndSixty)
{
    EXPECT_EQ (ticked(), juce::StringArray ("STEPS"));
    EXPECT_EQ (dock.getAmount().getValue(), 60.0);
    EXPECT_TRUE (dock.getActKey().isEnabled());
    EXPECT_TRUE (dock.getActKey().getToggleState()) << "the act key is drawn lit";
    EXPECT_EQ (dock.getActKey().getButtonText(), "ROLL");
    EXPECT_EQ (dock.getCloseKey().getButtonText(), "CLOSE");
    EXPECT_FALSE (dock.getOriginalKey().isVisible());
    EXPECT_TRUE (dock.getAmount().isVisible());
    EXPECT_TRUE (dock.status.isEmpty());
    // The saved form is the amount, the ticked ids with spaces between them, and a closing 0, with
    // a bar between the parts.
    EXPECT_EQ (dock.getState(), "60|STEPS|0");

    for (const auto& chip : dock.getChips())
    {
        EXPECT_EQ (chip->getButtonText(), chip->id);
        EXPECT_EQ (chip->getTooltip(), chip->id + " TIP");
        // The chip flips its own toggle state on a click, and the ticked ids follow from that.
        EXPECT_TRUE (chip->getClickingTogglesState());
        EXPECT_EQ (chip->getProperties()["style"].toString(), "pill");
    }
}

TEST_F (Dock, SetStateReadsTheAmountAndTheTicks)
{
    // The amount is cut to a whole number and held to 0 to 100: 33.9 gives 33, 250 gives 100 and
    // -5 gives 0. In "FINE  NOISE wheel VAIVEN" the double space adds nothing, NOISE is no chip
    // and wheel fails on its case, which leaves FINE and VAIVEN. The last part may be missing.
    const struct
    {
        const char* text;
        double amount;
        juce::StringArray ticks;
    } cases[] = {
        { "", 60, { "STEPS" } },                               // no "|": nothing changes
        { "WILD", 60, { "STEPS" } },
        { "20|MIXER LFO|0", 20, { "MIXER", "LFO" } },
        { "20|LFO MIXER|0", 20, { "MIXER", "LFO" } },           // ticks in chip order
        { "250|WHEEL|0", 100, { "WHEEL" } },
        { "-5|WHEEL|0", 0, { "WHEEL" } },
        { "abc|FINE|0", 0, { "FINE" } },                       // no digits: 0
        { "33.9|FINE  NOISE wheel VAIVEN|7", 33, { "FINE", "VAIVEN" } },   // unknown ids ignored
        { "99999999999999999999|STEPS", 100, { "STEPS" } },
        { "45|", 45, {} },
        { "50||0", 50, {} },
    };

    for (const auto& c : cases)
    {
        // Puts the dock back to a known state first, so a text that is refused shows up as 60 and
        // STEPS unchanged.
        dock.setState ("60|STEPS|0");
        dock.setState (c.text);
        EXPECT_EQ (dock.getAmount().getValue(), c.amount) << c.text;
        EXPECT_EQ (ticked(), c.ticks) << c.text;
        EXPECT_EQ (dock.getActKey().isEnabled(), ! c.ticks.isEmpty()) << c.text;
    }
    // Restoring a state is not an edit by the user, so it must not reach the owner as one.
    EXPECT_TRUE (calls.isEmpty()) << "no amount callback runs: " << calls.joinIntoString (", ");
}

TEST_F (Dock, WithNothingTickedReturnRollsNothing)
{
    dock.setState ("40||0");
    // Returning true keeps the key from travelling on to a parent component, which might act on
    // it.
    EXPECT_TRUE (dock.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))) << "taken, though nothing rolls";
    // The direct call has to be refused as well; a disabled act key would stop clicks but not
    // this.
    dock.roll();
    EXPECT_TRUE (rolls.empty());
}

TEST_F (Dock, GetStateListsTheTicksInChipOrder)
{
    // The ids are given against the chip order and come back in it. STEPS, ticked at the start, is
    // gone, so a pick replaces the ticks and does not add to them.
    dock.pick ({ "LFO", "MIXER", "WHEEL" });
    dock.getAmount().setValue (20.0, juce::dontSendNotification);
    EXPECT_EQ (dock.getState(), "20|WHEEL MIXER LFO|0");

    // What is written reads back the same.
    RandomDock other (chipsOf (elevenIds), {}, { "STEPS" }, {});
    // The second dock starts at 60 with STEPS ticked, so both parts have to be overwritten for the
    // states to match.
    other.setState (dock.getState());
    EXPECT_EQ (other.getState(), "20|WHEEL MIXER LFO|0");

    // An empty pick clears the ticks, and the saved form keeps its empty middle part.
    dock.pick ({});
    EXPECT_EQ (dock.getState(), "20||0");
}

TEST_F (Dock, ReturnRollsTheTicksAndEscAsksToClose)
{
    dock.pick ({ "VAIVEN", "WHEEL" });
    // The state replaces the amount as well as the ticks, so the roll below must carry 35.
    dock.setState ("35|WHEEL VAIVEN|0");

    // The counts are running totals after each key, not the effect of that key alone. Return rolls
    // once, so the later rows still expect 1. Return or Esc with a modifier is left unhandled for
    // others to use.
    const struct
    {
        juce::KeyPress key;
        bool handled;
        size_t rolls;
        int closes;
    } cases[] = {
        { juce::KeyPress (juce::KeyPress::returnKey), true, 1, 0 },
        { juce::KeyPress (juce::KeyPress::escapeKey), true, 1, 1 },
        { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0), false, 1, 1 },
        { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0), false, 1, 1 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), false, 1, 1 },
        { juce::KeyPress ('r'), false, 1, 1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (dock.keyPressed (c.key), c.handled) << c.key.getTextDescription();
        EXPECT_EQ (rolls.size(), c.rolls) << c.key.getTextDescription();
        EXPECT_EQ (closes, c.closes) << c.key.getTextDescription();
    }
    ASSERT_EQ (rolls.size(), 1u);
    EXPECT_EQ (rolls[0], juce::StringArray ({ "WHEEL", "VAIVEN" }));
    // 35 on the slider is handed over as 0.35.
    EXPECT_FLOAT_EQ (amounts[0], 0.35f);
}

TEST_F (Dock, TheKeysAndChipsDoWhatTheySay)
{
    using tolm::test::click;

    click (*dock.getChips()[0]);    // WHEEL on
    click (*dock.getChips()[1]);    // STEPS off
    EXPECT_EQ (ticked(), juce::StringArray ("WHEEL"));
    click (*dock.getChips()[0]);
    EXPECT_TRUE (ticked().isEmpty());
    EXPECT_FALSE (dock.getActKey().isEnabled()) << "nothing ticked";

    // The pick ticks its two chips and enables the act key again, which had gone dead with the
    // last tick.
    click (dock.getQuickKey (2));
    EXPECT_EQ (ticked(), juce::StringArray ({ "WHEEL", "LFO" }));
    EXPECT_TRUE (dock.getActKey().isEnabled());

    click (dock.getActKey());
    ASSERT_EQ (rolls.size(), 1u);
    EXPECT_EQ (rolls[0], juce::StringArray ({ "WHEEL", "LFO" }));
    EXPECT_FLOAT_EQ (amounts[0], 0.6f);

    click (dock.getQuickKey (1));
    // The pick replaces the two ticks with all eleven.
    EXPECT_EQ (ticked(), elevenIds);

    click (dock.getCloseKey());
    EXPECT_EQ (closes, 1);

    // ORIGINAL is hidden until there is something to go back to, so it is shown before it is
    // clicked.
    dock.setOriginal (true, false);
    click (dock.getOriginalKey());
    EXPECT_EQ (originals, 1);

    // Without callbacks the keys do nothing and nothing breaks.
    RandomDock bare (chipsOf (elevenIds), {}, { "STEPS" }, {});
    bare.setOriginal (true, false);
    click (bare.getActKey());
    click (bare.getCloseKey());
    click (bare.getOriginalKey());
    // Esc counts as handled even when no close callback is set.
    EXPECT_TRUE (bare.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST_F (Dock, QuickPicksSayWhatTheyTick)
{
    // A tooltip names the ids in the order the pick lists them, so TWO reads LFO before WHEEL
    // although the ticks come out the other way round. The pick of all eleven says "everything"
    // instead of naming them.
    EXPECT_EQ (dock.getQuickKey (0).getTooltip(), "Tick STEPS");
    EXPECT_EQ (dock.getQuickKey (1).getTooltip(), "Tick everything");
    EXPECT_EQ (dock.getQuickKey (2).getTooltip(), "Tick LFO, WHEEL");
    EXPECT_EQ (dock.getQuickKey (0).getProperties()["style"].toString(), "pill");
}

TEST_F (Dock, ElevenChipsLayOutInTwoRowsOfSeven)
{
    const auto& chips = dock.getChips();
    ASSERT_EQ (chips.size(), 11u);
    // Between margins of 16 there are 568 pixels, and (568 + 6) / 78 gives 7 columns. Six gaps of
    // 6 leave 532, or 76 for each chip, so a column starts every 82 pixels. Chip 8 is in column 1
    // of the second row, at x 98 and y 68.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (chips[(size_t) i]->getBounds(), juce::Rectangle<int> (16 + 82 * (i % 7), i < 7 ? 38 : 68, 76, 24)) << chips[(size_t) i]->id;

    for (int i = 0; i < dock.getNumQuickKeys(); ++i)
    {
        EXPECT_EQ (dock.getQuickKey (i).getY(), 102);
        EXPECT_EQ (dock.getQuickKey (i).getHeight(), 24);
        // 66 is the least width a pick has while the strip has room for it.
        EXPECT_GE (dock.getQuickKey (i).getWidth(), 66);
    }
    EXPECT_EQ (dock.getQuickKey (0).getX(), 16);
    EXPECT_EQ (dock.getQuickKey (1).getX(), dock.getQuickKey (0).getRight() + 6);
    EXPECT_EQ (dock.getAmount().getY(), 102);
    // The 70 pixels after the gap hold the AMOUNT word, which the dock paints to the left of the
    // slider.
    EXPECT_EQ (dock.getAmount().getX(), dock.getQuickKey (2).getRight() + 6 + 70);

    // The keys are placed from the right edge inwards: ROLL ends at 600 - 16 = 584, CLOSE ends 6
    // before ROLL, and ORIGINAL ends 6 before CLOSE. Their top is 36 above the bottom, so 176 - 36
    // = 140.
    EXPECT_EQ (dock.getActKey().getBounds(), juce::Rectangle<int> (496, 140, 88, 24));
    EXPECT_EQ (dock.getCloseKey().getBounds(), juce::Rectangle<int> (414, 140, 76, 24));
    EXPECT_EQ (dock.getOriginalKey().getBounds(), juce::Rectangle<int> (316, 140, 92, 24));

    dock.setOriginal (true, true);
    // The key grows to the left. Its right edge stays at 408, so CLOSE does not move.
    EXPECT_EQ (dock.getOriginalKey().getBounds(), juce::Rectangle<int> (280, 140, 128, 24)) << "BACK TO RANDOM is wider";
    dock.setOriginal (true, false);
    EXPECT_EQ (dock.getOriginalKey().getBounds(), juce::Rectangle<int> (316, 140, 92, 24));
}

TEST_F (Dock, NarrowDocksShareWhatThereIs)
{
    // At least one column is kept: a width of 100 leaves 68, and (68 + 6) / 78 would be 0. At 2000
    // the sum gives 25 columns, cut to the 11 chips, with (1968 - 60) / 11 = 173 for each. At 0
    // the width stops at 0 and does not go negative.
    const struct
    {
        int w;
        int columns, chipWidth;
    } cases[] = {
        { 400, 4, 87 },      // (368 + 6) / 78 = 4 columns of (368 - 24 + 6) / 4
        { 100, 1, 68 },
        { 2000, 11, 173 },   // no more columns than chips
        { 0, 1, 0 },
    };
    for (const auto& c : cases)
    {
        dock.setBounds (0, 0, c.w, 300);
        const auto& chips = dock.getChips();
        EXPECT_EQ (chips[0]->getWidth(), c.chipWidth) << c.w;
        // The last chip of the first row is still on y 38, and the next one starts the second row.
        // With 11 columns there is no next chip to look at.
        EXPECT_EQ (chips[(size_t) c.columns - 1]->getY(), 38) << c.w;
        if (c.columns < 11)
            EXPECT_EQ (chips[(size_t) c.columns]->getY(), 68) << c.w;
        // Both widths are what remains after the margins and the neighbours, so a narrow dock must
        // not push them below 0.
        EXPECT_GE (dock.getAmount().getWidth(), 0) << c.w;
        EXPECT_GE (dock.getActKey().getWidth(), 0) << c.w;
    }

    dock.setBounds (0, 0, 500, 20);
    // The top would be 20 - 36 = -16 and is held at 0. The key's bottom stays 12 above the dock's,
    // which leaves a height of 8.
    EXPECT_EQ (dock.getActKey().getBounds(), juce::Rectangle<int> (396, 0, 88, 8)) << "a dock under 36 high";
    dock.setBounds (0, 0, 0, 0);
    EXPECT_EQ (dock.getActKey().getBounds(), juce::Rectangle<int> (16, 0, 0, 0));
}

TEST_F (Dock, SetOriginalActsOnlyOnAChange)
{
    auto& key = dock.getOriginalKey();

    // The first argument shows or hides the key. The second says which way it leads: true offers
    // the roll again, false the sound from before it.
    dock.setOriginal (true, true);
    EXPECT_TRUE (key.isVisible());
    EXPECT_EQ (key.getButtonText(), "BACK TO RANDOM");
    EXPECT_TRUE (key.getToggleState());
    EXPECT_EQ (key.getTooltip(), "BACK TO RANDOM: the last roll again (one undo step)");

    // The same state again touches nothing.
    key.setButtonText ("UNTOUCHED");
    dock.setOriginal (true, true);
    EXPECT_EQ (key.getButtonText(), "UNTOUCHED");

    dock.setOriginal (true, false);
    EXPECT_EQ (key.getButtonText(), "ORIGINAL");
    EXPECT_FALSE (key.getToggleState());
    EXPECT_EQ (key.getTooltip(), "ORIGINAL: the sound you had before you rolled (one undo step). Click again: back to the roll");
    // The line starts at the margin of 16 and is 288 wide, so it ends at 304, which is 12 before
    // ORIGINAL at 316.
    EXPECT_EQ (dock.statusArea(), juce::Rectangle<int> (16, 140, 316 - 28, 24)) << "the status line ends before ORIGINAL";

    dock.setOriginal (false, false);
    EXPECT_FALSE (key.isVisible());
    // With the key hidden its room goes to the status line: 16 + 386 = 402, again 12 before the
    // next key, CLOSE at 414.
    EXPECT_EQ (dock.statusArea(), juce::Rectangle<int> (16, 140, 414 - 28, 24)) << "and before CLOSE without it";
}

TEST_F (Dock, AmountReportsADragAndADoubleClick)
{
    auto& slider = dock.getAmount();
    const auto area = slider.getLocalBounds().toFloat();
    // The drag starts in the middle of the slider, so there is room to move in either direction.
    const juce::Point<float> from (area.getCentreX(), area.getCentreY());

    // The mouse events go straight to the slider, with the press position passed along each time,
    // as a real drag would have it.
    slider.mouseDown (tolm::test::mouseAt (slider, from, juce::ModifierKeys::leftButtonModifier, from));
    for (float dx : { 10.0f, 20.0f, 30.0f })
        slider.mouseDrag (tolm::test::mouseAt (slider, from.translated (dx, 0.0f), juce::ModifierKeys::leftButtonModifier, from));
    slider.mouseUp (tolm::test::mouseAt (slider, from.translated (30.0f, 0.0f), juce::ModifierKeys(), from));

    // One start, a live report for every change on the way, one end.
    ASSERT_GE (calls.size(), 5) << calls.joinIntoString (", ");
    EXPECT_EQ (calls[0], "start");
    EXPECT_EQ (calls[calls.size() - 1], "end " + juce::String (dock.amountValue(), 2));
    for (int i = 1; i + 1 < calls.size(); ++i)
        EXPECT_TRUE (calls[i].startsWith ("live ")) << calls.joinIntoString (", ");
    // The last live value and the end value agree, so an owner that followed the live reports has
    // nothing left to correct.
    EXPECT_EQ (calls[calls.size() - 2], "live " + juce::String (dock.amountValue(), 2));
    EXPECT_TRUE (rolls.empty()) << "AMOUNT alone rolls nothing";

    calls.clear();
    slider.mouseDoubleClick (tolm::test::mouseAt (slider, from));
    // The reset comes as one complete edit, so an owner that opens an undo step at the start can
    // also close it.
    EXPECT_EQ (calls, juce::StringArray ({ "start", "live 0.60", "end 0.60" }));
    EXPECT_EQ (slider.getValue(), 60.0);

    // A change that is not a drag (the keyboard, a wheel step) reports all three at once.
    calls.clear();
    slider.setValue (25.0, juce::sendNotificationSync);
    EXPECT_EQ (calls, juce::StringArray ({ "start", "live 0.25", "end 0.25" }));

    // Alt-click goes back to 60 as a double-click does.
    calls.clear();
    slider.mouseDown (tolm::test::mouseAt (slider, from, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier), from));
    // Letting go must add nothing: the press has already reported its end, and a second end would
    // have no start.
    slider.mouseUp (tolm::test::mouseAt (slider, from, juce::ModifierKeys::altModifier, from));
    EXPECT_EQ (slider.getValue(), 60.0);
    EXPECT_EQ (calls, juce::StringArray ({ "start", "live 0.60", "end 0.60" }));
}

TEST_F (Dock, AmountHiddenStillTakesItsPlace)
{
    // Words is passed to the constructor, so whether AMOUNT is shown is settled before the first
    // layout.
    RandomDock::Words words;
    words.showAmount = false;
    RandomDock reset (chipsOf (elevenIds), {}, { "STEPS" }, words);
    reset.setBounds (0, 0, 600, 176);
    EXPECT_FALSE (reset.getAmount().isVisible());
    // The hidden slider still has bounds and a value, so the saved state keeps its 60 in the usual
    // form.
    EXPECT_FALSE (reset.getAmount().getBounds().isEmpty());
    EXPECT_EQ (reset.getState(), "60|STEPS|0");
}

namespace
{
// A dock painted onto a known ground in one skin: what its words and status line draw.
class DockPaint : public ::testing::TestWithParam<tolm::vorlanix::Skin>
{
protected:
    // Members are initialised in the order they are declared, so the skin scope is in place before
    // the palette is fetched and the look is built.
    DockPaint() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam())) {}

    tolm::looktest::Canvas paint (RandomDock& dock)
    {
        dock.setBounds (0, 0, 600, 176);
        tolm::looktest::Canvas canvas (600.0f, 176.0f, juce::Colours::black, 2.0f);
        // Calls the dock's own paint and nothing else. The chips, keys and slider are child
        // components and do not appear on the canvas, so what is measured was drawn by the dock
        // itself.
        canvas.draw ([&] (juce::Graphics& g) { dock.paint (g); });
        return canvas;
    }

    // The panel's body over the black ground: slot 1 at 0xDB over slot 0 at 0xF0.
    juce::Colour body() const
    {
        using tolm::looktest::over;
        // The inner call lays slot 0 over black, and the outer one lays slot 1 over that result.
        // Turned round, the two would give another colour.
        return over (over (juce::Colours::black, p[0].withAlpha ((juce::uint8) 0xf0)), p[1].withAlpha ((juce::uint8) 0xdb));
    }

    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::vorlanix::LookAndFeel lf;
};
} // namespace

TEST_P (DockPaint, TheAmountWordsShowOnlyWithAmount)
{
    using tolm::looktest::near;
    for (bool showAmount : { true, false })
    {
        RandomDock::Words words;
        words.showAmount = showAmount;
        RandomDock dock (chipsOf (elevenIds), { { "ONE", { "STEPS" } } }, { "STEPS" }, words);
        const auto canvas = paint (dock);

        const auto slider = dock.getAmount().getBounds().toFloat();
        // The word takes 58 of the 64 pixels left of the slider, which leaves a gap of 6. The
        // bounds are valid in both rounds, as a hidden slider is still laid out.
        const juce::Rectangle<float> amountWord (slider.getX() - 64.0f, slider.getY(), 58.0f, slider.getHeight());
        const juce::Rectangle<float> valueWord (slider.getRight() + 8.0f, slider.getY(), 90.0f, slider.getHeight());

        const auto label = canvas.strongest (amountWord, body());
        const auto value = canvas.strongest (valueWord, body());
        if (showAmount)
        {
            EXPECT_TRUE (near (label, tolm::legible::reach (p[7], p[1], 5.0f), 6)) << label.toDisplayString (true);
            EXPECT_TRUE (near (value, p[8], 6)) << value.toDisplayString (true);
        }
        else
        {
            // With AMOUNT hidden the same areas must show the bare panel colour.
            EXPECT_TRUE (near (label, body())) << "no AMOUNT word";
            EXPECT_TRUE (near (value, body())) << "no amount word";
        }
    }
}

TEST_P (DockPaint, TheStatusLineShowsTheHintUntilThereIsAStatus)
{
    using tolm::looktest::near;
    using tolm::looktest::over;
    RandomDock dock (chipsOf (elevenIds), {}, { "STEPS" }, {});
    dock.setBounds (0, 0, 600, 176);
    // Read after the bounds are set, since the area depends on the layout. The paint helper sets
    // the same bounds again, so it stays valid.
    const auto line = dock.statusArea().toFloat();

    const auto hint = paint (dock).strongest (line, body());
    EXPECT_TRUE (near (hint, tolm::legible::reach (p[7], p[1], 5.0f), 6)) << hint.toDisplayString (true);

    // The text is a public field that the next paint reads, so no call is needed between the two
    // pictures.
    dock.status = "RANDOM  STEPS";
    const auto status = paint (dock).strongest (line, body());
    // The status is drawn at 0xcc, or 204 of 255, so the expected colour is that mix over the
    // panel and not the plain palette colour.
    EXPECT_TRUE (near (status, over (body(), p[8].withAlpha ((juce::uint8) 0xcc)), 6)) << status.toDisplayString (true);
}

// Runs every DockPaint test once for each skin, with the skin's name in the test's name.
INSTANTIATE_TEST_SUITE_P (BothSkins, DockPaint, ::testing::Values (tolm::vorlanix::Skin::noche, tolm::vorlanix::Skin::tolm),
                          tolm::looktest::skinName);

// RANDOM's own five quick picks at its place's width: as the labels measure, they would
// leave AMOUNT no width at all. They share the strip instead, so AMOUNT keeps a usable
// width, its word and value beside it, and nothing overlaps. Picks that fit keep their
// widths.
TEST (DockAmount, QuickPicksTooWideForTheStripLeaveAmountAUsableWidth)
{
    tolm::vorlanix::LookAndFeel lf;
    RandomDock dock { chipsOf (elevenIds),
                      { { "THE SEQUENCE", { "STEPS" } }, { "THE WHEEL", { "WHEEL", "STEPS" } },
                        { "THE MODULES", { "FOLLOW" } }, { "ALL", elevenIds }, { "EVERYTHING", elevenIds } },
                      { "STEPS" },
                      {} };
    dock.setBounds (0, 0, 600, 176);

    const auto& amount = dock.getAmount();
    EXPECT_GE (amount.getWidth(), 80);
    // 96 pixels stay free at the right end of the strip, so the slider ends at 504 however wide
    // the picks are.
    EXPECT_EQ (amount.getRight(), 600 - 96) << "the amount word keeps its room on the right";

    for (int i = 0; i < dock.getNumQuickKeys(); ++i)
    {
        const auto key = dock.getQuickKey (i).getBounds();
        // Asks for more than 40 and not for the usual 66, because picks that share the strip have
        // to give up some of their width.
        EXPECT_GT (key.getWidth(), 40) << i;
        // The first pick has no neighbour on its left to measure from.
        if (i > 0)
            EXPECT_EQ (key.getX(), dock.getQuickKey (i - 1).getRight() + 6) << i;
    }
    EXPECT_LE (dock.getQuickKey (4).getRight() + 6 + 64, amount.getX()) << "the AMOUNT word's room is kept";

    // Without AMOUNT (RESET) the picks keep the widths their labels ask for.
    RandomDock::Words reset;
    reset.showAmount = false;
    RandomDock noAmount { chipsOf (elevenIds),
                          { { "THE SEQUENCE", { "STEPS" } }, { "THE WHEEL", { "WHEEL" } }, { "THE MODULES", { "FOLLOW" } },
                            { "ALL", elevenIds }, { "EVERYTHING", elevenIds } },
                          { "STEPS" },
                          reset };
    noAmount.setBounds (0, 0, 600, 176);
    const auto font = tolm::vorlanix::LookAndFeel::font (12.5f);
    // A pick is as wide as its text, cut to whole pixels, plus 22, and never under 66. The font
    // has to be the one the label is drawn in, or the sum would not match.
    EXPECT_EQ (noAmount.getQuickKey (0).getWidth(), juce::jmax (66, (int) font.getStringWidthFloat ("THE SEQUENCE") + 22));
}
