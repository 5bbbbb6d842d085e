/*
 * Paints the editor into an image and compares chosen pixels with colours computed from the
 * palette. The pixel tests run for two skins and four window sizes: an area in content units, 1000
 * by 864, is mapped to a window pixel, and the expected colour is built by laying the same
 * translucent layers over the ground. The text tests draw at one larger scale and look for the
 * pixel that stands out most from its ground. Skin and view settings outlive an editor, so the
 * fixtures put them back or delete them.
 */
#include "EditorProbe.h"
#include "EditorRig.h"

#include "look/Canvas.h"
#include "look/Legible.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using tolm::looktest::near;
using tolm::looktest::over;
using tolm::test::EditorProbe;
using tolm::test::EditorRig;
using tolm::vorlanix::atAlpha;
using tolm::vorlanix::Palette;
using tolm::vorlanix::Skin;

namespace
{
// Parameter rows, given as plain numbers to the rig's set call.
constexpr int followOn = 270, freno = 9, vaivenPad = 316;

struct Window
{
    int width, height;
};

// GoogleTest finds this by argument lookup and prints a window as 1000x864 in its messages instead
// of as raw bytes.
void PrintTo (const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

// Where the content lands in a window: scaled uniformly, centred on whole pixels.
struct Placement
{
    // The tighter direction sets the scale and the other one gets the margin. A window of 1200 x
    // 864 gives min (1.2, 1.0) = 1, so dx is 100 and dy is 0.
    explicit Placement (Window w)
        : scale (juce::jmin ((float) w.width / 1000.0f, (float) w.height / 864.0f)),
          dx (std::floor (((float) w.width - 1000.0f * scale) * 0.5f)),
          dy (std::floor (((float) w.height - 864.0f * scale) * 0.5f))
    {
    }

    // The pixel nearest the middle of a content area that lies wholly inside it; none when
    // the area is thinner than a pixel at this scale.
    std::optional<juce::Point<int>> pixelIn (juce::Rectangle<float> area) const
    {
        const int x0 = (int) std::ceil (dx + area.getX() * scale), x1 = (int) std::floor (dx + area.getRight() * scale) - 1;
        const int y0 = (int) std::ceil (dy + area.getY() * scale), y1 = (int) std::floor (dy + area.getBottom() * scale) - 1;
        if (x1 < x0 || y1 < y0)
            return std::nullopt;
        return juce::Point<int> ((x0 + x1) / 2, (y0 + y1) / 2);
    }

    // The content row through the middle of a pixel.
    float contentY (int pixelY) const { return ((float) pixelY + 0.5f - dy) / scale; }

    // Members are initialised in this order, and both offsets are computed from the scale, so it
    // has to come first.
    float scale, dx, dy;
};

// The ground's gradient at a content row.
juce::Colour groundAt (const Palette& p, float y)
{
    // The blend runs from the brighter shade at row 0 to the darker one at row 864, so an expected
    // colour depends on the height of its pixel.
    return p[0].brighter (0.06f).interpolatedWith (p[0].darker (0.25f), y / 864.0f);
}

// A panel's body over the ground.
juce::Colour panelAt (const Palette& p, float y)
{
    return over (groundAt (p, y), atAlpha (p[1], 0xdb));
}

// A 2 x 2 area of the left margin that no speck touches, found from the specks' own seed.
juce::Rectangle<float> clearMarginSpot()
{
    std::vector<juce::Rectangle<float>> specks;
    // The seed and the order of the draws must match the painting code, or the computed specks
    // would lie elsewhere than the painted ones.
    juce::Random random (2026);
    for (int i = 0; i < 140; ++i)
    {
        const float x = random.nextFloat() * 1000.0f, y = random.nextFloat() * 864.0f;
        const float d = 0.6f + 1.3f * random.nextFloat();
        // A fourth draw whose value is not needed here. Leaving it out would shift the positions
        // of the specks that follow.
        random.nextFloat();
        specks.push_back ({ x, y, d, d });
    }

    // Candidates start on even coordinates, so a 2 x 2 spot still covers one whole pixel at half
    // scale: x 6 to 8 becomes 3 to 4.
    for (float y = 300.0f; y < 700.0f; y += 4.0f)
        for (float x = 6.0f; x < 16.0f; x += 4.0f)
        {
            const juce::Rectangle<float> spot (x, y, 2.0f, 2.0f);
            // The spot is grown by 2 on each side to keep it clear of a speck's soft edge.
            if (std::none_of (specks.begin(), specks.end(), [&] (auto s) { return s.intersects (spot.expanded (2.0f)); }))
                return spot;
        }
    ADD_FAILURE() << "no clear spot in the margin";
    // An empty area yields no pixel, so the caller skips it, and the failure added above still
    // fails the test.
    return {};
}

class ContentPainting : public ::testing::TestWithParam<std::tuple<Skin, Window>>
{
protected:
    // The editor opens in the skin its view settings hold.
    void SetUp() override
    {
        // The settings have to be on disk before the editor is made, which is why the rig is held
        // by pointer and built here rather than as a plain member.
        juce::PropertiesFile settings (tolm::vorlanix::ui::viewSettingsFile(), tolm::vorlanix::ui::viewSettingsOptions());
        settings.setValue ("skin", (int) skin);
        ASSERT_TRUE (settings.save());

        rig = std::make_unique<EditorRig> (true);
        ASSERT_EQ (tolm::vorlanix::currentSkin(), (int) skin);
        rig->editor->setSize (window.width, window.height);
    }

    void TearDown() override
    {
        // The editor goes first, so none is open while the shared skin is put back. Without the
        // reset and the deletion, later tests would open in this skin.
        rig.reset();
        tolm::vorlanix::currentSkin() = skinBefore;
        tolm::vorlanix::ui::viewSettingsFile().deleteFile();
    }

    // A snapshot scale of 1 makes one image pixel equal one window pixel, which the placement
    // counts on.
    juce::Image shot() const { return rig->editor->createComponentSnapshot (rig->editor->getLocalBounds(), true, 1.0f); }

    // Read when the fixture is constructed, before SetUp opens an editor that changes the shared
    // skin.
    int skinBefore = tolm::vorlanix::currentSkin();
    Skin skin = std::get<0> (GetParam());
    Window window = std::get<1> (GetParam());
    Placement placement { window };
    const Palette& p = tolm::vorlanix::getPalette (skin);
    std::unique_ptr<EditorRig> rig;
};

TEST_P (ContentPainting, FillsLieWhereTheyBelong)
{
    struct Probe
    {
        const char* what;
        juce::Rectangle<float> area;
        std::function<juce::Colour (float y)> expected;
    };

    auto& content = rig->content();
    // The preset field has no component of its own to ask, so its area is taken from the gap
    // between the previous key and the preset key, 2 units clear of both.
    const auto previous = rig->find (100002)->getBounds().toFloat();
    const auto* presetKey = tolm::test::findControl<juce::TextButton> (content, [] (auto& b) { return b.getProperties()["style"] == "preset"; });
    ASSERT_NE (presetKey, nullptr);
    const auto key = presetKey->getBounds().toFloat();

    const std::vector<Probe> probes = {
        { "the ground in the margin", clearMarginSpot(), [&] (float y) { return groundAt (p, y); } },
        { "the preset field", { previous.getRight() + 2.0f, key.getY() + 4.0f, key.getX() - previous.getRight() - 4.0f, key.getHeight() - 8.0f },
          [&] (float) { return p[3]; } },
        { "the first LFO separator", { 340.0f, 780.0f, 1.0f, 40.0f }, [&] (float) { return p[6]; } },
        { "the second LFO separator", { 652.0f, 780.0f, 1.0f, 40.0f }, [&] (float) { return p[6]; } },
        { "the body of panel 08", { 400.0f, 690.0f, 8.0f, 8.0f }, [&] (float y) { return panelAt (p, y); } },
    };

    const auto first = shot();
    const auto second = shot();
    for (const auto& probe : probes)
    {
        const auto pixel = placement.pixelIn (probe.area);
        if (! pixel.has_value())
            continue; // thinner than a pixel at this scale
        const auto colour = first.getPixelAt (pixel->x, pixel->y);
        // A difference of 2 leaves room for rounding when translucent layers are blended.
        EXPECT_TRUE (near (colour, probe.expected (placement.contentY (pixel->y)), 2)) << probe.what << " at " << pixel->toString();
        EXPECT_EQ (colour, second.getPixelAt (pixel->x, pixel->y)) << probe.what << ": two paints agree";
    }

    // Of the sizes used, 1200 x 864 alone has side margins, 100 wide. The probes fall at x 50 and
    // 1149, on the flat background, so the match must be exact.
    if (placement.dx >= 1.0f)
    {
        const int y = window.height / 2;
        EXPECT_TRUE (near (first.getPixelAt ((int) placement.dx / 2, y), p[0], 0)) << "the margin left of the content";
        EXPECT_TRUE (near (first.getPixelAt (window.width - 1 - (int) placement.dx / 2, y), p[0], 0)) << "and right of it";
    }
}

TEST_P (ContentPainting, ZoneBadgesLightWithTheirModule)
{
    // The left end of zone 02's badge, at (648, 74, 20, 13), clear of its digits.
    const auto pixel = placement.pixelIn ({ 648.5f, 77.0f, 3.5f, 7.0f });
    // The area was chosen to hold a pixel at the smallest size too: at half scale x runs from
    // 324.25 to 326, which leaves pixel 325.
    ASSERT_TRUE (pixel.has_value());
    const auto panel = panelAt (p, placement.contentY (pixel->y));

    for (const bool on : { true, false })
    {
        rig->rig.set (followOn, on ? 1.0f : 0.0f);
        const auto badge = on ? atAlpha (p[8], 0xd1) : atAlpha (p[7], 0x99);
        EXPECT_TRUE (near (shot().getPixelAt (pixel->x, pixel->y), over (panel, badge), 2)) << "FOLLOW " << on;
    }
}

TEST_P (ContentPainting, TheFrenoGlowShowsWhileTheBrakeHolds)
{
    // The top edge of the glow around FRENO (514, 372, 96, 28) grown by 3: y 368 to 370.
    const auto pixel = placement.pixelIn ({ 540.0f, 368.0f, 40.0f, 2.0f });
    ASSERT_TRUE (pixel.has_value());

    EditorProbe::setHold (*rig->editor, 0.0f);
    // Kept as the ground for the steps below, so they measure the glow alone.
    const auto still = shot().getPixelAt (pixel->x, pixel->y);
    EXPECT_TRUE (near (still, panelAt (p, placement.contentY (pixel->y)), 2)) << "no glow";

    EditorProbe::setHold (*rig->editor, 1.0f);
    // The glow's alpha is a quarter of the hold: 0.25 when fully held, 0.125 at half.
    EXPECT_TRUE (near (shot().getPixelAt (pixel->x, pixel->y), over (still, p[8].withAlpha (0.25f)), 2)) << "held";

    EditorProbe::setHold (*rig->editor, 0.5f);
    EXPECT_TRUE (near (shot().getPixelAt (pixel->x, pixel->y), over (still, p[8].withAlpha (0.125f)), 2)) << "half held";

    EditorProbe::setHold (*rig->editor, 0.01f);
    EXPECT_TRUE (near (shot().getPixelAt (pixel->x, pixel->y), still, 0)) << "below 0.02 there is none";
}

// Half size, full size and 175 % in the content's own proportions, then a window too wide for it.
const Window windows[] = { { 500, 432 }, { 1000, 864 }, { 1750, 1512 }, { 1200, 864 } };

INSTANTIATE_TEST_SUITE_P (SkinsAndSizes, ContentPainting,
                          ::testing::Combine (::testing::Values (Skin::noche, Skin::tolm), ::testing::ValuesIn (windows)),
                          [] (const auto& test)
                          {
                              // GoogleTest allows just letters, digits and underscores in these
                              // names, and they must differ from one another: Noche_1200x864, for
                              // example.
                              const auto& w = std::get<1> (test.param);
                              return std::string (std::get<0> (test.param) == Skin::noche ? "Noche" : "Tolm") + "_"
                                   + std::to_string (w.width) + "x" + std::to_string (w.height);
                          });

// Texts, drawn at 175 %, where glyph stems are several pixels wide.
class ContentTexts : public ::testing::Test
{
protected:
    void TearDown() override { tolm::vorlanix::ui::viewSettingsFile().deleteFile(); }

    // The pixel of a content area that differs most from the colour given.
    juce::Colour strongest (juce::Rectangle<float> area, juce::Colour ground)
    {
        tolm::looktest::Canvas canvas (1000.0f, 864.0f, p[0], 1.75f);
        canvas.draw ([this] (juce::Graphics& g) { rig.editor->paintEntireComponent (g, true); });
        return canvas.strongest (area, ground);
    }

    // Text, not a speck: a speck at its strongest moves the ground by less than 50.
    bool inked (juce::Rectangle<float> area, juce::Colour ground)
    {
        return tolm::looktest::Canvas::distance (strongest (area, ground), ground) > 100;
    }

    EditorRig rig;
    const Palette& p = tolm::vorlanix::getPalette();
};

TEST_F (ContentTexts, TheStatusAndAdviceLinesDrawOnlyWhatTheyHold)
{
    const juce::Rectangle<float> status (200.0f, 49.0f, 600.0f, 13.0f), advice (184.0f, 73.0f, 274.0f, 14.0f);
    // One ground colour stands for the whole strip, taken near its middle row. Over 13 of 864 rows
    // the gradient moves by about 1.5 %, little beside the ink threshold.
    const auto statusGround = groundAt (p, 55.0f), adviceGround = panelAt (p, 80.0f);

    // Checked empty first, so the ink found later can be credited to the two texts.
    EXPECT_FALSE (inked (status, statusGround));
    EXPECT_FALSE (inked (advice, adviceGround));

    rig.editor->say ("FRENO  |  LET GO  |  THE STEPS MOVE AGAIN");
    EditorProbe::setAdvice (*rig.editor, "MIX 0  |  ONLY THE DRY IS HEARD");
    EXPECT_TRUE (near (strongest (status, statusGround), over (statusGround, atAlpha (p[8], 0xd9)), 6));
    EXPECT_TRUE (near (strongest (advice, adviceGround), p[11], 6));
}

TEST_F (ContentTexts, LabelsAndNotesFollowWhatIsShown)
{
    // Label text is not drawn in the raw palette colour but in what this function makes of it
    // against the panel colour.
    const auto quiet = tolm::legible::reach (p[7], p[1], 5.0f);

    // EDGE (146, 370, 46, 46): its label under it.
    EXPECT_TRUE (near (strongest ({ 128.0f, 416.0f, 82.0f, 15.0f }, panelAt (p, 423.0f)), quiet, 6));

    // In a host TEMPO has no clock note beside it.
    EXPECT_FALSE (inked ({ 88.0f, 674.0f, 120.0f, 12.0f }, panelAt (p, 680.0f)));

    // The PAD note under PAD X shows only with VAIVÉN PAD on.
    const juce::Rectangle<float> padNote (650.0f, 697.0f, 240.0f, 11.0f);
    EXPECT_FALSE (inked (padNote, panelAt (p, 702.0f)));
    rig.rig.set (vaivenPad, 1.0f);
    // Laid out by hand so that the note's new state is in place before the next paint.
    rig.editor->layoutContent();
    EXPECT_TRUE (inked (padNote, panelAt (p, 702.0f)));
}
} // namespace
