/*
 * Assembles hypnotic presets from a short figure that repeats with small changes. The variation is
 * written into the edge digits, or comes from a lane length that does not divide 16, or from an
 * LFO moving the edge or the step shift over whole bars. Bite stays between 0.7 and 0.8 and sharp
 * between 0.7 and 0.85, so the entries differ mainly in figure, speed and place. The 64-step entry
 * must stay first in the list.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// HYPNO: a BLADE band that circles a 16-step figure with small changes each time round
// (one 64-step figure, three short cycles of 3, 5 and 7 steps), a tight bite and a
// high SHARP, barely any glide. "Sixty-Four Turns" opens the list; the rest follow EDGE.
Presets torveHypno()
{
    // A lane of 5 steps lines up with a 16-step bar again after 80 steps, and one of 7 after 112.
    // The 3-step lane runs in sixteenth triplets, so its whole turn lasts an eighth note.
    constexpr auto group = "HYPNO";
    // The 64 digits are four phrases of 16. The first is built on 2A5D, the second lifts it by one
    // to 3B6E, the third returns with a 7F in it, and the last lifts it by two to 4C7F, where F is
    // already the top digit. "Loop That Thinks" aims its random LFO at the shift, part of the
    // pedal, so pedalOn has to be on. "Gears In The Dark" runs backward, so the closing 3F is
    // heard as F, then 3, ahead of the rest.
    return {
        Builder ("Sixty-Four Turns", group)
            .set (glide, 0.05).set (edge, 1200).set (bite, 0.75).set (sharp, 0.75).set (stone, stones::hard)
            .set (edgeLength, 64)
            .edges ("2A5D2A5D2A5D2A5B3B6E3B6E3B6E3B6C2A5D2A5D2A7F2A5B4C7F4C7F4C9F4CAF"),

        Builder ("Swerve Of Steel", group)
            .set (glide, 0.04).set (edge, 900).set (range, 2.5).set (bite, 0.78).set (sharp, 0.8)
            .set (stone, stones::hard)
            .edges ("3A6D3A6D3A8F3A6C"),

        Builder ("Hypnotic Band", group)
            .set (glide, 0.06).set (edge, 1000).set (bite, 0.72).set (sharp, 0.82)
            .edges ("5B5D5B5F5B5D5B8E"),

        Builder ("Seven Bands Turning", group)
            .set (glide, 0.03).set (edge, 800).set (range, 3.5).set (bite, 0.75).set (sharp, 0.78)
            .set (edgeLength, 7)
            .edges ("2583A6D"),

        Builder ("Machine Room", group)
            .set (rate, rates::thirtySecond).set (glide, 0.05).set (edge, 700).set (bite, 0.8).set (sharp, 0.75)
            .set (stone, stones::hard)
            .set (sparksOn, on).set (spin, 0.45)
            .edges ("1818181A18181C1F")
            .bites ("F9C9F9C9F9C9F9FF"),

        Builder ("Night Shift", group)
            .set (swing, 0.2).set (glide, 0.08).set (edge, 600).set (range, 2).set (bite, 0.7).set (sharp, 0.85)
            .edges ("4A4A6C4A4A6C4A8E")
            .shapes ("S"),

        Builder ("Loop That Thinks", group)
            .set (glide, 0.05).set (edge, 1500).set (bite, 0.7).set (sharp, 0.7)
            .set (pedalOn, on).set (restart, restarts::fourBars)
            .set (lfo (1, 0), on).set (lfo (1, 1), waves::random).set (lfo (1, 2), lfoRates::oneBar)
            .set (lfo (1, 3), targets::shift).set (lfo (1, 4), 0.35)
            .edges ("2A5D2A5D2A7F2A5B"),

        Builder ("Triplet Engine", group)
            .set (rate, rates::sixteenthTriplet).set (edge, 1100).set (bite, 0.76).set (sharp, 0.8)
            .set (edgeLength, 3)
            .edges ("3A7"),

        Builder ("Long Corridor", group)
            .set (glide, 0.07).set (edge, 1300).set (range, 2.8).set (bite, 0.74).set (sharp, 0.72)
            .set (lfo (1, 0), on).set (lfo (1, 2), lfoRates::eightBars).set (lfo (1, 3), targets::edge)
            .set (lfo (1, 4), 0.35)
            .edges ("2A5D2A5D3B6E3B6E"),

        Builder ("Gears In The Dark", group)
            .set (direction, directions::backward).set (glide, 0.04).set (edge, 650).set (range, 3.2)
            .set (bite, 0.8).set (sharp, 0.84).set (stone, stones::hard)
            .edges ("1A3C1A3C1A5E1A3F"),

        Builder ("Five Against Sixteen", group)
            .set (edge, 1400).set (bite, 0.73).set (sharp, 0.77)
            .set (edgeLength, 5)
            .edges ("29C5F"),
    };
}

} // namespace tolm::vorlanix::factory
