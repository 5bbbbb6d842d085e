/*
 * Connects the editor's keys to the preset, half and MIDI link menus. The menus get the processor,
 * a key and a status callback, while both save methods go through saveChooser.
 */
#include "editor/TolmVorlanixEditor.h"

#include "panels/HalfMenu.h"
#include "panels/MidiLinksMenu.h"
#include "panels/PresetMenu.h"

namespace ui = tolm::vorlanix::ui;

void TolmVorlanixEditor::showPresetMenu()
{
    ui::showPresetMenu (processor, &presetNameKey, statusCallback());
}

void TolmVorlanixEditor::stepPreset (int delta)
{
    ui::stepPreset (processor, delta, statusCallback());
}

// One flag picks both the key and the half to save, so the two always agree.
void TolmVorlanixEditor::showHalfMenu (bool sequences)
{
    // The save entry is answered through the key, a child of the editor, so `this` is there.
    ui::showHalfMenu (processor, sequences, sequences ? &seqKey : &soundKey, statusCallback(),
                      [this, sequences] { saveHalf (sequences); });
}

void TolmVorlanixEditor::savePreset()
{
    saveChooser.savePreset();
}

void TolmVorlanixEditor::saveHalf (bool sequences)
{
    saveChooser.saveHalf (sequences);
}

void TolmVorlanixEditor::showMidiLinks()
{
    ui::showMidiLinks (processor, &midiKey, statusCallback());
}
