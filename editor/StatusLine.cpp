/*
 * Keeps the editor's two lines of text: messages that time out, and advice worked out anew from
 * the present state. Messages come in through say, directly or through statusCallback, and
 * expireStatus clears them from the refresh tick. adviceNow changes nothing and only returns a
 * text, which the refresh compares and stores.
 */
#include "editor/TolmVorlanixEditor.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "processor/TolmVorlanixProcessor.h"

namespace
{
using namespace tolm::vorlanix;

// Where the status line is drawn, in content units.
const juce::Rectangle<int> statusStrip (200, 48, 600, 16);

constexpr juce::uint32 statusLifeMs = 5000;

// The modules whose switch an LFO target can be silenced by, with that switch's row.
struct ModuleSwitch
{
    const char* module;
    int row;
};

constexpr ModuleSwitch moduleSwitches[] = {
    { "FOLLOW", rows::followOn }, { "FINE", rows::fineOn },     { "VOICE", rows::voiceOn },
    { "PEDAL", rows::pedalOn },   { "SPARKS", rows::sparksOn }, { "STRIKE", rows::strikeOn },
};
} // namespace

void TolmVorlanixEditor::say (const juce::String& text)
{
    statusText = text;
    statusTimeMs = clockMs();
    content.repaint (statusStrip.getIntersection (content.getLocalBounds()));
}

std::function<void (const juce::String&)> TolmVorlanixEditor::statusCallback()
{
    // The callback may outlive the editor, so it holds a SafePointer, which turns null when the
    // editor is deleted.
    return [editor = juce::Component::SafePointer<TolmVorlanixEditor> (this)] (const juce::String& text) {
        if (editor != nullptr)
            editor->say (text);
    };
}

void TolmVorlanixEditor::expireStatus()
{
    // An armed learn only postpones the clearing. The age keeps counting, so a message already
    // past its time goes on the first tick after the learn ends.
    if (statusText.isEmpty() || processor.midiMap->learnTarget.load() >= 0)
        return;

    // Unsigned subtraction stays right when the counter wraps: a message from 4294967000 read at
    // 704 is 1000 ms old.
    if (clockMs() - statusTimeMs > statusLifeMs)
    {
        statusText.clear();
        content.repaint (statusStrip.getIntersection (content.getLocalBounds()));
    }
}

// The tests run in order of precedence and the first that applies wins, so a missing input hides
// all later advice.
juce::String TolmVorlanixEditor::adviceNow() const
{
    const auto value = [this] (int row) { return processor.rawValues[(size_t) row]->load(); };
    const auto on = [&value] (int row) { return value (row) > 0.5f; };

    if (! processor.inputSeen.load())
        return "NO SOUND IN YET  |  PUT TORVE ON A TRACK THAT PLAYS";

    if (value (rows::mix) < 0.01f)
        return on (rows::dryOn) ? "MIX 0  |  ONLY THE DRY IS HEARD" : "MIX 0, DRY OFF  |  NOTHING IS HEARD";

    // FINE counts as down when its switch is off or its level is near zero; COARSE has only its
    // level.
    if (value (rows::coarse) < 0.01f && (value (rows::fineOn) < 0.5f || value (rows::fine) < 0.01f))
        return "COARSE AND FINE ARE DOWN  |  ONLY WHAT KEEP HOLDS IS HEARD";

    if (engineView.frenoFade > 0.5f)
        return value (rows::engine) >= 0.5f ? "ESPEJO  |  THE GLASS HOLDS STILL; PRESS IT (OR ESC) TO LET IT GO"
                                            : "FRENO  |  EVERYTHING HOLDS STILL; PRESS IT (OR ESC) TO LET IT GO";

    if (on (rows::strikeOn) && value (rows::pulseDepth) > 0.99f && value (rows::pulseLength) < 0.08f)
        return "STRIKE  |  CHOP FULL, LENGTH SHORT: ONLY CLICKS GET THROUGH";

    if (on (rows::vaivenOn))
    {
        bool anyShore = false;
        // Slot 0 is skipped, so a shore there alone does not silence this advice.
        for (size_t slot = 1; slot < processor.shores.size(); ++slot)
            anyShore = anyShore || processor.shores[slot].has_value();
        if (! anyShore)
            return juce::String::fromUTF8 ("VAIVÉN ON, NO SHORES YET  |  CLICK B TO TAKE A PRESET");
    }

    for (int k = 1; k <= 3; ++k)
    {
        if (value (rows::lfo (k, 0)) < 0.5f)
            continue;

        // The stored choice is clamped to the target table before it is used as an index.
        const int entry = juce::jlimit (0, (int) kLfoTargets.size() - 1, (int) value (rows::lfo (k, 3)));
        const int target = kLfoTargets[(size_t) entry].row;
        const auto module = partOf (target);

        // A target in a module without an entry in the table gives no advice. With LFO 2 on a
        // PEDAL control and PEDAL off, the text starts "LFO 2 MOVES" and ends by saying that PEDAL
        // is off.
        for (const auto& s : moduleSwitches)
            if (module == s.module && value (s.row) < 0.5f)
                return "LFO " + juce::String (k) + " MOVES " + getParamSpec (target).name + "  |  " + module
                     + " IS OFF, SO NOTHING IS HEARD";
    }

    return {};
}
