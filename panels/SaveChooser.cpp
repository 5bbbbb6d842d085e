#include "panels/SaveChooser.h"

#include "engine/UpperCase.h"
#include "processor/TolmVorlanixProcessor.h"

namespace tolm::vorlanix::ui
{

namespace
{
    struct KindWords
    {
        const char* title;
        const char* extension;
        const char* holds;  // the "holds" attribute of a half's file; none for a preset
        const char* where;  // the status line's last part after a save
    };

    const KindWords& wordsOf (SaveKind kind)
    {
        static const KindWords preset { "Save these settings", "vorlanix", "", "MY PRESETS" };
        static const KindWords sound { "Save this sound", "vorlanixsound", "SOUND", "MY SOUNDS" };
        static const KindWords sequence { "Save this sequence", "vorlanixseq", "SEQUENCE", "MY SEQUENCES" };
        return kind == SaveKind::preset ? preset : kind == SaveKind::sound ? sound : sequence;
    }

    juce::File folderOf (SaveKind kind)
    {
        return kind == SaveKind::preset ? TolmVorlanixProcessor::getUserPresetFolder()
             : kind == SaveKind::sound  ? TolmVorlanixProcessor::getUserSoundFolder()
                                        : TolmVorlanixProcessor::getUserSequenceFolder();
    }

    juce::String patternOf (SaveKind kind) { return juce::String ("*.") + wordsOf (kind).extension; }
} // namespace

SaveChooser::SaveChooser (TolmVorlanixProcessor& p, StatusCallback sayText)
    : makeChooser ([] (const juce::String& title, const juce::File& proposed, const juce::String& pattern) {
          return std::make_unique<juce::FileChooser> (title, proposed, pattern, true);
      }),
      processor (p),
      say (std::move (sayText))
{
}

SaveChooser::~SaveChooser()
{
    closeDialogs();
}

juce::File SaveChooser::proposedFile (SaveKind kind) const
{
    const auto& preset = processor.presetName;
    const auto& name = kind == SaveKind::preset ? preset
                     : kind == SaveKind::sound  ? (processor.soundName.isEmpty() ? preset : processor.soundName)
                                                : (processor.sequenceName.isEmpty() ? preset : processor.sequenceName);

    // A name restored from a host's state can hold anything: no separators, nothing that
    // leads out of the folder, and no leading dot, which would hide the file from the menus.
    auto legal = juce::File::createLegalFileName (name).trimCharactersAtStart (". ");
    if (legal.trim().isEmpty())
        legal = "INIT";

    return folderOf (kind).getChildFile (legal + "." + wordsOf (kind).extension);
}

void SaveChooser::start (SaveKind kind)
{
    closeDialogs();
    folderOf (kind).createDirectory();

    chooser = makeChooser (wordsOf (kind).title, proposedFile (kind), patternOf (kind));
    if (chooser == nullptr)
        return;

    // Neither the dialogs of the desktop nor JUCE's own ask before a file is replaced
    // unless they are told to.
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                    | juce::FileBrowserComponent::warnAboutOverwriting;

    chooser->launchAsync (flags, [weak = juce::WeakReference<SaveChooser> (this), kind] (const juce::FileChooser& done) {
        if (auto* self = weak.get())
            self->chosen (kind, done.getResult());
    });

    // JUCE's dialog (rather than the desktop's) is the modal window the launch opened.
    chooserWindow = dynamic_cast<juce::FileChooserDialogBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}

void SaveChooser::chosen (SaveKind kind, const juce::File& result)
{
    if (result.getFullPathName().isEmpty())
        return;

    const auto file = result.withFileExtension (wordsOf (kind).extension);

    // The dialog asked about the name it was given; "Take 1.5" is saved as another file,
    // "Take 1.vorlanix", that it never asked about.
    if (file != result && file.exists())
        ask (kind, file);
    else
        write (kind, file);
}

void SaveChooser::ask (SaveKind kind, const juce::File& file)
{
    question = std::make_unique<juce::AlertWindow> ("REPLACE THE FILE?",
                                                    "There is already a file called " + file.getFileName() + " in "
                                                        + file.getParentDirectory().getFileName() + ". OK replaces it.",
                                                    juce::MessageBoxIconType::WarningIcon);
    question->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    question->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The answer arrives after the question has left the screen. A question deleted first
    // (with this, or by a newer one taking its place) answers nothing.
    auto answered = [weak = juce::WeakReference<SaveChooser> (this),
                     asked = juce::Component::SafePointer<juce::AlertWindow> (question.get()), kind, file] (int result) {
        auto* self = weak.get();
        if (self == nullptr || asked == nullptr)
            return;

        self->question.reset();
        if (result == 1)
            self->write (kind, file);
    };
    question->enterModalState (true, juce::ModalCallbackFunction::create (std::move (answered)), false);
}

void SaveChooser::write (SaveKind kind, const juce::File& file)
{
    const auto& words = wordsOf (kind);
    const auto name = file.getFileNameWithoutExtension();
    const auto before = processor.currentNames();

    // A preset's tree carries its new name; a half's names only its own copy.
    if (kind == SaveKind::preset)
        processor.setNames ({ name, before.factory, before.soundName, before.sequenceName });

    auto tree = processor.makeStateTree();
    if (kind != SaveKind::preset)
    {
        tree.setProperty ("presetName", name, nullptr);
        tree.setProperty ("holds", words.holds, nullptr);
    }

    const auto xml = tree.isValid() ? tree.createXml() : nullptr;
    if (xml == nullptr)
    {
        processor.setNames (before);
        return;
    }

    // writeTo writes a temporary file and moves it over the old one, so a write that fails
    // halfway leaves the old file whole.
    if (! file.getParentDirectory().createDirectory().wasOk() || ! xml->writeTo (file))
    {
        processor.setNames (before);
        tell (say, "NOT SAVED  |  " + upperCase (name) + "  |  THE FILE COULD NOT BE WRITTEN");
        return;
    }

    tell (say, "SAVED  |  " + upperCase (name) + "  |  " + words.where);
}

void SaveChooser::closeDialogs()
{
    // JUCE's dialog asks before replacing a file in a window of its own, above the dialog
    // and deleted only once answered: it goes with the dialog, as does anything else
    // opened above it.
    if (chooserWindow != nullptr && chooserWindow->isCurrentlyModal (false))
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        for (int n = modal.getNumModalComponents(); --n >= 0;)
        {
            auto* top = modal.getModalComponent (0);
            if (top == nullptr || top == chooserWindow.getComponent())
                break;
            top->exitModalState (0);
        }
    }

    question.reset();
    chooser.reset();
}

} // namespace tolm::vorlanix::ui
