#pragma once

// The editor's four panels as the tests walk them: each one's key, its toggle, where it
// is placed and how it asks to be closed.

#include "EditorProbe.h"
#include "editor/IconKey.h"
#include "editor/TolmVorlanixEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <stdexcept>

namespace tolm::test
{

struct PanelKind
{
    const char* name;
    int glyph;                                           // the icon of its key
    juce::Component* (*open) (TolmVorlanixEditor&);      // the open panel, or null
    void (TolmVorlanixEditor::*toggle)();
    juce::Rectangle<int> area;                           // in content units
};

// In the order of the Esc chain.
inline const std::array<PanelKind, 4>& panelKinds()
{
    static const std::array<PanelKind, 4> kinds { {
        { "RANDOM", 0, [] (TolmVorlanixEditor& e) -> juce::Component* { return e.getRandomDock(); },
          &TolmVorlanixEditor::toggleRandomDock, { 24, 664, 600, 176 } },
        { "RESET", 4, [] (TolmVorlanixEditor& e) -> juce::Component* { return e.getResetPanel(); },
          &TolmVorlanixEditor::toggleResetPanel, { 24, 664, 600, 176 } },
        { "WXYZ", 7, [] (TolmVorlanixEditor& e) -> juce::Component* { return e.getPadPanel(); },
          &TolmVorlanixEditor::toggleTolmPad, { 150, 540, 700, 300 } },
        { "HISTORY", 3, [] (TolmVorlanixEditor& e) -> juce::Component* { return e.getHistoryPanel(); },
          &TolmVorlanixEditor::toggleHistory, { 656, 64, 320, 400 } },
    } };
    return kinds;
}

// The icon key of a panel on the content.
inline vorlanix::ui::IconKey& panelKey (juce::Component& content, const PanelKind& kind)
{
    if (auto* key = findControl<vorlanix::ui::IconKey> (content, [&] (auto& k) { return k.getGlyph() == kind.glyph; }))
        return *key;
    throw std::logic_error ("no such key");
}

// How many of the four panels are open.
inline int openPanels (TolmVorlanixEditor& editor)
{
    int open = 0;
    for (const auto& kind : panelKinds())
        open += kind.open (editor) != nullptr ? 1 : 0;
    return open;
}

// Esc pressed in the open panel itself, as the panel hears it while it has the focus.
inline bool escapeInPanel (juce::Component& panel)
{
    return panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
}

} // namespace tolm::test
