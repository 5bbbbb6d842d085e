/*
 * Checks the contrast functions in tolm::legible against a separate WCAG calculation kept in this
 * file. Colours that come back from reach and faded are measured with wcagRatio, so an error in
 * contrast cannot hide an error in the search that depends on it. The tests pin the direction of
 * that search, lighter on a dark ground and darker on a light one with the split at luminance
 * 0.18, as well as where it stops and what it gives when no colour is enough.
 */
#include "look/Legible.h"
#include "look/Skin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// WCAG 2.0, written out here on its own so the rule is checked against the standard
// rather than against itself.
double channel (int byte)
{
    // Byte 10 is 0.0392 and still takes the linear branch; byte 11 is 0.0431 and takes the power
    // curve.
    const double c = byte / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white has luminance 1. Alpha is not read.
double wcagLuminance (juce::Colour c)
{
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

double wcagRatio (juce::Colour a, juce::Colour b)
{
    // Sorting the two luminances makes the argument order irrelevant. The 0.05 keeps black from
    // dividing by zero and bounds the result: equal colours give 1, black and white 1.05 / 0.05 =
    // 21.
    const double la = wcagLuminance (a), lb = wcagLuminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

juce::Colour grey (int v)   { return juce::Colour ((juce::uint8) v, (juce::uint8) v, (juce::uint8) v); }
} // namespace

TEST (Legible, ContrastMatchesTheStandard)
{
    // The last pair has a fully transparent white. The reference ignores alpha and gives 21, so
    // contrast must ignore it as well.
    const std::pair<juce::uint32, juce::uint32> pairs[] = {
        { 0xff000000, 0xffffffff }, { 0xff77756b, 0xff1f1e1b }, { 0xffe4e2da, 0xff131211 },
        { 0xffff0000, 0xff0000ff }, { 0xff808080, 0xff808080 }, { 0x00ffffff, 0xff000000 },
    };
    for (const auto& [a, b] : pairs)
        EXPECT_NEAR (tolm::legible::contrast (juce::Colour (a), juce::Colour (b)),
                     wcagRatio (juce::Colour (a), juce::Colour (b)), 1.0e-9);

    EXPECT_NEAR (tolm::legible::contrast (grey (0), grey (255)), 21.0, 1.0e-9);
    EXPECT_NEAR (tolm::legible::luminance (grey (255)), 1.0, 1.0e-9);
}

TEST (Legible, ReachedColoursStandOutAndKeepTheirHue)
{
    struct Case { juce::uint32 wanted, ground; float ratio; };
    const Case cases[] = {
        { 0xff77756b, 0xff1f1e1b, 5.0f },   // TOLM dim text on its dialog background
        { 0xff7d8b99, 0xff1b2129, 5.0f },   // NOCHE dim text on its dialog background
        { 0xff2060c0, 0xff101010, 5.0f },
        { 0xffc04020, 0xff0a0a30, 5.0f },
        { 0xff1b2129, 0xff1b2129, 5.0f },   // the ground itself on a dark ground
        { 0xffd0d0a0, 0xfff0f0e0, 3.0f },   // on a light ground
        { 0xff40a040, 0xffe0e0e0, 5.0f },
        { 0xffffffff, 0xffffffff, 3.0f },
    };

    for (const auto& c : cases)
    {
        const juce::Colour wanted (c.wanted), ground (c.ground);
        const auto result = tolm::legible::reach (wanted, ground, c.ratio);
        const auto label = wanted.toDisplayString (true) + " on " + ground.toDisplayString (true);

        EXPECT_EQ (result.getAlpha(), 0xff) << label;
        EXPECT_GE (wcagRatio (result, ground), c.ratio) << label;
        // A colour that already reaches the ratio would come back unchanged and leave the search
        // untested.
        EXPECT_LT (wcagRatio (wanted, ground), c.ratio) << label << ": the case should need the search";

        // The direction depends on the ground alone, so a colour equal to its ground still has a
        // way to go: 1b2129 on itself must get lighter, white on white darker.
        const bool darkGround = wcagLuminance (ground) < 0.18;
        if (darkGround)
        {
            EXPECT_GT (wcagLuminance (result), wcagLuminance (wanted)) << label;
        }
        else
        {
            EXPECT_LT (wcagLuminance (result), wcagLuminance (wanted)) << label;
        }

        // Close to grey, rounding to whole bytes can swing the hue widely, so it is compared only
        // while both colours have enough saturation.
        if (wanted.getSaturation() > 0.2f && result.getSaturation() > 0.05f)
        {
            EXPECT_NEAR (result.getHue(), wanted.getHue(), 0.02f) << label;
        }
    }
}

TEST (Legible, AColourThatAlreadyReachesComesBackOpaqueAndUnchanged)
{
    // Half transparent on input: the ratio is judged on the colour itself, and only the alpha
    // changes, from 80 to ff.
    const juce::Colour ink (0x80e4e2da);
    const auto result = tolm::legible::reach (ink, juce::Colour (0xff1f1e1b), 5.0f);
    EXPECT_EQ (result.getARGB(), 0xffe4e2daU);
}

TEST (Legible, GreysWalkTheGreyAxisAndStopAtTheFirstStepThatReaches)
{
    // Black on a dark ground: step i has lightness i / 100, a grey of i x 2.55.
    for (const float ratio : { 3.0f, 5.0f, 7.0f })
    {
        const auto ground = grey (0x1b);
        const auto result = tolm::legible::reach (grey (0), ground, ratio);
        // The result must be a true grey, because its red alone stands for it below. For ratio 5
        // on grey 27 the first grey that reaches is 139; step 54 gives about 138 and fails, so
        // step 55, about 140, is the answer.
        ASSERT_EQ (result.getRed(), result.getGreen());
        ASSERT_EQ (result.getGreen(), result.getBlue());
        EXPECT_GE (wcagRatio (result, ground), ratio);

        // One step (2.55 grey levels) lighter than needed at most.
        EXPECT_LT (wcagRatio (grey (result.getRed() - 3), ground), ratio) << ratio;
    }
}

TEST (Legible, TheGroundOfLuminancePointEighteenIsTheFirstLightOne)
{
    // Greys 117 and 118 lie on either side of luminance 0.18.
    ASSERT_LT (wcagLuminance (grey (117)), 0.18);
    ASSERT_GE (wcagLuminance (grey (118)), 0.18);

    // Wanted colour and ground are the same, so the ratio starts at 1 and only the ground's
    // luminance can decide the direction.
    const auto onDark = tolm::legible::reach (grey (117), grey (117), 2.0f);
    const auto onLight = tolm::legible::reach (grey (118), grey (118), 2.0f);
    EXPECT_GT (onDark.getRed(), 117);
    EXPECT_LT (onLight.getRed(), 118);
}

TEST (Legible, AnUnreachableRatioGivesWhiteOrBlack)
{
    // No pair of colours exceeds 21, so 22 runs the search to its end: white on the dark ground,
    // black on the light one.
    EXPECT_EQ (tolm::legible::reach (juce::Colour (0xff2060c0), grey (20), 22.0f).getARGB(), 0xffffffffU);
    EXPECT_EQ (tolm::legible::reach (juce::Colour (0xff2060c0), grey (230), 22.0f).getARGB(), 0xff000000U);
}

TEST (Legible, FadedTextRecedesButKeepsThreeToOne)
{
    for (const auto skin : { tolm::vorlanix::Skin::tolm, tolm::vorlanix::Skin::noche })
    {
        // Both checks can hold only if p[7] on p[1] starts above 3:1, so a palette change that
        // breaks this fails here.
        const auto& p = tolm::vorlanix::getPalette (skin);
        const auto faded = tolm::legible::faded (p[7], p[1]);
        EXPECT_GE (wcagRatio (faded, p[1]), 3.0);
        EXPECT_LT (wcagRatio (faded, p[1]), wcagRatio (p[7], p[1]));
    }

    // A dim colour that keeps 3:1 after the blend is used as it is.
    const auto ground = grey (0);
    // The blend goes 35 % of the way to the ground: 200 becomes about 130. The alpha of 0.3 given
    // to faded below must not affect the result.
    const auto blended = grey (200).interpolatedWith (ground, 0.35f);
    ASSERT_GE (wcagRatio (blended, ground), 3.0);
    EXPECT_EQ (tolm::legible::faded (grey (200).withAlpha (0.3f), ground).getARGB(), blended.getARGB());

    // One that would fall below is raised back to 3:1.
    const auto weak = grey (60);
    // 60 blends to about 39, roughly 1.4:1 on black, so the raise is really needed.
    EXPECT_LT (wcagRatio (weak.interpolatedWith (ground, 0.35f), ground), 3.0);
    EXPECT_GE (wcagRatio (tolm::legible::faded (weak, ground), ground), 3.0);
}
