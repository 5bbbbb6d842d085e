#pragma once

#include "engine/ParamTable.h"

namespace tolm::vorlanix
{

// What is being loaded; it decides which rows keep their current values.
enum class LoadKind
{
    initPreset,    // the factory preset of group "INIT"
    factoryPreset, // any other factory preset
    userPreset,
    sound,
    sequence
};

// The rows of a sequence: RATE, DIRECTION, SWING, GLIDE, the lane lengths, the lanes
// and PEDAL. Every other row belongs to the sound.
bool isSequenceRow (int row) noexcept;

// The values a load sets: `loaded` with the kept rows taken from `current`. TEMPO and
// MIX LOCK are always kept, THE MIXER while MIX LOCK is on (always for a sequence), FRENO
// and the VAIVÉN rows for every load but the INIT preset; a sound keeps the sequence rows
// and a sequence keeps every row but its own.
ParamValues applyKeepRule (LoadKind kind, const ParamValues& loaded, const ParamValues& current) noexcept;

} // namespace tolm::vorlanix
