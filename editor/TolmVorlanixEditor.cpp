/*
 * Builds the editor and takes it down again. The constructor creates the controls, applies the
 * saved view choices, matches the captions to the engine, sizes the window and starts the refresh
 * timer last. The top row and the icon keys get their tooltips, clicks and MIDI targets in two
 * helpers. Some of what it touches lives outside the editor (the processor's status callback, the
 * desktop's default look, the typeface cache, the current skin), and the destructor lets go of the
 * callback and the look before the members they use are gone.
 */
#include "editor/TolmVorlanixEditor.h"

#include "editor/ViewSettings.h"
#include "editor/WindowFit.h"
#include "look/Descifre.h"
#include "look/Skin.h"
#include "processor/TolmVorlanixProcessor.h"

namespace
{
// The icon keys are made from their tooltips.
constexpr const char* randomTip = "RANDOM: pick what changes (WHEEL, STEPS, FOLLOW, FINE STONE, VOICE, PEDAL, SPARKS, "
                                  "STRIKE, MIXER, LFO) and how much, then ROLL. ORIGINAL takes you back";
constexpr const char* undoTip = "UNDO (ctrl-Z)";
constexpr const char* redoTip = "REDO (ctrl-shift-Z)";
constexpr const char* historyTip = "HISTORY: every change, newest at the top; click one to go back to it";
constexpr const char* resetTip = "RESET: choose what goes back to the start, part by part. Everything else stays; "
                                 "UNDO takes it back";
constexpr const char* padTip = "WXYZ: the TOLM PAD. X, Y, Z and W each move a control of TORVE (or four corners blend), "
                               "with TEMPLATES, HOLD, DRIVE and MIDI LEARN. Not VAIVEN's PAD: that one crosses between shores";

// The sizes the view menu offers run from 50 %.
constexpr const char* skinTip = "SKIN (NOCHE / TOLM) and SIZE (50 to 175 %). You can also drag the bottom-right corner.";

// Text with accents, such as VAIVÉN, must be read as UTF-8; JUCE's plain constructor from a char
// pointer expects ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

TolmVorlanixEditor::LfoRow::LfoRow (int number)
    : on ("LFO " + juce::String (number))
{
}

// The order of the steps matters: settings and skin before the controls, the controls before the
// first size, and the timer after everything its ticks read.
TolmVorlanixEditor::TolmVorlanixEditor (TolmVorlanixProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      content (*this),
      previousPresetKey ("<"),
      nextPresetKey (">"),
      saveKey ("SAVE"),
      soundKey ("SOUND"),
      seqKey ("SEQ"),
      midiKey ("MIDI", 5),
      randomKey (randomTip, 0),
      undoKey (undoTip, 1),
      redoKey (redoTip, 2),
      historyKey (historyTip, 3),
      resetKey (resetTip, 4),
      padKey (padTip, 7),
      wheelView (p),
      frenoSwitch ("FRENO"),
      torveKey ("TORVE"),
      glassKey ("GLASS"),
      followSwitch ("FOLLOW"),
      fineSwitch ("FINE"),
      voiceSwitch ("VOICE"),
      pedalSwitch ("PEDAL"),
      sparksSwitch ("SPARKS"),
      strikeSwitch ("STRIKE"),
      drySwitch ("DRY"),
      matchSwitch ("MATCH"),
      mixLockSwitch ("LOCK"),
      vaivenSwitch (utf8 ("VAIVÉN")),
      tideSwitch ("TIDE"),
      padSwitch ("PAD"),
      keepKey ("KEEP"),
      shoresStrip (p),
      lfoRows { { LfoRow { 1 }, LfoRow { 2 }, LfoRow { 3 } } },
      lfoScopes { { tolm::vorlanix::ui::LfoScope { p, 0 }, tolm::vorlanix::ui::LfoScope { p, 1 },
                    tolm::vorlanix::ui::LfoScope { p, 2 } } }
{
    // The drawing's two touch zones, "strike" and "glass", as the wheel view is built.
    wheelView.getPane().setupZones();

    skinKey.setTooltip (skinTip);
    skinKey.onClick = [this] { showViewMenu(); };

    // One look for the whole desktop, so menus, dialogs and panels anywhere draw through
    // it. Fonts already resolved through the previous default stay in the typeface cache.
    setLookAndFeel (&lookAndFeel);
    // The default look is shared by every JUCE window in the process, so the destructor has to
    // give it up before this member is destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();

    addAndMakeVisible (content);
    addAndMakeVisible (tooltipWindow);
    buildCredits();

    buildTopRow();

    // This callback captures the bare editor pointer, unlike statusCallback, and is valid only
    // because the destructor clears it.
    processor.onStatus = [this] (const juce::String& text) { say (text); };

    buildIconKeys();
    installPanelKeys();

    // The settings object stays with the editor, since later view choices and dock states are
    // saved through it.
    viewSettings = tolm::vorlanix::ui::openViewSettings();
    const auto choices = tolm::vorlanix::ui::readViewChoices (*viewSettings);

    // The skin is set before the colours are applied and before buildControls runs, so the
    // controls start out in the saved skin.
    tolm::vorlanix::currentSkin() = (int) (choices.noche ? tolm::vorlanix::Skin::noche : tolm::vorlanix::Skin::tolm);
    lookAndFeel.applyColours();

    content.addAndMakeVisible (wheelView);
    // The pane receives the guarded callback, which does nothing once the editor is gone.
    wheelView.getPane().onStatus = statusCallback();
    wheelView.readoutProvider = [this] { return readout(); };

    // These two steps also fill the knob, switch and combo lists that refreshHeard walks.
    buildControls();
    buildLfoRows();

    // Every engine-dependent caption, tooltip and choice list matches the engine the
    // processor has, before the first refresh.
    showEngine();
    installCallbacks();

    setResizable (true, true);
    // The limits are 0.5 and 1.75 times the 1000 x 864 content: 500 x 432 and 1750 x 1512. Both
    // have the fixed aspect ratio set below, so a corner drag can reach either end.
    setResizeLimits (500, 432, 1750, 1512);
    getConstrainer()->setFixedAspectRatio (1000.0 / 864.0);

    // The second argument includes nested children, so presses on any control also reach the
    // editor's mouseDown and mouseUp, where undo steps are opened and named.
    addMouseListener (this, true);
    setWantsKeyboardFocus (true);
    grabKeyboardFocus();

    // The saved scale may come from a larger screen, so it is fitted to the free area before it
    // becomes a window size.
    const float scale = tolm::fit::fittedScale (choices.scale, tolm::fit::freeArea (this));
    const auto size = tolm::fit::sizeAtScale (scale);
    // Setting the size triggers resized, which is why the controls already exist by now.
    setSize (size.x, size.y);

    wheelView.getPane().setRate (choices.animaRate);
    tolm::descifre::enabled() = choices.namesDecipher();
    wheelView.repaint();

    // With the name recorded here, the first tick sees no change and the preset name appears at
    // once. Only the subtitle deciphers on opening.
    lastPresetName = processor.presetName;
    presetNameText.setPlain (lastPresetName);
    subtitleText.set ("TORVE", true, juce::Time::getMillisecondCounterHiRes());

    // A tick every 33 ms is about 30 a second.
    startTimer (33);
}

TolmVorlanixEditor::~TolmVorlanixEditor()
{
    // The SafePointer does not own the window, so it is deleted by hand while the look it may draw
    // with still exists. Deleting null is harmless when none is open.
    delete licencesWindow.getComponent();

    // Cleared early, so that a status sent from here on cannot reach a half-destroyed editor.
    processor.onStatus = nullptr;

    // Another editor opened after this one keeps the desktop drawing in its look.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    // The members, this look included, are destroyed before the component base, so the component
    // must drop its pointer first.
    setLookAndFeel (nullptr);
}

// MIDI gets no click handler here; installCallbacks gives it one later in the constructor.
void TolmVorlanixEditor::buildTopRow()
{
    previousPresetKey.getProperties().set ("style", "icon");
    content.addAndMakeVisible (previousPresetKey);
    // Stepping is relative to the program index and wraps, so neither key has an end at which it
    // stops working.
    previousPresetKey.onClick = [this] { stepPreset (-1); };
    previousPresetKey.setTooltip ("The previous preset (one undo step)");

    nextPresetKey.getProperties().set ("style", "icon");
    content.addAndMakeVisible (nextPresetKey);
    nextPresetKey.onClick = [this] { stepPreset (+1); };
    nextPresetKey.setTooltip ("The next preset (one undo step)");

    presetNameKey.getProperties().set ("style", "preset");
    presetNameKey.setTooltip ("PRESETS: click for the list: EDGE, HYPNO, ZAP, STAB, BLADE, CARVE, WHISTLE, FINE, "
                              "DRIFT, FOLLOW, SPARKS, SLOW, VOICE. A preset is one undo step (UNDO brings back what "
                              "you had) and never turns FRENO on or off");
    presetNameKey.onClick = [this] { showPresetMenu(); };
    content.addAndMakeVisible (presetNameKey);

    saveKey.setTooltip ("SAVE these settings as one of MY PRESETS (Music / Marrowfen / TOLM VORLANIX / Presets)");
    saveKey.onClick = [this] { savePreset(); };
    content.addAndMakeVisible (saveKey);
    soundKey.setTooltip ("SOUNDS: the wheel and its modules without the sequence. Any preset's sound, or MY SOUNDS; "
                         "THE STEPS stay. One undo step");
    // One menu serves both halves: false asks for sounds, and true, on the SEQ key, for sequences.
    soundKey.onClick = [this] { showHalfMenu (false); };
    content.addAndMakeVisible (soundKey);
    seqKey.setTooltip ("SEQUENCES: THE STEPS (EDGE, BITE, SHAPE, STRIKES and their lengths), RATE, DIRECTION, "
                       "SWING, GLIDE and THE PEDAL. Any preset's, or MY SEQUENCES; the sound stays. One undo step");
    seqKey.onClick = [this] { showHalfMenu (true); };
    content.addAndMakeVisible (seqKey);

    midiKey.setTooltip ("MIDI: what your controller is linked to. Right-click any knob, switch or fader > MIDI "
                        "LEARN; PROGRAM CHANGE picks a preset");
    content.addAndMakeVisible (midiKey);

    // These targets are actions and not parameters. Their numbers lie far above the parameter
    // rows, 0 to 335, so a link to a key cannot be taken for a link to a knob.
    randomKey.getProperties().set ("midiTarget", 100000);
    nextPresetKey.getProperties().set ("midiTarget", 100001);
    previousPresetKey.getProperties().set ("midiTarget", 100002);
}

void TolmVorlanixEditor::buildIconKeys()
{
    // The keys are of different classes, so the list is spelled out as Component pointers.
    // Visibility is all they get here; installPanelKeys, installCallbacks and the constructor
    // supply the clicks.
    for (auto* key : std::initializer_list<juce::Component*> { &randomKey, &undoKey, &redoKey, &historyKey,
                                                               &resetKey, &padKey, &skinKey })
        content.addAndMakeVisible (key);
}
