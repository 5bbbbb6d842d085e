/*
 * Works out the one set of values heard between the shores at the moment of the call. Each slot is
 * first brought to the 0 to 1 scale of its parameters, then the square weighs four corners or the
 * line mixes two neighbours, and the result goes back to real units. The processor is only read,
 * so applying the values is up to the caller.
 */
#include "editor/KeepBlend.h"

#include "engine/Rows.h"
#include "processor/TolmVorlanixProcessor.h"

#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
    using Normalised = std::array<float, kNumParams>;

    // The knobs as their parameters stand, and every stored shore B..H, normalised by
    // each row's parameter; a slot without a shore (and A) holds the knobs.
    std::array<Normalised, tolm::vaiven::kNumShores> normalisedSlots (const TolmVorlanixProcessor& processor)
    {
        std::array<Normalised, tolm::vaiven::kNumShores> slots {};
        for (int row = 0; row < kNumParams; ++row)
        {
            const auto& p = *processor.tableParams[(size_t) row];
            // convertFrom0to1 snaps to a legal value, so the knob of a stepped row enters the
            // blend on its step.
            slots[0][(size_t) row] = p.convertTo0to1 (p.convertFrom0to1 (p.getValue()));
        }

        // Slot 0 has to be complete by now, as empty shores copy from it.
        for (size_t slot = 1; slot < slots.size(); ++slot)
        {
            const auto& shore = processor.shores[slot];
            for (int row = 0; row < kNumParams; ++row)
                slots[slot][(size_t) row] = shore ? processor.tableParams[(size_t) row]->convertTo0to1 (shore->values[(size_t) row])
                                                  : slots[0][(size_t) row];
        }
        return slots;
    }
} // namespace

ParamValues keptBlend (const TolmVorlanixProcessor& processor)
{
    using tolm::vaiven::blends;
    using tolm::vaiven::switches;

    const auto slots = normalisedSlots (processor);
    const auto& kinds = processor.ferry.kinds;
    // A row past the end of kinds counts as kind 0 instead of being read out of bounds.
    const auto kindOf = [&kinds] (int row) { return (size_t) row < kinds.size() ? kinds[(size_t) row] : 0; };

    Normalised blend = slots[0];

    if (processor.rawValues[(size_t) rows::vaivenPad]->load() >= 0.5f)
    {
        const float x = juce::jlimit (0.0f, 1.0f, processor.ferry.heardPuck[0].load());
        const float y = juce::jlimit (0.0f, 1.0f, processor.ferry.heardPuck[1].load());
        // Bilinear weights that add up to 1: x = 0.25, y = 0.5 gives 0.375, 0.125, 0.375, 0.125.
        // Corners 0 and 2 tie there, and 0 stays the heaviest.
        const float w[4] { (1.0f - x) * (1.0f - y), x * (1.0f - y), (1.0f - x) * y, x * y };

        int heaviest = 0;
        for (int corner = 1; corner < 4; ++corner)
            if (w[corner] > w[heaviest])
                heaviest = corner;

        for (int row = 0; row < kNumParams; ++row)
        {
            const auto r = (size_t) row;
            if (kindOf (row) == blends)
                blend[r] = ((slots[0][r] * w[0] + slots[1][r] * w[1]) + slots[2][r] * w[2]) + slots[3][r] * w[3];
            else if (kindOf (row) == switches)
                blend[r] = slots[(size_t) heaviest][r];
        }
    }
    else
    {
        const int route = juce::jlimit (0, 6, (int) processor.rawValues[(size_t) rows::vaivenRoute]->load());
        // Route r has r + 1 legs: route 2 at position 0.5 gives along = 1.5, so from = 1 and f =
        // 0.5.
        const float along = (float) (route + 1) * juce::jlimit (0.0f, 1.0f, processor.ferry.heardPosition.load());
        // At position 1 the clamp holds from at route and f becomes 1, so from + 1 is at most 7.
        const int from = juce::jlimit (0, route, (int) std::floor (along));
        const float f = juce::jlimit (0.0f, 1.0f, along - (float) from);
        const auto& u = slots[(size_t) from];
        const auto& v = slots[(size_t) from + 1];

        for (int row = 0; row < kNumParams; ++row)
        {
            const auto r = (size_t) row;
            if (kindOf (row) == blends)
                blend[r] = u[r] + (v[r] - u[r]) * f;
            else if (kindOf (row) == switches)
                blend[r] = f < 0.5f ? u[r] : v[r];
        }
    }

    ParamValues kept {};
    for (int row = 0; row < kNumParams; ++row)
        kept[(size_t) row] = processor.tableParams[(size_t) row]->convertFrom0to1 (blend[(size_t) row]);

    // Cleared after the conversion, so these zeros are real units and no blended value survives in
    // them.
    for (const int row : { rows::vaivenOn, rows::vaivenPos, rows::vaivenTide, rows::vaivenPadX, rows::vaivenPadY })
        kept[(size_t) row] = 0.0f;

    return kept;
}

} // namespace tolm::vorlanix::ui
