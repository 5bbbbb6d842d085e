#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix
{

// The look of every standard control in both skins. Colours come from the current
// skin's palette at paint time (look/Skin.h); text from the three font makers below.
//
// Set it on the editor and as the desktop's default look and feel. Its constructor
// makes the embedded interface face the default sans-serif face, which empties the
// typeface cache; fonts resolved through the previous default look and feel before
// it became the desktop default stay in that cache, so whoever installs it as the
// default clears the cache once more (juce::Typeface::clearTypefaceCache).
//
// Component properties read here: "style" and "heard" on buttons, "side", "bipolar"
// and "heard" on sliders, "heard" on combo boxes.
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();
    ~LookAndFeel() override;

    // Writes the current skin's palette into the colour ids of the windows, menus,
    // tooltips, alert windows, text editors, text buttons and bubbles. Every other
    // colour id keeps the base look and feel's value.
    void applyColours();

    // The interface face, plain, at max (14, size), extra kerning 0.06.
    static juce::Font font (float size);

    // Headings: the interface face in TOLM (sizes below 16 grow by 1.3); the NOCHE
    // heading face at max (8.658009, 0.72 x size), extra kerning 0.2, in NOCHE.
    static juce::Font heading (float size);

    // Figures: the platform's monospaced face, "Regular", at max (10, size), extra
    // kerning 0.04.
    static juce::Font data (float size);

    // The inset rounded field unlit keys and combo boxes sit on.
    static void drawField (juce::Graphics& g, juce::Rectangle<float> area, bool highlighted);

    // Whether a button shows lit: its "heard" property when the refresh has put one
    // there (the state the processor hears), else its toggle state.
    static bool shownOn (const juce::Button& button);

    // A module panel: the body, the outline and the numbered heading ("02  FOLLOW")
    // or a plain heading ("HISTORY").
    static void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool active);

    // A tooltip's text laid out with balanced lines within the width.
    static juce::TextLayout tooltipLayout (const juce::String& text, float maxWidth);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    int getPopupMenuBorderSize() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

private:
    juce::Typeface::Ptr interfaceFace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
};

} // namespace tolm::vorlanix
