/*
 * Returns eight presets where each strike throws the filter cut and lets it fall back, so the
 * attack of a note comes from the filter and hardly from the volume. Each entry sets strikeOn,
 * pulseDepth and kick as a set: the switch starts the strikes, the depth stays at 0.4 or less, and
 * the kick gives the size and direction of the throw. buildGlass takes the group after CHOP and
 * before TWIN.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS PLUCK: every step plucked. STRIKE barely chops; its KICK throws the cut up at
// each strike (down, in one) and lets it fall back over LENGTH, like a string or a
// mallet; a short glide rounds the fall.
Presets glassPluck()
{
    // "Rubber Mallet" keeps strikeOn on although its pulseDepth is 0, because the kick happens at
    // the strikes: with the switch off, the preset would lose its pluck and not just its chop.
    constexpr auto group = "GLASS PLUCK";
    // "Falling Pluck" writes its 8 cuts rising, 1 to F, and gets the descent from
    // directions::backward, so reversing the string as well would undo it. "Talking Pluck" is the
    // one with a negative kick. In "Bubble Machine" the double strikes on steps 2, 6, 10 and 14
    // each come one step after a P in the shapes lane, so moving one lane breaks that pairing.
    return {
        GlassBuilder ("Plucked Shards", group)
            .set (rate, rates::eighth).set (glide, 0.05).set (edge, 300).set (range, 3).set (bite, 0.7)
            .set (strikeOn, on).set (pulseDepth, 0.2).set (pulseLength, 0.3).set (kick, 0.8)
            .edges ("3A6D3A6D3A8F3A6C"),

        GlassBuilder ("Bubble Machine", group)
            .set (swing, 0.2).set (glide, 0.1).set (edge, 500).set (range, 2).set (bite, 0.75)
            .set (strikeOn, on).set (pulseDepth, 0.3).set (pulseLength, 0.25).set (kick, 0.7)
            .edges ("5E2B8F3C6D1A9E4B")
            .shapes ("PLLLPLLLPLLLPLLL")
            .strikes (2, { 2, 6, 10, 14 }),

        GlassBuilder ("Rubber Mallet", group)
            .set (rate, rates::eighth).set (glide, 0.2).set (edge, 150).set (range, 3.5).set (bite, 0.6)
            .set (stone, poles::twentyFour)
            .set (edgeLength, 8)
            .set (strikeOn, on).set (pulseDepth, 0).set (kick, 0.6)
            .set (output, -3)
            .edges ("2426282A"),

        GlassBuilder ("Falling Pluck", group)
            .set (direction, directions::backward).set (glide, 0.08).set (edge, 400).set (range, 2.5)
            .set (bite, 0.65)
            .set (edgeLength, 8)
            .set (strikeOn, on).set (pulseDepth, 0.25).set (pulseLength, 0.4).set (kick, 0.9)
            .edges ("13579BDF"),

        GlassBuilder ("Ratchet Pluck", group)
            .set (glide, 0.02).set (edge, 600).set (bite, 0.8)
            .set (strikeOn, on).set (pulseDepth, 0.35).set (pulseLength, 0.3).set (kick, 0.5)
            .edges ("6A6A6A6C6A6A6A6E")
            .strikes (2, { 4, 8, 12 })
            .strikes (3, { 16 }),

        GlassBuilder ("Wet Obsidian", group)
            .set (rate, rates::eighth).set (glide, 0.12).set (edge, 250).set (range, 4.5)
            .set (shapeLength, 4)
            .set (followOn, on).set (followRelease, 400)
            .set (strikeOn, on).set (pulseDepth, 0.1).set (pulseLength, 0.6).set (kick, 0.55)
            .edges ("3B5D3B5D3B6E3B5F")
            .shapes ("BBLL"),

        GlassBuilder ("Talking Pluck", group)
            .set (rate, rates::eighthTriplet).set (glide, 0.06).set (edge, 900).set (range, 2).set (bite, 0.7)
            .set (edgeLength, 8).set (shapeLength, 4)
            .set (voiceSize, -0.3)
            .set (strikeOn, on).set (pulseDepth, 0.4).set (pulseLength, 0.35).set (kick, -0.7)
            .edges ("7A9C7A9F")
            .shapes ("aeio"),

        GlassBuilder ("Clockwork Insect", group)
            .set (rate, rates::thirtySecond).set (glide, 0.03).set (edge, 1500).set (bite, 0.8)
            .set (sparksOn, on).set (spin, 0.55)
            .set (strikeOn, on).set (pulseDepth, 0.3).set (pulseLength, 0.25).set (kick, 0.75)
            .set (output, -3)
            .edges ("9C9C9E9C9C9C9E9F")
            .shapes ("BBHBBBHBBBHBBBHP"),
    };
}

} // namespace tolm::vorlanix::factory
