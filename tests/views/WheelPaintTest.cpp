// The wheel view painted by JUCE's own paint path, without a window, in both skins and
// both engines, probed at the coordinates its painter fixes.

#include "WheelRig.h"
#include "look/Canvas.h"
#include "look/Legible.h"
#include "views/AnimaInk.h"
#include "views/SceneHash.h"
#include "views/Tints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace tolm::viewtest;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;
using tolm::vorlanix::ui::atAlphaOf;
using tolm::vorlanix::ui::lifted;

namespace
{
// The size and the EDGE lane that the geometry test fixes for 576 x 262: the lane runs from 167 to
// 167 + 56 = 223. A change to the layout has to be carried over here.
constexpr float W = 576, H = 262, laneTop = 167, laneBottom = 223;

// A premultiplied blend of two colours, as JUCE's gradient tables make them.
juce::Colour tween (juce::Colour a, juce::Colour b, float t)
{
    // getPixelARGB returns channels already multiplied by alpha, so they are mixed in that form
    // and divided by the mixed alpha at the end. Halfway from transparent black to opaque red
    // gives red at half alpha, where mixing plain channels would also darken it.
    const auto pa = a.getPixelARGB(), pb = b.getPixelARGB();
    const auto mix = [t] (int x, int y) { return (float) x + ((float) y - (float) x) * t; };
    const float alpha = mix (pa.getAlpha(), pb.getAlpha());
    // Fully transparent has no colour to recover, and the division below would be by zero.
    if (alpha <= 0.0f)
        return juce::Colours::transparentBlack;
    const auto channel = [&] (int x, int y) { return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (mix (x, y) * 255.0f / alpha)); };
    return juce::Colour (channel (pa.getRed(), pb.getRed()), channel (pa.getGreen(), pb.getGreen()),
                         channel (pa.getBlue(), pb.getBlue()), (juce::uint8) std::lround (alpha));
}

// Runs every test for each pair of skin and engine. The constructor puts all steps on known values
// and paints once; a test then changes parameters or the record, calls show() again and compares
// pixels with colours worked out from the palette.
class WheelPaint : public ::testing::TestWithParam<std::tuple<Skin, bool>>
{
protected:
    // Members are built in the order of their declaration, so skin has been constructed before
    // getPalette() is called for p. Moving p above skin would bind it before the tested skin is in
    // place.
    WheelPaint() : skin (std::get<0> (GetParam())), glass (std::get<1> (GetParam())), p (tolm::vorlanix::getPalette())
    {
        // Both lanes at rest on known values; no step plays on page 0.
        for (int s = 1; s <= 64; ++s)
        {
            w.set (edgeRow (s), 0.5f);
            w.set (biteRow (s), 0.0f);
            w.set (shapeRow (s), 2.0f);
            w.set (strikesRow (s), 1.0f);
        }
        // The mix is set to one of its ends, so the expected colours need only the TORVE or the
        // GLASS formula and no blend of the two.
        record.engineMix = glass ? 1.0f : 0.0f;
        show();
    }

    void show()
    {
        // The frame has to come before the snapshot, because changes to the record reach the view
        // only through this call. At a scale of 4 the image has 2304 x 1048 pixels.
        w.view.frame (record);
        image = w.view.createComponentSnapshot (w.view.getLocalBounds(), true, 4.0f);
    }

    // The pixel under a point given in view units.
    juce::Colour at (float u, float v) const
    {
        // Each pixel covers a quarter of a view unit, so 0.6 falls on pixel 2, which spans 0.5 to
        // 0.75.
        return image.getPixelAt ((int) std::floor (4.0f * u), (int) std::floor (4.0f * v));
    }

    // The view's ground at a height, where nothing else is drawn.
    juce::Colour background (float v) const
    {
        const auto field = p[3];
        // The bottom colour is two thirds of slot 3 in whole numbers, while the top colour depends
        // on the engine.
        const auto bottom = juce::Colour ((juce::uint8) (field.getRed() * 2 / 3), (juce::uint8) (field.getGreen() * 2 / 3),
                                          (juce::uint8) (field.getBlue() * 2 / 3));
        const auto top = glass ? field.interpolatedWith (juce::Colour (0xff0b1a17), 0.6f) : lifted (field, 1.0f / 21.0f);
        // The added 0.125 is half a pixel at scale 4, which takes the gradient at the centre of
        // the probed pixel and not at its upper edge.
        return top.interpolatedWith (bottom, (v + 0.125f) / H);
    }

    // An EDGE bar's fill over the ground at a height: slot 9 at its alpha at the bar's
    // top, slot 3 at 0xE6 at the lane's bottom.
    juce::Colour barFill (float v, float barTop, float topAlpha) const
    {
        // The gradient runs from the bar's own top, not from the lane's, so one height gets
        // different colours in bars of different heights. For a full bar at 190, t is (190.125 -
        // 167) / 56 = 0.41.
        const float t = (v + 0.125f - barTop) / (laneBottom - barTop);
        return over (background (v), tween (atAlphaOf (p[9], topAlpha), tolm::vorlanix::atAlpha (p[3], 0xe6), t));
    }

    // The middle of a column counted from 0: column 0 gives 27.375 and column 1 gives 62.125.
    float columnX (int c) const { return 10.0f + ((float) c + 0.5f) * 34.75f; }

    WheelRig w;
    tolm::looktest::SkinScope skin;
    bool glass;
    const tolm::vorlanix::Palette& p;
    EngineView record = quietRecord();
    juce::Image image;
};

std::string caseName (const ::testing::TestParamInfo<std::tuple<Skin, bool>>& info)
{
    // GoogleTest needs unique names of letters and digits here, so the two words are joined
    // without a separator, as in NocheGlass.
    return std::string (std::get<0> (info.param) == Skin::noche ? "Noche" : "Tolm") + (std::get<1> (info.param) ? "Glass" : "Torve");
}
} // namespace

TEST_P (WheelPaint, TheMarginShowsTheGroundGradient)
{
    // x = 4 lies left of the content, which starts at 10, so no lane or row covers the ground.
    for (const float v : { 150.0f, 170.0f, 200.0f, 240.0f, 258.0f })
        EXPECT_TRUE (near (at (4, v), background (v))) << "y " << v;
    // Shows that the two ends really differ; otherwise the probes above could also pass on a flat
    // ground.
    EXPECT_FALSE (near (background (150), background (258), 2)) << "the ground darkens downwards";
}

TEST_P (WheelPaint, ATallBarAgainstAZeroBar)
{
    w.set (edgeRow (1), 1.0f);
    w.set (edgeRow (2), 0.0f);
    show();

    // Step 1 fills the lane from its top; step 2 stands 8 % of the lane high.
    const float zeroTop = laneBottom - 0.08f * (laneBottom - laneTop);
    EXPECT_TRUE (near (at (columnX (0), 190), barFill (190, laneTop, 0.1f)));
    EXPECT_TRUE (near (at (columnX (1), 190), background (190)));
    EXPECT_TRUE (near (at (columnX (1), 221), barFill (221, zeroTop, 0.1f)));
    EXPECT_FALSE (near (at (columnX (0), 190), background (190), 2)) << "the fill stands out";
}

TEST_P (WheelPaint, AStepPastTheLengthIsFaintButDrawn)
{
    for (const int s : { 3, 10 })
    {
        w.set (edgeRow (s), 1.0f);
        w.set (biteRow (s), 1.0f);
    }
    // With a length of 8, step 3 is inside the lane and step 10 past its end, although both have
    // the same values.
    record.laneLengths[0] = 8;
    show();

    // Inside the bar clear of its outline and edge line: mid-tooth in TORVE, near the
    // shard's left side in GLASS. BITE 1 gives the fill's top an alpha of 0.45.
    const auto probe = [this] (int column)
    {
        const float x0 = 10 + column * 34.75f;
        return glass ? juce::Point<float> (x0 + 6, 200) : juce::Point<float> (x0 + 34.75f / 2, 180);
    };
    const auto inside = probe (2), past = probe (9);
    EXPECT_TRUE (near (at (inside.x, inside.y), barFill (inside.y, laneTop, 0.45f)));
    // Only the alpha at the top of the fill is scaled, to 0.28 * 0.45 = 0.126; the bottom of the
    // gradient keeps its 0xE6.
    EXPECT_TRUE (near (at (past.x, past.y), barFill (past.y, laneTop, 0.28f * 0.45f)));
    EXPECT_FALSE (near (at (past.x, past.y), background (past.y), 2)) << "still drawn";
}

TEST_P (WheelPaint, HeardValuesShowWhileTheLastBlockIsFresh)
{
    w.set (edgeRow (1), 0.0f);
    // Copying all parameters first leaves the EDGE value of step 1 as the one difference between
    // heard and set values, so the probe can tell which of them was drawn.
    for (size_t row = 0; row < w.processor.heardValues.size(); ++row)
        w.processor.heardValues[row].store (w.processor.rawValues[row]->load());
    w.processor.heardValues[(size_t) edgeRow (1)].store (1.0f);
    // The two ages meet at the limit: a block is fresh below 400 ms and no longer at exactly 400.
    w.processor.lastBlockMs.store (w.ms - 399);
    show();
    EXPECT_TRUE (near (at (columnX (0), 190), barFill (190, laneTop, 0.1f))) << "399 ms old: heard";

    w.processor.lastBlockMs.store (w.ms - 400);
    show();
    EXPECT_TRUE (near (at (columnX (0), 190), background (190))) << "400 ms old: the parameter";
}

TEST_P (WheelPaint, StrikesDotsCountTheStrikes)
{
    w.set (strikesRow (1), 1.0f);
    w.set (strikesRow (2), 4.0f);
    show();

    const auto dot = tolm::legible::reach (p[7], p[1], 5.0f);
    const float y = 249.0f + 3.8f + 1.1f;

    EXPECT_TRUE (near (at (10 + 34.75f / 2 - 0.1f, y), dot)) << "one dot in the middle of its column";
    EXPECT_TRUE (near (at (10 + 34.75f / 2 - 4.0f, y), background (y)));

    // Four dots at a pitch of 4 take up 14.4, so the first begins at 44.75 + 10.175 = 54.925.
    const float first = 44.75f + (34.75f - 14.4f) / 2.0f;   // left edge of the first of four
    for (int n = 0; n < 4; ++n)
    {
        // 1.1 into each pitch lands on the dot and 3.1 in the space before the next one, so dots
        // that run together would fail as well.
        EXPECT_TRUE (near (at (first + 4.0f * n + 1.1f, y), dot)) << "dot " << n;
        EXPECT_TRUE (near (at (first + 4.0f * n + 3.1f, y), background (y))) << "after dot " << n;
    }
    EXPECT_TRUE (near (at (first + 16.0f + 1.1f, y), background (y))) << "no fifth dot";

    // Now step 2 lies past the end and its dots fade, while step 1 as the last step keeps the full
    // ink.
    record.laneLengths[3] = 1;
    show();
    EXPECT_TRUE (near (at (first + 1.1f, y), tolm::legible::faded (p[7], p[1]))) << "past the STRIKES length";
    EXPECT_TRUE (near (at (10 + 34.75f / 2 - 0.1f, y), dot));
}

TEST_P (WheelPaint, ALengthMarkClosesItsLane)
{
    // The mark is translucent, so its expected colour depends on the ground at the same height.
    const auto mark = [this] (float v) { return over (background (v), atAlphaOf (p[7], 0.6f)); };
    EXPECT_TRUE (near (at (566, 195), mark (195)));
    // The ticks reach left from the line at the two ends of the lane, which is why these probes
    // stand 1.5 beside 566.
    EXPECT_TRUE (near (at (564.5f, 168), mark (168))) << "the upper tick";
    EXPECT_TRUE (near (at (564.5f, 222), mark (222))) << "the lower tick";
    EXPECT_TRUE (near (at (566, 230), mark (230))) << "BITE";
    EXPECT_TRUE (near (at (560, 195), background (195)));

    // Step 20 is on page 1, so the EDGE mark leaves this page. The BITE mark stays because each
    // lane has its own length.
    record.laneLengths[0] = 20;
    show();
    EXPECT_TRUE (near (at (566, 195), background (195))) << "the EDGE mark is on page 1 now";
    EXPECT_TRUE (near (at (566, 230), mark (230)));

    // The click falls on tab 1, hit from 148.5 to 287. On that page the mark stands 4 columns in,
    // at 149.
    w.click ({ 200, 155 });
    show();
    EXPECT_TRUE (near (at (10 + 4 * 34.75f, 195), mark (195)));
}

TEST_P (WheelPaint, TheShownTabIsOutlinedInTheRollAccent)
{
    const auto shownFill = lifted (p[3], 3.0f / 23.0f);
    // Tab 0 is drawn from 10 to 144.5 with its top at 151, so this probe is on the middle of its
    // upper outline.
    EXPECT_TRUE (near (at (77, 151), over (shownFill, tolm::vorlanix::atAlpha (p[9], 0xe6))));
    // This is x = 17.99, at 95 % of the first sixteenth of the tab, where the bare fill is
    // expected to show.
    EXPECT_TRUE (near (at (10 + 0.95f * 134.5f / 16, 152), shownFill));
    EXPECT_TRUE (near (at (150.5f + 0.95f * 134.5f / 16, 152), lifted (p[3], 1.0f / 21.0f))) << "another tab";

    w.click ({ 350, 155 });
    show();
    // Tab 2 is drawn from 291, 2 inside its hit area, and 67 more is close to its middle.
    EXPECT_TRUE (near (at (289 + 2 + 67, 151), over (shownFill, tolm::vorlanix::atAlpha (p[9], 0xe6))));
}

TEST_P (WheelPaint, HeldReadsOnTheShownTabOnlyWhilePageFollowingIsOff)
{
    // A juce::Image shares its pixels when copied, but show() assigns a new snapshot to the
    // member, so this copy keeps the earlier picture.
    const auto following = image;
    // Tab 0 is already the shown page, so the click changes only whether the view follows the
    // playing page.
    w.click ({ 60, 155 });
    show();

    const juce::Rectangle<int> held (4 * 100, 4 * 151, 4 * 42, 4 * 9);
    bool changedInside = false, changedOutside = false;
    // The scan covers the strip of the tabs alone, from 149 to 163. Each pixel that differs sets
    // one of two flags, depending on whether it lies in the box where the word is expected.
    for (int y = 4 * 149; y < 4 * 163; ++y)
        for (int x = 0; x < 4 * 576; ++x)
            if (following.getPixelAt (x, y) != image.getPixelAt (x, y))
                (held.contains (x, y) ? changedInside : changedOutside) = true;
    EXPECT_TRUE (changedInside);
    EXPECT_FALSE (changedOutside);
}

TEST_P (WheelPaint, TheFrameIsOutlinedInTheSkinOutline)
{
    const auto outline = p.headingFace ? lifted (p[2], 1.0f / 11.0f) : p[2];
    // The outline is one unit wide: probes at 0.6 from an edge must hit it, and those at 1.6 must
    // show the ground again.
    EXPECT_TRUE (near (at (288, 0.6f), outline));
    EXPECT_TRUE (near (at (0.6f, 200), outline));
    EXPECT_TRUE (near (at (575.4f, 200), outline));
    EXPECT_TRUE (near (at (288, 261.4f), outline));
    EXPECT_TRUE (near (at (288, 260.4f), background (260.4f))) << "inside it";
    EXPECT_TRUE (near (at (1.6f, 200), background (200)));
}

TEST_P (WheelPaint, TheDrawingNamesTheBrakeOrWaitsForTheMusic)
{
    // The scene with nothing moving in it, so that only the plate makes a difference, and
    // cracked, so that its sky is light under the plate's dark box.
    const auto still = [this]
    {
        // The scene is emptied after frame() and before the snapshot, so show() cannot serve here:
        // it leaves no room for a change between the two.
        w.view.frame (record);
        auto& scene = w.view.getPane().scene;
        scene.lines.clear();
        scene.points.clear();
        scene.strands.clear();
        scene.crack = 1.0f;
        image = w.view.createComponentSnapshot (w.view.getLocalBounds(), true, 4.0f);
    };

    // A point inside the plate box, right of its text: the ground at alpha 191.
    const auto ink = tolm::anima::Ink::of (p, glass ? 1.0f : 0.0f);
    const auto box = ink.ground.withAlpha ((juce::uint8) 191);

    // A running clock without FRENO gives the picture without the plate, against which the other
    // states are compared.
    record.clockRunning = true;
    still();
    const auto scene = at (W - 10, 16);

    // The box must change this pixel clearly, or the checks below would prove nothing. That is why
    // the test stops here on failure.
    ASSERT_FALSE (near (scene, over (scene, box), 20));

    record.clockRunning = false;
    still();
    EXPECT_TRUE (near (at (W - 10, 16), over (scene, box))) << "waiting for the music";

    record.clockRunning = true;
    still();
    EXPECT_TRUE (near (at (W - 10, 16), scene)) << "the music plays";

    // The clock keeps running, so only FRENO can have brought the plate back.
    record.frenoFade = 1.0f;
    still();
    EXPECT_TRUE (near (at (W - 10, 16), over (scene, box))) << "FRENO holds";
}

TEST_P (WheelPaint, TheBarsAreTeethInTorveAndShardsFixedByTheStepNumberInGlass)
{
    // With EDGE at 1 all bars of page 0 start at the top of the lane, so one fill formula fits all
    // 16.
    for (int s = 1; s <= 16; ++s)
        w.set (edgeRow (s), 1.0f);
    show();

    for (int c = 0; c < 16; ++c)
    {
        const float x0 = 10 + c * 34.75f;
        if (glass)
        {
            // The apex of step s stands at l + u (0.3 + 0.4 z1), z1 the scene hash of s.
            const float l = x0 + 2, u = 34.75f - 4;
            // The hash takes the step number counted from 0, so step 1 uses 0. The expected apex
            // depends on nothing but that number, so a shard keeps its form from frame to frame.
            const float apex = l + u * (0.3f + 0.4f * tolm::anima::hash3 ((std::uint32_t) c, 1u, 0u));
            EXPECT_TRUE (near (at (apex, laneTop + 5), barFill (laneTop + 5, laneTop, 0.1f))) << "step " << c + 1;
        }
        else
        {
            // A tooth 0.44 of a column wide around the column's middle.
            const float cx = x0 + 34.75f / 2, a = 0.22f * 34.75f;
            EXPECT_TRUE (near (at (cx, 200), barFill (200, laneTop, 0.1f))) << "step " << c + 1;
            // The tooth reaches 7.645 to either side of the middle, and these two probes just
            // outside it must show the bare ground.
            EXPECT_TRUE (near (at (cx - a - 1.0f, 200), background (200))) << "step " << c + 1;
            EXPECT_TRUE (near (at (cx + a + 0.8f, 200), background (200))) << "step " << c + 1;
        }
    }
}

// Two skins and two engines make four runs of every test, named by caseName.
INSTANTIATE_TEST_SUITE_P (BothSkinsAndEngines, WheelPaint,
                          ::testing::Combine (::testing::Values (Skin::tolm, Skin::noche), ::testing::Bool()), caseName);
