// The credits page's pixels past every fade, where its drawing fixes them: the ground
// and the glow, the engraved verticals, a heading's rules, the title block's underline
// and the hover band; the same in both skins, since the page has colours of its own.

#include "look/Mark.h"
#include "Canvas.h"
#include "ThanksRig.h"
#include "support/Gestures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolm::thankstest;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;

namespace
{
constexpr float scale = 2.0f;   // lines of a unit cover whole pixels

const juce::Colour groundTop (0xff161615);
const juce::Colour groundBottom (0xff0c0c0b);

// Shows the page over a 1000 by 864 cover and runs its clock past the fades, so that colours are
// settled before a test samples them. Each test runs once per skin with the same expected colours.
class ThanksPaint : public ::testing::TestWithParam<Skin>
{
protected:
    ThanksPaint() : skin (GetParam()), page ("TOLM TORVE")
    {
        // The cover gets its size before the page is shown over it, since the page takes its own
        // size from the cover.
        cover.setSize (1000, 864);
        page.showOver (cover);
        runClockTo (page, pastEveryFade);
    }

    // Detaches the page while both components are still whole; the members are destroyed only
    // after this.
    ~ThanksPaint() override   { cover.removeAllChildren(); }

    juce::Image shot()   { return page.createComponentSnapshot (page.getLocalBounds(), true, scale); }

    // Turns page units into a pixel of the double-size snapshot: u = 250.5 reads column 501.
    // Rounding down keeps a probe within the pixel that covers it.
    static juce::Colour at (const juce::Image& image, float u, float v)
    {
        return image.getPixelAt ((int) std::floor (scale * u), (int) std::floor (scale * v));
    }

    // The vertical ground at the centre of the pixel row under v.
    static juce::Colour groundAt (float v)
    {
        // The gradient is evaluated at the middle of a pixel row: v = 30 falls in row 60, whose
        // centre is 30.25 units down, about 3.5% of the way to the bottom colour.
        const float centre = (std::floor (scale * v) + 0.5f) / scale;
        return groundTop.interpolatedWith (groundBottom, centre / 864.0f);
    }

    // The glow swings sideways with the clock. Just past 2.4 seconds it is near x = 570, y = 302.
    // A tick between a snapshot and this call would move it away from what was drawn.
    juce::Point<float> glowCentre() const
    {
        return { 1000.0f * (0.5f + 0.42f * std::sin (0.07f * page.getClock())), 0.35f * 864.0f };
    }

    // Whether a point lies clear of every line, with a heading's rules beside it.
    bool clearOfItems (juce::Point<float> p) const
    {
        for (const auto& item : page.getItems())
        {
            // The 80 sideways covers a heading's rules, which end less than 76 units from its
            // text.
            const auto reach = item.style == Page::heading ? item.bounds.expanded (80.0f, 4.0f) : item.bounds.expanded (4.0f);
            if (reach.contains (p))
                return false;
        }
        return true;
    }

    // A missing text is recorded as a failure and the first item is returned in its place, so the
    // caller still has a valid item to go on with. The page must have at least one item.
    const Page::Item& itemNamed (const juce::String& text) const
    {
        for (const auto& item : page.getItems())
            if (item.text == text)
                return item;
        ADD_FAILURE() << "no item " << text;
        return page.getItems().front();
    }

    // Declared first so that the skin is in force before the page is constructed and is released
    // only after the page is gone.
    tolm::looktest::SkinScope skin;
    juce::Component cover;
    Page page;
};
} // namespace

TEST_P (ThanksPaint, TheGroundOutsideTheGlowAndTheGlowOverIt)
{
    const auto image = shot();
    const auto glow = glowCentre();
    const float radius = 0.55f * 1000.0f;

    // Points near the edges, where the glow does not reach. The 4 units beyond the radius keep its
    // rim out of the sample, and the bare gradient can then be predicted exactly.
    for (const juce::Point<float> p : { juce::Point<float> (30.0f, 30.0f), { 30.0f, 780.0f }, { 970.0f, 845.0f } })
    {
        ASSERT_GT (p.getDistanceFrom (glow), radius + 4.0f) << p.toString();
        ASSERT_TRUE (clearOfItems (p)) << p.toString();
        EXPECT_TRUE (near (at (image, p.x, p.y), groundAt (p.y), 2)) << p.toString();
    }

    // Inside it, the glow's colour fades out from 0x12 at the centre.
    const juce::Point<float> inside (glow.x + 150.0f, glow.y + 40.0f);
    ASSERT_TRUE (clearOfItems (inside));
    // The alpha falls off linearly with distance. This point is about 155 units from the centre,
    // so 18 * (1 - 155 / 550) gives roughly 12.9 out of 255.
    const float alpha = 0x12 * (1.0f - inside.getDistanceFrom (glow) / radius);
    const auto expected = over (groundAt (inside.y), juce::Colour (0xfffff4dc).withAlpha (alpha / 255.0f));
    EXPECT_TRUE (near (at (image, inside.x, inside.y), expected, 2));
    // Confirms that the glow lightens the ground, apart from the exact colour.
    EXPECT_GT (at (image, inside.x, inside.y).getBrightness(), groundAt (inside.y).getBrightness());
}

TEST_P (ThanksPaint, EachEngravedVerticalIsADarkLineWithALightOneToItsRight)
{
    const auto image = shot();

    // Above the title block, and below the last line, beside the footer's text.
    for (const juce::Point<float> p : { juce::Point<float> (250.0f, 100.0f), { 500.0f, 100.0f }, { 750.0f, 100.0f },
                                        { 250.0f, 845.0f }, { 750.0f, 845.0f } })
    {
        ASSERT_TRUE (clearOfItems (p)) << p.toString();
        // The ground is read from the same row 4 units to the left, so the gradient and the glow
        // cancel out and only the line's own colour is tested.
        const auto ground = at (image, p.x - 4.0f, p.y);
        EXPECT_TRUE (near (at (image, p.x + 0.5f, p.y), over (ground, juce::Colour (0x59000000)), 2)) << p.toString();
        // This line is faint: alpha 6 over the dark ground lifts it by about 5 levels, still more
        // than the tolerance of 2.
        EXPECT_TRUE (near (at (image, p.x + 1.5f, p.y), over (ground, juce::Colour (0x06ffffff)), 2)) << p.toString();
        EXPECT_TRUE (near (at (image, p.x + 2.5f, p.y), ground, 2)) << "one pixel each: " << p.toString();
    }

    // One line is also checked against the computed ground, which is possible because this point
    // lies outside the glow. The checks above are relative to a neighbouring pixel only.
    EXPECT_TRUE (near (at (image, 250.5f, 845.0f), over (groundAt (845.0f), juce::Colour (0x59000000)), 2));
}

TEST_P (ThanksPaint, AHeadingHasARuleOnEachSide)
{
    const auto image = shot();
    const auto& heading = itemNamed ("BUILT ON");
    // The rules are placed from the width of the text, not from the item's bounds, so the probes
    // need the measured width.
    const float textWidth = heading.font.getStringWidthFloat (heading.text);
    const float cx = heading.bounds.getCentreX();
    const float cy = heading.bounds.getCentreY();
    const auto rule = juce::Colour (0xff56544e).withAlpha ((juce::uint8) 153);

    struct Probe
    {
        float x;
        bool onRule;
    };
    // Probes in pairs pin down both ends of each rule: it begins between 16 and 20 units from the
    // text and ends between 72 and 76.
    const Probe probes[] = {
        { cx - textWidth / 2.0f - 72.0f, true },  { cx - textWidth / 2.0f - 20.0f, true },
        { cx - textWidth / 2.0f - 76.0f, false }, { cx - textWidth / 2.0f - 16.0f, false },
        { cx + textWidth / 2.0f + 20.0f, true },  { cx + textWidth / 2.0f + 72.0f, true },
        { cx + textWidth / 2.0f + 16.0f, false }, { cx + textWidth / 2.0f + 76.0f, false },
    };
    for (const auto& probe : probes)
    {
        // Three units above the rule is bare ground, close enough for the glow and the gradient to
        // be nearly the same.
        const auto ground = at (image, probe.x, cy - 3.0f);
        EXPECT_TRUE (near (at (image, probe.x, cy + 0.5f), probe.onRule ? over (ground, rule) : ground, 2))
            << probe.x - cx << " from the centre";
    }
}

TEST_P (ThanksPaint, TheTitleIsUnderlinedInInkWithItsLastLetterLit)
{
    const auto image = shot();
    const auto& block = page.getItems().front();
    ASSERT_EQ (block.style, Page::titleBlock);

    const float units = tolm::mark::wordUnits ("TOLM TORVE");
    // The drawing is the word plus 144 units wide and 110 high, scaled to fit the block by
    // whichever side is tighter. The word starts 134 in, and the underline runs 64 down.
    const float s = std::min (block.bounds.getWidth() / (units + 144.0f), block.bounds.getHeight() / 110.0f);
    const float left = block.bounds.getCentreX() - (units + 144.0f) * s / 2.0f;
    const float baseline = block.bounds.getCentreY() - 55.0f * s + 64.0f * s;
    const float wordX = left + 134.0f * s;
    // The last letter starts its own extent before the end of the word. Probes 10 units on either
    // side of that point catch the change from ink to the lit colour.
    const float lastLetter = wordX + (units - tolm::mark::glyph ('E').extent) * s;

    EXPECT_TRUE (near (at (image, wordX + 40.0f * s, baseline), juce::Colour (0xffdcd8cc), 2));
    EXPECT_TRUE (near (at (image, lastLetter - 10.0f * s, baseline), juce::Colour (0xffdcd8cc), 2));
    EXPECT_TRUE (near (at (image, lastLetter + 10.0f * s, baseline), juce::Colour (0xff3fd8f0), 2));
    EXPECT_TRUE (near (at (image, lastLetter + 50.0f * s, baseline), juce::Colour (0xff3fd8f0), 2));
}

TEST_P (ThanksPaint, AHoveredNameShowsItsNoteInABandAboveTheFooter)
{
    // The band covers y from 802 to 832, so 47 above the bottom is its middle. At x = 10 the probe
    // is also outside the glow.
    const juce::Point<float> inBand (10.0f, 864.0f - 47.0f);
    ASSERT_TRUE (near (at (shot(), inBand.x, inBand.y), groundAt (inBand.y), 2)) << "no band while nothing is hovered";

    const auto& name = itemNamed ("SAIRA CONDENSED");
    page.mouseMove (tolm::test::mouseAt (page, name.bounds.getCentre(), {}));
    const auto image = shot();

    const auto band = over (groundAt (inBand.y), juce::Colour (0xe0121110));
    EXPECT_TRUE (near (at (image, inBand.x, inBand.y), band, 2));
    // Near the right edge and one unit below the band's top, which shows that it spans the page's
    // width. The two probes after it lie one unit beyond its top and bottom.
    EXPECT_TRUE (near (at (image, 990.0f, 864.0f - 61.0f), over (groundAt (864.0f - 61.0f), juce::Colour (0xe0121110)), 2));
    EXPECT_TRUE (near (at (image, 10.0f, 864.0f - 63.0f), groundAt (864.0f - 63.0f), 2)) << "the band starts 62 above the bottom";
    EXPECT_TRUE (near (at (image, 10.0f, 864.0f - 31.0f), groundAt (864.0f - 31.0f), 2)) << "and is 30 high";

    // No tick is run between the mouse calls and the snapshots, so the band has to appear and
    // vanish at once, without a fade.
    page.mouseExit (tolm::test::mouseAt (page, { -5.0f, 10.0f }, {}));
    EXPECT_TRUE (near (at (shot(), inBand.x, inBand.y), groundAt (inBand.y), 2)) << "gone with the hover";
}

INSTANTIATE_TEST_SUITE_P (BothSkins, ThanksPaint, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);

TEST (ThanksPaintSkins, ThePageIsTheSameInBothSkins)
{
    // Both renders run the clock the same way, so the glow stands in the same place and a
    // differing pixel can only come from the skin.
    const auto render = [] (Skin skin)
    {
        tolm::looktest::SkinScope scope (skin);
        juce::Component cover;
        cover.setSize (1000, 864);
        Page page ("TOLM TORVE");
        page.showOver (cover);
        runClockTo (page, pastEveryFade);
        // Hovering a name brings the hover drawing into the comparison as well.
        page.mouseMove (tolm::test::mouseAt (page, itemsOf (page, Page::name).front().bounds.getCentre(), {}));
        auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
        cover.removeAllChildren();
        return image;
    };

    const auto tolm = render (Skin::tolm);
    const auto noche = render (Skin::noche);
    // Every third pixel in both directions is compared, 334 * 288 = 96192 samples, and not one may
    // differ.
    int differing = 0;
    for (int y = 0; y < tolm.getHeight(); y += 3)
        for (int x = 0; x < tolm.getWidth(); x += 3)
            differing += tolm.getPixelAt (x, y) != noche.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST (ThanksPaintTitle, ATitleThatAddsNothingToTolmDrawsTolmWithItsMLit)
{
    // Spaces, letter case and a repeated TOLM must all come down to the plain word, so one set of
    // probes serves every title.
    for (const char* title : { "TOLM", "TOLM ", "tolm ", "TOLM TOLM", "TOLM  TOLM " })
    {
        SCOPED_TRACE (title);
        juce::Component cover;
        cover.setSize (1000, 864);
        Page page (title);
        page.showOver (cover);
        runClockTo (page, pastEveryFade);
        const auto image = page.createComponentSnapshot (page.getLocalBounds(), true, scale);
        const auto probe = [&image] (float u, float v)
        {
            return image.getPixelAt ((int) std::floor (scale * u), (int) std::floor (scale * v));
        };

        const auto& block = page.getItems().front();
        const float units = tolm::mark::wordUnits ("TOLM");
        // The offsets below are written for a word of this length; if the glyphs change, the test
        // stops here instead of probing the wrong places.
        ASSERT_FLOAT_EQ (units, 281.0f);
        const float s = std::min (block.bounds.getWidth() / (units + 144.0f), block.bounds.getHeight() / 110.0f);
        const float left = block.bounds.getCentreX() - (units + 144.0f) * s / 2.0f;
        const float baseline = block.bounds.getCentreY() - 55.0f * s + 64.0f * s;
        // T, O and L take 220 units, which leaves 281 - 220 = 61 for the M. The probe at 30 is
        // inside it and the one at 64 just past its end.
        const float m = left + 134.0f * s + 220.0f * s;   // after T, O and L

        EXPECT_TRUE (near (probe (m - 10.0f * s, baseline), juce::Colour (0xffdcd8cc), 2));
        EXPECT_TRUE (near (probe (m + 30.0f * s, baseline), juce::Colour (0xff3fd8f0), 2));
        EXPECT_TRUE (near (probe (m + 64.0f * s, baseline), juce::Colour (0xffdcd8cc), 2)) << "the line runs on past the letter";
        // The page is destroyed at the end of each round, so it is taken off its cover first.
        cover.removeAllChildren();
    }
}
