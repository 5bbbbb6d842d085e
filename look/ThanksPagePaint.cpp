/*
 * Paints the page from back to front: ground, glow, grooves, items, footer and the hovered name's
 * note. All movement is worked out from clock, scroll and hoverIndex, and painting changes none of
 * them, so a repaint at any moment gives the right picture. Items are shifted by the scroll offset
 * as they are drawn, while the ground, footer and note band stay put. The title block is scaled as
 * a whole from the width of its lettering.
 */
#include "look/ThanksPage.h"

#include "look/Mark.h"

#include <algorithm>
#include <cmath>

namespace tolm::thanks
{

namespace
{
// The page's own colours, the same in every skin.
namespace colours
{
const juce::Colour groundTop { 0xff161615 };
const juce::Colour groundBottom { 0xff0c0c0b };
const juce::Colour glow { 0xfffff4dc };
const juce::Colour light { 0xffdcd8cc };   // the big lines, the names, the title's ink
const juce::Colour note { 0xff8a877e };    // the small lines and notes, the title's hand
const juce::Colour quiet { 0xff56544e };   // headings, their rules and the footer
const juce::Colour lit { 0xff3fd8f0 };
const juce::Colour band { 0xe0121110 };
} // namespace colours

juce::uint8 alphaOf (float proportion)
{
    return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (proportion * 255.0f));
}

float appearanceOf (float clock, float order)
{
    // Each line starts 0.018 s after the one before and takes 0.6 s: order 10 starts at 0.43 s and
    // is full at 1.03 s.
    return juce::jlimit (0.0f, 1.0f, (clock - 0.25f - 0.018f * order) / 0.6f);
}

// The lettering of the title block: "TOLM" and the rest of the title with its last letter
// lit, or "TOLM" alone with its M lit and the hand mark on its E when the title adds
// nothing to it.
struct TitleWord
{
    juce::String text;
    int litIndex;
    bool lightLast;
    bool markE;

    static TitleWord of (const juce::String& title)
    {
        // "TOLM TORVE" leaves "TORVE" and lights index 9, its last letter. A title without the
        // "TOLM " prefix, in whatever case, is drawn as "TOLM" alone.
        const auto rest = title.substring (5).trim();
        if (title.substring (0, 5).equalsIgnoreCase ("TOLM ") && rest.isNotEmpty() && rest != "TOLM")
        {
            const auto word = "TOLM " + rest;
            return { word, word.length() - 1, true, false };
        }
        return { "TOLM", 3, false, true };
    }
};
} // namespace

void Page::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();

    g.setGradientFill (juce::ColourGradient (colours::groundTop, 0.0f, 0.0f, colours::groundBottom, 0.0f, h, false));
    g.fillAll();

    // Swings between 8 and 92 percent of the width, one full swing taking about 90 seconds of
    // clock.
    const float glowX = w * (0.5f + 0.42f * std::sin (0.07f * clock));
    const float glowY = 0.35f * h;
    g.setGradientFill (juce::ColourGradient (colours::glow.withAlpha ((juce::uint8) 0x12), glowX, glowY,
                                             colours::glow.withAlpha ((juce::uint8) 0x00), glowX + 0.55f * w, glowY,
                                             true));
    g.fillAll();

    // A dark pixel column with a faint light one to its right reads as a groove.
    for (const int x : { juce::roundToInt (w / 4.0f), juce::roundToInt (w / 2.0f), juce::roundToInt (3.0f * w / 4.0f) })
    {
        g.setColour (juce::Colour (0x59000000));
        g.fillRect (x, 0, 1, getHeight());
        g.setColour (juce::Colour (0x06ffffff));
        g.fillRect (x + 1, 0, 1, getHeight());
    }

    for (size_t i = 0; i < items.size(); ++i)
        paintItem (g, items[i], (int) i, glowX);

    g.setFont (engraved (10.0f, 0.0f));
    // The footer starts to show at 1.5 s and stops at 0.8 of full strength, reached at 2.3 s.
    g.setColour (colours::quiet.withAlpha (alphaOf (juce::jlimit (0.0f, 0.8f, clock - 1.5f))));
    g.drawText (footer(),
                juce::Rectangle<float> (0.0f, h - 24.0f, w, 16.0f), juce::Justification::centred, true);

    // build() replaces the items without touching hoverIndex, so the index is checked against the
    // present list before use.
    if (hoverIndex >= 0 && hoverIndex < (int) items.size() && items[(size_t) hoverIndex].note.isNotEmpty())
    {
        g.setColour (colours::band);
        g.fillRect (juce::Rectangle<float> (0.0f, h - 62.0f, w, 30.0f));
        g.setFont (engraved (13.0f, 0.0f));
        g.setColour (colours::note);
        g.drawFittedText (items[(size_t) hoverIndex].note, 24, getHeight() - 60, std::max (0, getWidth() - 48), 30,
                          juce::Justification::centred, 2, 0.9f);
    }
}

void Page::paintItem (juce::Graphics& g, const Item& item, int index, float glowX) const
{
    const auto bounds = item.bounds.translated (0.0f, -scroll);
    // Lines scrolled wholly out of the page are skipped.
    if (bounds.getBottom() < 0.0f || bounds.getY() > (float) getHeight())
        return;

    const float a = appearanceOf (clock, item.order);
    if (a <= 0.0f)
        return;

    if (item.style == titleBlock)
    {
        paintTitleBlock (g, item, a);
        return;
    }

    const auto base = item.style == smallLine ? colours::note : item.style == heading ? colours::quiet : colours::light;
    // 1 at the glow's centre, falling to 0 half a page width away. On a page of 1000 with the glow
    // at 500, a line centred at 250 gets 0.5 and so a factor of 0.96. A hovered line ignores the
    // glow.
    const float nearness = juce::jlimit (0.0f, 1.0f, 1.0f - std::abs (bounds.getCentreX() - glowX) / ((float) getWidth() / 2.0f));
    const float factor = index == hoverIndex ? 1.25f : 0.86f + 0.2f * nearness;
    const auto colour = base.withMultipliedBrightness (factor);

    const auto area = bounds.toNearestInt();
    g.setFont (item.font);
    const auto text = [&] (juce::Colour c, int dy)
    {
        g.setColour (c);
        g.drawFittedText (item.text, area.translated (0, dy), juce::Justification::centred, 3, 0.9f);
    };
    // A dark copy one pixel higher and a faint white one a pixel lower make the letters look cut
    // into the ground. Both must come before the coloured text, which covers their middle.
    text (juce::Colours::black.withAlpha (alphaOf (0.75f * a)), -1);
    text (juce::Colours::white.withAlpha (alphaOf (0.05f * a)), 1);
    text (colour.withAlpha (alphaOf (a)), 0);

    if (item.style == heading)
    {
        const float textWidth = item.font.getStringWidthFloat (item.text);
        const float cx = bounds.getCentreX();
        const float cy = bounds.getCentreY();
        g.setColour (colours::quiet.withAlpha (alphaOf (0.6f * a)));
        // Each rule is 56 pixels long and stops 18 short of the text. For text 100 wide centred at
        // 500 they span 376 to 432 and 568 to 624.
        g.fillRect (juce::Rectangle<float> (cx - textWidth / 2.0f - 74.0f, cy, 56.0f, 1.0f));
        g.fillRect (juce::Rectangle<float> (cx + textWidth / 2.0f + 18.0f, cy, 56.0f, 1.0f));
    }
}

void Page::paintTitleBlock (juce::Graphics& g, const Item& item, float appearance) const
{
    // One alpha goes into all the block's colours, so symbol, lettering and ruler fade in
    // together.
    const auto alpha = alphaOf (appearance);
    const mark::Colours letters { colours::light.withAlpha (alpha), colours::lit.withAlpha (alpha) };
    const mark::Hand hand { colours::note.withAlpha (alpha) };
    const auto ink = letters.ink;

    const auto word = TitleWord::of (title);
    const float units = mark::wordUnits (word.text);

    const auto bounds = item.bounds.translated (0.0f, -scroll);
    // The block is 110 units high and 144 wider than its word: 134 before the word and 10 after
    // it. The tighter side sets the scale; a word of 300 units in 620 by 76 pixels gets about
    // 0.69, from the height.
    const float s = std::min (bounds.getWidth() / (units + 144.0f), bounds.getHeight() / 110.0f);
    const float left = bounds.getCentreX() - (units + 144.0f) * s / 2.0f;
    const float top = bounds.getCentreY() - 55.0f * s;
    const float baseline = top + 64.0f * s;
    const float wordX = left + 134.0f * s;

    mark::symbol (g, { left, top + 2.512f * s, 112.0f * s, 112.0f * s }, letters, hand, false);
    // A cap height of 48 s makes one lettering unit s pixels, so the word ends at wordX + units *
    // s. The lines below rely on that.
    mark::word (g, word.text, wordX, baseline - 5.0f * s, 48.0f * s, letters, hand, word.lightLast,
                word.lightLast ? std::set<int>() : std::set<int> { word.litIndex }, word.markE);

    // The ruler: four ticks growing stronger toward the word, then a line up to it.
    const float q = 1.12f * s;
    const float rulerWidth = std::max (1.0f, 1.792f * s);
    const struct { float from, to, strength; } ticks[] { { 0.0f, 1.0f, 0.3f }, { 3.0f, 4.5f, 0.5f },
                                                         { 6.5f, 9.0f, 0.75f }, { 11.0f, 15.0f, 1.0f } };
    for (const auto& tick : ticks)
    {
        // The strength multiplies the faded alpha: at full appearance the 0.5 tick gets 128.
        g.setColour (colours::light.withAlpha ((juce::uint8) std::lround (tick.strength * alpha)));
        g.drawLine (left + tick.from * q, baseline, left + tick.to * q, baseline, rulerWidth);
    }
    g.setColour (ink);
    // Picks up where the last tick ends, at 15 q, and stops 4 s short of the word.
    g.drawLine (left + 15.0f * q, baseline, wordX - 4.0f * s, baseline, rulerWidth);

    // Under the word, its line, with the lit letter's own span in the lit colour.
    const float underWidth = std::max (1.0f, 2.2f * s);
    // Still in the ink colour set above; it runs 7 s past the end of the word.
    g.drawLine (wordX, baseline, left + (units + 141.0f) * s, baseline, underWidth);

    const auto litLetter = juce::String::charToString (word.text[word.litIndex]);
    const float extent = mark::wordUnits (litLetter);
    // The width up to and including the lit letter, less that letter's extent, is its origin. For
    // "TOLM" this leaves the advances of T, O and L.
    const float origin = wordX + (mark::wordUnits (word.text.substring (0, word.litIndex + 1)) - extent) * s;
    if (extent * s > 0.0f)
    {
        g.setColour (letters.lit);
        g.drawLine (origin, baseline, origin + extent * s, baseline, underWidth);
    }

    const juce::String maker ("MARROWFEN");
    const float z = (80.0f / 11.0f) * s;
    // Subtracting the maker's own pixel width lines its right end up with the word's. With z as
    // the cap height, the capitals' tops lie 16 s + z / 12 below the ruler line. Ink and lit are
    // the same colour, so no letter stands out.
    mark::word (g, maker, wordX + units * s - mark::wordUnits (maker) * z / 48.0f, baseline + 16.0f * s + z + 4.0f * z / 48.0f,
                z, { hand.colour, hand.colour }, hand, false, {}, false);
}

} // namespace tolm::thanks
