/*
 * Builds the long-stepped presets, each one a Builder chain that starts at the table defaults and
 * names just the rows it changes, with the lanes written last as strings. Played forward, a loop
 * lasts the step length times the lane length: a bar times edgeLength 4 gives four bars. Where a
 * chain sets a length row, it equals the number of characters in that lane, so the two must be
 * changed together.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// SLOW: a few long steps, a bar or half a bar each, glided all the way, so the edge
// sweeps instead of stepping; wide RANGEs, and LFO 1 turning the tide in some.
// "Four Bars Up The Stone" opens the list; the rest follow SPARKS.
Presets torveSlow()
{
    // The chains share this one constant as their group, so a misspelt string cannot put a preset
    // in a group of its own.
    constexpr auto group = "SLOW";
    // Long Grind sets no rate and takes its length from 64 steps instead: the digits climb from 0
    // to F and back, and the closing 000 meets the opening 0 when the lane repeats, so 0 holds for
    // four steps just as F does. Deep Sweep shows how the second index of lfo is used: 0 switches
    // it on, 1 is the wave, 2 the rate, 3 the target.
    return {
        Builder ("Four Bars Up The Stone", group)
            .set (rate, rates::bar).set (glide, 1).set (edge, 900).set (range, 4).set (bite, 0.65)
            .set (edgeLength, 4)
            .edges ("2468"),

        Builder ("Long Grind", group)
            .set (glide, 0.15).set (edge, 1400).set (bite, 0.6)
            .set (edgeLength, 64)
            .edges ("0112233445566778899AABBCCDDEEFFFFEEDDCCBBAA998877665544332211000"),

        Builder ("Tide On The Stone", group)
            .set (rate, rates::half).set (direction, directions::pendulum).set (glide, 1).set (edge, 1000)
            .set (range, 5).set (bite, 0.7)
            .set (edgeLength, 8)
            .set (lfo (1, 0), on).set (lfo (1, 2), lfoRates::fourBars)
            .edges ("13579BDF"),

        Builder ("Sun On The Blade", group)
            .set (rate, rates::bar).set (glide, 1).set (edge, 2500).set (range, 4).set (bite, 0.75).set (sharp, 0.65)
            .set (edgeLength, 4).set (shapeLength, 4)
            .edges ("4B8F")
            .shapes ("HHBB"),

        Builder ("Deep Sweep", group)
            .set (rate, rates::half).set (glide, 1).set (edge, 500).set (range, 5).set (bite, 0.8).set (sharp, 0.7)
            .set (edgeLength, 2)
            .set (lfo (1, 0), on).set (lfo (1, 1), waves::triangle).set (lfo (1, 2), lfoRates::eightBars)
            .set (lfo (1, 3), targets::range).set (lfo (1, 4), 0.4)
            .edges ("0F"),

        Builder ("Evening Light", group)
            .set (rate, rates::bar).set (glide, 0.9).set (edge, 1600).set (range, 4)
            .set (edgeLength, 8)
            .edges ("FDB97531"),

        Builder ("Moving Light On Black", group)
            .set (rate, rates::quarter).set (glide, 1).set (edge, 2000).set (bite, 0.7).set (sharp, 0.6)
            .set (edgeLength, 6)
            .set (width, 1.6)
            .edges ("3A5C7E"),

        Builder ("Long Whistle", group)
            .set (rate, rates::bar).set (glide, 1).set (edge, 1200).set (bite, 0.85).set (stone, stones::whistle)
            .set (edgeLength, 3)
            .set (output, -4)
            .edges ("5A8"),

        Builder ("Notch Tide", group)
            .set (rate, rates::half).set (glide, 1).set (edge, 1100).set (bite, 0.75).set (sharp, 0.7)
            .set (shapeLength, 2)
            .set (lfo (1, 0), on).set (lfo (1, 2), lfoRates::sixteenBars).set (lfo (1, 4), 0.45)
            .edges ("6868686868686868")
            .shapes ("NS"),
    };
}

} // namespace tolm::vorlanix::factory
