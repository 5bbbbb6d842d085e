#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace tolm::vorlanix
{

// The number of rows of the parameter table; every ParamValues holds one value per row.
constexpr int kNumParams = 336;

enum ParamKind : int
{
    kindReal = 0,
    kindInt = 1,
    kindBool = 2,
    kindChoice = 3
};

// One row of the parameter table. Values are in real units; a row is addressed by its
// index (see Rows.h), never by pointer.
struct ParamSpec
{
    juce::String id;     // saved and linked under this key
    juce::String name;   // display name in capitals, UTF-8
    juce::String unit;   // "%", "Hz", "oct", "ms", "dB", "BPM", the markers "bite" and "q", or empty
    int kind = kindReal;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float defaultValue = 0.0f;
    // When strictly inside the range, the value that sits at mid-travel; otherwise the
    // row is linear. A centre of 0 counts too whenever 0 lies strictly inside the range.
    float centre = 0.0f;
    juce::StringArray choices;
};

// One value per table row, in real units (whole numbers for int, bool and choice rows;
// a bool is on at 0.5 or more).
using ParamValues = std::array<float, kNumParams>;

// The row of `index` clamped to 0..335. The table is built on the first call and never
// changes afterwards, so the reference stays valid and may be read on any thread.
const ParamSpec& getParamSpec (int index);

// A value as a row may hold it: inside the row's range, and the row's default when it
// is not finite. Every value that comes from outside (a host, a file, MIDI) passes here.
float limitToRow (int index, float value);

// The row whose id is exactly `id`, or -1.
int rowOfId (const juce::String& id);

// The table's defaults, row by row.
const ParamValues& getDefaultValues();

// The module a row belongs to ("WHEEL", "STEPS", "FOLLOW", ...), empty for the VAIVÉN,
// TEMPO, MIX LOCK and ENGINE rows and for indices outside the table.
juce::String partOf (int index);

struct LfoTarget
{
    const char* name;
    int row;
};

// What an LFO TARGET choice moves: the index of a choice is the index of its entry.
inline constexpr std::array<LfoTarget, 24> kLfoTargets { {
    { "EDGE", 4 },          { "BITE", 6 },         { "RANGE", 5 },        { "SHARP", 7 },
    { "GLIDE", 3 },         { "MOUTH", 281 },      { "THROAT", 282 },     { "FINE OFFSET", 275 },
    { "FINE SPREAD", 278 }, { "CHANCE", 284 },     { "JITTER", 285 },     { "SHIFT", 286 },
    { "SPIN", 289 },        { "SPARKS", 290 },     { "CRUSH", 291 },      { "CHOP", 293 },
    { "LENGTH", 294 },      { "KICK", 295 },       { "FOLLOW", 271 },     { "KEEP", 301 },
    { "PRESS", 302 },       { "LOW CUT", 303 },    { "HIGH CUT", 304 },   { "WIDTH", 305 },
} };

// The 24 LFO target names in choice order.
juce::StringArray getLfoTargetNames();

// The text of a real row's value, chosen by the row's unit label.
juce::String valueToText (const ParamSpec& spec, float value);

} // namespace tolm::vorlanix
