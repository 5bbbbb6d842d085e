/*
 * Collects light, bright settings that shape a sound more than they move it. Small differences
 * between neighbouring digits, a range of 2 octaves at most and a low sharp keep the steps subtle,
 * so raising any one of the three makes the pattern stand out. Extra air or weight comes from
 * sections with rows of their own, and the sparks and the follower are switched on wherever their
 * rows are set.
 */
#include "presets/Groups.h"

#include <cmath>

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// EDGE: presence rather than effect. A high EDGE with a narrow RANGE, one gentle shape
// throughout (a HONE shelf, a POINT bell, or the two alternating) and a broad, low SHARP,
// so the steps only move the shine a little; SPARKS or PRESS add air and weight.
Presets torveEdge()
{
    // A one-letter shapes string holds a single shape for the whole lane and comes without a
    // shapeLength. "HP" needs a length of 2 to alternate, and "HPHPHHPH" one of 8.
    constexpr auto group = "EDGE";
    // The press values are square roots: 0.5 is stored as about 0.707 and 0.4 as about 0.632, so
    // it is the square of the row that gives the round number. "Polished" pairs the highest edge,
    // 7000, with the narrowest range, 0.6, and moves only between 8 and 9.
    return {
        Builder ("Through The Wall", group)
            .set (glide, 0.05).set (edge, 2500).set (range, 1).set (bite, 0.7).set (sharp, 0.3)
            .set (sparksOn, on).set (spin, 0.2).set (sparks, 0.5)
            .set (keep, 200)
            .edges ("8989898A8989898B")
            .shapes ("H"),

        Builder ("Presence On The Beat", group)
            .set (rate, rates::quarter).set (glide, 0.2).set (edge, 3000).set (range, 1.5).set (bite, 0.65)
            .set (sharp, 0.25)
            .edges ("8B8B8B8B8B8B8B8B")
            .shapes ("P"),

        Builder ("Fresh Edge", group)
            .set (edge, 5000).set (range, 1).set (bite, 0.6).set (sharp, 0.2)
            .set (sparksOn, on).set (spin, 0.1).set (sparks, 0.35)
            .edges ("7878797878787A78")
            .shapes ("H"),

        Builder ("Forward Without Louder", group)
            .set (glide, 0.06).set (edge, 2200).set (range, 0.8).set (bite, 0.72).set (sharp, 0.35)
            .set (shapeLength, 2)
            .set (press, std::sqrt (0.5f))
            .edges ("7879787A7879787B")
            .shapes ("HP"),

        Builder ("Steel In The Mids", group)
            .set (rate, rates::eighth).set (glide, 0.08).set (edge, 1100).set (range, 1).set (bite, 0.75)
            .set (sharp, 0.45)
            .set (edgeLength, 8)
            .set (keep, 300)
            .edges ("7A7C7A7E")
            .shapes ("P"),

        Builder ("Polished", group)
            .set (edge, 7000).set (range, 0.6).set (bite, 0.55).set (sharp, 0.1)
            .set (sparksOn, on).set (spin, 0.3).set (sparks, 0.6)
            .edges ("8888888988888889")
            .shapes ("H"),

        Builder ("Every Hat Shines", group)
            .set (swing, 0.15).set (glide, 0.03).set (edge, 6000).set (range, 2).set (bite, 0.68)
            .set (shapeLength, 8)
            .set (followOn, on).set (followAmount, 0.6).set (followAttack, 2).set (followRelease, 120)
            .edges ("ACACACAEACACACAF")
            .shapes ("HPHPHHPH"),

        Builder ("The Snare Steps Up", group)
            .set (rate, rates::eighth).set (glide, 0.04).set (edge, 2000).set (range, 1).set (bite, 0.8)
            .set (sharp, 0.4)
            .set (sparksOn, on).set (spin, 0.25).set (sparks, 0.45)
            .set (press, std::sqrt (0.4f))
            .edges ("787C787C787C787F")
            .shapes ("P"),
    };
}

} // namespace tolm::vorlanix::factory
