/*
 * Draws the key icons from strokes and fills, with no images. paintButton lays the lit ground,
 * sets one colour for the key's state and centres a 14 by 14 box; drawGlyph then picks the shape
 * by number and draws it from the box's top left corner. The drawing helpers set no colour
 * themselves, so a glyph takes the one set before the call.
 */
#include "editor/IconKey.h"

#include "look/Skin.h"

#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
using Point = juce::Point<float>;

constexpr float pi = juce::MathConstants<float>::pi;

// The point at an angle (radians, clockwise from 12 o'clock) and a radius from a centre.
Point around (Point centre, float radius, float angle)
{
    // Screen y grows downwards, so the cosine is subtracted: angle 0 lies straight above the
    // centre, pi / 2 to its right.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void disc (juce::Graphics& g, Point centre, float diameter)
{
    g.fillEllipse (centre.x - 0.5f * diameter, centre.y - 0.5f * diameter, diameter, diameter);
}

void line (juce::Graphics& g, Point from, Point to, float width)
{
    g.drawLine ({ from, to }, width);
}

// UNDO (mirror -1) and REDO (mirror +1): an arc through the top and an arrowhead at its end.
void turnArrow (juce::Graphics& g, float x0, float y0, float mirror)
{
    // The sign flips both angles: REDO sweeps from -1.2 to 1.9 radians, UNDO from 1.2 to -1.9.
    const float from = -1.2f * mirror, to = 1.9f * mirror;

    juce::Path arc;
    // The last argument starts a new sub-path; without it JUCE would first draw a line to the
    // arc's start.
    arc.addCentredArc (x0 + 7.0f, y0 + 8.5f, 5.5f, 5.0f, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The arc's end, with a radius for each axis. For REDO sin 1.9 is 0.946 and cos 1.9 is -0.323,
    // so p is about (x0 + 12.2, y0 + 10.1).
    const Point p { x0 + 7.0f + 5.5f * std::sin (to), y0 + 8.5f - 5.0f * std::cos (to) };
    juce::Path head;
    // Only the x offsets take the mirror, so both heads sit at the same height.
    head.addTriangle (p.x + 3.2f * mirror, p.y - 2.6f,
                      p.x - 1.2f * mirror, p.y + 1.4f,
                      p.x + 3.4f * mirror, p.y + 2.4f);
    g.fillPath (head);
}

void drawGlyph (juce::Graphics& g, int glyph, float x0, float y0)
{
    const juce::Rectangle<float> box (x0, y0, 14.0f, 14.0f);
    const Point k { x0 + 7.0f, y0 + 7.0f };

    switch (glyph)
    {
        case 0: // RANDOM: a die showing five
            g.drawRoundedRectangle (box, 2.5f, 1.3f);
            // The outer dots sit at 28 % and 72 % of the box: 0.28 * 14 = 3.92.
            for (const auto& dot : { Point { x0 + 3.92f, y0 + 3.92f }, Point { x0 + 10.08f, y0 + 3.92f }, k,
                                     Point { x0 + 3.92f, y0 + 10.08f }, Point { x0 + 10.08f, y0 + 10.08f } })
                disc (g, dot, 2.4f);
            break;

        case 1: // UNDO
            turnArrow (g, x0, y0, -1.0f);
            break;

        case 2: // REDO
            turnArrow (g, x0, y0, 1.0f);
            break;

        case 3: // HISTORY: a clock
            g.drawEllipse (box, 1.3f);
            line (g, k, { x0 + 7.0f, y0 + 3.0f }, 1.3f);
            line (g, k, { x0 + 10.5f, y0 + 8.5f }, 1.3f);
            break;

        case 4: // RESET: a dial turned back to its start
            g.drawEllipse (x0 + 2.0f, y0 + 2.0f, 10.0f, 10.0f, 1.3f);
            // -2.4 radians is about 137 degrees anticlockwise from the top, so the hand points to
            // the lower left and the dot lies beyond the ring's radius of 5.
            line (g, k, around (k, 4.0f, -2.4f), 1.4f);
            disc (g, around (k, 7.4f, -2.4f), 2.2f);
            break;

        case 5: // MIDI: a socket
            g.drawEllipse (box, 1.3f);
            // pi points straight down; the holes spread 1.1 radians apart to both sides of it,
            // which leaves the gap at the top for the notch.
            for (const float offset : { -2.2f, -1.1f, 0.0f, 1.1f, 2.2f })
                disc (g, around (k, 4.0f, pi + offset), 2.2f);
            g.fillRect (juce::Rectangle<float> (x0 + 5.7f, y0 + 0.6f, 2.6f, 2.0f));
            break;

        case 7: // WXYZ: a pad with its puck
        {
            g.drawRoundedRectangle (x0 + 0.5f, y0 + 0.5f, 13.0f, 13.0f, 2.0f, 1.3f);
            const Point p { x0 + 9.24f, y0 + 5.04f };
            line (g, { x0 + 2.0f, p.y }, { x0 + 12.0f, p.y }, 0.7f);
            line (g, { p.x, y0 + 2.0f }, { p.x, y0 + 12.0f }, 0.7f);
            disc (g, p, 4.0f);
            break;
        }

        default:
            break;
    }
}
} // namespace

IconKey::IconKey (const juce::String& name, int glyphNumber)
    : juce::Button (name), glyph (glyphNumber)
{
    // Button::setTooltip also switches off the tooltip JUCE would make from a command.
    setTooltip (name);
}

IconKey::~IconKey() = default;

void IconKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& p = getPalette();
    const float w = (float) getWidth(), h = (float) getHeight();
    const bool on = getToggleState();

    if (on || down)
    {
        g.setColour (atAlpha (p[9], p.headingFace ? 0x24 : 0x33));
        // The inset of 1 on each side would give a negative size for a key under 2 pixels, hence
        // the jmax.
        g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f),
                                p.headingFace ? 3.0f : 0.5f * h);
    }

    // Tested before the toggle, so a disabled key that is on shows the faint glyph over its lit
    // ground.
    if (! isEnabled())
        g.setColour (atAlpha (p[7], 0x59));
    else
        g.setColour (on ? p[9] : highlighted ? p[8] : p[7]);

    drawGlyph (g, glyph, 0.5f * (w - 14.0f), 0.5f * (h - 14.0f));
}

} // namespace tolm::vorlanix::ui
