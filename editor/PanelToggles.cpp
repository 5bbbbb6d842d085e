#include "editor/TolmVorlanixEditor.h"

#include "editor/RandomAndResetDocks.h"
#include "midi/MidiMap.h"
#include "pad/PadLearn.h"
#include "pad/SkinStyle.h"
#include "processor/TolmVorlanixProcessor.h"

// The four panels and their keys: at most one panel is open, and every opening and
// closing passes through wayBack.

namespace
{
using Rect = juce::Rectangle<int>;

const Rect historyArea (656, 64, 320, 400);
const Rect padArea (150, 540, 700, 300);

// A dock's chips are laid seven to a row; its bottom edge stays at 840.
Rect dockArea (const tolm::vorlanix::ui::RandomDock& dock)
{
    const int chipRows = ((int) dock.getChips().size() + 6) / 7;
    const int h = 30 * chipRows;
    return { 24, 724 - h, 600, h + 116 };
}
} // namespace

void TolmVorlanixEditor::installPanelKeys()
{
    randomKey.onClick = [this] { toggleRandomDock(); };
    resetKey.onClick = [this] { toggleResetPanel(); };
    historyKey.onClick = [this] { toggleHistory(); };
    padKey.onClick = [this] { toggleTolmPad(); };
}

bool TolmVorlanixEditor::isOpen (PanelKind kind) const noexcept
{
    switch (kind)
    {
        case PanelKind::random:  return randomDock != nullptr;
        case PanelKind::reset:   return resetPanel != nullptr;
        case PanelKind::history: return historyPanel != nullptr;
        case PanelKind::pad:     return padPanel != nullptr;
    }
    return false;
}

void TolmVorlanixEditor::togglePanel (PanelKind kind)
{
    switch (kind)
    {
        case PanelKind::random:  toggleRandomDock(); break;
        case PanelKind::reset:   toggleResetPanel(); break;
        case PanelKind::history: toggleHistory(); break;
        case PanelKind::pad:     toggleTolmPad(); break;
    }
}

void TolmVorlanixEditor::closeIfOpen (PanelKind kind)
{
    if (isOpen (kind))
        togglePanel (kind);
}

std::function<void()> TolmVorlanixEditor::closeLater (PanelKind kind)
{
    // The panel asks from inside its own key's click or key press: it must not be deleted
    // before that returns.
    return [editor = juce::Component::SafePointer<TolmVorlanixEditor> (this), kind]
    {
        juce::MessageManager::callAsync ([editor, kind]
        {
            if (editor != nullptr && editor->isOpen (kind))
                editor->togglePanel (kind);
        });
    };
}

void TolmVorlanixEditor::wayBack (bool opening)
{
    // One exchange: a link the audio thread makes at the same moment either comes first
    // and stays, or finds the learn cancelled.
    if (processor.midiMap->cancelLearn() >= 0)
        say ("MIDI LEARN  |  CANCELLED");

    if (opening)
    {
        if (creditsPage.isVisible())
            creditsPage.close();
    }
    else if (isShowing())
    {
        grabKeyboardFocus();
    }
}

void TolmVorlanixEditor::makeRoom (std::initializer_list<PanelKind> others)
{
    wayBack (true);
    for (const auto kind : others)
        closeIfOpen (kind);
}

void TolmVorlanixEditor::panelClosed (juce::Button& key)
{
    key.setToggleState (false, juce::dontSendNotification);
    wayBack (false);
}

void TolmVorlanixEditor::showPanel (juce::Component& panel, juce::Button& key)
{
    content.addAndMakeVisible (panel);
    key.setToggleState (true, juce::dontSendNotification);
    layoutContent();
    panel.grabKeyboardFocus();
}

void TolmVorlanixEditor::placePanels()
{
    // Brought to the front as well: the VAIVÉN PAD arrangement lifts its controls over
    // the strip, and they would otherwise come over a panel or the page.
    const auto placeOnTop = [] (juce::Component* panel, Rect area)
    {
        if (panel == nullptr)
            return;
        panel->setBounds (area);
        panel->toFront (false);
    };

    if (randomDock != nullptr)
        placeOnTop (randomDock.get(), dockArea (*randomDock));
    if (resetPanel != nullptr)
        placeOnTop (resetPanel.get(), dockArea (*resetPanel));
    placeOnTop (historyPanel.get(), historyArea);
    placeOnTop (padPanel.get(), padArea);

    if (creditsPage.isVisible())
        creditsPage.toFront (false);
}

void TolmVorlanixEditor::toggleRandomDock()
{
    if (randomDock != nullptr)
    {
        tolm::vorlanix::ui::storeDockState (*randomDock, viewSettings.get(), tolm::vorlanix::ui::randomSetting);
        randomDock.reset();
        panelClosed (randomKey);
        return;
    }

    // The pad panel is asked twice, as every way of opening RANDOM closes it.
    makeRoom ({ PanelKind::history, PanelKind::pad, PanelKind::reset, PanelKind::pad });

    randomDock = tolm::vorlanix::ui::makeRandomDock (processor, viewSettings.get(), closeLater (PanelKind::random));
    showPanel (*randomDock, randomKey);
}

void TolmVorlanixEditor::toggleResetPanel()
{
    if (resetPanel != nullptr)
    {
        tolm::vorlanix::ui::storeDockState (*resetPanel, viewSettings.get(), tolm::vorlanix::ui::resetSetting);
        resetPanel.reset();
        panelClosed (resetKey);
        return;
    }

    makeRoom ({ PanelKind::history, PanelKind::random, PanelKind::pad });

    resetPanel = tolm::vorlanix::ui::makeResetDock (processor, viewSettings.get(), closeLater (PanelKind::reset),
                                                    [this] { repaintShoresStrip(); });
    showPanel (*resetPanel, resetKey);
}

void TolmVorlanixEditor::toggleHistory()
{
    if (historyPanel != nullptr)
    {
        historyPanel.reset();
        panelClosed (historyKey);
        return;
    }

    makeRoom ({ PanelKind::random, PanelKind::reset, PanelKind::pad });

    historyPanel = std::make_unique<tolm::vorlanix::ui::HistoryPanel> (processor.undoManager);
    // The steps the UNDO and REDO keys take: the pad's targets are kept and the host hears
    // the values.
    historyPanel->stepBack = [this] { stepUndo (false); };
    historyPanel->stepForward = [this] { stepUndo (true); };
    historyPanel->onClose = closeLater (PanelKind::history);
    historyPanel->onStatus = [this] (const juce::String& text) { say (text); };
    showPanel (*historyPanel, historyKey);
}

void TolmVorlanixEditor::toggleTolmPad()
{
    if (padPanel != nullptr)
    {
        padPanel.reset();
        panelClosed (padKey);
        return;
    }

    makeRoom ({ PanelKind::history, PanelKind::random, PanelKind::reset });

    const auto sayFn = statusCallback();
    padPanel = std::make_unique<tolm::pad::Panel> (*processor.padEngine, tolm::pad::skinStyle(),
                                                   tolm::pad::learnThrough (processor, sayFn), sayFn);
    padPanel->onClose = closeLater (PanelKind::pad);
    showPanel (*padPanel, padKey);
}
