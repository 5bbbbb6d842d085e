/*
 * Returns six presets built around rolls. Each entry chains one or two strikes calls, each giving
 * a hit count and the steps that get it, and sets strikeOn so that the hits are heard as separate
 * chops. The hits share the time of their step, so the rate knob decides how fast a roll is.
 * buildGlass appends this group last, which puts its final entry at the end of the whole program
 * list.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS RATCHET: rolls. A STRIKES lane in every preset divides chosen steps into 2, 3
// or 4 hits, and STRIKE chops each hit, mostly over eighth-note steps so the rolls have
// room; "Machine Gun Glass" hits four times on every step.
Presets glassRatchet()
{
    // Where an entry makes two strikes calls, no step appears in both, so the result does not
    // depend on the order of the calls. Keep it so when adding a roll.
    constexpr auto group = "GLASS RATCHET";
    // "Rolls Before The Cut" has quarter-note steps: step 7 splits into two eighths and step 8
    // into four sixteenths, so the roll speeds up into the restart of its 8-step lanes. In
    // "Stutter Speech" the four vowels repeat under the strikes, so the rolls on steps 2 and 6
    // fall on e and the one on step 8 falls on u.
    return {
        GlassBuilder ("Ratchet Wheel (Glass)", group)
            .set (rate, rates::eighth).set (glide, 0.05).set (edge, 400).set (range, 3).set (bite, 0.6)
            .set (strikeOn, on).set (pulseDepth, 0.8).set (pulseLength, 0.3)
            .edges ("3A5C3A5C3A5C3A5F")
            .strikes (2, { 4, 8, 12 })
            .strikes (3, { 16 }),

        GlassBuilder ("Machine Gun Glass", group)
            .set (glide, 0.02).set (edge, 600).set (range, 2.5).set (bite, 0.7)
            .set (strikeOn, on).set (pulseDepth, 0.9).set (pulseLength, 0.4)
            .edges ("6A6A6A6C6A6A6A6E")
            .strikes (4, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }),

        GlassBuilder ("Stutter Speech", group)
            .set (rate, rates::eighth).set (glide, 0.04).set (edge, 800).set (range, 2).set (bite, 0.6)
            .set (shapeLength, 4)
            .set (voiceSize, 0.2)
            .set (strikeOn, on).set (pulseDepth, 0.7)
            .edges ("7A9C7A9C7A9C7A9F")
            .shapes ("aeou")
            .strikes (3, { 2, 6 })
            .strikes (4, { 8 }),

        GlassBuilder ("Rolls Before The Cut", group)
            .set (rate, rates::quarter).set (glide, 0.1).set (bite, 0.65)
            .set (edgeLength, 8).set (strikesLength, 8)
            .set (strikeOn, on).set (pulseDepth, 0.6).set (pulseLength, 0.35).set (kick, 0.4)
            .edges ("3B5D7F9F")
            .strikes (2, { 7 })
            .strikes (4, { 8 }),

        GlassBuilder ("Cog Teeth", group)
            .set (rate, rates::eighth).set (glide, 0.03).set (edge, 350).set (range, 3.5).set (bite, 0.75)
            .set (edgeLength, 12).set (strikesLength, 12)
            .set (strikeOn, on).set (pulseDepth, 0.85).set (pulseLength, 0.25)
            .edges ("4A6C4A6C4A6E")
            .shapes ("BLBLBLBLBLBL")
            .strikes (2, { 1, 4, 7, 10 })
            .strikes (3, { 12 }),

        GlassBuilder ("Woodpecker In The Wire", group)
            .set (rate, rates::eighth).set (glide, 0.05).set (edge, 300).set (range, 2).set (bite, 0.7)
            .set (strikeOn, on).set (pulseLength, 0.3).set (kick, 0.6).set (strikeShape, strikeShapes::ramp)
            .edges ("5555777755559999")
            .strikes (3, { 1, 5, 9, 13 })
            .strikes (4, { 3, 7, 11, 15 }),
    };
}

} // namespace tolm::vorlanix::factory
