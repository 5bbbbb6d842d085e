/*
 * Turns a control and a table row into a working parameter control. Each factory clamps the row,
 * sets the control up, attaches it to the parameter with that row's id, adds it to content and
 * enters it in the lists that the refresh and the label painting go through. The attachments are
 * kept in the editor's vectors, and each refers to its control, so it must be destroyed before
 * that control.
 */
#include "editor/TolmVorlanixEditor.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "processor/TolmVorlanixProcessor.h"

namespace
{
using namespace tolm::vorlanix;

int clampedRow (int row)
{
    // A row outside the table lands on its nearest end, -1 on 0 and kNumParams on the last row, so
    // the lookups by row stay in range.
    return juce::jlimit (0, kNumParams - 1, row);
}

// VAIVÉN's controls and TEMPO show no heard value: the refresh leaves them out.
bool refreshed (int row)
{
    // Everything from vaivenOn to vaivenPadY is left out, both ends included, so a row put between
    // them in the table drops out of the refresh too.
    return row < rows::vaivenOn || row > rows::vaivenPadY;
}
} // namespace

void TolmVorlanixEditor::knob (Knob& slider, int row, const juce::String& label, const juce::String& tooltip,
                               const juce::String& side)
{
    row = clampedRow (row);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.getProperties().set ("side", side);
    bindSlider (slider, row, tooltip);

    if (refreshed (row))
        knobList.push_back ({ &slider, row });
    if (label.isNotEmpty())
        labelList.push_back ({ &slider, label });
}

void TolmVorlanixEditor::fader (Knob& slider, int row, const juce::String& label, const juce::String& tooltip)
{
    row = clampedRow (row);
    slider.setSliderStyle (juce::Slider::LinearVertical);
    bindSlider (slider, row, tooltip);

    // Unlike knob, there is no test here: a fader is refreshed and labelled whatever its row and
    // label are.
    knobList.push_back ({ &slider, row });
    labelList.push_back ({ &slider, label });
}

void TolmVorlanixEditor::bindSlider (Knob& slider, int row, const juce::String& tooltip)
{
    const auto& spec = getParamSpec (row);

    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setPopupDisplayEnabled (true, true, nullptr, 2000);
    slider.setTooltip (tooltip);
    slider.getProperties().set ("midiTarget", row);

    sliderAttachments.push_back (
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.paramState, spec.id, slider));

    // After the attachment, which sets a double-click default of its own without alt.
    slider.setDoubleClickReturnValue (true, spec.defaultValue, juce::ModifierKeys::altModifier);

    content.addAndMakeVisible (slider);
}

void TolmVorlanixEditor::toggle (Switch& button, int row, const juce::String& tooltip, const juce::String& style)
{
    row = clampedRow (row);
    const auto& spec = getParamSpec (row);

    button.setClickingTogglesState (true);
    button.getProperties().set ("style", style);
    button.setTooltip (tooltip);

    if (button.getButtonText().isEmpty())
        button.setButtonText (spec.name);
    // A MIDI target the button already carries is kept, so a caller can set another one before
    // calling toggle.
    if (! button.getProperties().contains ("midiTarget"))
        button.getProperties().set ("midiTarget", row);

    buttonAttachments.push_back (
        std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processor.paramState, spec.id, button));

    content.addAndMakeVisible (button);

    if (refreshed (row))
        switchList.push_back ({ &button, row });
}

void TolmVorlanixEditor::choice (Choice& box, int row, const juce::String& tooltip)
{
    row = clampedRow (row);
    const auto& spec = getParamSpec (row);

    // The items come before the attachment, which picks one by index as soon as it is made. Ids
    // start at 1 because 0 means no selection in a combo box.
    for (int i = 0; i < spec.choices.size(); ++i)
        box.addItem (spec.choices[i], i + 1);

    box.setTooltip (tooltip);
    box.getProperties().set ("midiTarget", row);

    comboBoxAttachments.push_back (
        std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (processor.paramState, spec.id, box));
    box.heardBeforeAttachment();

    // A pick lands after the release and its delayed naming: the box's change names it,
    // after the attachment has set the parameter. A change that undo makes, or one after a
    // press elsewhere, belongs to no gesture on this box.
    box.onChange = [this, &box] {
        if (lastPressed != nullptr && (lastPressed == &box || box.isParentOf (lastPressed))
            && ! processor.undoManager.isPerformingUndoRedo())
            nameGesture();
    };

    content.addAndMakeVisible (box);

    if (refreshed (row))
        comboList.push_back ({ &box, row });
}
