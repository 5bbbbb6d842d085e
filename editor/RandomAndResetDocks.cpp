/*
 * Builds the RANDOM and RESET panels, both from the one RandomDock class, and connects them to the
 * processor. A dock is made with its chips and quick choices, takes back its stored state, and
 * then gets callbacks that run the roll, the switch to the original or the reset, and write the
 * outcome into the dock's status line. storeDockState is the other half of restore: the editor
 * calls it just before it deletes a dock, so the next one opens as the last was left.
 */
#include "editor/RandomAndResetDocks.h"

#include "processor/Roll.h"
#include "processor/TolmVorlanixProcessor.h"

namespace tolm::vorlanix::ui
{

namespace
{
    // The ten module names of the parameter table, in chip order: RANDOM's part ids but
    // VAIVEN, its last.
    const juce::StringArray& parts()
    {
        static const juce::StringArray names = []
        {
            juce::StringArray ids;
            // Written as i + 1 < size, not i < size - 1, which would wrap round to a huge number
            // if the list were empty.
            for (size_t i = 0; i + 1 < kRollParts.size(); ++i)
                ids.add (kRollParts[i]);
            return ids;
        }();
        return names;
    }

    std::vector<RandomDock::Chip> chipsOf (const juce::StringArray& ids)
    {
        std::vector<RandomDock::Chip> chips;
        for (const auto& id : ids)
            chips.push_back ({ id, partTip (id) });
        return chips;
    }

    juce::StringArray partsAnd (const char* last)
    {
        // A copy, so that adding the last id leaves the shared list of parts() as it is.
        auto ids = parts();
        ids.add (last);
        return ids;
    }

    void restore (RandomDock& dock, const juce::PropertySet* settings, const juce::Identifier& key)
    {
        // Without settings the dock keeps the state it was built with; a key not stored yet hands
        // it an empty string.
        if (settings != nullptr)
            dock.setState (settings->getValue (key, {}));
    }
} // namespace

juce::String partTip (const juce::String& id)
{
    static const std::pair<const char*, const char*> tips[] = {
        { "WHEEL", "WHEEL: RATE, DIRECTION, SWING, GLIDE, EDGE, RANGE, BITE, SHARP, STONE (RESET also lets go of FRENO)" },
        { "STEPS", "STEPS: the 16 steps of EDGE, BITE, SHAPE and STRIKES, and each lane's LENGTH" },
        { "FOLLOW", "FOLLOW: its light, AMOUNT, ATTACK, RELEASE" },
        { "FINE", "FINE STONE: its light, OFFSET, MODE, LAG, SPREAD" },
        { "VOICE", "VOICE: its light, KIND, MOUTH, THROAT" },
        { "PEDAL", "PEDAL: its light, CHANCE, JITTER, SHIFT, RESTART" },
        { "SPARKS", "SPARKS: its light, SPIN, SPARKS, CRUSH" },
        { "STRIKE", "STRIKE: its light, CHOP, LENGTH, KICK, SHAPE" },
        { "MIXER", "MIXER: COARSE, FINE, KEEP, PRESS, LOW / HIGH CUT, WIDTH, MATCH (RESET also puts back MIX, DRY and OUT)" },
        { "LFO", "LFO: the three LFOs: their lights, WAVE, RATE, TARGET, DEPTH" },
        { "VAIVEN", "VAIVEN: new shores from the factory presets and a route (wilder: the tide too); VAIV\xc3\x89N turns on" },
        { "SHORES", "SHORES: VAIV\xc3\x89N's shores B .. H, emptied (A is always the knobs)" },
    };

    // An id without an entry serves as its own tip. The texts go through fromUTF8 for the accented
    // letter in some of them.
    for (const auto& [chip, tip] : tips)
        if (id == chip)
            return juce::String::fromUTF8 (tip);
    return id;
}

juce::String rollStatus (const juce::StringArray& ids)
{
    // With VAIVEN ticked the ferry does change, so the note leaves it out.
    return "RANDOM  " + ids.joinIntoString (" ")
         + (ids.contains ("VAIVEN") ? "   (MIX, DRY, OUT, MATCH, FRENO AND TEMPO NEVER CHANGE)"
                                    : "   (MIX, DRY, OUT, MATCH, FRENO, TEMPO AND VAIVEN NEVER CHANGE)");
}

juce::String resetStatus (const juce::StringArray& names)
{
    // The names are those that applyReset returned, not the chips that were ticked, so the list
    // can be empty even after a press with chips ticked.
    if (names.isEmpty())
        return "NOTHING TO RESET";
    return "RESET  " + names.joinIntoString (" ") + "  (UNDO takes it back)";
}

void showOriginal (RandomDock& dock, const TolmVorlanixProcessor& processor)
{
    // Takes both flags from the processor, which outlives the dock: a dock opened again after a
    // roll can still offer the values from before it.
    dock.setOriginal (processor.preRollValues.has_value(), processor.showingPreRoll);
}

void rollFromDock (TolmVorlanixProcessor& processor, RandomDock& dock, const juce::StringArray& ids, float amount)
{
    processor.roll (ids, amount);
    dock.status = rollStatus (ids);
    // Set directly rather than through showOriginal: there is now an original to go back to, and
    // the rolled values are the ones showing.
    dock.setOriginal (true, false);
    dock.repaint();
}

void switchOriginal (TolmVorlanixProcessor& processor, RandomDock& dock)
{
    // With no roll kept the switch does nothing, and the status stays as it was rather
    // than report a switch that did not happen.
    const auto text = processor.toggleOriginal();
    // Must follow toggleOriginal, so that the dock shows the state after the switch.
    showOriginal (dock, processor);
    if (text.isNotEmpty())
        dock.status = text;
    dock.repaint();
}

void resetFromDock (TolmVorlanixProcessor& processor, RandomDock& dock, const juce::StringArray& ids,
                    const std::function<void()>& onShoresChanged)
{
    dock.status = resetStatus (processor.applyReset (ids));
    dock.repaint();
    // Called after every reset, whichever parts were ticked. The editor passes a repaint of its
    // shores strip here; an empty function is skipped.
    if (onShoresChanged)
        onShoresChanged();
}

std::unique_ptr<RandomDock> makeRandomDock (TolmVorlanixProcessor& processor, const juce::PropertySet* settings,
                                            std::function<void()> onClose)
{
    const std::vector<RandomDock::Quick> quicks {
        { "THE SEQUENCE", { "STEPS" } },
        { "THE WHEEL", { "WHEEL", "STEPS" } },
        { "THE MODULES", { "FOLLOW", "FINE", "VOICE", "PEDAL", "SPARKS", "STRIKE", "LFO" } },
        { "ALL", parts() },
        { "EVERYTHING", partsAnd ("VAIVEN") },
    };

    auto dock = std::make_unique<RandomDock> (chipsOf (partsAnd ("VAIVEN")), quicks, juce::StringArray { "STEPS" },
                                              RandomDock::Words {});
    restore (*dock, settings, randomSetting);

    // The callbacks hold a plain pointer to the dock that owns them, which stays good when the
    // unique_ptr moves to the caller. Capturing the owner itself would make the dock keep itself
    // alive. The processor is held by reference and must outlive the dock.
    auto* d = dock.get();
    dock->onRoll = [&processor, d] (const juce::StringArray& ids, float amount) { rollFromDock (processor, *d, ids, amount); };
    dock->onOriginal = [&processor, d] { switchOriginal (processor, *d); };
    showOriginal (*dock, processor);
    dock->onClose = std::move (onClose);
    return dock;
}

std::unique_ptr<RandomDock> makeResetDock (TolmVorlanixProcessor& processor, const juce::PropertySet* settings,
                                           std::function<void()> onClose, std::function<void()> onShoresChanged)
{
    // A copy again, so removing MIXER here does not take it out of the ALL BUT THE SHORES choice
    // below.
    auto soundOnly = parts();
    soundOnly.removeString ("MIXER");

    const std::vector<RandomDock::Quick> quicks {
        { "SOUND ONLY", soundOnly },
        { "ALL BUT THE SHORES", parts() },
        { "EVERYTHING", partsAnd ("SHORES") },
    };

    RandomDock::Words words;
    words.title = "RESET";
    words.act = "RESET";
    words.actTip = "RESET (RETURN): what is ticked goes back to the start, as one undo step";
    words.close = "CANCEL";
    words.closeTip = "CANCEL (ESC): nothing changes. The RESET key opens it again";
    words.hint = "EVERYTHING ELSE STAYS. UNDO TAKES IT BACK.";
    // A reset has no strength to set: the onRoll handler below ignores the amount it is given.
    words.showAmount = false;

    auto dock = std::make_unique<RandomDock> (chipsOf (partsAnd ("SHORES")), quicks, juce::StringArray { "STEPS" },
                                              std::move (words));
    restore (*dock, settings, resetSetting);

    auto* d = dock.get();
    // The dock's roll action does the reset here. onOriginal is left unset, since only RANDOM has
    // an original to switch to.
    dock->onRoll = [&processor, d, shoresChanged = std::move (onShoresChanged)] (const juce::StringArray& ids, float)
    {
        resetFromDock (processor, *d, ids, shoresChanged);
    };
    dock->onClose = std::move (onClose);
    return dock;
}

void storeDockState (const RandomDock& dock, juce::PropertiesFile* settings, const juce::Identifier& key)
{
    // Accepts null as restore does, so the docks also work without a settings file; their state is
    // then lost on closing.
    if (settings == nullptr)
        return;
    settings->setValue (key, dock.getState());
    // Written out at once, so the state does not depend on a later save.
    settings->saveIfNeeded();
}

} // namespace tolm::vorlanix::ui
