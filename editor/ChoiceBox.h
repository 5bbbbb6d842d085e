#pragma once

#include "editor/Learnable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// A combo box whose label may show another name than its selection (the refresh shows
// the heard choice there) without losing the selection.
//
// A 7.0.5 combo box reads its selection back from its label: while the label shows a
// name that is not the selected item's, getSelectedItemIndex() is -1. Its attachment
// reads that index when a pick lands, which is later than the pick (a refresh in between
// would make it the first choice), and the arrow keys step from it. So the selected
// item's text is put back on the label before the box opens its list, takes a key, or
// hands a change on to its attachment.
class ChoiceBox : public Learnable<juce::ComboBox>
{
public:
    using Learnable<juce::ComboBox>::Learnable;

    ~ChoiceBox() override;

    // Makes the box hear its own changes before its attachment does; called once the
    // attachment exists (7.0.5 tells the listener added last first).
    void heardBeforeAttachment();

    // The selected item's text back on the label (without notification); nothing when no
    // item is selected.
    void showSelectedText();

    // The label a 7.0.5 combo box shows its text on (its one Label child), or null.
    static juce::Label* labelOf (juce::ComboBox& box);

    void showPopup() override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    struct SelectionKeeper : juce::ComboBox::Listener
    {
        void comboBoxChanged (juce::ComboBox* box) override;
    };

    SelectionKeeper keeper;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceBox)
};

} // namespace tolm::vorlanix::ui
