/*
 * Checks applyKeepRule against a hand-written table for five load kinds, first with MIX LOCK off
 * and then with it on, and spot-checks isSequenceRow around the edges of its row ranges. The
 * loaded and the current value of a row differ widely, so each result shows which side it came
 * from. groupRule puts a row into its group from row ranges alone and never calls the code under
 * test.
 */
#include "engine/Rows.h"
#include "processor/KeepRule.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;

namespace
{
    // Which rows of a load take the loaded value, by row group, as a table independent of
    // the code: 'L' loaded, 'K' kept, 'M' kept only while MIX LOCK is on.
    struct Expect
    {
        LoadKind kind;
        char tempoAndLock, mixer, frenoAndVaiven, sequenceRows, soundRows;
    };

    const Expect expectations[] = {
        { LoadKind::initPreset,    'K', 'M', 'L', 'L', 'L' },
        { LoadKind::factoryPreset, 'K', 'M', 'K', 'L', 'L' },
        { LoadKind::userPreset,    'K', 'M', 'K', 'L', 'L' },
        { LoadKind::sound,         'K', 'M', 'K', 'K', 'L' },
        { LoadKind::sequence,      'K', 'K', 'K', 'L', 'K' },
    };

    char groupRule (const Expect& e, int row)
    {
        if (row == rows::tempo || row == rows::mixLock)
            return e.tempoAndLock;
        // The first match wins: a row caught here or above never reaches the sequence ranges
        // below, whatever its index.
        if (row >= rows::mix && row <= rows::output)
            return e.mixer;
        if (row == rows::freno || (row >= rows::vaivenOn && row <= rows::vaivenCrossing)
            || (row >= rows::vaivenPad && row <= rows::vaivenPadY))
            return e.frenoAndVaiven;
        // Sequence rows lie in three separate stretches. What is left over counts as sound.
        const bool sequence = row <= rows::glide || (row >= rows::edgeLength && row <= rows::lastStep)
                              || (row >= rows::pedalOn && row <= rows::restart);
        return sequence ? e.sequenceRows : e.soundRows;
    }
} // namespace

TEST (KeepRule, EveryLoadKindKeepsItsRowsWithAndWithoutMixLock)
{
    ParamValues loaded {}, current {};
    for (int i = 0; i < kNumParams; ++i)
    {
        // Row 5 loads 1005 and holds -1005. No two rows share a number, so a value copied from the
        // wrong row fails too, and a rule that limited values to their rows would fail as well.
        loaded[(size_t) i] = 1000.0f + (float) i;
        current[(size_t) i] = -1000.0f - (float) i;
    }

    for (bool mixLock : { false, true })
    {
        // The lock counts as the player has it now. The loaded lock row stays far from 0 in both
        // passes, so reading the lock from the load would fail the pass with it off.
        current[rows::mixLock] = mixLock ? 1.0f : 0.0f;
        for (const auto& e : expectations)
        {
            const auto out = applyKeepRule (e.kind, loaded, current);
            for (int row = 0; row < kNumParams; ++row)
            {
                const char rule = groupRule (e, row);
                const bool kept = rule == 'K' || (rule == 'M' && mixLock);
                EXPECT_EQ (out[(size_t) row], kept ? current[(size_t) row] : loaded[(size_t) row])
                    << "kind " << (int) e.kind << " row " << getParamSpec (row).id << " mix lock " << mixLock;
            }
        }
    }
}

TEST (KeepRule, SequenceRowsAreTheWalkTheLanesAndPedal)
{
    EXPECT_TRUE (isSequenceRow (rows::rate));
    EXPECT_TRUE (isSequenceRow (rows::glide));
    EXPECT_FALSE (isSequenceRow (rows::edge));
    EXPECT_FALSE (isSequenceRow (rows::freno)); // between GLIDE and the lane lengths, yet a sound row
    EXPECT_TRUE (isSequenceRow (rows::edgeLength));
    EXPECT_TRUE (isSequenceRow (rows::lastStep));
    EXPECT_FALSE (isSequenceRow (rows::followOn));
    EXPECT_TRUE (isSequenceRow (rows::pedalOn));
    EXPECT_TRUE (isSequenceRow (rows::restart));
    EXPECT_FALSE (isSequenceRow (rows::sparksOn));
}
