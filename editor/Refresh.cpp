/*
 * Keeps the open editor in step with the processor by polling on every timer tick and comparing
 * what the processor holds with what the controls last showed. timerCallback sets the order: the
 * window first, then keys, names and the RANDOM request, then a new copy of the engine view, which
 * feeds the wheel, the hold repaint and the advice. refreshHeard marks controls whose heard value
 * has left the set one, and refreshModuleLights follows the module switches. The remembered values
 * (component properties, the last name, the last lights) confine those repaints to real
 * differences, while the wheel and the LFO scopes are fed on each tick.
 */
#include "editor/TolmVorlanixEditor.h"

#include "editor/RandomAndResetDocks.h"
#include "editor/StrandedXEvents.h"
#include "editor/WindowFit.h"
#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "processor/TolmVorlanixProcessor.h"

#include <cmath>

namespace
{
using namespace tolm::vorlanix;

// Heard values this old or older are not what is heard any more.
constexpr juce::uint32 staleMs = 400;

// A knob shows its heard value once it is this far from the set one (normalised), and
// moves the marker only by more than the step after that.
constexpr float heardDistance = 0.004f;
// With both limits, a knob set at 0.500 and heard at 0.503 has no marker. At 0.510 it gets one; at
// 0.511 the marker stays put, as 0.001 is within the step, and at 0.512 it moves.
constexpr float heardStep = 0.0015f;

// A change of the hold amount this small repaints nothing.
constexpr float holdStep = 0.001f;

// The subtitle and the title overlap, but they are repainted for different reasons: the first
// while its text deciphers, the second when the hold amount moves.
const juce::Rectangle<int> subtitleArea (20, 8, 360, 40);
const juce::Rectangle<int> titleArea (20, 10, 360, 36);

// The rows whose switches light their module zones, in the order of the light flags;
// the last flag is any LFO on.
constexpr int moduleLightRows[] = { rows::followOn, rows::fineOn,   rows::voiceOn, rows::pedalOn,
                                    rows::sparksOn, rows::strikeOn, rows::vaivenOn, rows::freno };

// The list is built on the first call and then returned by reference, so refreshHeard can ask for
// it on every tick without building it again.
const juce::StringArray& glassPoleNames()
{
    static const juce::StringArray names { "12 dB", "24 dB", "SCREAM" };
    return names;
}

} // namespace

void TolmVorlanixEditor::timerCallback()
{
    // The window fit's step comes first, before anything is brought up to date.
    tolm::fit::fitWindow (*this);
    tolm::vorlanix::ui::serveStrandedXEvents();

    const auto value = [this] (int row) { return processor.rawValues[(size_t) row]->load(); };
    const auto on = [&value] (int row) { return value (row) > 0.5f; };

    // The WXYZ key is lit while the pad panel is open or the pad moves on its own.
    const auto& pad = *processor.padEngine;
    // An open panel is enough by itself. With the panel closed, the pad must be on and also driven
    // or held, so a pad that is merely on leaves the key dark.
    const bool padLit = padPanel != nullptr || (pad.isOn() && (pad.isDriveOn() || pad.isHold()));
    if (padKey.getToggleState() != padLit)
        padKey.setToggleState (padLit, juce::dontSendNotification);

    refreshNames();

    // The MIDI action RANDOM rolls through the dock, opened for it when it is closed; the
    // request is taken once, however often it was made since the last tick.
    if (randomDock != nullptr)
        tolm::vorlanix::ui::showOriginal (*randomDock, processor);
    if (processor.randomRequest.exchange (false))
    {
        // The toggle would close an open dock, so it is called only when there is none. The
        // pointer is tested again afterwards because the roll needs a dock that really opened.
        if (randomDock == nullptr)
            toggleRandomDock();
        if (randomDock != nullptr)
            randomDock->roll();
    }

    // A learn target of zero or more means a MIDI learn is armed; a negative one means none is.
    midiKey.setToggleState (processor.midiMap->learnTarget.load() >= 0, juce::dontSendNotification);

    // The engine can change without its keys being clicked, by an undo or a preset for instance,
    // so the row is compared with the engine last shown.
    if ((int) value (rows::engine) != shownEngine)
        showEngine();

    // SPREAD is usable only in the FINE modes other than 0.
    const bool spreadMatters = (int) value (rows::fineMode) != 0;
    if (fineSpreadKnob.isEnabled() != spreadMatters)
        fineSpreadKnob.setEnabled (spreadMatters);

    // The old hold amount must be read before the next line overwrites the view, or there would be
    // nothing to compare the new one with.
    const float heldBefore = engineView.frenoFade;
    engineView = processor.engineA.copyView();

    wheelView.frame (engineView);
    shoresStrip.refresh();

    const bool padOn = on (rows::vaivenPad);
    if (padOn != layoutPad)
    {
        // The VAIVÉN controls have a different arrangement with PAD on, so they are placed again
        // before their zone is repainted. Index 8 is the ninth zone.
        layoutContent();
        layoutPad = padOn;
        content.repaint (moduleZoneRects[8].getIntersection (content.getLocalBounds()));
    }

    if (std::abs (engineView.frenoFade - heldBefore) > holdStep)
    {
        content.repaint (titleArea);
        // The margin of 6 units includes what the content paints just around the switch.
        content.repaint (frenoSwitch.getBounds().expanded (6));
    }

    // Taken after the engine view is copied, because the advice reads the hold amount from that
    // copy.
    auto advice = adviceNow();
    if (advice != adviceText)
    {
        adviceText = std::move (advice);
        content.repaint (moduleZoneRects[0].withHeight (30));
    }

    // Once no block has been processed for 400 ms, the heard values count as stale and
    // refreshHeard takes the markers away.
    refreshHeard (clockMs() - processor.lastBlockMs.load() < staleMs);

    // One value is pushed per tick, so the scopes advance at the timer's pace and not at the
    // audio's.
    for (size_t k = 0; k < lfoScopes.size(); ++k)
        lfoScopes[k].push (processor.lfoNow[k].load());

    refreshModuleLights();
    expireStatus();
}

void TolmVorlanixEditor::refreshNames()
{
    const double now = juce::Time::getMillisecondCounterHiRes();

    // A changed name starts the deciphering effect at this moment; the lines below then ask for
    // the text as it stands at each tick until it settles.
    if (processor.presetName != lastPresetName)
    {
        lastPresetName = processor.presetName;
        presetNameText.set (lastPresetName, true, now);
    }

    const auto shown = presetNameText.shown (now);
    if (presetNameKey.getButtonText() != shown)
        presetNameKey.setButtonText (shown);

    const bool deciphering = subtitleText.getText().isNotEmpty() && subtitleText.getEnd() > now;
    if (deciphering || subtitleDeciphering)
        content.repaint (subtitleArea);
    subtitleDeciphering = deciphering;

    const auto& sound = processor.soundName;
    const auto& sequence = processor.sequenceName;
    // The lit state tells only whether there is a name. The "shown" property keeps the name
    // itself, so going from one sound straight to another also renews the tooltip.
    if (soundKey.getToggleState() != sound.isNotEmpty() || seqKey.getToggleState() != sequence.isNotEmpty()
        || soundKey.getProperties()["shown"].toString() != sound || seqKey.getProperties()["shown"].toString() != sequence)
    {
        soundKey.setToggleState (sound.isNotEmpty(), juce::dontSendNotification);
        seqKey.setToggleState (sequence.isNotEmpty(), juce::dontSendNotification);
        soundKey.getProperties().set ("shown", sound);
        seqKey.getProperties().set ("shown", sequence);

        auto tip = "PRESET  " + processor.presetName;
        if (sound.isNotEmpty())
            tip << "  + SOUND " << sound;
        if (sequence.isNotEmpty())
            tip << "  + SEQ " << sequence;
        presetNameKey.setTooltip (tip + ". One undo step");
    }
}

// Walks knobs, switches and combo boxes in turn. The "heard" property on a control is both the
// marker and the memory of what was last shown. With `fresh` false nothing is wanted, so existing
// markers are removed and the controls show their set values again.
void TolmVorlanixEditor::refreshHeard (bool fresh)
{
    static const juce::Identifier heardId ("heard");

    for (const auto& [slider, row] : knobList)
    {
        const auto& p = *processor.tableParams[(size_t) row];
        bool wanted = false;
        float heard = 0.0f;
        if (fresh)
        {
            // The heard value is in the parameter's own units, while getValue is normalised.
            // Converting first lets one distance serve knobs of every range.
            heard = p.convertTo0to1 (processor.heardValues[(size_t) row].load());
            wanted = std::abs (heard - p.getValue()) > heardDistance;
        }

        auto& marks = slider->getProperties();
        const auto* shown = marks.getVarPointer (heardId);
        if (shown == nullptr && ! wanted)
            continue;

        // Three outcomes remain: a marker no longer wanted is removed, one that moved too little
        // is left without a repaint, and a new or moved one is stored.
        if (! wanted)
            marks.remove (heardId);
        else if (shown != nullptr && std::abs ((float) (double) *shown - heard) <= heardStep)
            continue;
        else
            marks.set (heardId, (double) heard);

        slider->repaint();
    }

    for (const auto& [button, row] : switchList)
    {
        const bool heardOn = processor.heardValues[(size_t) row].load() >= 0.5f;
        const bool setOn = processor.rawValues[(size_t) row]->load() >= 0.5f;
        const bool wanted = fresh && heardOn != setOn;

        auto& marks = button->getProperties();
        // The property is present exactly while the switch is marked, so its presence alone tells
        // whether the marking must change.
        if (marks.contains (heardId) == wanted)
            continue;

        if (wanted)
            marks.set (heardId, heardOn);
        else
            marks.remove (heardId);
        button->repaint();
    }

    const bool glass = processor.rawValues[(size_t) rows::engine]->load() >= 0.5f;
    for (const auto& [box, row] : comboList)
    {
        const int heardChoice = juce::roundToInt (processor.heardValues[(size_t) row].load());
        const int setChoice = juce::roundToInt (processor.rawValues[(size_t) row]->load());
        const bool differs = fresh && heardChoice != setChoice;

        // STONE has its own names in GLASS, which the parameter's choice list does not hold.
        const auto& names = (row == rows::stone && glass) ? glassPoleNames() : getParamSpec (row).choices;
        const int shownChoice = differs ? heardChoice : setChoice;
        // An index outside the list gives an empty text instead of a read past its end.
        const auto wanted = juce::isPositiveAndBelow (shownChoice, names.size()) ? names[shownChoice] : juce::String();

        auto* label = tolm::vorlanix::ui::ChoiceBox::labelOf (*box);
        const bool marked = box->getProperties()[heardId];
        if (marked == differs && (label == nullptr || label->getText() == wanted))
            continue;

        box->getProperties().set (heardId, differs);
        // Only the label's text changes, not the box's selection, so showing a heard choice never
        // writes to the parameter. When the difference ends, the same line puts the set choice's
        // name back.
        if (label != nullptr)
            label->setText (wanted, juce::dontSendNotification);
        box->repaint();
    }
}

void TolmVorlanixEditor::refreshModuleLights()
{
    const auto on = [this] (int row) { return processor.rawValues[(size_t) row]->load() > 0.5f; };

    std::array<bool, 9> lights {};
    // The table fills lights 0 to 7; light 8 is on when at least one of the three LFOs is.
    for (size_t i = 0; i < std::size (moduleLightRows); ++i)
        lights[i] = on (moduleLightRows[i]);
    lights[8] = on (rows::lfo (1, 0)) || on (rows::lfo (2, 0)) || on (rows::lfo (3, 0));

    if (lights != moduleLights)
    {
        moduleLights = lights;
        content.repaint();
    }
}
