#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolm::vorlanix::ui
{

// The HISTORY of named undo steps: one column, the steps that can be redone above, the
// current state in the middle, the steps that can be undone below, and "OPENED" last for
// the state before the oldest remembered step. A click on a row undoes or redoes as many
// steps as it takes to get there.
//
// Every undo transaction is named "label U+001F time", the time in milliseconds since
// 1970, so each row can show its label and when the step was made. The panel follows the
// undo manager on its own 200 ms timer, so steps made while it is open (by knobs, keys,
// menus or MIDI) appear without being announced. It never closes itself: its CLOSE key and
// Esc only ask through onClose, and its owner deletes it. Message thread only.
class HistoryPanel : public juce::Component,
                     public juce::ListBoxModel,
                     public juce::Timer
{
public:
    // The panel on the processor's undo manager, which must outlive it.
    explicit HistoryPanel (juce::UndoManager& undoManager);
    ~HistoryPanel() override;

    // The name of an undo transaction: the label unchanged, U+001F, then the wall-clock
    // time now in whole milliseconds since 1970 (UTC), in decimal.
    static juce::String name (const juce::String& label);

    // The label of an undo transaction's name: the part before the first U+001F (the
    // whole name when there is none), or "CHANGE" when that part is empty.
    static juce::String labelOf (const juce::String& name);

    // The time a name carries: the leading decimal digits after the first U+001F, 0 when
    // there are none (or no separator). 0 or less means the step has no time.
    static juce::int64 timeOf (const juce::String& name);

    // Separates a transaction name's label from its time.
    static constexpr juce::juce_wchar separator = 0x1f;

    // The panel asks to be closed (CLOSE, Esc).
    std::function<void()> onClose;

    // What a click did ("UNDO  |  BACK 2 STEPS"), for the status line.
    std::function<void (const juce::String&)> onStatus;

    // How a click takes one step back or forth; the editor gives the processor's
    // undoStep and redoStep, which keep the pad's targets and tell the host. Without them
    // the undo manager's own undo and redo.
    std::function<void()> stepBack, stepForward;

    // Reads the undo and redo names again; when they changed, the list shows them and
    // scrolls just far enough for the current row to be seen.
    void reload();

    // The row of the current state: the number of steps that can be redone.
    int currentRow() const noexcept { return redoNames.size(); }

    juce::ListBox& getList() noexcept { return list; }
    juce::TextButton& getCloseKey() noexcept { return closeKey; }

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    // Every 200 ms while the panel exists: reload().
    void timerCallback() override;

    // A row's label as drawn, in capitals ("NOW   " in front on the current row), and its
    // local time as drawn ("22:13:20"; empty for a step without a time and for "OPENED").
    juce::String rowText (int row) const;
    juce::String rowTime (int row) const;

private:
    juce::String labelAt (int row) const;

    juce::UndoManager& undo;
    juce::ListBox list;
    juce::TextButton closeKey { "CLOSE" };
    juce::StringArray undoNames;   // newest first
    juce::StringArray redoNames;   // the next redo first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HistoryPanel)
};

} // namespace tolm::vorlanix::ui
