#pragma once

// JUCE's own save dialog, used as the user would: its file name typed, its buttons pressed.

#include "support/Gestures.h"
#include "support/OpenWindows.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tolm::test
{

// JUCE's dialog rather than the desktop's, for a save chooser's makeChooser.
inline std::unique_ptr<juce::FileChooser> makeJucesChooser (const juce::String& title, const juce::File& proposed,
                                                            const juce::String& pattern)
{
    return std::make_unique<juce::FileChooser> (title, proposed, pattern, false);
}

inline juce::FileChooserDialogBox* openFileDialog() { return findWindow<juce::FileChooserDialogBox>(); }

// The question JUCE's dialog asks before it replaces a file, or the program's; any alert.
inline juce::AlertWindow* openAlert() { return findWindow<juce::AlertWindow>(); }

// Types `name` into the dialog's file name box, over what it holds.
inline void typeFileName (juce::FileChooserDialogBox& dialog, const juce::String& name)
{
    auto* browser = findComponent<juce::FileBrowserComponent> (dialog);
    ASSERT_NE (browser, nullptr);
    auto* box = findComponent<juce::TextEditor> (*browser, [] (juce::TextEditor& t) { return ! t.isReadOnly(); });
    ASSERT_NE (box, nullptr);
    box->selectAll();
    box->insertTextAtCaret (name);
}

// Presses the enabled button reading `text` in `window` and lets its answer arrive.
inline void pressButton (juce::Component& window, const juce::String& text)
{
    auto* b = findButton (window, text);
    ASSERT_NE (b, nullptr) << text;
    ASSERT_TRUE (b->isEnabled()) << text;
    b->triggerClick();
    dispatchPending();
}

} // namespace tolm::test
