#pragma once

// The real editor on the real processor with its millisecond clock in the test's hand:
// the refresh is run by calling timerCallback, the audio's age is set through the
// processor's last-block time.

#include "EditorRig.h"
#include "panels/HistoryPanel.h"
#include "views/Menus.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::test
{

struct LiveRig
{
    LiveRig()
    {
        editor.clockMs = [this] { return now; };
        processor.lastBlockMs = now - 10000;
    }

    ~LiveRig()
    {
        dismissMenus();
        rig.close();
    }

    // The refresh, once.
    void tick() { editor.timerCallback(); }

    // The last audio block ended `age` ms ago.
    void audioAged (juce::uint32 age) { processor.lastBlockMs = now - age; }

    void set (int row, float value) { rig.rig.set (row, value); }
    float value (int row) const { return rig.rig.value (row); }
    void hear (int row, float value) { processor.heardValues[(size_t) row] = value; }

    // A table row's parameter as a gesture sets it, recorded at once.
    void setAndRecord (int row, float value)
    {
        auto* p = processor.tableParams[(size_t) row];
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (value));
        p->endChangeGesture();
        processor.recordChanges();
    }

    // The first button of the content whose text (or name, for icon keys) is `text`.
    template <typename Control = juce::Button>
    Control& button (const juce::String& text) const
    {
        for (auto* child : rig.content().getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child))
                if (b->getButtonText() == text || b->getName() == text)
                    if (auto* found = dynamic_cast<Control*> (b))
                        return *found;
        throw std::logic_error ("no such button");
    }

    template <typename Control>
    Control& control (int target) const
    {
        if (auto* found = rig.find<Control> (target))
            return *found;
        throw std::logic_error ("no such control");
    }

    // The labels of the steps that can be undone, newest first.
    juce::StringArray undoLabels() const
    {
        juce::StringArray labels;
        for (const auto& name : processor.undoManager.getUndoDescriptions())
            labels.add (vorlanix::ui::HistoryPanel::labelOf (name));
        return labels;
    }

    juce::String lastStep() const
    {
        return vorlanix::ui::HistoryPanel::labelOf (processor.undoManager.getUndoDescription());
    }

    EditorRig rig;
    TolmVorlanixProcessor& processor = *rig.rig.processor;
    TolmVorlanixEditor& editor = *rig.editor;
    juce::uint32 now = 5000000;
};

} // namespace tolm::test
