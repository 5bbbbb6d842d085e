/*
 * Returns ten presets for the self-singing filter type, so each entry sets stone to poles::scream,
 * a bite of at least 0.84 and a negative output. These three belong together: the poles and the
 * bite make the howl, and the output makes room for its level. Seven entries also switch sparksOn
 * on and give a spin, while the other three leave the input clean. buildGlass takes the group
 * between BLADE and CHOP.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS SCREAM: the SCREAM poles, two driven stages whose resonance sings by itself near
// the top. BITE stays high so the filter howls, OUT comes well down to pay for it, and
// most heat the input with SPARKS first.
Presets glassScream()
{
    // The stone row has two sets of names, and poles::scream and stones::whistle are both 2. A
    // name from stones would give the same number here but read as the wrong engine, so GLASS
    // entries take theirs from poles.
    constexpr auto group = "GLASS SCREAM";
    // The output falls as far as -10, in "Oscillator Made Of Glass", which has bite 1 and a mix of
    // 0.7. Raising a bite calls for another look at the output beside it. That preset plays 4 cuts
    // at quarter notes, one 4/4 bar per round. "Kettle On The Stove" climbs from 0 to E over 8
    // steps and then holds F for 8 more. "Snarl" saves its peak for step 16, where cut F, bite F
    // and the only H shape meet.
    return {
        GlassBuilder ("Machine Scream", group)
            .set (edge, 160).set (range, 4.5).set (bite, 0.88).set (stone, poles::scream)
            .set (sparksOn, on).set (spin, 0.5)
            .set (output, -4)
            .edges ("2B5E2B5E2B8E2BAF"),

        GlassBuilder ("Whistling Furnace", group)
            .set (rate, rates::eighth).set (glide, 0.3).set (edge, 500).set (range, 3).set (bite, 0.92)
            .set (stone, poles::scream)
            .set (sparksOn, on).set (spin, 0.7)
            .set (output, -6)
            .edges ("4B7E4B7E5C8F5C8F")
            .shapes ("BBBBBBBBBBBBBBBB"),

        GlassBuilder ("Bank Of Burning Filters", group)
            .set (glide, 0.1).set (edge, 250).set (range, 4.5).set (bite, 0.9).set (stone, poles::scream)
            .set (fineOn, on).set (fineOffset, 0.5).set (fineSpread, 0.9)
            .set (sparksOn, on).set (spin, 0.6)
            .set (output, -8)
            .edges ("2C4E6A8C2C4E6A8F"),

        GlassBuilder ("Scream When Touched", group)
            .set (glide, 0.05).set (edge, 200).set (bite, 0.86).set (stone, poles::scream)
            .set (followOn, on).set (followAmount, 0.7).set (followAttack, 3).set (followRelease, 300)
            .set (output, -6)
            .edges ("3535373935353739"),

        GlassBuilder ("Red Wire", group)
            .set (rate, rates::sixteenthTriplet).set (edge, 1000).set (range, 2.5).set (bite, 0.95)
            .set (stone, poles::scream)
            .set (sparksOn, on).set (spin, 0.8)
            .set (output, -7)
            .edges ("6A6A6C6A6A6A6C6F")
            .shapes ("HHHHHHHHHHHHHHHH"),

        GlassBuilder ("Oscillator Made Of Glass", group)
            .set (rate, rates::quarter).set (glide, 0.5).set (edge, 440).set (range, 2).set (bite, 1)
            .set (stone, poles::scream)
            .set (edgeLength, 4)
            .set (mix, 0.7).set (output, -10)
            .edges ("0357")
            .shapes ("BBBB"),

        GlassBuilder ("Sirens In The Quarry", group)
            .set (glide, 0.6).set (edge, 350).set (range, 3.5).set (bite, 0.88).set (stone, poles::scream)
            .set (edgeLength, 2)
            .set (sparksOn, on).set (spin, 0.45)
            .set (output, -6)
            .set (lfo (1, 0), on).set (lfo (1, 1), waves::triangle).set (lfo (1, 2), lfoRates::oneBar)
            .set (lfo (1, 4), 0.5)
            .edges ("3C"),

        GlassBuilder ("Snarl", group)
            .set (rate, rates::eighth).set (glide, 0.03).set (edge, 150).set (range, 5).set (bite, 0.84)
            .set (stone, poles::scream)
            .set (sparksOn, on).set (spin, 0.75)
            .set (output, -5)
            .edges ("1A3C1A3C1A5E1A3F")
            .bites ("F0A0F0A0F0A0F0AF")
            .shapes ("LLLBLLLBLLLBLLLH"),

        GlassBuilder ("Kettle On The Stove", group)
            .set (glide, 0.4).set (edge, 800).set (bite, 0.9).set (stone, poles::scream)
            .set (sparksOn, on).set (spin, 0.5)
            .set (output, -7)
            .edges ("02468ACEFFFFFFFF"),

        GlassBuilder ("Howl In The Tunnel", group)
            .set (glide, 0.2).set (edge, 120).set (range, 4.5).set (bite, 0.97).set (stone, poles::scream)
            .set (output, -9)
            .edges ("2B4D6F4D2B4D6F4B"),
    };
}

} // namespace tolm::vorlanix::factory
