/*
 * Rewords the controls whose meaning depends on the engine. The engine row's value picks one of
 * two text sets, which then goes to the keys, the STONE box, the FRENO switch and the knob
 * tooltips. Parameters are only read here, and the keys and the box are set without notification,
 * so a refresh sends no change back to them.
 */
#include "editor/TolmVorlanixEditor.h"

#include "processor/TolmVorlanixProcessor.h"

namespace
{
// Indices into processor.rawValues.
constexpr int engineRow = 335, stoneRow = 8;

// Both lists are indexed by the clamped stone value 0 to 2, so each needs three entries in that
// order.
const char* const torveStones[] = { "SOFT", "HARD", "WHISTLE" };
const char* const glassPoles[] = { "12 dB", "24 dB", "SCREAM" };

// Both sets below are filled by position: a field moved or added here has to move or be added in
// each of them.
struct EngineTexts
{
    const char* frenoCaption;
    const char* stoneTip;
    const char* frenoTip;
    const char* sharpTip;
    const char* spinTip;
};

const EngineTexts torveTexts {
    "FRENO",
    "STONE: SOFT (one stage, wide and kind), HARD (two stages: focused, steeper, harder in the mix), WHISTLE "
    "(the stone sings at the edge as you bite harder)",
    "FRENO: the brake. Everything holds still where it is: the steps stop, the sound goes on through that one "
    "edge. Press again (or Esc) to let it go. No preset turns it on or off",
    "SHARP: how narrow the edge is (Q 0.45 .. 4). Low: a broad lift that brings the whole sound forward. High: a "
    "thin band that cuts through anything",
    "SPIN: the wheel's heat. What is above KEEP driven into the edge, a little lopsided: thicker, darker, harder. "
    "Its level is kept as it goes onto the wheel, so it is heat, not volume (a bright sound through a narrow edge "
    "can still come out a few dB quieter)",
};

const EngineTexts glassTexts {
    "ESPEJO",
    "POLES: 12 dB (one stage), 24 dB (two, steeper), SCREAM (two with drive between them: past 96 % RES it sings "
    "by itself)",
    "ESPEJO: the black mirror. The glass holds still where it is: the shards stop, the sound goes on through that "
    "one filter. Press again (or Esc) to let it go. No preset turns it on or off",
    "SHARP: the TORVE's (how narrow its edge is). In GLASS the resonance is BITE's: switch to TORVE to use it",
    "SPIN: in GLASS it is the glass's HEAT. The sound driven into the glass before it cuts: cracks, grit, a "
    "scream that comes sooner. A hot sound comes out darker and quieter",
};
} // namespace

void TolmVorlanixEditor::showEngine()
{
    // The stored float is truncated; 1 means GLASS and every other value shows TORVE.
    const int engine = (int) processor.rawValues[(size_t) engineRow]->load();
    const bool glass = engine == 1;
    const auto& texts = glass ? glassTexts : torveTexts;

    shownEngine = engine;
    torveKey.setToggleState (! glass, juce::dontSendNotification);
    glassKey.setToggleState (glass, juce::dontSendNotification);

    // The STONE row's value picks the item by id: in GLASS no item text is the row's
    // choice name, and the shown label keeps its old text until an item is selected anew.
    const auto* names = glass ? glassPoles : torveStones;
    for (int i = 0; i < 3; ++i)
        stoneBox.changeItemText (i + 1, names[i]);

    // Ids start at 1 because JUCE keeps 0 for no selection: stone 2 becomes id 3, WHISTLE or
    // SCREAM.
    const int stone = juce::jlimit (0, 2, (int) processor.rawValues[(size_t) stoneRow]->load());
    stoneBox.setSelectedId (stone + 1, juce::dontSendNotification);
    stoneBox.setTooltip (texts.stoneTip);

    // Compared first, so a call with the engine unchanged causes no repaint of the switch.
    if (frenoSwitch.getButtonText() != texts.frenoCaption)
    {
        frenoSwitch.setButtonText (texts.frenoCaption);
        frenoSwitch.repaint();
    }
    frenoSwitch.setTooltip (texts.frenoTip);

    sharpKnob.setEnabled (! glass);
    sharpKnob.setTooltip (texts.sharpTip);
    spinKnob.setTooltip (texts.spinTip);

    content.repaint (moduleZoneRects[0]);
}
