/*
 * Pins the height, extra kerning, style and typeface of the fonts that LookAndFeel hands out in
 * both skins. Expected face names are read from the embedded font data by the same JUCE call for
 * either face, so a table row needs only a flag to say which one it wants. Table rows pass through
 * make, which turns a row's maker name into a call. The default-face test changes process-wide
 * JUCE state and has to put it back, or tests that run after it would see the changed default.
 */
#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "Canvas.h"
#include "TolmResources.h"

#include <gtest/gtest.h>

using tolm::vorlanix::LookAndFeel;
using tolm::vorlanix::Skin;

namespace
{
// The family names of the embedded faces, read from the font data itself.
juce::String familyOf (const char* data, int size)
{
    // Data that cannot be loaded gives a null face and so an empty name, which EmbeddedFacesLoad
    // then reports as a mismatch instead of crashing.
    auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    return face != nullptr ? face->getName() : juce::String();
}

juce::String interfaceFamily()
{
    return familyOf (TolmResources::SairaCondensedSemiBold_ttf, TolmResources::SairaCondensedSemiBold_ttfSize);
}

juce::String headingFamily()
{
    return familyOf (TolmResources::SyncopateBold_ttf, TolmResources::SyncopateBold_ttfSize);
}

// One request and its expected result: size is what the maker is asked for, height what the font
// must have. headingFace is not read for "data" rows.
struct FontCase
{
    Skin skin;
    const char* maker;
    float size;
    float height;
    float kerning;
    bool headingFace;
};

juce::Font make (const FontCase& c)
{
    // Wrapped in a juce::String so that == compares the text and not the pointers. A name that is
    // neither "font" nor "heading" falls through to data.
    const juce::String maker (c.maker);
    if (maker == "font")
        return LookAndFeel::font (c.size);
    if (maker == "heading")
        return LookAndFeel::heading (c.size);
    return LookAndFeel::data (c.size);
}
} // namespace

TEST (Fonts, EmbeddedFacesLoad)
{
    EXPECT_EQ (interfaceFamily(), "Saira Condensed");
    EXPECT_EQ (headingFamily(), "Syncopate");
}

TEST (Fonts, HeightsFloorsKerningAndFacesInBothSkins)
{
    // The TOLM heading rows fit a factor of 1.3 below size 16 and none from there on: 14 x 1.3 =
    // 18.2, but 16 stays 16. The NOCHE ones fit 0.72: 13 x 0.72 = 9.36.
    const FontCase cases[] = {
        { Skin::noche, "font", 10.0f, 14.0f, 0.06f, false },
        { Skin::noche, "font", 12.0f, 14.0f, 0.06f, false },
        { Skin::noche, "font", 12.5f, 14.0f, 0.06f, false },
        { Skin::noche, "font", 15.0f, 15.0f, 0.06f, false },
        { Skin::tolm, "font", 13.99f, 14.0f, 0.06f, false },
        { Skin::tolm, "font", 22.0f, 22.0f, 0.06f, false },
        { Skin::tolm, "heading", 10.5f, 14.0f, 0.06f, false },   // 13.65, raised by the floor
        { Skin::tolm, "heading", 14.0f, 18.2f, 0.06f, false },
        { Skin::tolm, "heading", 15.9f, 20.67f, 0.06f, false },
        { Skin::tolm, "heading", 16.0f, 16.0f, 0.06f, false },
        { Skin::tolm, "heading", 20.0f, 20.0f, 0.06f, false },
        { Skin::noche, "heading", 11.0f, 8.658009f, 0.2f, true }, // 7.92 is below the floor
        { Skin::noche, "heading", 10.5f, 8.658009f, 0.2f, true },
        { Skin::noche, "heading", 13.0f, 9.36f, 0.2f, true },
        { Skin::noche, "heading", 20.0f, 14.4f, 0.2f, true },
        { Skin::noche, "data", 8.0f, 10.0f, 0.04f, false },
        { Skin::tolm, "data", 7.5f, 10.0f, 0.04f, false },
        { Skin::tolm, "data", 12.0f, 12.0f, 0.04f, false },
    };

    for (const auto& c : cases)
    {
        tolm::looktest::SkinScope skin (c.skin);
        const auto f = make (c);
        const auto label = std::string (c.maker) + "(" + std::to_string (c.size) + ") in "
                         + (c.skin == Skin::noche ? "NOCHE" : "TOLM");

        EXPECT_NEAR (f.getHeight(), c.height, 1.0e-4f) << label;
        EXPECT_NEAR (f.getExtraKerningFactor(), c.kerning, 1.0e-6f) << label;
        EXPECT_FALSE (f.isItalic() || f.isUnderlined()) << label;

        const auto face = f.getTypefacePtr()->getName();
        // The default monospaced name is a JUCE placeholder that resolves to a different real face
        // on each platform, so these rows compare the requested name, not the resolved one.
        if (juce::String (c.maker) == "data")
            EXPECT_EQ (f.getTypefaceName(), juce::Font::getDefaultMonospacedFontName()) << label;
        else
            EXPECT_EQ (face, c.headingFace ? headingFamily() : interfaceFamily()) << label;
    }
}

TEST (Fonts, DataFontIsMonospaced)
{
    // Figures line up in columns: a narrow and a wide letter take the same room.
    const auto f = LookAndFeel::data (12.0f);
    // Without this, a face that measures nothing would pass both comparisons below as 0 = 0.
    EXPECT_GT (f.getStringWidthFloat ("iiii"), 0.0f);
    EXPECT_NEAR (f.getStringWidthFloat ("iiii"), f.getStringWidthFloat ("MMMM"), 0.01f);
    EXPECT_NEAR (f.getStringWidthFloat ("0123"), f.getStringWidthFloat ("1111"), 0.01f);
}

TEST (Fonts, TheLookAndFeelMakesTheInterfaceFaceTheDefaultSansSerif)
{
    tolm::vorlanix::LookAndFeel lf;
    juce::LookAndFeel::setDefaultLookAndFeel (&lf);
    // Faces cached by earlier lookups would otherwise be returned without asking the new default.
    juce::Typeface::clearTypefaceCache();

    EXPECT_EQ (juce::Font (17.0f).getTypefacePtr()->getName(), interfaceFamily());
    EXPECT_EQ (lf.getTypefaceForFont (juce::Font (12.0f))->getName(), interfaceFamily());

    // JUCE does not own lf, so the default is reset before lf goes out of scope. The second
    // clearing drops the interface face from the cache, and the last check then shows that it came
    // from lf.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    EXPECT_NE (juce::Font (17.0f).getTypefacePtr()->getName(), interfaceFamily());
}

TEST (Fonts, MenuAndComboBoxFonts)
{
    tolm::vorlanix::LookAndFeel lf;
    juce::ComboBox box;
    EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 15.0f);
    EXPECT_FLOAT_EQ (lf.getComboBoxFont (box).getHeight(), 14.0f);
    EXPECT_EQ (lf.getPopupMenuBorderSize(), 4);
    EXPECT_EQ (lf.getPopupMenuFont().getTypefacePtr()->getName(), interfaceFamily());
}
