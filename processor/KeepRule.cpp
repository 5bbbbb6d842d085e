/*
 * Merges a load with the values in place: the result starts as a full copy of `loaded`, and one
 * pass over the table puts the current value back wherever a condition holds, so each condition
 * can only add kept rows. Row groups are inclusive index ranges, so reordering the row numbers
 * changes what is kept.
 */
#include "processor/KeepRule.h"

#include "engine/Rows.h"

namespace tolm::vorlanix
{
namespace
{
    bool isMixerRow (int row) noexcept { return row >= rows::mix && row <= rows::output; }

    bool isVaivenRow (int row) noexcept
    {
        return (row >= rows::vaivenOn && row <= rows::vaivenCrossing)
               || (row >= rows::vaivenPad && row <= rows::vaivenPadY);
    }
} // namespace

bool isSequenceRow (int row) noexcept
{
    return (row >= rows::rate && row <= rows::glide)
           || (row >= rows::edgeLength && row <= rows::lastStep)
           || (row >= rows::pedalOn && row <= rows::restart);
}

ParamValues applyKeepRule (LoadKind kind, const ParamValues& loaded, const ParamValues& current) noexcept
{
    // Read from `current`, so a preset's own MIX LOCK value has no say here.
    const bool mixLockOn = current[(size_t) rows::mixLock] >= 0.5f;
    ParamValues out = loaded;

    for (int row = 0; row < kNumParams; ++row)
    {
        bool keep = row == rows::tempo || row == rows::mixLock;
        keep = keep || (isMixerRow (row) && (mixLockOn || kind == LoadKind::sequence));
        keep = keep || ((row == rows::freno || isVaivenRow (row)) && kind != LoadKind::initPreset);
        keep = keep || (kind == LoadKind::sound && isSequenceRow (row));
        keep = keep || (kind == LoadKind::sequence && ! isSequenceRow (row));

        if (keep)
            out[(size_t) row] = current[(size_t) row];
    }
    return out;
}

} // namespace tolm::vorlanix
