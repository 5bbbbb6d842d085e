/*
 * Returns nine presets that avoid an obvious loop in one or more of three ways: lanes of different
 * lengths, a direction other than forward, and the pedal knobs. The ways add up within an entry,
 * as in "Staggering Home (Glass)", which uses all three. Each entry that sets chance, jitter,
 * shift or restart also sets pedalOn, and a new one should keep the switch and its knobs together.
 * buildGlass takes the group after TWIN and before FOLLOW.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS DRIFT: lanes that do not agree. Lane lengths that only meet again after many
// bars, walks that wander (RANDOM, DRUNK, PENDULUM), and PEDAL dropping, shaking or
// shifting steps, so the pattern never quite repeats.
Presets glassDrift()
{
    // Durations with the same name have different indices in different tables: restarts::twoBars
    // is 2, while lfoRates::twoBars is 8. The restart row and the LFO rate must each take their
    // own namespace, since a mix-up still compiles.
    constexpr auto group = "GLASS DRIFT";
    // Lane lengths without a common factor give the longest cycles. Seven cuts against five bites
    // repeat together after 35 steps, which at eighth notes is four 4/4 bars and three eighths.
    // Lengths 13, 11, 9 and 7 need 13 x 11 x 9 x 7 = 9009 steps, and changing the 11 to 12 would
    // cut that to 3276, because 12 and 9 share a 3.
    return {
        GlassBuilder ("Seven Against Five (Glass)", group)
            .set (rate, rates::eighth).set (glide, 0.1).set (edge, 300).set (range, 3).set (bite, 0.55)
            .set (edgeLength, 7).set (biteLength, 5)
            .edges ("2A5D3B7")
            .bites ("F08C4"),

        GlassBuilder ("Lanes That Never Meet (Glass)", group)
            .set (glide, 0.2).set (edge, 200).set (bite, 0.5)
            .set (edgeLength, 13).set (biteLength, 11).set (shapeLength, 9).set (strikesLength, 7)
            .edges ("1A3C5E2B4D6F3C5")
            .bites ("080604")
            .shapes ("LLBLLHLLP")
            .strikes (2, { 3, 7 }),

        GlassBuilder ("Dice In The Engine", group)
            .set (rate, rates::sixteenthTriplet).set (direction, directions::random).set (glide, 0.05)
            .set (edge, 500).set (range, 3.5).set (bite, 0.6)
            .set (sparksOn, on).set (spin, 0.4)
            .edges ("1E3C5A7896B4D2F0"),

        GlassBuilder ("Staggering Home (Glass)", group)
            .set (direction, directions::drunk).set (glide, 0.3).set (edge, 250)
            .set (edgeLength, 13).set (shapeLength, 7)
            .set (pedalOn, on).set (jitter, 0.4)
            .edges ("2A4C3B5D4C6E5")
            .shapes ("LLBLLHL"),

        GlassBuilder ("Missing Teeth (Glass)", group)
            .set (glide, 0.05).set (edge, 400).set (range, 2.5).set (bite, 0.65)
            .set (pedalOn, on).set (chance, 0.55)
            .edges ("3A6D3A6D3A8F3A6E"),

        GlassBuilder ("Back And Forth (Glass)", group)
            .set (rate, rates::eighth).set (direction, directions::pendulum).set (glide, 0.12).set (edge, 350)
            .set (range, 4.5).set (bite, 0.6)
            .set (edgeLength, 12)
            .edges ("13579BDF8642"),

        GlassBuilder ("Loose Wiring", group)
            .set (glide, 0.08).set (bite, 0.7)
            .set (pedalOn, on).set (chance, 0.7).set (jitter, 0.3)
            .set (strikeOn, on).set (pulseDepth, 0.6).set (pulseLength, 0.4)
            .set (output, -3)
            .edges ("4B7E4C7E5C8F5B8F")
            .strikes (2, { 2, 5, 10, 13 }),

        GlassBuilder ("Fortune Teller Machine", group)
            .set (rate, rates::eighth).set (direction, directions::random).set (glide, 0.2).set (edge, 600)
            .set (range, 2).set (bite, 0.55)
            .set (pedalOn, on).set (chance, 0.85).set (jitter, 0.2)
            .set (lfo (1, 0), on).set (lfo (1, 1), waves::random).set (lfo (1, 2), lfoRates::oneBar)
            .edges ("5A3C7E1B9D2F6A4C")
            .shapes ("LLBLHLLBLLPLLBLN"),

        GlassBuilder ("Every Two Bars It Remembers (Glass)", group)
            .set (glide, 0.06).set (edge, 280).set (range, 3.2).set (bite, 0.7)
            .set (edgeLength, 6).set (biteLength, 3).set (shapeLength, 5)
            .set (pedalOn, on).set (shift, 3).set (restart, restarts::twoBars)
            .edges ("2A5D2B")
            .bites ("F80")
            .shapes ("LLBLH"),
    };
}

} // namespace tolm::vorlanix::factory
