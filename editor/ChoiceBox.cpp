/*
 * Puts the selected item's text back on the box's label ahead of whatever reads the selection from
 * it: the list opening, a key press or the box's other change listeners.
 */
#include "editor/ChoiceBox.h"

namespace tolm::vorlanix::ui
{

ChoiceBox::~ChoiceBox()
{
    removeListener (&keeper);
}

void ChoiceBox::heardBeforeAttachment()
{
    // Adding a listener that is already there does nothing, so it is removed first to end up as
    // the last one added.
    removeListener (&keeper);
    addListener (&keeper);
}

void ChoiceBox::showSelectedText()
{
    // The id is read from the Value because getSelectedId() gives 0 while the label shows another
    // text.
    const int id = getSelectedIdAsValue().getValue();
    const int index = indexOfItemId (id);
    if (index < 0)
        return;

    const auto text = getItemText (index);
    if (auto* shown = labelOf (*this); shown != nullptr && shown->getText() != text)
        shown->setText (text, juce::dontSendNotification);
}

juce::Label* ChoiceBox::labelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* shown = dynamic_cast<juce::Label*> (child))
            return shown;
    return nullptr;
}

void ChoiceBox::showPopup()
{
    showSelectedText();
    Learnable<juce::ComboBox>::showPopup();
}

bool ChoiceBox::keyPressed (const juce::KeyPress& key)
{
    showSelectedText();
    return Learnable<juce::ComboBox>::keyPressed (key);
}

void ChoiceBox::SelectionKeeper::comboBoxChanged (juce::ComboBox* box)
{
    if (auto* choice = dynamic_cast<ChoiceBox*> (box))
        choice->showSelectedText();
}

} // namespace tolm::vorlanix::ui
