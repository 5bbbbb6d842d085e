/*
 * Builds the presets for the whistle stone, which each chain selects together with a bite of 0.8
 * or more and a lowered output. The rest of a chain decides how the resonance is moved: by a
 * glided EDGE lane, by sparks, or by the follower in Whistle When Touched. Rows that are not named
 * stay at the table defaults.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// WHISTLE: the WHISTLE stone, a resonator that sings beside the edge. A high bite makes
// it ring, the EDGE lane becomes a melody (glided in most), and OUT comes down to leave
// room for the ringing.
Presets torveWhistle()
{
    constexpr auto group = "WHISTLE";
    // The output drop grows with the bite: -3 at 0.8 and 0.82, -4 from 0.84 to 0.88, and -5 at
    // 0.9. Hot Wheel Sings also takes -5 at 0.86, as it adds spin 0.6, so raising a bite calls for
    // another look at output. Sirens Down The Block needs just two steps, 3 and C, because a glide
    // of 0.9 on quarter steps turns them into a slow rise and fall.
    return {
        Builder ("The Vorlanix Whistle", group)
            .set (rate, rates::thirtySecond).set (direction, directions::pendulum).set (glide, 0.4)
            .set (edge, 1200).set (bite, 0.85).set (stone, stones::whistle)
            .set (output, -4)
            .edges ("0123456789ABCDEF")
            .shapes ("PPPPPPPPPPPPPPPP"),

        Builder ("Singing Stone", group)
            .set (rate, rates::eighth).set (glide, 0.3).set (edge, 900).set (range, 2).set (bite, 0.85)
            .set (stone, stones::whistle)
            .set (output, -4)
            .edges ("0369C9630369CFC9"),

        Builder ("Kettle On The Cart", group)
            .set (rate, rates::quarter).set (glide, 0.6).set (edge, 2500).set (range, 1.5).set (bite, 0.9)
            .set (sharp, 0.7).set (stone, stones::whistle)
            .set (edgeLength, 8)
            .set (output, -5)
            .edges ("13579BDF"),

        Builder ("Wire Song", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0.15).set (edge, 1500).set (range, 3.5).set (bite, 0.88)
            .set (stone, stones::whistle)
            .set (output, -4)
            .edges ("4B7E4B7E5C8F5C8F")
            .shapes ("PPBB"),

        Builder ("Sirens Down The Block", group)
            .set (rate, rates::quarter).set (glide, 0.9).set (edge, 1000).set (range, 2.5).set (bite, 0.82)
            .set (stone, stones::whistle)
            .set (edgeLength, 2)
            .set (output, -3)
            .edges ("3C"),

        Builder ("Hot Wheel Sings", group)
            .set (glide, 0.2).set (edge, 1300).set (bite, 0.86).set (sharp, 0.8).set (stone, stones::whistle)
            .set (sparksOn, on).set (spin, 0.6)
            .set (output, -5)
            .edges ("5A5C5A5F5A5C5A7F"),

        Builder ("Tuned Grind", group)
            .set (glide, 0.05).set (edge, 700).set (range, 4).set (bite, 0.84).set (stone, stones::whistle)
            .set (shapeLength, 8)
            .set (output, -4)
            .edges ("047B047C047B047F")
            .shapes ("PPPPHHHH"),

        Builder ("Whistle When Touched", group)
            .set (glide, 0.12).set (edge, 1100).set (bite, 0.8).set (stone, stones::whistle)
            .set (followOn, on).set (followAmount, 0.8).set (followAttack, 10).set (followRelease, 400)
            .set (output, -3)
            .edges ("6A8C6A8E6A8C6A8F"),
    };
}

} // namespace tolm::vorlanix::factory
