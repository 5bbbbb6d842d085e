/*
 * Scales the fixed 1000 by 864 content to fit the editor's window and hands its painting and
 * layout back to the editor.
 */
#include "editor/TolmVorlanixEditor.h"

#include "look/Skin.h"

#include <cmath>

TolmVorlanixEditor::Content::Content (TolmVorlanixEditor& owner) : editor (&owner) {}

TolmVorlanixEditor::Content::~Content() = default;

void TolmVorlanixEditor::Content::paint (juce::Graphics& g)
{
    editor->paintContent (g);
}

void TolmVorlanixEditor::Content::resized()
{
    editor->layoutContent();
}

void TolmVorlanixEditor::paint (juce::Graphics& g)
{
    g.fillAll (tolm::vorlanix::getPalette()[0]);
}

void TolmVorlanixEditor::resized()
{
    content.setBounds (0, 0, 1000, 864);

    const int w = getWidth(), h = getHeight();
    // The smaller ratio keeps the whole content in view: at 1500 by 864 it is 1, which leaves dx
    // 250 and dy 0.
    const float s = (w < 1 || h < 1) ? 1.0f : juce::jmin ((float) w / 1000.0f, (float) h / 864.0f);
    const float dx = std::floor (((float) w - 1000.0f * s) * 0.5f);
    const float dy = std::floor (((float) h - 864.0f * s) * 0.5f);
    content.setTransform (juce::AffineTransform::scale (s).translated (dx, dy));
}
