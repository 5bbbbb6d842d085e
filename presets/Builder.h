#pragma once

#include "engine/Rows.h"
#include "presets/Preset.h"

#include <initializer_list>

namespace tolm::vorlanix
{

// A factory preset under construction. A TORVE builder starts from the parameter table's
// defaults; a GlassBuilder starts from the GLASS base. The preset code then writes the
// rows that make the preset: scalars with set, the EDGE, BITE and SHAPE lanes as short
// texts, the STRIKES steps one by one.
//
// Lane texts: one character a step from step 1, at most 64. EDGE and BITE read
// hexadecimal digits, the step being the digit / 15 ("0" 0, "8" 0.533333, "F" 1; any
// other character 0). SHAPE reads letters: TORVE H P B S N (HONE, POINT, BLADE, STROP,
// NICK), GLASS L B H N P (LP, BP, HP, NOTCH, PEAK), both a e i o u for the vowels; an
// unknown letter is POINT in TORVE and LP in GLASS.
class Builder
{
public:
    Builder (const char* name, const char* group);

    // Writes one lane (0 EDGE, 1 BITE, 2 SHAPE) from a text. With `glassLetters` SHAPE
    // reads the GLASS letters; with `repeat` a text of n < 64 characters fills steps
    // n + 1 .. 64 by repeating itself, otherwise those steps keep what they hold. A lane
    // text never sets the lane's length. STRIKES steps are whole counts, written with
    // strikes; this writes nothing for them, nor for an empty text.
    void lane (int laneIndex, const char* text, bool glassLetters, bool repeat);

    // The three lanes in this builder's own notation.
    Builder& edges (const char* text);
    Builder& bites (const char* text);
    Builder& shapes (const char* text);

    // STRIKES step s (1..64) of each listed step takes `count` (1..4).
    Builder& strikes (int count, std::initializer_list<int> steps);

    // Writes a row's value in real units. GLASS presets are clamped into range when the
    // list is finished, TORVE presets never, so a TORVE preset must write in-range values.
    Builder& set (int row, double value);

    operator Preset() const { return { name, group, values }; }

    juce::String name;
    juce::String group;
    ParamValues values {};

protected:
    Builder (const char* name, const char* group, bool glass);

private:
    bool glass = false;
};

class GlassBuilder : public Builder
{
public:
    GlassBuilder (const char* name, const char* group);
};

// The GLASS base every GLASS preset starts from: the table defaults with the ENGINE,
// the wheel, the lanes and the mixer rows a resonant step filter wants.
void applyGlassBase (ParamValues& values);

// Run over every GLASS preset once all are built: each value clamped into its row's
// range, then steps 17..64 of the four lanes repeating steps 1..16.
void finishGlass (ParamValues& values);

} // namespace tolm::vorlanix
