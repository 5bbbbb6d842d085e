/*
 * Answers the editor's engine, KEEP, undo, redo and MIDI keys and writes the readout of what is
 * playing. installCallbacks ties the keys to the editor's methods, and an engine change or a kept
 * blend goes through the processor as a named undo step. The readout goes the other way: it takes
 * the values the processor last heard, or the parameters' settings when no block has come lately,
 * and turns them into names and units.
 */
#include "editor/TolmVorlanixEditor.h"

#include "editor/KeepBlend.h"
#include "engine/Rows.h"
#include "panels/HistoryPanel.h"
#include "processor/TolmVorlanixProcessor.h"

using tolm::vorlanix::ui::HistoryPanel;

namespace
{
namespace rows = tolm::vorlanix::rows;

// Heard values older than this are not what is heard any more.
constexpr juce::uint32 freshMs = 399;

const char* const rateNames[] = { "1/64", "1/32T", "1/32", "1/16T", "1/16", "1/16D", "1/8T",
                                  "1/8",  "1/8D",  "1/4T", "1/4",   "1/2",  "1 BAR" };
const char* const directionNames[] = { "FORWARD", "BACKWARD", "PENDULUM", "RANDOM", "DRUNK" };
const char* const stoneNames[] = { "SOFT", "HARD", "WHISTLE" };
const char* const poleNames[] = { "12 dB", "24 dB", "SCREAM" };

// The name at a value's whole part; empty outside the list.
template <size_t n>
juce::String nameAt (const char* const (&names)[n], float value)
{
    // The cast cuts the fraction off, so 4.9 gives index 4, which is 1/16 in rateNames. A value
    // between -1 and 0 also becomes 0 and shows the first name.
    const int index = (int) value;
    return index >= 0 && index < (int) n ? juce::String (names[index]) : juce::String();
}

juce::String edgeText (float hz)
{
    if (hz >= 1000.0f)
        return juce::String (hz / 1000.0f, 1) + " kHz";
    return juce::String (juce::roundToInt (hz)) + " Hz";
}
} // namespace

void TolmVorlanixEditor::installCallbacks()
{
    torveKey.onClick = [this] { selectEngine (0); };
    glassKey.onClick = [this] { selectEngine (1); };
    keepKey.onClick = [this] { keepBlend(); };
    undoKey.onClick = [this] { stepUndo (false); };
    redoKey.onClick = [this] { stepUndo (true); };
    midiKey.onClick = [this] { showMidiLinks(); };
}

void TolmVorlanixEditor::selectEngine (int engine)
{
    if (engine != (int) processor.rawValues[(size_t) rows::engine]->load())
    {
        // As toggleAsStep: the step before keeps what it still had unrecorded, and the new
        // engine is recorded in this one before anything else can join it.
        processor.beginStep (juce::String ("ENGINE  ") + (engine <= 0 ? "TORVE" : "GLASS"));
        // The host takes values from 0 to 1, hence the conversion below, and the gesture around it
        // marks the change as one touch.
        auto* p = processor.tableParams[(size_t) rows::engine];
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (engine > 0 ? 1.0f : 0.0f));
        p->endChangeGesture();
        processor.recordChanges();
    }

    showEngine();
}

void TolmVorlanixEditor::keepBlend()
{
    if (processor.rawValues[(size_t) rows::vaivenOn]->load() < 0.5f)
    {
        say (juce::String::fromUTF8 ("VAIVÉN IS OFF  |  NOTHING TO KEEP"));
        return;
    }

    // keptBlend is worked out as an argument, so it reads the processor before setValues
    // overwrites the knobs.
    processor.setValues (tolm::vorlanix::ui::keptBlend (processor),
                         HistoryPanel::name (juce::String::fromUTF8 ("VAIVÉN") + "  KEEP"));
    processor.endRandomComparison();
    say (juce::String::fromUTF8 ("VAIVÉN  |  KEPT  |  THE KNOBS ARE THE BLEND NOW (UNDO TAKES IT BACK)"));
}

void TolmVorlanixEditor::stepUndo (bool redo)
{
    // Changes still unrecorded go into the history first; otherwise the undo would pass over them
    // and take back an older step.
    processor.recordChanges();
    if (redo)
        processor.redoStep();
    else
        processor.undoStep();
    repaintShoresStrip();
}

void TolmVorlanixEditor::repaintShoresStrip()
{
    shoresStrip.repaint();
}

juce::String TolmVorlanixEditor::readout() const
{
    // A block 399 ms old still counts as fresh; at 400 ms the readout falls back to the
    // parameters' settings.
    const bool fresh = clockMs() - processor.lastBlockMs.load() <= freshMs;
    const auto value = [this, fresh] (int row) {
        return fresh ? processor.heardValues[(size_t) row].load() : processor.rawValues[(size_t) row]->load();
    };

    const auto rate = nameAt (rateNames, value (rows::rate));
    const auto direction = nameAt (directionNames, value (rows::direction));
    const auto edge = edgeText (value (rows::edge));
    const float bite = value (rows::bite);

    // The bite and stone rows read differently by engine: bite 0.5 is +9.0 dB under TORVE and RES
    // 50% under GLASS, and stone 1 is HARD or 24 dB.
    if (processor.rawValues[(size_t) rows::engine]->load() < 0.5f)
        return rate + "   " + direction + "   EDGE " + edge + "   BITE +"
             + juce::String (18.0f * juce::jlimit (0.0f, 1.0f, bite), 1) + " dB   " + nameAt (stoneNames, value (rows::stone));

    return rate + "   " + direction + "   " + edge + "   RES " + juce::String (juce::roundToInt (100.0f * bite)) + "%   "
         + nameAt (poleNames, value (rows::stone));
}
