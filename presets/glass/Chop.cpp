/*
 * Returns eight presets that make a rhythm by gating the filtered sound, so strikeOn is set in
 * each entry and the other strike knobs shape the gate. An entry that leaves out strikeShape or
 * pulseDepth takes the value of the GLASS base, so a change to the base is heard here too. The
 * patterns move the filter underneath, and buildGlass places the group between SCREAM and PLUCK.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS CHOP: the filter as a gate. STRIKE cuts each step down hard (a square gate in
// most, a swell or a ramp in three), the lane keeping the cut moving behind the chop.
Presets glassChop()
{
    // Choice names need their inner namespace, because several tables share words:
    // strikeShapes::ramp is 1 but waves::ramp is 4. Both are plain floats, so the compiler accepts
    // either one in any set call.
    constexpr auto group = "GLASS CHOP";
    // Where an entry shortens a lane, the length equals the number of characters in its pattern,
    // so change both together. "Morse From The Rocks" sets 11 bites against 16 cuts, which line up
    // again after 176 steps. "Dripping Pistons" gives cuts and strikes 6 steps each, so the double
    // hits stay on cuts 7 and B.
    return {
        GlassBuilder ("Morse From The Rocks", group)
            .set (glide, 0.02).set (edge, 1200).set (range, 1.5).set (bite, 0.7)
            .set (biteLength, 11)
            .set (strikeOn, on).set (pulseDepth, 1).set (pulseLength, 0.3)
            .edges ("8888AAAA8888AAAA")
            .bites ("F0F0FF0FF0F"),

        GlassBuilder ("Shutter", group)
            .set (rate, rates::thirtySecond).set (glide, 0.05).set (edge, 500).set (range, 3).set (bite, 0.6)
            .set (strikeOn, on).set (pulseDepth, 0.9).set (pulseLength, 0.25)
            .edges ("3A3C3A3E3A3C3A3F")
            .shapes ("LLLLHHHHLLLLHHHH"),

        GlassBuilder ("Machine Breathing", group)
            .set (rate, rates::quarter).set (glide, 0.4).set (edge, 300).set (range, 2.5).set (bite, 0.55)
            .set (edgeLength, 4)
            .set (sparksOn, on).set (spin, 0.3)
            .set (strikeOn, on).set (pulseLength, 1).set (strikeShape, strikeShapes::swell)
            .edges ("2468"),

        GlassBuilder ("Dripping Pistons", group)
            .set (rate, rates::eighth).set (glide, 0.03).set (edge, 700).set (bite, 0.65)
            .set (edgeLength, 6).set (strikesLength, 6)
            .set (strikeOn, on).set (pulseDepth, 0.8).set (pulseLength, 0.35).set (strikeShape, strikeShapes::ramp)
            .edges ("4A7D4B")
            .strikes (2, { 3, 6 }),

        GlassBuilder ("Gate Of Black Glass", group)
            .set (range, 3.5).set (bite, 0.5).set (stone, poles::twentyFour)
            .set (strikeOn, on).set (pulseDepth, 1)
            .set (output, -3)
            .edges ("2C5E2C5E2C5E2C5F"),

        GlassBuilder ("Talking Gate", group)
            .set (rate, rates::eighth).set (glide, 0.08).set (edge, 600).set (range, 2).set (bite, 0.6)
            .set (shapeLength, 4)
            .set (voiceSize, 0.3)
            .set (strikeOn, on).set (pulseDepth, 0.6)
            .edges ("5A7C5A7C5A7C5A7E")
            .shapes ("aoeu"),

        GlassBuilder ("Triplets On Tin", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0.05).set (edge, 1800).set (range, 2).set (bite, 0.8)
            .set (strikeOn, on).set (pulseDepth, 0.75).set (pulseLength, 0.3)
            .edges ("9A9B9A9C9A9B9A9F")
            .shapes ("PPPPPPPPPPPPPPPP")
            .strikes (3, { 1, 5, 9, 13 }),

        GlassBuilder ("Half Open Door", group)
            .set (swing, 0.25).set (glide, 0.1).set (edge, 400)
            .set (edgeLength, 2)
            .set (strikeOn, on).set (pulseDepth, 0.5).set (pulseLength, 0.7).set (strikeShape, strikeShapes::swell)
            .edges ("3B"),
    };
}

} // namespace tolm::vorlanix::factory
