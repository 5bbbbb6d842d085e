/*
 * Switches the engine parameter between 0, the TORVE, and 1, GLASS, and reads back the texts,
 * tooltips and enabled state of the controls that follow it. The parameter is set on the processor
 * first, then the editor shows it, either through showEngine or by being opened on that value. The
 * controls are relabelled in place and their parameters keep their values.
 */
#include "editor/EditorRig.h"

#include <gtest/gtest.h>

using tolm::test::EditorRig;

namespace
{
    // Each number serves both as the parameter to set and as the "midiTarget" by which the rig
    // finds its control.
    constexpr int sharp = 7, stone = 8, freno = 9, spin = 289, engine = 335;

    juce::StringArray itemTexts (const juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    }

    void switchEngine (EditorRig& rig, int to)
    {
        rig.rig.set (engine, (float) to);
        // Called directly because no message loop runs in these tests, so no timer tick would
        // bring the change to the controls.
        rig.editor->showEngine();
    }
} // namespace

// GLASS and back: STONE's items and shown name, the FRENO caption, SHARP and the
// tooltips follow the engine under the same parameter values.
TEST (EngineLabels, GlassAndBack)
{
    EditorRig rig;
    rig.rig.set (stone, 1.0f);
    // These pointers are used across both switches, which relies on the editor keeping the same
    // control objects.
    auto* stoneBox = rig.find<juce::ComboBox> (stone);
    auto* frenoSwitch = rig.find<juce::Button> (freno);
    auto* sharpKnob = rig.find<juce::Slider> (sharp);
    auto* spinKnob = rig.find<juce::Slider> (spin);
    ASSERT_TRUE (stoneBox && frenoSwitch && sharpKnob && spinKnob);

    // Kept to prove that going back restores the full original tooltips, not just their openings.
    const auto torveStoneTip = stoneBox->getTooltip();
    const auto torveSpinTip = spinKnob->getTooltip();
    EXPECT_EQ (itemTexts (*stoneBox), juce::StringArray ("SOFT", "HARD", "WHISTLE"));
    EXPECT_EQ (frenoSwitch->getButtonText(), "FRENO");
    EXPECT_TRUE (frenoSwitch->getTooltip().startsWith ("FRENO: the brake."));

    switchEngine (rig, 1);
    EXPECT_EQ (itemTexts (*stoneBox), juce::StringArray ("12 dB", "24 dB", "SCREAM"));
    EXPECT_EQ (stoneBox->getText(), "24 dB") << "the shown name follows the items, not the old text";
    // Item ids start at 1 because 0 means no selection in a ComboBox, so the parameter value 1 is
    // id 2, "24 dB".
    EXPECT_EQ (stoneBox->getSelectedId(), 2);
    EXPECT_TRUE (stoneBox->getTooltip().startsWith ("POLES: 12 dB"));
    EXPECT_EQ (frenoSwitch->getButtonText(), "ESPEJO");
    EXPECT_TRUE (frenoSwitch->getTooltip().startsWith ("ESPEJO: the black mirror."));
    EXPECT_FALSE (sharpKnob->isEnabled());
    EXPECT_TRUE (sharpKnob->getTooltip().startsWith ("SHARP: the TORVE's"));
    EXPECT_TRUE (spinKnob->getTooltip().startsWith ("SPIN: in GLASS it is the glass's HEAT."));
    // Both engine keys carry this target and find returns the first, so in GLASS that key must be
    // off.
    EXPECT_FALSE (rig.find<juce::Button> (engine)->getToggleState()) << "the TORVE key comes first";

    switchEngine (rig, 0);
    EXPECT_EQ (itemTexts (*stoneBox), juce::StringArray ("SOFT", "HARD", "WHISTLE"));
    EXPECT_EQ (stoneBox->getText(), "HARD");
    EXPECT_EQ (stoneBox->getTooltip(), torveStoneTip);
    EXPECT_EQ (frenoSwitch->getButtonText(), "FRENO");
    EXPECT_TRUE (sharpKnob->isEnabled());
    EXPECT_EQ (spinKnob->getTooltip(), torveSpinTip);
    EXPECT_EQ (rig.rig.value (stone), 1.0f) << "showing an engine changes no parameter";
}

// An editor opened on GLASS shows the GLASS texts from the start.
TEST (EngineLabels, AnEditorOpenedOnGlassStartsInGlass)
{
    EditorRig rig;
    // The rig has already opened an editor on the default engine; only a fresh one, made after the
    // parameter is set, tests the starting state.
    rig.close();
    rig.rig.set (engine, 1.0f);
    rig.open();

    EXPECT_EQ (rig.find<juce::Button> (freno)->getButtonText(), "ESPEJO");
    // STONE is untouched here, so its first item shows, under its GLASS name.
    EXPECT_EQ (rig.find<juce::ComboBox> (stone)->getText(), "12 dB");
    EXPECT_FALSE (rig.find<juce::Slider> (sharp)->isEnabled());
}
