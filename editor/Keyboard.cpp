/*
 * Handles Escape and the undo keys once a key press reaches the editor. Escape undoes one state
 * per press and is consumed even when nothing is left to close, while undo and redo go to
 * stepUndo. Any other key returns false, which lets JUCE offer it to the parent component.
 */
#include "editor/TolmVorlanixEditor.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "processor/TolmVorlanixProcessor.h"

namespace
{
namespace rows = tolm::vorlanix::rows;

using Mods = juce::ModifierKeys;

// A letter key whatever its case; codes above 255 are no letter.
bool isLetter (const juce::KeyPress& key, char letter)
{
    const int code = key.getKeyCode();
    // Comparing lower-case forms lets both 'Z' (90) and 'z' (122) match 'z'.
    return code == letter
        || (code <= 255 && juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code)
                               == juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) letter));
}
} // namespace

bool TolmVorlanixEditor::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    constexpr int keyboardModifiers = Mods::shiftModifier | Mods::ctrlModifier | Mods::altModifier | Mods::commandModifier;

    // The raw flags also hold the mouse buttons; the mask leaves them out, so Escape still works
    // while one is pressed.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && (mods.getRawFlags() & keyboardModifiers) == 0)
    {
        // One layer per press: a learn, then the open dock or panel, then the credits page,
        // then FRENO, then the pad's drive and hold.
        if (processor.midiMap->learnTarget.load() >= 0)
        {
            processor.midiMap->cancelLearn();
            say ("MIDI LEARN CANCELLED");
            return true;
        }

        // If several are open, this order decides which one goes first.
        for (const auto kind : { PanelKind::random, PanelKind::reset, PanelKind::pad, PanelKind::history })
            if (isOpen (kind))
            {
                togglePanel (kind);
                return true;
            }

        if (creditsPage.isVisible())
        {
            creditsPage.close();
            return true;
        }

        if (processor.rawValues[(size_t) rows::freno]->load() > 0.5f)
        {
            processor.toggleFreeze();
            say (processor.rawValues[(size_t) rows::engine]->load() >= 0.5f ? "ESPEJO  |  LET GO  |  THE SHARDS MOVE AGAIN"
                                                                            : "FRENO  |  LET GO  |  THE STEPS MOVE AGAIN");
            return true;
        }

        auto& pad = *processor.padEngine;
        if (pad.isOn() && (pad.isDriveOn() || pad.isHold()))
        {
            // Begun once, ahead of both changes, so that they belong to one step.
            processor.beginStep ("WXYZ DRIVE AND HOLD OFF");
            pad.setDrive (false);
            pad.setHold (false);
            say ("WXYZ  |  DRIVE AND HOLD OFF");
        }
        return true;
    }

    const int held = mods.getRawFlags();
    // Compared whole, not masked: Alt or a held mouse button as well stops the match. On Windows
    // and Linux commandModifier is the Ctrl flag, so this is Ctrl+Z there.
    if (held == Mods::commandModifier && isLetter (key, 'z'))
    {
        stepUndo (false);
        return true;
    }

    if ((held == (Mods::commandModifier | Mods::shiftModifier) && isLetter (key, 'z'))
        || (held == Mods::commandModifier && isLetter (key, 'y')))
    {
        stepUndo (true);
        return true;
    }

    return false;
}
