/*
 * Installs the embedded interface face, copies the palette into the base class's colour ids and
 * makes the fonts the painters use. The constructor sets the default sans-serif face first, when
 * one was loaded, and then fills the ids. Those ids hold copies, so applyColours has to run again
 * after a skin change. The static font makers read the palette or the faces on each call and put a
 * floor under the size asked for.
 */
#include "look/LookAndFeel.h"

#include "look/Faces.h"
#include "look/Skin.h"

namespace tolm::vorlanix
{

namespace
{
// Gives only the face; callers set the height themselves. Without an embedded face the constructor
// leaves the default alone, so this name resolves to the system's sans-serif.
juce::Font interfaceFont()
{
    if (const auto& face = faces::interfaceFace())
        return juce::Font (face);

    return juce::Font (juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain);
}
} // namespace

LookAndFeel::LookAndFeel()
    : interfaceFace (faces::interfaceFace())
{
    // The base clears the typeface cache when its default face changes, so every font
    // made with the default sans-serif name from here on uses the interface face.
    if (interfaceFace != nullptr)
        setDefaultSansSerifTypeface (interfaceFace);

    applyColours();
}

LookAndFeel::~LookAndFeel() = default;

void LookAndFeel::applyColours()
{
    const auto& p = getPalette();

    // A highlighted menu row swaps the pair used by a plain one: p[8] becomes the ground and p[3]
    // the text.
    const std::pair<int, juce::Colour> skinColours[] = {
        { juce::ResizableWindow::backgroundColourId,          p[0] },
        { juce::PopupMenu::backgroundColourId,                p[3] },
        { juce::PopupMenu::textColourId,                      p[8] },
        { juce::PopupMenu::headerTextColourId,                p[7] },
        { juce::PopupMenu::highlightedBackgroundColourId,     atAlpha (p[8], 0xd9) },
        { juce::PopupMenu::highlightedTextColourId,           p[3] },
        { juce::TooltipWindow::backgroundColourId,            p[3] },
        { juce::TooltipWindow::textColourId,                  p[8] },
        { juce::AlertWindow::backgroundColourId,              p[1] },
        { juce::AlertWindow::textColourId,                    p[8] },
        { juce::TextEditor::backgroundColourId,               p[3] },
        { juce::TextEditor::textColourId,                     p[8] },
        { juce::TextEditor::outlineColourId,                  p[6] },
        { juce::TextEditor::focusedOutlineColourId,           p[8] },
        { juce::TextButton::buttonColourId,                   p[4] },
        { juce::TextButton::textColourOffId,                  p[8] },
        { juce::BubbleComponent::backgroundColourId,          p[3] },
        { juce::BubbleComponent::outlineColourId,             p[2] },
    };

    for (const auto& [id, colour] : skinColours)
        setColour (id, colour);
}

juce::Font LookAndFeel::font (float size)
{
    // The floor catches small requests: the 12 of most keys and the 12.5 of combo boxes both come
    // out at 14.
    return interfaceFont().withHeight (juce::jmax (14.0f, size)).withExtraKerningFactor (0.06f);
}

juce::Font LookAndFeel::heading (float size)
{
    // A size of 14 becomes 18.2; 10.5 becomes 13.65, which font then lifts to 14.
    if (! getPalette().headingFace)
        return font (size < 16.0f ? 1.3f * size : size);

    const auto& face = faces::headingFace();
    auto base = face != nullptr ? juce::Font (face) : interfaceFont();
    // The floor takes over below a size of about 12.03: 11 would give 7.92 and comes out at
    // 8.658009.
    return base.withHeight (juce::jmax (8.658009f, 0.72f * size)).withExtraKerningFactor (0.2f);
}

juce::Font LookAndFeel::data (float size)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), "Regular", juce::jmax (10.0f, size))
               .withExtraKerningFactor (0.04f);
}

} // namespace tolm::vorlanix
