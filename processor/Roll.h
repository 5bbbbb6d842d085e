#pragma once

#include "engine/ParamTable.h"
#include "processor/Shore.h"

#include <juce_core/juce_core.h>

#include <array>

// RANDOM's roll as functions of values and a generator, so the processor can run it inside
// its own undo transaction and a test can seed the generator. Every draw comes from the
// generator passed in; u is its float draw in [0, 1), pick(n) its bounded integer draw.
// Message thread only: nothing here is meant for the audio thread.
namespace tolm::vorlanix
{

// The part ids the RANDOM dock passes, in the fixed order their rules run. Any other word
// (a different case included) is ignored.
inline constexpr std::array<const char*, 11> kRollParts { "WHEEL", "STEPS", "FOLLOW", "FINE", "VOICE", "PEDAL",
                                                          "SPARKS", "STRIKE", "MIXER", "LFO", "VAIVEN" };

// The lane lengths a roll draws from; 16 and 32 are listed twice to come up more often.
inline constexpr std::array<int, 15> kLengths { 16, 16, 8, 12, 7, 5, 6, 3, 9, 11, 13, 4, 32, 32, 64 };

// A new value for table row `row` (clamped to the table) near `value`: one draw moves the
// value's skewed knob position by up to 0.12 + 0.88 * reach of the whole travel either way,
// clamped to the ends. Whole-number rows come back rounded, halves away from zero. A value
// that is not a number counts as the row's minimum.
float nudge (float value, int row, float reach, juce::Random& generator);

// "SUBTLE" below 0.25, "MILD" below 0.5, "BOLD" below 0.8, else "WILD"; the amount is taken
// as it is, unclamped.
juce::String strengthWord (float amount);

// The name of a roll's undo step: "RANDOM  ", the entries of `parts` as given, joined by
// single blanks, then "  (", the strength word and ")".
juce::String rollLabel (const juce::StringArray& parts, float amount);

// What one roll moves and how far. `from` holds the values the roll starts from, `to` the
// drawn targets, `applied` the values in force when the record was last blended, and
// `thresholds` (0.02 .. 0.98 per row) the amount above which a whole-number row switches.
// The VAIVÉN rows are written into `from` as well as `to`, so they jump at any amount.
struct RollRecord
{
    ParamValues from {};
    ParamValues to {};
    ParamValues applied {};
    ParamValues thresholds {};
};

// Draws a roll of the ticked `parts` from the `current` values. The part rules run in the
// order of kRollParts whatever the order or repetition in `parts`, then the 336 thresholds
// are drawn, then the VAIVÉN rules; so one seed always gives the same record. `amount`
// only sets TIDE's chance (0.3 + 0.6 * amount, unclamped). A row outside the ticked parts
// keeps its current value in `to`; FRENO, TEMPO, MIX LOCK, ENGINE, the VOICE switch, MIX,
// DRY, MATCH, OUT, CROSSING and the three PAD rows are never drawn.
RollRecord drawRoll (const ParamValues& current, const juce::StringArray& parts, float amount,
                     juce::Random& generator);

// The factory presets that become the new shores after a roll with VAIVÉN: with
// n = min(route, 6) + 2 slots on the route, slots 1 .. n - 1 each get preset
// 1 + pick(presetCount - 1), drawn in slot order, so preset 0 never serves. Slot 0 (the
// knobs) and the slots from n on hold -1, as do all slots when there is no preset but the
// first to draw from. `route` is the rolled ROUTE index, clamped to 0..6.
std::array<int, tolm::vaiven::kNumShores> pickShorePresets (int route, int presetCount, juce::Random& generator);

// The values the record stands for at amount `amount` (clamped to 0..1; not a number
// counts as 0). A row whose `current` value differs from `applied` by more than 0.000001
// moved while the roll ran: its `from` and `to` become the current value, so it stays
// where it is. Whole-number rows take `to` once their threshold lies below the amount;
// real rows move by the amount along their skewed knob travel.
ParamValues blendRoll (RollRecord& record, const ParamValues& current, float amount);

} // namespace tolm::vorlanix
