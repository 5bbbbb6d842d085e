// The two faces of the shores strip: what is stored and on the route, where the ferry
// is sent (the ring) and where it is heard (the dot).

#include "views/VaivenStrip.h"

#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "processor/TolmVorlanixProcessor.h"
#include "views/KeyFold.h"
#include "views/StripGeometry.h"

#include <cmath>

namespace tolm::vorlanix::ui
{
namespace
{
    // Steps of the tide's drawn path; the last point is the first again.
    constexpr int pathSteps = 96;

    // One paint's reading of the parameters, so each face works from a single set of numbers.
    // shores is a count: cell k is on the route when k < shores.
    struct Shown
    {
        bool on, tide;
        int shores, tideShape;
        float position, padX, padY;
    };

    // Parameters are stored as floats, so a switch counts as on above 0.5. The tide shape is
    // rounded and held to 0..3 (1.6 reads as 2) before it selects a shape. The values are loaded
    // one after another, so a change in between can mix old and new for one frame.
    Shown readShown (const TolmVorlanixProcessor& p)
    {
        auto value = [&p] (int row) { return p.rawValues[(size_t) row]->load(); };
        return { value (rows::vaivenOn) > 0.5f,
                 value (rows::vaivenTide) > 0.5f,
                 strip::routeShores (value (rows::vaivenRoute)),
                 juce::jlimit (0, 3, (int) std::lround (value (rows::vaivenTideShape))),
                 value (rows::vaivenPos),
                 value (rows::vaivenPadX),
                 value (rows::vaivenPadY) };
    }

    // Shore 0 is the knobs and counts as present without a look at its slot in processor.shores.
    // True for k = 0 therefore does not mean that shores[0] holds a value.
    bool present (const TolmVorlanixProcessor& p, int k)
    {
        return k == 0 || p.shores[(size_t) k].has_value();
    }

    // Dereferences the optional, so the shore must hold a value. Callers test k == 0 first and
    // then present(), because present() alone is also true for shore 0.
    juce::String shoreName (const TolmVorlanixProcessor& p, int k)
    {
        return upperCase (p.shores[(size_t) k]->name);
    }

    juce::Colour dimColour (const Palette& palette) { return legible::faded (palette[7], palette[1]); }

    // size is the diameter, and the colour is whatever the caller set last.
    void fillDot (juce::Graphics& g, juce::Point<float> centre, float size)
    {
        g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (centre));
    }

    // The 1 px stroke is centred on the circle's edge, so a ring of size 10 reaches 11 px across.
    void ring (juce::Graphics& g, juce::Point<float> centre, float size)
    {
        g.drawEllipse (juce::Rectangle<float> (size, size).withCentre (centre), 1.0f);
    }

    // Leaves the border colour set in g, so a caller must choose its own colour before it draws on
    // the card.
    void card (juce::Graphics& g, const Palette& palette, juce::Rectangle<float> area)
    {
        g.setColour (palette[3]);
        g.fillRoundedRectangle (area, 3.0f);
        g.setColour (palette[2]);
        g.drawRoundedRectangle (area, 3.0f, 1.0f);
    }
} // namespace

// Both faces' inputs are folded in, whichever face shows. Anything new that paintLine or paintPad
// reads must be folded here too, or refresh() will not see it change and the strip stays stale.
std::uint64_t VaivenStrip::shownKey() const noexcept
{
    KeyFold fold;
    fold (getWidth());
    fold (getHeight());
    fold ((int) currentSkin());
    // All eight rows count even where the present face ignores one. A pad move while the line
    // shows costs a needless repaint, but no needed one is missed.
    for (const int row : { rows::vaivenPad, rows::vaivenOn, rows::vaivenTide, rows::vaivenRoute, rows::vaivenTideShape,
                           rows::vaivenPos, rows::vaivenPadX, rows::vaivenPadY })
        fold (processor.rawValues[(size_t) row]->load());

    // The heard ferry and puck are drawn only while VAIVÉN is on.
    if (processor.rawValues[(size_t) rows::vaivenOn]->load() > 0.5f)
    {
        // Relaxed loads are enough: the numbers are only drawn, and no other data is read on the
        // strength of them.
        fold (processor.ferry.heardPosition.load (std::memory_order_relaxed));
        fold (processor.ferry.heardPuck[0].load (std::memory_order_relaxed));
        fold (processor.ferry.heardPuck[1].load (std::memory_order_relaxed));
    }

    // Starts at 1 because shore 0 is present at all times and its label is fixed text.
    for (int k = 1; k < strip::numCells; ++k)
    {
        // Presence is folded apart from the name, so a stored shore with an empty name still adds
        // something that an empty slot does not.
        fold (present (processor, k));
        // The name is hashed as stored, before upperCase. A change of letter case alone changes
        // the key though the label looks the same.
        if (present (processor, k))
            fold ((std::uint64_t) processor.shores[(size_t) k]->name.hashCode64());
    }
    return fold.h;
}

void VaivenStrip::paint (juce::Graphics& g)
{
    if (processor.rawValues[(size_t) rows::vaivenPad]->load() > 0.5f)
        paintPad (g);
    else
        paintLine (g);
}

// Painted from back to front: cards with their labels, the track and its stops, the ring, then the
// dot. The dot comes last and is smaller (8 against 10), so both stay visible when the ferry is
// heard exactly where it is sent.
void VaivenStrip::paintLine (juce::Graphics& g) const
{
    const auto& palette = getPalette();
    const auto dim = dimColour (palette);
    const auto shown = readShown (processor);
    const float w = (float) getWidth();
    const float cw = strip::cellWidth (w);

    for (int k = 0; k < strip::numCells; ++k)
    {
        const auto cell = strip::cellArea (k, w);
        // The route is the first shown.shores cells: with 3, cells A, B and C are lit and D
        // onwards are dim, stored or not.
        const bool onRoute = k < shown.shores;
        const bool stored = present (processor, k);
        card (g, palette, cell);

        if (stored && onRoute && shown.on)
        {
            g.setColour (atAlpha (palette[9], 46));
            // The tint lies over the card and under the text. Its width is held at 0 for a very
            // narrow strip: cw = 4 would otherwise give -2.
            g.fillRoundedRectangle ({ cell.getX() + 1.0f, 1.0f, juce::jmax (cw - 6.0f, 0.0f), 28.0f }, 3.0f);
        }

        g.setColour (onRoute ? palette[8] : dim);
        g.setFont (LookAndFeel::heading (11.0f));
        g.drawText (strip::shoreLetter (k), cell.withY (2.0f).withHeight (14.0f), juce::Justification::centred, false);

        // k == 0 must be tested first, since stored is true for it too and shoreName would then
        // read an optional that may be empty.
        const auto label = k == 0 ? juce::String ("KNOBS") : stored ? shoreName (processor, k) : juce::String ("+");
        g.setColour (stored && onRoute ? atAlpha (palette[8], 204) : dim);
        g.setFont (LookAndFeel::data (8.5f));
        // The text may be squeezed to 60 % of its width before it is cut short. This call takes
        // whole pixels, hence the rounding.
        g.drawFittedText (label, { juce::roundToInt (cell.getX() + 3.0f), 15, juce::roundToInt (juce::jmax (cw - 10.0f, 0.0f)), 15 },
                          juce::Justification::centred, 1, 0.6f);
    }

    const float x0 = strip::trackStart (w), x1 = strip::trackEnd (w, shown.shores);
    g.setColour (palette[6].brighter (0.3f));
    g.fillRect (juce::Rectangle<float> (x0, strip::trackY - 0.5f, x1 - x0, 1.0f));
    // A stop sits at the middle of its cell: with cw = 50, cell 2 has its dot at x = 125.
    for (int k = 0; k < shown.shores; ++k)
        fillDot (g, { ((float) k + 0.5f) * cw, strip::trackY }, 4.0f);

    // Maps a position of 0..1 linearly onto the track: with x0 = 20 and x1 = 220, 0.25 lands at x
    // = 70. x1 depends on the route, so the same position can move on screen when the route
    // changes.
    auto along = [&] (float p) { return juce::Point<float> (x0 + p * (x1 - x0), strip::trackY); };

    g.setColour (palette[7]);
    ring (g, along (shown.position), 10.0f);

    // While VAIVÉN is off the dot takes the set position and so rests inside the ring.
    const float heard = shown.on ? processor.ferry.heardPosition.load (std::memory_order_relaxed) : shown.position;
    g.setColour (shown.on ? palette[9] : palette[7]);
    fillDot (g, along (heard), 8.0f);
}

// The corner weights are worked out once from the drawn puck and used twice, for the glows in the
// square and for the bars on the cards, so the two agree within a frame.
void VaivenStrip::paintPad (juce::Graphics& g) const
{
    static const char* const cornerLetters[] = { "W", "X", "Y", "Z" };

    const auto& palette = getPalette();
    const auto dim = dimColour (palette);
    const auto shown = readShown (processor);
    const float w = (float) getWidth();
    const float side = strip::padSide ((float) getHeight());
    const juce::Rectangle<float> square (0.5f, 0.5f, side, side);

    g.setColour (palette[3].darker (0.4f));
    g.fillRect (square);

    g.setColour (atAlpha (palette[8], 18));
    // Seven lines each way cut the square into eight parts: with side = 80 they stand at 10.5,
    // 20.5 and so on to 70.5.
    for (int k = 1; k < 8; ++k)
    {
        const float at = 0.5f + (float) k * side / 8.0f;
        g.fillRect (juce::Rectangle<float> (at, 0.5f, 0.6f, side));
        g.fillRect (juce::Rectangle<float> (0.5f, at, side, 0.6f));
    }

    g.setColour (atAlpha (palette[8], 89));
    g.drawRect (square, 0.8f);

    // Off, the puck falls back to the set PAD X and PAD Y, so the glows still show the mix those
    // settings describe, at 40 % strength.
    const vaiven::Point puck = shown.on ? vaiven::Point { processor.ferry.heardPuck[0].load (std::memory_order_relaxed),
                                                          processor.ferry.heardPuck[1].load (std::memory_order_relaxed) }
                                        : vaiven::Point { shown.padX, shown.padY };
    const auto weights = vaiven::cornerWeights (puck);
    const float glowStrength = shown.on ? 1.0f : 0.4f;

    // W bottom-left, X bottom-right, Y top-left, Z top-right: the corners' pad points.
    for (int c = 0; c < strip::numCards; ++c)
    {
        // c % 2 is the pad's x and c / 2 its y, which grows upwards: c = 2 gives (0, 1), the
        // top-left corner Y.
        const vaiven::Point corner { (float) (c % 2), (float) (c / 2) };
        const auto at = strip::drawnPoint (corner, side);
        const float weight = weights[(size_t) c] * glowStrength;
        // Below this the glow's alpha would be under 0.0055, too faint to be worth filling the
        // whole square.
        if (weight > 0.01f)
        {
            const auto glow = palette[9];
            // A radial gradient: the second point only sets the radius, 0.6 of the side. A weight
            // of 0.5 while off becomes 0.2, so the glow starts at alpha 0.11.
            g.setGradientFill (juce::ColourGradient (glow.withAlpha (juce::jmin (0.55f * weight, 1.0f)), at,
                                                     glow.withAlpha (0.0f), at.translated (0.6f * side, 0.0f), true));
            g.fillRect (square);
        }

        // Moves the letter from the corner into the square. Screen y grows downwards, so the
        // bottom corners (c / 2 == 0) need a negative step.
        const juce::Point<float> inward (c % 2 == 0 ? 10.0f : -10.0f, c / 2 == 0 ? -9.0f : 9.0f);
        g.setColour (c == 0 || present (processor, c) ? palette[8] : legible::reach (palette[7], palette[1], 5.0f));
        g.setFont (LookAndFeel::heading (11.0f));
        g.drawText (cornerLetters[c], juce::Rectangle<float> (16.0f, 14.0f).withCentre (at + inward),
                    juce::Justification::centred, false);
    }

    // The path is built from the set pad point, not the heard one, so it holds still while the
    // puck moves. It shows whenever the tide is switched on, even with VAIVÉN off.
    if (shown.tide)
    {
        juce::Path path;
        for (int i = 0; i <= pathSteps; ++i)
        {
            // The last round uses 0.0 and not 96 / 96 = 1.0, so the line ends exactly on its first
            // point.
            const double t = i == pathSteps ? 0.0 : (double) i / pathSteps;
            const auto at = strip::drawnPoint (vaiven::squarePointFromTide (shown.tideShape, t, { shown.padX, shown.padY }), side);
            if (i == 0)
                path.startNewSubPath (at);
            else
                path.lineTo (at);
        }
        g.setColour (atAlpha (palette[9], 89));
        g.strokePath (path, juce::PathStrokeType (0.8f));
    }

    const auto drawnPuck = strip::drawnPoint (puck, side);
    g.setColour (atAlpha (palette[8], 64));
    g.fillRect (juce::Rectangle<float> (0.5f, drawnPuck.y, side, 0.6f));
    g.fillRect (juce::Rectangle<float> (drawnPuck.x, 0.5f, 0.6f, side));

    g.setColour (palette[7]);
    ring (g, strip::drawnPoint ({ shown.padX, shown.padY }, side), 12.0f);

    g.setColour (shown.on ? palette[9] : palette[7]);
    fillDot (g, drawnPuck, 9.0f);

    // Cards W to Z stand for shores 0 to 3. Unlike the line face, this one does not look at the
    // route's length.
    for (int c = 0; c < strip::numCards; ++c)
    {
        const auto area = strip::cardArea (c, w);
        const bool stored = present (processor, c);
        card (g, palette, area);

        if (shown.on && stored)
        {
            const float weight = weights[(size_t) c];
            g.setColour (palette[9].withAlpha (juce::jmin (0.1f + 0.35f * weight, 1.0f)));
            // The bar grows from 8 % to 100 % of the room right of x = 161, so a stored shore of
            // weight 0 keeps a sliver. With w = 362 and weight 0.5 it is 0.54 * 200 = 108 px wide.
            g.fillRect (juce::Rectangle<float> (161.0f, area.getY() + 1.0f,
                                                juce::jmax ((0.08f + 0.92f * weight) * (w - 162.0f), 0.0f), 17.0f));
        }

        g.setColour (palette[8]);
        g.setFont (LookAndFeel::heading (10.5f));
        g.drawText (cornerLetters[c], area.withWidth (20.0f), juce::Justification::centred, false);

        const auto label = c == 0 ? juce::String ("THE KNOBS") : stored ? shoreName (processor, c) : juce::String ("+  A PRESET");
        g.setColour (stored ? atAlpha (palette[8], 204) : dim);
        g.setFont (LookAndFeel::data (8.5f));
        g.drawFittedText (label, { 184, juce::roundToInt (area.getY()), juce::roundToInt (juce::jmax (w - 186.0f, 0.0f)), 19 },
                          juce::Justification::centredLeft, 1, 0.7f);
    }
}

} // namespace tolm::vorlanix::ui
