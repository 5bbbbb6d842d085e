/*
 * Gives a list of presets in which two sources move the same edge: the step lane and the envelope
 * follower. Each entry turns followOn on, and the sign of followAmount decides whether louder
 * playing lifts the edge or lowers it. Attack and release set how closely the edge tracks the
 * hand. When the playing is soft, the lane is left to do most of the moving, so the strings still
 * matter.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// FOLLOW: the playing moves the edge. The envelope follower pushes the edge up as the
// sound gets louder (or, in two, pulls it down), quick or slow to rise and fall, over a
// lane with a modest RANGE so the hands do most of the moving.
Presets torveFollow()
{
    // The two negative amounts are -0.6 and -0.7. The first starts from an edge of 3000, the
    // highest here, which leaves it far to fall.
    constexpr auto group = "FOLLOW";
    // Attack and release run from 1 and 120 in "Envelope On The Edge" to 60 and 900 in "Slow
    // Hand", so one answers single hits and the other a phrase. In "Wah On The Wheel" the fourth
    // shape, B, lands on C three times and then on E, the top of each group of four. "Harder Is
    // Brighter" repeats 7A and changes only its last digit, to F.
    return {
        Builder ("Opens When You Hit It", group)
            .set (glide, 0.05).set (edge, 700).set (range, 1.5).set (bite, 0.7).set (sharp, 0.7)
            .set (followOn, on).set (followAmount, 0.8).set (followAttack, 2).set (followRelease, 250)
            .edges ("6878687A6878687C"),

        Builder ("Ducks When You Hit It", group)
            .set (edge, 3000).set (range, 1).set (bite, 0.75)
            .set (followOn, on).set (followAmount, -0.6).set (followRelease, 400)
            .edges ("9A9A9A9C9A9A9A9E"),

        Builder ("Envelope On The Edge", group)
            .set (rate, rates::eighth).set (glide, 0.02).set (edge, 900).set (range, 2).set (bite, 0.8)
            .set (sharp, 0.8)
            .set (edgeLength, 8)
            .set (followOn, on).set (followAttack, 1).set (followRelease, 120)
            .edges ("5858585A"),

        Builder ("Wah On The Wheel", group)
            .set (glide, 0.2).set (edge, 500).set (range, 2.5).set (bite, 0.85).set (sharp, 0.85)
            .set (shapeLength, 4)
            .set (followOn, on).set (followAmount, 0.9).set (followAttack, 10).set (followRelease, 300)
            .edges ("4A6C4A6C4A6C4A8E")
            .shapes ("PPPB"),

        Builder ("Slow Hand", group)
            .set (rate, rates::quarter).set (glide, 0.5).set (edge, 1200).set (range, 2.2).set (bite, 0.6)
            .set (edgeLength, 4)
            .set (followOn, on).set (followAmount, 0.7).set (followAttack, 60).set (followRelease, 900)
            .edges ("3A5C"),

        Builder ("Drum Pushes The Blade", group)
            .set (glide, 0.03).set (range, 0.8).set (bite, 0.78).set (sharp, 0.7)
            .set (followOn, on).set (followAmount, 0.75).set (followAttack, 1)
            .edges ("8A8A8A8B8A8A8A8C"),

        Builder ("Bass Remembers", group)
            .set (rate, rates::eighth).set (edge, 400).set (range, 1.2).set (bite, 0.72)
            .set (followOn, on).set (followAmount, -0.7).set (followAttack, 20).set (followRelease, 700)
            .set (keep, 200)
            .edges ("4646464846464649"),

        Builder ("Harder Is Brighter", group)
            .set (glide, 0.06).set (edge, 1500).set (range, 0.5).set (sharp, 0.65)
            .set (followOn, on).set (followAmount, 0.6).set (followAttack, 3).set (followRelease, 200)
            .edges ("7A7A7A7A7A7A7A7F"),
    };
}

} // namespace tolm::vorlanix::factory
