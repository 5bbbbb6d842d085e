#pragma once

#include "panels/AttachedMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// What a save writes: the whole preset, or one of its halves.
enum class SaveKind
{
    preset,
    sound,
    sequence
};

// Saving the current settings as a user preset, sound or sequence file: the save dialog
// in the kind's folder with a proposed name, the state tree written to the chosen file
// with the kind's extension, and the result on the status line.
//
// The editor owns one and deletes it with itself; it owns whatever it opens (the file
// dialog, and the question asked before a file the forced extension names is replaced),
// so nothing it opened stays on screen or calls back once it is gone. Saving changes no
// parameter and adds no undo step; a preset save renames the current preset to the file's
// name. Message thread only.
class SaveChooser
{
public:
    // Makes the dialog of a save from its title, the proposed file and the file pattern.
    using MakeChooser = std::function<std::unique_ptr<juce::FileChooser> (const juce::String& title,
                                                                          const juce::File& proposed,
                                                                          const juce::String& pattern)>;

    // `say` reports on the status line; the processor outlives this.
    SaveChooser (TolmVorlanixProcessor& processor, StatusCallback say);
    ~SaveChooser();

    // Opens the dialog for the kind (its folder made first) and returns at once. A dialog
    // or question still open is closed first.
    void savePreset() { start (SaveKind::preset); }
    void saveHalf (bool sequences) { start (sequences ? SaveKind::sequence : SaveKind::sound); }
    void start (SaveKind kind);

    // What the dialog's result does. An empty file (a cancelled dialog) does nothing. The
    // kind's extension replaces whatever the name has; when that makes it name another
    // file that exists, the question asks first and only OK saves.
    void chosen (SaveKind kind, const juce::File& result);

    // The file a save of the kind proposes: the kind's folder, the current name made a
    // legal, visible file name ("INIT" when nothing is left of it), the kind's extension.
    juce::File proposedFile (SaveKind kind) const;

    // The system's own dialog unless replaced (tests make JUCE's, with useNative false).
    MakeChooser makeChooser;

    // What is open now: the dialog of the last save (kept until the next save), and the
    // question before replacing a file, while it is asked.
    juce::FileChooser* getChooser() const noexcept { return chooser.get(); }
    juce::AlertWindow* getQuestion() const noexcept { return question.get(); }

private:
    void ask (SaveKind kind, const juce::File& file);
    void write (SaveKind kind, const juce::File& file);
    void closeDialogs();

    TolmVorlanixProcessor& processor;
    StatusCallback say;
    std::unique_ptr<juce::FileChooser> chooser;
    juce::Component::SafePointer<juce::Component> chooserWindow; // JUCE's dialog, when that is the one shown
    std::unique_ptr<juce::AlertWindow> question;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SaveChooser)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveChooser)
};

} // namespace tolm::vorlanix::ui
