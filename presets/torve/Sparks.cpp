/*
 * Builds the presets around the sparks section, which each chain turns on with sparksOn before it
 * sets spin. The chains start from the table defaults, so a row that is not named, such as the
 * rate of White Sparks or the sparks amount of Burnt Circuit, stays at its default and moves with
 * it if the table changes.
 */
#include "presets/Groups.h"

#include <cmath>

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// SPARKS: heat before the edge and sparks after it. SPIN drives the sound into the
// wheel, SPARKS AMOUNT throws harmonics off above the edge, and in half the presets
// CRUSH breaks what is left into coarse steps.
Presets torveSparks()
{
    constexpr auto group = "SPARKS";
    // Broken Calculator interleaves two lines in one EDGE lane: the odd steps climb 1, 3, 5, 7, 8,
    // A, C, E while the even ones fall F, D, B, 9, 6, 4, 2, 0, so each digit is used once. Its
    // BITE lane holds F on the odd steps and varies the even ones. In Hot Mids, press is the
    // square root of 0.5, about 0.707, a value whose square is one half; it is what needs the
    // cmath header.
    return {
        Builder ("White Sparks", group)
            .set (glide, 0.04).set (edge, 4000).set (range, 1.5).set (bite, 0.65).set (sharp, 0.4)
            .set (sparksOn, on).set (spin, 0.3).set (sparks, 0.7)
            .edges ("9B9B9C9D9B9B9C9F"),

        Builder ("Red Wheel", group)
            .set (rate, rates::eighth).set (glide, 0.06).set (edge, 800).set (range, 2).set (bite, 0.75)
            .set (sharp, 0.7)
            .set (sparksOn, on).set (spin, 0.75).set (sparks, 0.3)
            .set (keep, 250)
            .edges ("4A6C4A6C4A6C4A6F"),

        Builder ("Grinder", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0.02).set (edge, 1200).set (range, 2.5).set (bite, 0.8)
            .set (sharp, 0.8).set (stone, stones::hard)
            .set (sparksOn, on).set (spin, 0.85).set (sparks, 0.5).set (crush, 0.15)
            .edges ("5B5C5B5E5B5C5B6F"),

        Builder ("Broken Calculator", group)
            .set (rate, rates::thirtySecond).set (glide, 0).set (edge, 2000).set (bite, 0.7)
            .set (sparksOn, on).set (spin, 0.2).set (sparks, 0.25).set (crush, 0.7)
            .edges ("1F3D5B7986A4C2E0")
            .bites ("F0F8F0FCF0F8F0FF"),

        Builder ("Glass Dust", group)
            .set (glide, 0.03).set (edge, 6000).set (range, 1).set (bite, 0.6).set (sharp, 0.3)
            .set (sparksOn, on).set (spin, 0.4).set (sparks, 0.85).set (crush, 0.3)
            .edges ("ACAEACAFACAEACAF"),

        Builder ("Hot Mids", group)
            .set (glide, 0.08).set (bite, 0.72).set (sharp, 0.6)
            .set (edgeLength, 4)
            .set (sparksOn, on).set (spin, 0.6).set (sparks, 0.45)
            .set (keep, 180).set (press, std::sqrt (0.5f))
            .edges ("7A7C"),

        Builder ("Fire Off The Rim", group)
            .set (edge, 3000).set (range, 3.5).set (bite, 0.78)
            .set (sparksOn, on).set (spin, 0.7).set (sparks, 0.6)
            .edges ("6C9F6C9F6C9F6CAF")
            .shapes ("HHHP"),

        Builder ("Burnt Circuit", group)
            .set (glide, 0.05).set (edge, 1000)
            .set (edgeLength, 4)
            .set (sparksOn, on).set (spin, 0.5).set (crush, 0.5)
            .set (output, -3)
            .edges ("2E4C"),
    };
}

} // namespace tolm::vorlanix::factory
