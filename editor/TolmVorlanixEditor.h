#pragma once

#include "editor/ChoiceBox.h"
#include "editor/IconKey.h"
#include "editor/Learnable.h"
#include "editor/LfoScope.h"
#include "editor/PressWatcher.h"
#include "editor/SkinButton.h"
#include "engine/EngineView.h"
#include "engine/ParamTable.h"
#include "look/DescifreText.h"
#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "look/ThanksNameSpot.h"
#include "look/ThanksPage.h"
#include "pad/Panel.h"
#include "panels/HistoryPanel.h"
#include "panels/RandomDock.h"
#include "panels/SaveChooser.h"
#include "views/VaivenStrip.h"
#include "views/WheelView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TolmVorlanixProcessor;

namespace tolm::test
{
struct EditorProbe;
}

// The window content of the effect: every control bound to its parameter on one content
// of 1000 x 864 units, scaled into the window, drawn through the editor's own look and
// feel, which is also the desktop's default while the editor is open.
//
// The editor installs the processor's status callback while it exists. Members are
// declared in the order they are built; they go in the reverse order, so attachments go
// before the controls they bind and the look and feel after everything it draws.
// Message thread only.
class TolmVorlanixEditor : public juce::AudioProcessorEditor,
                           public juce::Timer,
                           public tolm::vorlanix::ui::PressWatcher
{
public:
    using Knob = tolm::vorlanix::ui::Learnable<juce::Slider>;          // knobs and faders
    using Switch = tolm::vorlanix::ui::Learnable<juce::TextButton>;
    using Choice = tolm::vorlanix::ui::ChoiceBox;

    // Controls in the order the factories made them, with their parameter rows.
    template <typename Control>
    struct Listed
    {
        Control* control;
        int row;
    };

    // A control and the label painted under it.
    struct Labelled
    {
        juce::Component* control;
        juce::String label;
    };

    // One of the ten numbered panels of the content: its name ("FOLLOW", "VAIVÉN"), its
    // area in content units and the MIDI targets of the switches that turn it on, where
    // the zone names them.
    struct ModuleZone
    {
        juce::String name;
        juce::Rectangle<int> area;
        std::vector<int> onKeys;
    };

    // The content every control is a child of: it paints and lays out through the editor.
    class Content : public juce::Component
    {
    public:
        explicit Content (TolmVorlanixEditor& owner);
        ~Content() override;

        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        TolmVorlanixEditor* editor;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Content)
    };

    explicit TolmVorlanixEditor (TolmVorlanixProcessor&);
    ~TolmVorlanixEditor() override;

    // Shows a status text (upper-case parts joined by "  |  ") on the status line: the
    // text and the millisecond counter now are kept, and the status strip is repainted.
    // An empty text clears the line.
    void say (const juce::String& text);

    const juce::String& getStatusText() const noexcept { return statusText; }
    juce::uint32 getStatusTimeMs() const noexcept { return statusTimeMs; }

    const std::vector<Listed<juce::Slider>>& getKnobList() const noexcept        { return knobList; }
    const std::vector<Listed<juce::Button>>& getSwitchList() const noexcept      { return switchList; }
    const std::vector<Listed<juce::ComboBox>>& getComboList() const noexcept     { return comboList; }
    const std::vector<Labelled>& getLabelList() const noexcept                   { return labelList; }

    // Fills the editor around the scaled content with the ground colour.
    void paint (juce::Graphics&) override;

    // Scales the content uniformly into the editor, centred on whole pixels.
    void resized() override;

    // The 33 ms refresh: everything that moves is brought up to what the processor
    // publishes; nothing here changes a parameter.
    void timerCallback() override;

    // What the content paints, in content units.
    void paintContent (juce::Graphics&);

    // Places the controls on the content.
    void layoutContent();

    // The ten module zones in zone order; callers take the first whose area holds a point.
    std::vector<ModuleZone> moduleZones() const;

    // Makes the engine keys, STONE's items, FRENO's caption and the tooltips of STONE,
    // FRENO, SHARP and SPIN those of the engine the ENGINE row names.
    void showEngine();

    //=======================================================================
    // Live: heard values, gestures as named undo steps, status and advice, keys.

    // The 32-bit millisecond counter the status line, the freshness of heard values and
    // the readout read (JUCE's own unless a test sets another).
    std::function<juce::uint32()> clockMs { [] { return juce::Time::getMillisecondCounter(); } };

    // A status callback for a part that reports on its own: it does what say does while
    // the editor exists, and nothing once it is gone.
    std::function<void (const juce::String&)> statusCallback();

    // The advice line: why the user may hear nothing or less than expected; empty when
    // nothing applies. Recomputed on every refresh tick.
    const juce::String& getAdviceText() const noexcept { return adviceText; }

    // The line of values the wheel view shows: RATE, DIRECTION, EDGE, BITE and STONE in
    // TORVE; RATE, DIRECTION, EDGE, RES and POLES in GLASS. Heard values while the audio
    // is fresh, else the knobs' values.
    juce::String readout() const;

    // Names the open undo transaction after what changed since the last press, once it
    // holds changes and nobody named it; records what the parameter state has not yet.
    void nameGesture();

    // Presses and releases on the editor and everything inside it (the editor listens to
    // all its children): a press opens an undo transaction, its release names it; a popup
    // press on a control opens the control's MIDI menu instead.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // Esc backs out of what is most in the way; ctrl-Z undoes, ctrl-shift-Z and ctrl-Y redo.
    bool keyPressed (const juce::KeyPress&) override;

    // A learnable control's press, before the control acts on it.
    void controlPressed (const juce::MouseEvent&) override;

    // The view menu of the skin key: skin, size, the drawing's rate, DESCIFRE and the font
    // licences. Shown asynchronously; its answer goes to viewMenuChosen while the editor lives.
    void showViewMenu();

    // What a view menu item does, by its id (see editor/ViewMenu.h); 0 and unknown ids
    // do nothing. Every choice acts at once and is saved in the view settings.
    void viewMenuChosen (int id);

    // The skin for the whole program: the palette, a new layout, "skin" saved, and the
    // content, every control in it and the editor repainted.
    void applySkin (tolm::vorlanix::Skin skin);

    // The window at a requested scale (limited to 0.5 .. 1.75), lowered to what the usable
    // screen area holds but never below 0.5, keeping its position; "scale" saved as asked.
    void applySize (float requestedScale);

    //=======================================================================
    // The module menus.

    // A module zone's parameter rows: those of the visible controls of the content whose
    // centre lies in the zone, each once, in child order (TEMPO and ENGINE, which belong
    // to no module, left out); and its ON keys: the zone's own, else the switches among
    // those rows whose id ends with "On".
    void collectModule (const ModuleZone& zone, std::vector<int>& controls, std::vector<int>& onKeys) const;

    // The module menu of a zone with these ON keys, as the parameters stand: TURN ON or
    // OFF per ON key (100 + i), RESET (1), and MIDI LEARN (2) when there is an ON key.
    juce::PopupMenu moduleMenu (const ModuleZone& zone, const std::vector<int>& onKeys) const;

    // Shows the zone's module menu (none when no control of the zone has a parameter) and
    // returns at once; the choice reaches moduleMenuChosen while the editor exists.
    void showModuleMenu (const ModuleZone& zone);

    // What a module menu item does, on the values as they are now; each change is one
    // named undo step. 0 and ids the menu does not hold do nothing.
    void moduleMenuChosen (const juce::String& zoneName, const std::vector<int>& controls,
                           const std::vector<int>& onKeys, int id);

    //=======================================================================
    // The panels (RANDOM, RESET, HISTORY, the pad panel) and the credits page.

    // Each opens its panel when it is closed and closes it when it is open; opening first
    // closes whichever other panel is open, so at most one is. The panel's key is lit
    // while it is open. A dock's ticks are stored in the view settings when its toggle
    // closes it. A panel's own close requests (CLOSE, CANCEL, Esc) come back here later,
    // from the message queue, and only while the editor and that panel still exist.
    void toggleRandomDock();
    void toggleResetPanel();
    void toggleHistory();
    void toggleTolmPad();

    // What every opening (true) and closing (false) of a panel passes through: an armed
    // MIDI learn is cancelled and said so; an opening hides the credits page; a closing
    // gives the keyboard focus back to the editor while it is on the screen.
    void wayBack (bool opening);

    // The open panels; null while closed.
    tolm::vorlanix::ui::RandomDock* getRandomDock() const noexcept       { return randomDock.get(); }
    tolm::vorlanix::ui::RandomDock* getResetPanel() const noexcept       { return resetPanel.get(); }
    tolm::vorlanix::ui::HistoryPanel* getHistoryPanel() const noexcept   { return historyPanel.get(); }
    tolm::pad::Panel* getPadPanel() const noexcept                       { return padPanel.get(); }

    // The name spot's click: whichever panel is open closes, then the credits page covers
    // the content.
    void openCredits();

    tolm::thanks::NameSpot& getNameSpot() noexcept   { return nameSpot; }
    tolm::thanks::Page& getCreditsPage() noexcept    { return creditsPage; }

    //=======================================================================
    // The preset row and the MIDI key: each menu is shown attached to its key and answers
    // while the editor lives; each choice is one undo step, told on the status line.

    // The preset name key: the factory presets by group and MY PRESETS.
    void showPresetMenu();

    // The previous (-1) and next (+1) preset keys: the factory preset `delta` places from
    // the program index, wrapping round the whole list.
    void stepPreset (int delta);

    // The SOUND (false) and SEQ (true) keys: one half of a preset or file, or saving it.
    void showHalfMenu (bool sequences);

    // The SAVE key, and the half menus' save entry: the save dialog, owned by the editor.
    void savePreset();
    void saveHalf (bool sequences);

    // The MIDI key: the MIDI links menu, or only the cancel of an armed learn.
    void showMidiLinks();

private:
    struct LfoRow
    {
        explicit LfoRow (int number);

        Switch on;
        Choice wave, rate, target;
        Knob depth;
    };

    // The zones' fixed areas into moduleZoneRects, as the layout places them.
    void placeModuleZones();

    // A zone's panel heading, "01  THE GLASS" to "10  LFO"; zone 0..9.
    static juce::String zoneHeading (int zone);

    // The four control factories: each configures a control, binds it to its row's
    // parameter (row clamped to 0..335), adds it to the content and lists it.
    void knob (Knob& slider, int row, const juce::String& label, const juce::String& tooltip,
               const juce::String& side);
    void fader (Knob& slider, int row, const juce::String& label, const juce::String& tooltip);
    void toggle (Switch& button, int row, const juce::String& tooltip, const juce::String& style);
    void choice (Choice& box, int row, const juce::String& tooltip);

    // What knobs and faders share: no text box, the value bubble on drag and hover, the
    // tooltip, the MIDI target, the attachment, the default on double-click or alt-click.
    void bindSlider (Knob& slider, int row, const juce::String& tooltip);

    // The view menu's FONT LICENCES window: the open one brought to the front, else a new
    // one centred on the editor.
    void showFontLicences();

    // The VAIVÉN zone in its PAD off or PAD on arrangement.
    void layoutVaiven (bool padOn);

    // Construction steps that make many controls, in the order of the control table.
    void buildTopRow();
    void buildIconKeys();
    void buildControls();
    void buildLfoRows();

    // The click handlers of the engine keys, KEEP, UNDO, REDO and MIDI.
    void installCallbacks();

    // The engine keys: engine 0 TORVE, 1 GLASS, as one undo step when it changes.
    void selectEngine (int engine);

    // KEEP: the blend being heard becomes the knobs, VAIVÉN off, as one undo step.
    void keepBlend();

    // UNDO or REDO one step of the processor's undo manager, after recording what is
    // still unrecorded.
    void stepUndo (bool redo);

    // The press step: the MIDI menu for a popup press on a control, else a snapshot and a
    // new unnamed undo transaction.
    void press (const juce::MouseEvent&);

    // The refresh's steps that walk many controls, and the advice tests.
    void refreshNames();
    void refreshHeard (bool fresh);
    void refreshModuleLights();
    juce::String adviceNow() const;

    // The status line's time-out: a message older than 5000 ms goes, unless a MIDI learn
    // is armed.
    void expireStatus();

    // After an undo or redo, which may change the shores.
    void repaintShoresStrip();

    // The panels, by kind, for what their toggles share.
    enum class PanelKind
    {
        random, reset, history, pad
    };

    bool isOpen (PanelKind) const noexcept;
    void togglePanel (PanelKind);

    // Closes the panel of that kind through its toggle when it is open.
    void closeIfOpen (PanelKind);

    // A panel's onClose: its toggle posted to the message queue, run only when the editor
    // still exists and holds a panel of that kind.
    std::function<void()> closeLater (PanelKind);

    // The first steps of every opening: wayBack, then the other panels closed through
    // their toggles, in the order given, each only when open.
    void makeRoom (std::initializer_list<PanelKind> others);

    // The last steps of every opening: the panel shown in the content, its key lit, the
    // content laid out again (which places it) and the keyboard focus given to it.
    void showPanel (juce::Component& panel, juce::Button& key);

    // The last steps of every closing, once the panel is deleted: its key off, wayBack.
    void panelClosed (juce::Button& key);

    // Places the open panel over the zones it covers, and keeps the credits page, while
    // it shows, in front of everything.
    void placePanels();

    // The name spot and the credits page's close; the four panel keys' clicks.
    void buildCredits();
    void installPanelKeys();

    TolmVorlanixProcessor& processor;
    tolm::vorlanix::LookAndFeel lookAndFeel;
    Content content;

    // The top row.
    Switch previousPresetKey, nextPresetKey;
    juce::TextButton presetNameKey, saveKey, soundKey, seqKey;
    tolm::vorlanix::ui::IconKey midiKey;
    tolm::vorlanix::ui::SkinButton skinKey;
    tolm::vorlanix::ui::Learnable<tolm::vorlanix::ui::IconKey> randomKey, undoKey, redoKey, historyKey, resetKey;
    tolm::vorlanix::ui::IconKey padKey;

    std::unique_ptr<tolm::pad::Panel> padPanel;

    // The lanes and the ÁNIMA drawing, in zone 01; they make and name their own undo steps.
    tolm::vorlanix::ui::WheelView wheelView;

    // THE WHEEL and the engine keys.
    Choice rateBox, directionBox, stoneBox;
    Knob edgeKnob, rangeKnob, biteKnob, sharpKnob, glideKnob, swingKnob;
    Switch frenoSwitch;
    juce::TextButton torveKey, glassKey;

    // The modules.
    Switch followSwitch;
    Knob followAmountKnob, followAttackKnob, followReleaseKnob;
    Switch fineSwitch;
    Choice fineModeBox;
    Knob fineOffsetKnob, fineLagKnob, fineSpreadKnob;
    Switch voiceSwitch;
    Choice voiceKindBox;
    Knob voiceSizeKnob, voiceThroatKnob;
    Switch pedalSwitch;
    Choice restartBox;
    Knob chanceKnob, jitterKnob, shiftKnob;
    Switch sparksSwitch;
    Knob spinKnob, sparksKnob, crushKnob;
    Switch strikeSwitch;
    Knob chopKnob, lengthKnob, kickKnob;
    Choice strikeShapeBox;

    // TEMPO and THE MIXER.
    Knob tempoKnob, mixKnob;
    Switch drySwitch, matchSwitch, mixLockSwitch;
    Knob coarseFader, fineFader;
    Knob keepKnob, pressKnob, lowCutKnob, highCutKnob, widthKnob, outputKnob;

    // VAIVÉN.
    Switch vaivenSwitch;
    Choice routeBox, crossingBox;
    Switch tideSwitch;
    Choice tideRateBox, tideShapeBox;
    Switch padSwitch;
    Knob padXKnob, padYKnob, ferryKnob;

    int shownEngine = -1;
    bool layoutPad = false;

    juce::TextButton keepKey;

    tolm::vorlanix::ui::VaivenStrip shoresStrip;

    std::array<LfoRow, 3> lfoRows;
    std::array<tolm::vorlanix::ui::LfoScope, 3> lfoScopes;

    std::vector<Listed<juce::Slider>> knobList;
    std::vector<Listed<juce::Button>> switchList;
    std::vector<Listed<juce::ComboBox>> comboList;

    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboBoxAttachments;

    std::vector<Labelled> labelList;

    std::unique_ptr<tolm::vorlanix::ui::RandomDock> randomDock, resetPanel;
    std::unique_ptr<tolm::vorlanix::ui::HistoryPanel> historyPanel;

    juce::TooltipWindow tooltipWindow { nullptr, 650 };

    tolm::thanks::NameSpot nameSpot;
    tolm::thanks::Page creditsPage { "TOLM TORVE" };

    std::unique_ptr<juce::PropertiesFile> viewSettings;

    tolm::descifre::Text subtitleText, presetNameText;

    // Whether the last tick saw the subtitle still deciphering: the tick after its end
    // repaints it once more, so the finished word is what stays on screen.
    bool subtitleDeciphering = false;
    juce::String lastPresetName;

    // The open FONT LICENCES window, if any; the editor deletes it when it goes.
    juce::Component::SafePointer<juce::DialogWindow> licencesWindow;

    // The save dialog and the question before a file is replaced; both go with the editor.
    tolm::vorlanix::ui::SaveChooser saveChooser { processor, statusCallback() };

    // What the parameters were when the mouse went down, and how many gestures are open.
    tolm::vorlanix::ParamValues gestureSnapshot {};
    int gestureCounter = 0;

    // Names a released gesture once more 300 ms later, for the changes the parameter state
    // records only after the release; it stands for the gesture counted at that release.
    // Owned by the editor, so nothing of a closed editor is left waiting on JUCE's timers.
    struct LateNaming : juce::Timer
    {
        explicit LateNaming (TolmVorlanixEditor& e) : editor (e) {}
        void timerCallback() override;

        TolmVorlanixEditor& editor;
        int counter = 0;
    } lateNaming { *this };

    // The press the editor handled last (so it handles each press once, whether a
    // learnable control or its listener call comes first), and the component pressed.
    const juce::Component* handledPressComponent = nullptr;
    juce::Time handledPressTime;
    juce::Component::SafePointer<juce::Component> lastPressed;

    juce::String statusText;
    juce::uint32 statusTimeMs = 0;

    // The refresh's copy of engine A's view.
    tolm::vorlanix::EngineView engineView;

    // The ten module zones, in content units.
    std::array<juce::Rectangle<int>, 10> moduleZoneRects {};

    juce::String adviceText;

    // Which of the nine switchable zones show lit.
    std::array<bool, 9> moduleLights {};

    // Lets the painting tests stand in for the refresh's copies (hold amount, advice).
    friend struct tolm::test::EditorProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolmVorlanixEditor)
};
