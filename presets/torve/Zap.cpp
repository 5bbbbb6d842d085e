/*
 * Builds the knocking presets, which all switch the strike on with the ramp shape and set their
 * own depth, length and kick. The knock comes from these rows working together: the ramp shapes
 * the hit while the kick moves the edge. Chains on the whistle stone also lower output by 3 to 5,
 * while those on the hard stone leave it at its default. Narrow ranges keep the EDGE digits close
 * to the base edge, so the kick stays the larger movement.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// ZAP: every step a struck, falling knock. STRIKE RAMP chops each step short while KICK
// throws the edge (down, but for one) and lets it fall back; no glide, a narrow RANGE,
// a hard bite and a ringing SHARP on a HARD or WHISTLE stone.
Presets torveZap()
{
    constexpr auto group = "ZAP";
    // Knock That Keeps Changing needs all four length rows at 64, since its lanes are written out
    // in full and a shorter length would leave the later steps unread. It grows denser toward the
    // end: doubled hits fall every 8 steps at first and every 4 from step 40, and P turns up every
    // fourth step, later every second one. Steps 32 and 64 are missing from the list of 2 because
    // they get 3 and 4 hits; step 64 also has the highest edge, D. Seven Knocks fits a seven-step
    // figure, 7A8C9AB, into 16 steps as 7 + 7 + 2, closing with 7F.
    return {
        Builder ("Knock That Keeps Changing", group)
            .set (glide, 0).set (edge, 1300).set (range, 0.8).set (bite, 0.82).set (sharp, 0.88)
            .set (stone, stones::hard)
            .set (edgeLength, 64).set (biteLength, 64).set (shapeLength, 64).set (strikesLength, 64)
            .set (strikeOn, on).set (pulseDepth, 0.8).set (pulseLength, 0.3).set (kick, -0.7)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("8789878A8789878B8789878A8789879B878A878B878A878C9789978A9789978D")
            .bites ("F9C9F9C9FAC9F9CCF9C9F9C9FAC9F9CFFAC9FAC9FBC9FACCF9F9F9F9FAF9F9FF")
            .shapes ("BBBBBBBBBBBBBBBBBBBPBBBPBBBPBBBPBBBBBBBBBBBBBBBBBPBPBPBPBPBPBPBP")
            .strikes (2, { 8, 16, 24, 40, 44, 48, 52, 56, 60 })
            .strikes (3, { 32 })
            .strikes (4, { 64 }),

        Builder ("Zap Knock", group)
            .set (glide, 0).set (edge, 1600).set (range, 0.7).set (bite, 0.85).set (sharp, 0.9)
            .set (stone, stones::whistle).set (output, -4)
            .set (strikeOn, on).set (pulseDepth, 0.75).set (pulseLength, 0.25).set (kick, -0.9)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("7878787A7878787C"),

        Builder ("Knocking On Steel", group)
            .set (glide, 0).set (edge, 2200).set (range, 0.6).set (bite, 0.8).set (sharp, 0.85)
            .set (stone, stones::hard)
            .set (strikeOn, on).set (pulseDepth, 0.7).set (pulseLength, 0.3).set (kick, -0.6)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("8A8A8A8C8A8A8A8E")
            .bites ("F8B8F8B8F8B8FAB8"),

        Builder ("Wood And Wire", group)
            .set (glide, 0.02).set (edge, 900).set (range, 1).set (bite, 0.82).set (sharp, 0.8)
            .set (stone, stones::whistle).set (output, -3)
            .set (strikeOn, on).set (pulseDepth, 0.65).set (pulseLength, 0.35).set (kick, -0.8)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("6A6A696A6A6A6B6D"),

        Builder ("Laser Hats", group)
            .set (rate, rates::thirtySecond).set (glide, 0).set (edge, 3500).set (range, 0.9).set (bite, 0.84)
            .set (sharp, 0.86).set (stone, stones::whistle).set (output, -5)
            .set (strikeOn, on).set (pulseDepth, 0.9).set (pulseLength, 0.2).set (kick, 0.7)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("9B9B9D9B9B9B9E9F"),

        Builder ("Morphing Knock", group)
            .set (glide, 0).set (edge, 1100).set (range, 0.8).set (bite, 0.83).set (sharp, 0.82)
            .set (stone, stones::hard)
            .set (strikeOn, on).set (pulseDepth, 0.8).set (pulseLength, 0.35).set (kick, -0.75)
            .set (strikeShape, strikeShapes::ramp)
            .set (lfo (2, 0), on).set (lfo (2, 3), targets::sharp).set (lfo (2, 4), 0.25)
            .edges ("7979797B7979797D"),

        Builder ("Zapped Toms", group)
            .set (rate, rates::eighth).set (glide, 0).set (edge, 450).set (range, 1).set (bite, 0.85)
            .set (sharp, 0.84).set (stone, stones::whistle).set (output, -4)
            .set (sparksOn, on).set (spin, 0.3)
            .set (strikeOn, on).set (pulseDepth, 0.7).set (pulseLength, 0.4).set (kick, -1)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("5757595B5757595D"),

        Builder ("Seven Knocks", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0).set (edge, 1400).set (range, 0.75)
            .set (bite, 0.81).set (sharp, 0.87).set (stone, stones::hard)
            .set (strikeOn, on).set (pulseDepth, 0.6).set (pulseLength, 0.25).set (kick, -0.65)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("7A8C9AB7A8C9AB7F"),

        Builder ("Electric Fence", group)
            .set (glide, 0).set (edge, 5000).set (range, 0.6).set (bite, 0.8).set (sharp, 0.9)
            .set (stone, stones::whistle).set (output, -3)
            .set (sparksOn, on).set (spin, 0.2)
            .set (strikeOn, on).set (pulseDepth, 0.85).set (pulseLength, 0.2).set (kick, -0.85)
            .set (strikeShape, strikeShapes::ramp)
            .edges ("9A9A9A9A9A9A9A9F"),
    };
}

} // namespace tolm::vorlanix::factory
