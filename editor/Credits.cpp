/*
 * A click on the name spot closes the listed panels if open and shows the page; closing it gives
 * the editor the keyboard again.
 */
#include "editor/TolmVorlanixEditor.h"

// The spot over the product name and the credits page it opens.

void TolmVorlanixEditor::buildCredits()
{
    nameSpot.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    nameSpot.setTooltip ("THANK YOU: the people behind this");
    content.addAndMakeVisible (nameSpot);
    nameSpot.onClick = [this] { openCredits(); };

    creditsPage.onClose = [this]
    {
        creditsPage.stopTimer();
        creditsPage.setVisible (false);
        // JUCE asserts when a component that is not showing asks for focus.
        if (isShowing())
            grabKeyboardFocus();
    };
}

void TolmVorlanixEditor::openCredits()
{
    for (const auto kind : { PanelKind::random, PanelKind::reset, PanelKind::history, PanelKind::pad })
        closeIfOpen (kind);

    creditsPage.showOver (content);
}
