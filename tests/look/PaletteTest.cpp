/*
 * Checks the colours of the two skins at two levels: the palettes as looked up by slot, and the
 * JUCE colour ids that applyColours() fills from them. The chosen skin is program-wide state
 * behind currentSkin(), so the tests that change it do so under a SkinScope, which puts the
 * earlier value back when it goes out of scope. A LookAndFeel holds colours written at some
 * moment, so a change of skin reaches it through another applyColours() call. The expected values
 * stand in tables here, apart from the code under test.
 */
#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "Canvas.h"

#include <gtest/gtest.h>

using tolm::vorlanix::getPalette;
using tolm::vorlanix::Skin;

namespace
{
// One slot with its expected packed ARGB value in each skin; the two colour fields carry the names
// of the skins.
struct PaletteRow
{
    int slot;
    juce::uint32 tolm;
    juce::uint32 noche;
};

// The colours in every row differ between the skins. The last test of the file depends on that,
// since it expects a switch to change every written id.
constexpr PaletteRow paletteTable[] = {
    { 0, 0xff1a1917, 0xff151a21 },  { 1, 0xff1f1e1b, 0xff1b2129 },  { 2, 0xff35342f, 0xff2f3946 },
    { 3, 0xff131211, 0xff10141a },  { 4, 0xff242320, 0xff222a34 },  { 5, 0xff504f49, 0xff4b5868 },
    { 6, 0xff2e2d29, 0xff2a3340 },  { 7, 0xff77756b, 0xff7d8b99 },  { 8, 0xffe4e2da, 0xffdfe4e8 },
    { 9, 0xff9fb8bf, 0xff9cc4d0 },  { 10, 0xffd2b77a, 0xffdcc58e }, { 11, 0xffc9a35a, 0xffc7a25e },
};
} // namespace

TEST (Palette, BothSkinsHoldTheirTwelveColoursAndHeadingFlag)
{
    for (const auto& row : paletteTable)
    {
        EXPECT_EQ (getPalette (Skin::tolm)[row.slot].getARGB(), row.tolm) << "slot " << row.slot;
        EXPECT_EQ (getPalette (Skin::noche)[row.slot].getARGB(), row.noche) << "slot " << row.slot;
    }
    EXPECT_FALSE (getPalette (Skin::tolm).headingFace);
    EXPECT_TRUE (getPalette (Skin::noche).headingFace);
}

TEST (Palette, AnySkinValueButNocheReadsTolm)
{
    // Addresses are compared, not colours, so a number that names no skin has to give the very
    // same palette object and not an equal copy.
    for (int value : { 0, 2, 7, -1, 1000 })
        EXPECT_EQ (&getPalette (static_cast<Skin> (value)), &getPalette (Skin::tolm)) << value;

    EXPECT_NE (&getPalette (Skin::noche), &getPalette (Skin::tolm));
}

TEST (Palette, CurrentSkinStartsAsNocheAndPicksThePalette)
{
    // No test changes the skin without putting it back, so the first value still holds.
    EXPECT_EQ (tolm::vorlanix::currentSkin(), (int) Skin::noche);
    // Without an argument getPalette() follows currentSkin(), so the same call gives another
    // palette inside the scope below.
    EXPECT_EQ (&getPalette(), &getPalette (Skin::noche));

    {
        tolm::looktest::SkinScope skin (Skin::tolm);
        EXPECT_EQ (&getPalette(), &getPalette (Skin::tolm));
        // currentSkin() hands out the stored int itself, so it can hold a number outside the enum.
        // The palette falls back to tolm, and the scope still restores noche afterwards.
        tolm::vorlanix::currentSkin() = 5;
        EXPECT_EQ (&getPalette(), &getPalette (Skin::tolm));
    }
    EXPECT_EQ (&getPalette(), &getPalette (Skin::noche));
}

TEST (Palette, SlotsOutsideTheTableReadAsInk)
{
    // Valid slots run from 0 to 11. The indices tried are the nearest ones outside, -1 and 12, and
    // both have to give slot 8.
    const auto& p = getPalette (Skin::tolm);
    EXPECT_EQ (p[-1], p[8]);
    EXPECT_EQ (p[12], p[8]);
}

namespace
{
// The ids the skins write, with the slot and alpha they take.
struct ColourIdRow
{
    int id;
    int slot;
    // Replaces the alpha of the palette colour. In tolm, slot 8 is 0xffe4e2da, so the highlighted
    // menu background with alpha 0xd9 becomes 0xd9e4e2da.
    int alpha;
};

// allColours() puts these rows first and in this order, so index i of its result belongs to row i
// here.
const ColourIdRow writtenIds[] = {
    { juce::ResizableWindow::backgroundColourId, 0, 0xff },
    { juce::PopupMenu::backgroundColourId, 3, 0xff },
    { juce::PopupMenu::textColourId, 8, 0xff },
    { juce::PopupMenu::headerTextColourId, 7, 0xff },
    { juce::PopupMenu::highlightedBackgroundColourId, 8, 0xd9 },
    { juce::PopupMenu::highlightedTextColourId, 3, 0xff },
    { juce::TooltipWindow::backgroundColourId, 3, 0xff },
    { juce::TooltipWindow::textColourId, 8, 0xff },
    { juce::AlertWindow::backgroundColourId, 1, 0xff },
    { juce::AlertWindow::textColourId, 8, 0xff },
    { juce::TextEditor::backgroundColourId, 3, 0xff },
    { juce::TextEditor::textColourId, 8, 0xff },
    { juce::TextEditor::outlineColourId, 6, 0xff },
    { juce::TextEditor::focusedOutlineColourId, 8, 0xff },
    { juce::TextButton::buttonColourId, 4, 0xff },
    { juce::TextButton::textColourOffId, 8, 0xff },
    { juce::BubbleComponent::backgroundColourId, 3, 0xff },
    { juce::BubbleComponent::outlineColourId, 2, 0xff },
};

// A sample of ids the skins leave to the base look and feel.
const int untouchedIds[] = {
    juce::Slider::thumbColourId, juce::Slider::trackColourId, juce::Slider::rotarySliderFillColourId,
    juce::Slider::rotarySliderOutlineColourId, juce::Slider::textBoxTextColourId,
    juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId,
    juce::ComboBox::backgroundColourId, juce::ComboBox::textColourId, juce::ComboBox::outlineColourId,
    juce::ComboBox::arrowColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOnId,
    juce::ToggleButton::textColourId, juce::ToggleButton::tickColourId, juce::ScrollBar::thumbColourId,
    juce::ListBox::backgroundColourId, juce::ListBox::outlineColourId, juce::DocumentWindow::textColourId,
    juce::TooltipWindow::outlineColourId, juce::TextEditor::highlightColourId,
    juce::TextEditor::highlightedTextColourId, juce::CaretComponent::caretColourId,
    juce::AlertWindow::outlineColourId, juce::GroupComponent::outlineColourId,
    juce::GroupComponent::textColourId, juce::HyperlinkButton::textColourId,
};

// Takes the written ids first and the untouched ones after them, so two results can be compared as
// a whole or row by row.
std::vector<juce::uint32> allColours (const juce::LookAndFeel& lf)
{
    std::vector<juce::uint32> colours;
    for (const auto& row : writtenIds)
        colours.push_back (lf.findColour (row.id).getARGB());
    for (int id : untouchedIds)
        colours.push_back (lf.findColour (id).getARGB());
    return colours;
}
} // namespace

class ColourIds : public ::testing::TestWithParam<Skin> {};

TEST_P (ColourIds, ApplyColoursWritesThePaletteIntoItsIdsOnly)
{
    // The skin has to be set before applyColours() runs, because that call takes no argument and
    // reads the current skin.
    tolm::looktest::SkinScope skin (GetParam());
    tolm::vorlanix::LookAndFeel lf;
    lf.applyColours();
    const auto& p = getPalette (GetParam());

    for (const auto& row : writtenIds)
        EXPECT_EQ (lf.findColour (row.id).getARGB(), p[row.slot].withAlpha ((juce::uint8) row.alpha).getARGB())
            << "colour id 0x" << juce::String::toHexString (row.id);

    // A plain LookAndFeel_V4 supplies the expected values, so an id written by mistake shows up as
    // a difference from JUCE's own default.
    const juce::LookAndFeel_V4 base;
    for (int id : untouchedIds)
        EXPECT_EQ (lf.findColour (id).getARGB(), base.findColour (id).getARGB())
            << "colour id 0x" << juce::String::toHexString (id);
}

INSTANTIATE_TEST_SUITE_P (Skins, ColourIds, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);

TEST (ColourIds, SwitchingTheSkinTwiceReturnsEveryColourToItsFirstValue)
{
    tolm::looktest::SkinScope skin (Skin::noche);
    tolm::vorlanix::LookAndFeel lf;
    // Read without calling applyColours() first: the constructor must already have written the
    // noche colours, or the comparison at the end would fail.
    const auto first = allColours (lf);

    tolm::vorlanix::currentSkin() = (int) Skin::tolm;
    lf.applyColours();
    const auto switched = allColours (lf);

    // Changing the number alone leaves the colours stored in lf as they are; the next call writes
    // them anew.
    tolm::vorlanix::currentSkin() = (int) Skin::noche;
    lf.applyColours();

    EXPECT_EQ (allColours (lf), first);

    // The switch itself changed every written id: the skins differ in every slot.
    for (size_t i = 0; i < std::size (writtenIds); ++i)
        EXPECT_NE (switched[i], first[i]) << "row " << i;
}
