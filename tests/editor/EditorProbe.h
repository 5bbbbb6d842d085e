#pragma once

#include "editor/TolmVorlanixEditor.h"

#include <ostream>

namespace juce
{
// Rectangles in failure messages as "x y w h".
template <typename Value>
void PrintTo (const Rectangle<Value>& r, std::ostream* os)
{
    *os << r.toString();
}
} // namespace juce

namespace tolm::test
{

// Stands in for the refresh where a test needs what it copies (the engine view's hold
// amount and the advice text), and reaches the save dialogs' seam.
struct EditorProbe
{
    static void setHold (TolmVorlanixEditor& editor, float hold) { editor.engineView.frenoFade = hold; }
    static void setAdvice (TolmVorlanixEditor& editor, const juce::String& text) { editor.adviceText = text; }

    // The editor's save dialogs, for a test to make them JUCE's own.
    static tolm::vorlanix::ui::SaveChooser& saveChooser (TolmVorlanixEditor& editor) { return editor.saveChooser; }
};

// The first child of the content that is a Control and passes the test.
template <typename Control, typename Test>
Control* findControl (juce::Component& content, Test&& test)
{
    for (auto* child : content.getChildren())
        if (auto* control = dynamic_cast<Control*> (child); control != nullptr && test (*control))
            return control;
    return nullptr;
}

// A text button by its text.
inline juce::TextButton* findKey (juce::Component& content, const juce::String& text)
{
    return findControl<juce::TextButton> (content, [&] (juce::TextButton& b) { return b.getButtonText() == text; });
}

} // namespace tolm::test
