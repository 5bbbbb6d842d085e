/*
 * Paints the editor's backdrop from its present state, with the processor's parameters deciding
 * which panels are lit. paintContent works from back to front: the ground first, then the title
 * and fields, then the panels, and last the text and the glow that lie on them. Positions come
 * from the controls' current bounds and from moduleZoneRects, so the layout has to be done before
 * a paint comes out right. The fading FRENO value, hold, tints the subtitle and sets the glow's
 * strength.
 */
#include "editor/TolmVorlanixEditor.h"

#include "engine/Rows.h"
#include "look/Descifre.h"
#include "look/Legible.h"
#include "look/Mark.h"
#include "look/Skin.h"
#include "processor/TolmVorlanixProcessor.h"

// Everything of the content that is not a control, painted behind the controls in content
// units: the ground, the title, the status line, the preset field, the module panels, the
// LFO separators, the advice line, the labels and notes, and the FRENO glow.

namespace
{
using tolm::vorlanix::LookAndFeel;
using tolm::vorlanix::Palette;

constexpr float titleX = 24.0f, titleBaseline = 35.5f, titleSize = 15.0f;

// Lettering units to content units at the title's size.
constexpr float titleScale = titleSize / 48.0f;

void paintGround (juce::Graphics& g, const Palette& p, float w, float h)
{
    g.setGradientFill (juce::ColourGradient (p[0].brighter (0.06f), 0.0f, 0.0f, p[0].darker (0.25f), 0.0f, h, false));
    g.fillRect (juce::Rectangle<float> (w, h));

    // A fixed seed on every paint: the specks never move.
    juce::Random random (2026);
    // The draws for a speck keep one order (x, y, diameter, alpha), since the generator's sequence
    // alone places them; one more draw would move all the specks that follow.
    for (int i = 0; i < 140; ++i)
    {
        const float x = random.nextFloat(), y = random.nextFloat();
        const float diameter = 0.6f + 1.3f * random.nextFloat();
        const float alpha = 0.03f + 0.05f * random.nextFloat();
        g.setColour (p[8].withAlpha (alpha));
        g.fillEllipse (x * w, y * h, diameter, diameter);
    }
}

bool isKatakana (juce::juce_wchar c)
{
    return c >= 0x30a0 && c <= 0x30ff;
}

// The second word of the title. While it deciphers, each letter that has settled is
// lettered in place and each that has not shows what it passes through as text, so the
// word keeps its width.
void paintSubtitle (juce::Graphics& g, const Palette& p, const tolm::descifre::Text& subtitle, float x, float hold)
{
    const auto colour = p[8].interpolatedWith (p[7], 0.6f * hold);
    const tolm::mark::Colours colours { colour, p[9] };
    const tolm::mark::Hand hand { p[7] };
    const auto& word = subtitle.getText();
    const double now = juce::Time::getMillisecondCounterHiRes();

    if (! subtitle.isRunning (now))
    {
        tolm::mark::word (g, word, x, titleBaseline, titleSize, colours, hand, true, {}, false);
        return;
    }

    const auto shown = subtitle.shown (now);
    const int letters = word.length();

    // The flag that the settled word passes as true goes to the last letter alone below, and to
    // none if any letter has an accent mark.
    bool accented = false;
    for (int i = 0; i < letters; ++i)
        accented = accented || ! tolm::mark::markOf ((wchar_t) word[i]).isEmpty();

    float pen = 0.0f;
    for (int i = 0; i < letters; ++i)
    {
        const auto letter = word[i];
        const auto glyph = tolm::mark::glyph (tolm::mark::baseLetter ((wchar_t) letter));
        // pen adds up in lettering units, so an advance of 48 moves the next letter 15 content
        // units along.
        const float at = x + pen * titleScale;
        // A shorter shown text gives 0 here: nothing is drawn, yet the pen still moves on by the
        // true letter's advance.
        const auto showing = i < shown.length() ? shown[i] : (juce::juce_wchar) 0;

        if (showing == letter)
        {
            tolm::mark::word (g, juce::String::charToString (letter), at, titleBaseline, titleSize, colours, hand,
                              i == letters - 1 && ! accented, {}, false);
        }
        else if (showing != 0)
        {
            auto font = LookAndFeel::heading (20.0f);
            const auto& kana = tolm::descifre::kanaTypeface();
            if (isKatakana (showing) && kana != nullptr)
                font = juce::Font (kana).withHeight (font.getHeight() * 1.3f);

            g.setColour (colour.withMultipliedAlpha (0.7f));
            g.setFont (font);
            // The box is built on the settled letter's extent, not on the character shown, with 4
            // units to spare on either side.
            g.drawText (juce::String::charToString (showing),
                        juce::Rectangle<float> (at - 4.0f, 16.5f, glyph.extent * titleScale + 8.0f, 23.0f),
                        juce::Justification::centred, false);
        }
        pen += glyph.advance;
    }
}

void paintPresetField (juce::Graphics& g, const Palette& p, juce::Rectangle<int> key)
{
    // The field reaches 26 units past the key on both sides: a key at x 400 and 200 wide gives a
    // field from 374 to 626.
    const auto field = key.toFloat().withX ((float) key.getX() - 26.0f).withWidth ((float) key.getWidth() + 52.0f);
    g.setColour (p[3]);
    g.fillRoundedRectangle (field, 3.0f);
    g.setColour (p[2]);
    g.drawRoundedRectangle (field, 3.0f, 1.0f);
}

void paintLfoSeparators (juce::Graphics& g, const Palette& p, juce::Rectangle<int> zone)
{
    // The lines start 34 below the zone's top and end 12 above its bottom, so a zone 46 high or
    // less gets none.
    const int top = zone.getY() + 34, bottom = zone.getBottom() - 12;
    if (bottom <= top)
        return;

    g.setColour (p[6]);
    for (const int dx : { 316, 628 })
        g.fillRect (zone.getX() + dx, top, 1, bottom - top);
}
} // namespace

void TolmVorlanixEditor::paintContent (juce::Graphics& g)
{
    namespace rows = tolm::vorlanix::rows;
    const auto& p = tolm::vorlanix::getPalette();
    const float hold = juce::jlimit (0.0f, 1.0f, engineView.frenoFade);
    const auto isOn = [this] (int row) { return processor.rawValues[(size_t) row]->load() > 0.5f; };

    paintGround (g, p, (float) content.getWidth(), (float) content.getHeight());

    const auto dim = p[7].brighter (0.2f);
    const float titleWidth = tolm::mark::word (g, "TOLM", titleX, titleBaseline, titleSize, { dim, dim }, { dim },
                                               false, {}, false);
    paintSubtitle (g, p, subtitleText, titleX + titleWidth + 16.5f, hold);

    if (statusText.isNotEmpty())
    {
        g.setColour (tolm::vorlanix::atAlpha (p[8], 0xd9));
        g.setFont (LookAndFeel::font (11.0f));
        g.drawFittedText (statusText, { 200, 49, 600, 13 }, juce::Justification::centred, 1, 0.7f);
    }

    paintPresetField (g, p, presetNameKey.getBounds());

    // Indexed by zone in the loop below, so these ten entries must keep the order of
    // moduleZoneRects, which may hold no more than ten. Zones 0 and 7 are lit whatever the
    // switches say; the last is lit when one LFO or more is on.
    const bool lit[] = { true,
                         isOn (rows::followOn), isOn (rows::fineOn), isOn (rows::voiceOn), isOn (rows::pedalOn),
                         isOn (rows::sparksOn), isOn (rows::strikeOn),
                         true,
                         isOn (rows::vaivenOn),
                         isOn (rows::lfo (1, 0)) || isOn (rows::lfo (2, 0)) || isOn (rows::lfo (3, 0)) };
    for (int zone = 0; zone < (int) moduleZoneRects.size(); ++zone)
        LookAndFeel::drawPanel (g, moduleZoneRects[(size_t) zone].toFloat(), zoneHeading (zone), lit[zone]);

    paintLfoSeparators (g, p, moduleZoneRects[9]);

    if (adviceText.isNotEmpty())
    {
        const auto& glass = moduleZoneRects[0];
        g.setColour (p[11]);
        g.setFont (LookAndFeel::font (11.0f));
        // 160 units are kept free on the left and 166 on the right (326 in all); text too long for
        // the rest ends in an ellipsis.
        g.drawText (adviceText, glass.getX() + 160, glass.getY() + 9, glass.getWidth() - 326, 14,
                    juce::Justification::centredRight, true);
    }

    const auto quiet = tolm::legible::reach (p[7], p[1], 5.0f);
    // This colour holds for the labels and for the notes below them; only the font changes.
    g.setColour (quiet);
    g.setFont (LookAndFeel::font (10.5f));
    for (const auto& labelled : labelList)
    {
        // A hidden control keeps its bounds, so without this test its label would still be
        // painted.
        if (! labelled.control->isVisible())
            continue;
        const auto b = labelled.control->getBounds();
        // The extra 18 units on either side let a label be wider than its control: 60 becomes 96.
        g.drawText (labelled.label, b.getX() - 18, b.getBottom(), b.getWidth() + 36, 15, juce::Justification::centred,
                    true);
    }

    g.setFont (LookAndFeel::data (9.0f));
    if (juce::JUCEApplicationBase::isStandaloneApp())
        g.drawText ("THE APP'S OWN CLOCK", tempoKnob.getRight() + 8, tempoKnob.getY() + 12, 120, 12,
                    juce::Justification::centredLeft, true);
    for (const auto& [box, note] : { std::pair<juce::Component*, const char*> { &directionBox, "DIRECTION" },
                                     { &stoneBox, "STONE" } })
        g.drawText (note, box->getX(), box->getBottom() + 2, box->getWidth(), 11, juce::Justification::centred, true);
    // Just one of the two notes is drawn: the ferry's while its knob is visible, otherwise the
    // pad's, placed under padXKnob.
    if (ferryKnob.isVisible())
        g.drawText ("FROM A TO THE LAST SHORE", ferryKnob.getRight() + 16, tideShapeBox.getY() + 6, 150, 12,
                    juce::Justification::centredLeft, true);
    else
        g.drawText (juce::String::fromUTF8 ("PAD X  ·  PAD Y   RIGHT-CLICK: MIDI LEARN"), padXKnob.getX(),
                    padXKnob.getBottom() + 1, 240, 11, juce::Justification::centredLeft, true);

    // Below this the ring would hardly show; at full hold its alpha is 0.25.
    if (hold > 0.02f)
    {
        g.setColour (p[8].withAlpha (0.25f * hold));
        g.drawRoundedRectangle (frenoSwitch.getBounds().toFloat().expanded (3.0f), 5.0f, 2.0f);
    }
}
