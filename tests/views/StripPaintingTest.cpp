// The shores strip's two faces in both skins, read back by pixels at the places the
// drawing fixes, over a ground of the dialog background.

#include "StripRig.h"
#include "look/Canvas.h"
#include "look/Legible.h"
#include "views/StripGeometry.h"

#include <gtest/gtest.h>

using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;
using namespace tolm::test::rows;

namespace
{
    // Runs every test once per skin. Expected colours are computed from the palette of the skin
    // under test, so no colour is written as a literal.
    class StripPainting : public ::testing::TestWithParam<Skin>
    {
    protected:
        StripPainting() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam())) {}

        // Draws the strip as it is now, without a window, over a ground of p[1]. A pixel that
        // reads p[1] therefore means the strip left it bare. The canvas does not follow later
        // changes, so tests call this again after each one.
        tolm::looktest::Canvas paint()
        {
            auto* strip = rig.strip.get();
            tolm::looktest::Canvas canvas ((float) strip->getWidth(), (float) strip->getHeight(), p[1]);
            canvas.draw ([strip] (juce::Graphics& g) { strip->paintEntireComponent (g, false); });
            return canvas;
        }

        // Works on a copy of the shores and hands the whole set to putShores, rather than writing
        // into the processor's own array.
        void store (int k, const juce::String& name)
        {
            auto shores = rig.processor.shores;
            shores[(size_t) k] = TolmVorlanixProcessor::Shore { name, rig.processor.currentValues() };
            rig.processor.putShores (shores);
        }

        // Writes the heard values straight into the atomics, so a test can hold them apart from
        // the values the parameters ask for. Element 0 of the puck is X and element 1 is Y.
        void hear (float position, float puckX, float puckY)
        {
            rig.processor.ferry.heardPosition.store (position);
            rig.processor.ferry.heardPuck[0].store (puckX);
            rig.processor.ferry.heardPuck[1].store (puckY);
        }

        // The pad face with VAIVÉN on, the ferry sent to (padX, padY).
        void onPad (float padX, float padY)
        {
            rig.layOut (true);
            rig.set (vaivenOn, 1.0f);
            rig.set (vaivenPadX, padX);
            rig.set (vaivenPadY, padY);
        }

        juce::Colour dim() const { return tolm::legible::faded (p[7], p[1]); }
        juce::Colour squareFill() const { return p[3].darker (0.4f); }

        // The order matters: members are built from the top, so the skin is in place before the
        // rig creates its look and feel and the strip, and it is released after they are gone.
        tolm::looktest::SkinScope skin;
        const tolm::vorlanix::Palette& p;
        tolm::test::StripRig rig;
    };
} // namespace

// Each sample lies three units inside a cell's left edge, away from the letter: B's cell starts at
// 41, so it is read at 44, and F's starts at 197, so it is read at 200.
TEST_P (StripPainting, AStoredShoreIsFilledOnlyOnTheRouteWhileVaivenIsOn)
{
    store (1, "B");
    store (5, "F");
    rig.set (vaivenRoute, 2.0f); // four shores: A .. D
    const auto innerFill = over (p[3], tolm::vorlanix::atAlpha (p[9], 46));

    rig.set (vaivenOn, 1.0f);
    auto canvas = paint();
    EXPECT_TRUE (near (canvas.at (44.0f, 13.0f), innerFill)) << "B, stored and on the route";
    EXPECT_TRUE (near (canvas.at (5.0f, 13.0f), innerFill)) << "A, always present";
    EXPECT_TRUE (near (canvas.at (83.0f, 13.0f), p[3])) << "C, empty";
    EXPECT_TRUE (near (canvas.at (200.0f, 13.0f), p[3])) << "F, stored beyond the route";

    rig.set (vaivenOn, 0.0f);
    canvas = paint();
    EXPECT_TRUE (near (canvas.at (44.0f, 13.0f), p[3])) << "no fill with VAIVÉN off";
}

TEST_P (StripPainting, LettersOnTheRouteInInkTheOthersDim)
{
    rig.set (vaivenRoute, 0.0f); // two shores
    const auto canvas = paint();
    // Letter edges are blended with the cell, so one fixed pixel would be fragile; the strongest
    // colour in a box is compared instead. The box is 17 wide and centred on the cell, 50..67
    // around 58.5 for B.
    EXPECT_TRUE (near (canvas.strongest ({ 50.0f, 3.0f, 17.0f, 12.0f }, p[3]), p[8])) << "B";
    EXPECT_TRUE (near (canvas.strongest ({ 89.0f, 3.0f, 17.0f, 12.0f }, p[3]), dim())) << "C";
    EXPECT_TRUE (near (canvas.strongest ({ 284.0f, 3.0f, 17.0f, 12.0f }, p[3]), dim())) << "H";
}

TEST_P (StripPainting, TheTrackRunsAlongTheRouteAtY43)
{
    const auto track = p[6].brighter (0.3f);
    rig.set (vaivenRoute, 0.0f); // A to B: 19.5 .. 58.5
    // Parks the ferry's ring at B, well away from the samples at 35 and 19.5. Further down, 0.5 on
    // eight shores puts it at 156 for the same reason.
    rig.set (vaivenPos, 1.0f);
    auto canvas = paint();
    EXPECT_TRUE (near (canvas.at (35.0f, 43.0f), track));
    EXPECT_TRUE (near (canvas.at (35.0f, 42.25f), p[1])) << "one unit wide";
    // Read one unit above the line's centre, where the line itself no longer reaches, so only the
    // dot can give this colour.
    EXPECT_TRUE (near (canvas.at (19.5f, 42.0f), track)) << "the dot under A";
    EXPECT_TRUE (near (canvas.at (70.0f, 43.0f), p[1])) << "nothing past the route";

    rig.set (vaivenRoute, 6.0f); // A to H: 19.5 .. 292.5
    rig.set (vaivenPos, 0.5f);
    canvas = paint();
    EXPECT_TRUE (near (canvas.at (250.0f, 43.0f), track));
    EXPECT_TRUE (near (canvas.at (253.5f, 42.0f), track)) << "the dot under G";
    EXPECT_TRUE (near (canvas.at (296.0f, 43.0f), p[1]));
}

// On four shores the span is 117, so a heard position of 0.75 falls at 19.5 + 87.75 = 107.25. Sent
// and heard are kept far apart so that neither mark can pass for the other.
TEST_P (StripPainting, TheRingShowsWhereTheFerryIsSentTheDotWhereItIsHeard)
{
    rig.set (vaivenRoute, 2.0f); // four shores: 19.5 .. 136.5
    rig.set (vaivenPos, 0.0f);
    hear (0.75f, 0.0f, 0.0f);     // heard at 107.25

    rig.set (vaivenOn, 1.0f);
    auto canvas = paint();
    EXPECT_TRUE (near (canvas.at (19.5f, 38.0f), p[7])) << "the ring's top, at POSITION";
    EXPECT_TRUE (near (canvas.at (19.5f, 40.5f), p[1])) << "the ring is open";
    EXPECT_TRUE (near (canvas.at (107.25f, 40.0f), p[9])) << "the dot, where it is heard";

    rig.set (vaivenOn, 0.0f);
    canvas = paint();
    EXPECT_TRUE (near (canvas.at (107.25f, 40.0f), p[1])) << "no dot at the heard position";
    // The same spot inside the ring was open ground while VAIVÉN was on. With it off, a filled dot
    // takes the ring's place at POSITION.
    EXPECT_TRUE (near (canvas.at (19.5f, 40.0f), p[7])) << "the dot at POSITION, dim";
}

TEST_P (StripPainting, TheSquareItsGlowAndThePuck)
{
    // Sends the ring to the top-right corner, so it cannot cover the glow sampled near W.
    onPad (1.0f, 1.0f);
    hear (0.0f, 0.0f, 0.0f); // the puck heard on W: W weighs 1, the others nothing

    auto canvas = paint();
    EXPECT_TRUE (near (canvas.at (123.0f, 24.0f), squareFill())) << "the square, far from the glow";

    // W glows from its corner (0.5, 131.5) out to 0.6 S = 78.6, from alpha 0.55.
    const float d = std::hypot (8.0f - 0.5f, 112.0f - 131.5f);
    const auto glow = over (squareFill(), p[9].withAlpha (0.55f * (1.0f - d / (0.6f * 131.0f))));
    EXPECT_TRUE (near (canvas.at (8.0f, 112.0f), glow, 4));

    // VAIVÉN off: the puck follows PAD X and PAD Y (top-right) and glows at 0.4.
    rig.set (vaivenOn, 0.0f);
    canvas = paint();
    // Here the distance is about 30.4, which leaves 0.55 * 0.613 * 0.4, an alpha of roughly 0.13.
    // W loses its glow, since the weights now come from PAD X and PAD Y instead of the heard puck.
    const float dz = std::hypot (110.0f - 131.5f, 22.0f - 0.5f);
    const auto offGlow = over (squareFill(), p[9].withAlpha (0.4f * 0.55f * (1.0f - dz / (0.6f * 131.0f))));
    EXPECT_TRUE (near (canvas.at (110.0f, 22.0f), offGlow, 4)) << "Z at 0.4";
    EXPECT_TRUE (near (canvas.at (8.0f, 112.0f), squareFill()));
}

TEST_P (StripPainting, ThePuckWhereItIsHeardTheRingWhereItIsSent)
{
    rig.layOut (true);
    rig.set (vaivenPadX, 0.75f);
    rig.set (vaivenPadY, 0.5f); // drawn at (98.75, 66)
    hear (0.0f, 0.25f, 0.5f);   // drawn at (33.25, 66)

    rig.set (vaivenOn, 1.0f);
    auto canvas = paint();
    // Samples two units right of and below the puck's centre, still inside it.
    EXPECT_TRUE (near (canvas.at (35.25f, 68.0f), p[9])) << "the puck";
    EXPECT_TRUE (near (canvas.at (98.75f, 60.0f), p[7])) << "the ring's top";

    rig.set (vaivenOn, 0.0f);
    canvas = paint();
    EXPECT_TRUE (near (canvas.at (100.75f, 68.0f), p[7])) << "the puck at PAD X and PAD Y, dim";
    // The wide tolerance makes this negative check stricter: even a colour merely close to p[9]
    // fails it.
    EXPECT_FALSE (near (canvas.at (35.25f, 68.0f), p[9], 20)) << "nothing at the heard point";
}

// A bar's length and strength both grow with the weight: alpha 0.45 across the card at weight 1,
// and 0.1 with a short stub at weight 0. Reading at x 300, near the right edge, tells a long bar
// from a short one.
TEST_P (StripPainting, ACardsBarFollowsItsWeight)
{
    rig.layOut (true);
    store (1, "B");
    hear (0.0f, 1.0f, 0.0f); // on X: it weighs 1

    rig.set (vaivenOn, 1.0f);
    auto canvas = paint();
    EXPECT_TRUE (near (canvas.at (300.0f, 30.0f), over (p[3], p[9].withAlpha (0.45f)))) << "X's bar, full length";
    EXPECT_TRUE (near (canvas.at (300.0f, 9.0f), p[3])) << "W weighs nothing: a short bar";
    EXPECT_TRUE (near (canvas.at (165.0f, 17.0f), over (p[3], p[9].withAlpha (0.1f)))) << "W's short bar";
    EXPECT_TRUE (near (canvas.at (300.0f, 51.0f), p[3])) << "Y is empty: no bar";

    rig.set (vaivenOn, 0.0f);
    canvas = paint();
    EXPECT_TRUE (near (canvas.at (300.0f, 30.0f), p[3])) << "no bars with VAIVÉN off";
}

TEST_P (StripPainting, TidePathsSineAroundTheCentreStepAroundTheCorners)
{
    onPad (0.5f, 0.5f);
    rig.set (vaivenTide, 1.0f);
    hear (0.0f, 0.0f, 0.0f);
    const auto path = tolm::vorlanix::atAlpha (p[9], 89);

    rig.set (vaivenTideShape, 0.0f); // SINE: radius 0.3; at t = 1/8 the point (0.712, 0.712)
    // An eighth of a turn moves both axes by 0.3 * sqrt (0.5), about 0.212. On a side of 131 the
    // point is drawn near (93.8, 38.2).
    const float at = 0.5f + 0.3f * std::sqrt (0.5f);
    const auto sine = tolm::vorlanix::ui::strip::drawnPoint ({ at, at }, 131.0f);
    auto canvas = paint();
    EXPECT_TRUE (near (canvas.at (sine.x, sine.y), over (squareFill(), path)));
    // Six units left and six down leads from that point towards the centre at (66, 66), so a
    // filled disc would fail here.
    EXPECT_TRUE (near (canvas.at (sine.x - 6.0f, sine.y + 6.0f), squareFill())) << "inside the circle";

    // STEP: the tour of the corners runs along the square's edges, whatever PAD X and Y;
    // under the bottom edge it lies over the ground. (The puck's crosshair moves away.)
    rig.set (vaivenTideShape, 2.0f);
    rig.set (vaivenPadX, 0.9f);
    hear (0.0f, 0.5f, 0.5f);
    canvas = paint();
    // These four samples lie just outside the square, which spans 0.5..131.5. Only the path's
    // stroke reaches there, so it is blended over p[1] and not over the square's fill.
    EXPECT_TRUE (near (canvas.at (40.0f, 131.6f), over (p[1], path))) << "W to X";
    EXPECT_TRUE (near (canvas.at (131.6f, 40.0f), over (p[1], path))) << "X to Z";
    EXPECT_TRUE (near (canvas.at (40.0f, 0.3f), over (p[1], path))) << "Z to Y";
    EXPECT_TRUE (near (canvas.at (0.3f, 40.0f), over (p[1], path))) << "Y back to W: the run ends where it began";

    rig.set (vaivenTide, 0.0f);
    canvas = paint();
    EXPECT_TRUE (near (canvas.at (40.0f, 131.6f), p[1])) << "no path without TIDE";
}

TEST_P (StripPainting, ALowStripShrinksTheSquareNotTheCards)
{
    rig.layOut (true);
    rig.set (vaivenOn, 1.0f);
    hear (0.0f, 0.0f, 0.0f);
    auto canvas = paint();
    EXPECT_TRUE (near (canvas.at (110.0f, 45.0f), squareFill()));
    EXPECT_TRUE (near (canvas.at (300.0f, 72.0f), p[3])) << "Z's card";

    // At a height of 100 the square ends at 99.5, so 95 is inside it and 110, inside before, is
    // now ground. Z's card spans 63..82 and still fits.
    rig.layOut (true, 100);
    canvas = paint();
    EXPECT_TRUE (near (canvas.at (95.0f, 45.0f), squareFill())) << "S = 99";
    EXPECT_TRUE (near (canvas.at (110.0f, 45.0f), p[1]));
    EXPECT_TRUE (near (canvas.at (300.0f, 72.0f), p[3])) << "Z's card where it was";
}

// skinName supplies the suffix of each test's name, so a failure shows which skin it happened in.
INSTANTIATE_TEST_SUITE_P (BothSkins, StripPainting, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
