/*
 * Builds the struck presets, which share strikeOn and differ in how depth, length, shape and kick
 * form each hit. The chains start from the table defaults, so Short Cuts and Swelling Blades,
 * which name no kick, keep the table's. Lanes such as BITE and STRIKES are added after the rows
 * and line up with the EDGE lane step by step.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// STAB: short, struck steps. STRIKE chops most of each step away (or, in two, swells
// and falls instead), KICK throws the edge up at each strike, a few STRIKES lanes roll
// 2 to 4 hits into chosen steps, and the edge jumps rather than glides.
Presets torveStab()
{
    constexpr auto group = "STAB";
    // The strikes call takes the number of hits and then the steps that get them, counted from 1:
    // Falling Kick names step 16 of a 16-step lane. Ratchet Wheel calls it twice, for 2 hits on
    // steps 3, 7 and 11 and 4 hits on step 15. The sign of kick is its direction, and Morse From
    // The Bench is the one preset here with a negative kick. Falling Kick has pulseDepth 0 but
    // leaves strikeOn set, so its hits are carried by the kick and the doubled steps, not by the
    // depth.
    return {
        Builder ("Struck Steel", group)
            .set (rate, rates::eighth).set (glide, 0).set (edge, 2000).set (range, 1.5).set (bite, 0.75)
            .set (sharp, 0.8).set (stone, stones::hard)
            .set (strikeOn, on).set (pulseDepth, 0.9).set (pulseLength, 0.3).set (kick, 0.5)
            .edges ("8A8C8A8E8A8C8A8F"),

        Builder ("Short Cuts", group)
            .set (glide, 0.02).set (edge, 1600).set (range, 2).set (bite, 0.7).set (sharp, 0.7)
            .set (strikeOn, on).set (pulseDepth, 1).set (pulseLength, 0.25)
            .edges ("6B6B6B6D6B6B6B6F")
            .strikes (2, { 4, 12 }),

        Builder ("Hammer And Anvil", group)
            .set (rate, rates::quarter).set (glide, 0).set (edge, 900).set (range, 1.2).set (bite, 0.85)
            .set (sharp, 0.85).set (stone, stones::hard)
            .set (edgeLength, 8)
            .set (sparksOn, on).set (spin, 0.5)
            .set (strikeOn, on).set (pulseDepth, 0.8).set (kick, 0.8)
            .edges ("4A4A4A4C"),

        Builder ("Ratchet Wheel", group)
            .set (glide, 0).set (edge, 2500).set (range, 2.5).set (bite, 0.8).set (sharp, 0.75)
            .set (strikeOn, on).set (pulseDepth, 0.75).set (pulseLength, 0.4).set (kick, 0.3)
            .edges ("7A7A7A7C7A7A7A7F")
            .strikes (2, { 3, 7, 11 })
            .strikes (4, { 15 }),

        Builder ("Morse From The Bench", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0.03).set (bite, 0.78)
            .set (strikeOn, on).set (pulseDepth, 1).set (pulseLength, 0.35).set (kick, -0.8)
            .edges ("8888AAAA8888AAAA")
            .bites ("F0FFF0F00FFF0F0F"),

        Builder ("Plucked Steel", group)
            .set (rate, rates::eighth).set (glide, 0.05).set (edge, 1400).set (range, 2).set (bite, 0.82)
            .set (sharp, 0.6)
            .set (strikeOn, on).set (pulseDepth, 0.7).set (pulseLength, 0.25).set (kick, 0.6)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("5A7C5A8D5A7C5A9F")
            .bites ("F8C8F8C8FAC8F8CF"),

        Builder ("Swelling Blades", group)
            .set (rate, rates::quarter).set (glide, 0.3).set (edge, 1200).set (bite, 0.7)
            .set (edgeLength, 4).set (shapeLength, 4)
            .set (strikeOn, on).set (pulseDepth, 0.3).set (pulseLength, 1).set (strikeShape, strikeShapes::swell)
            .edges ("4B6D")
            .shapes ("BBBS"),

        Builder ("Falling Kick", group)
            .set (glide, 0.01).set (edge, 3000).set (range, 2).set (bite, 0.8).set (sharp, 0.7)
            .set (strikeOn, on).set (pulseDepth, 0).set (pulseLength, 0.6).set (kick, 0.7)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("9D9D9D9D9D9D9D9F")
            .strikes (2, { 8, 16 }),
    };
}

} // namespace tolm::vorlanix::factory
