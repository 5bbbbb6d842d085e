/*
 * Returns the band-pass presets as a list of Builder chains, with the character of each made by a
 * few rows: edge places the band, sharp sets how tight it is, and the lane digits push it about
 * within range. Seven of the eight give no shapes string, so their filter shape is the one Builder
 * starts with, and a change to that start would reach them all. Only "Dub Blade" writes its own
 * lane.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// BLADE: the band-pass alone, the sound heard through a slot. RANGE 1 to 2.5 octaves,
// a SHARP from open to tight, KEEP holding the low end out of the band in most, and
// short lanes of 2 or 4 steps that rock the band back and forth.
Presets torveBlade()
{
    // The stone is hard just in the two entries with the highest bite and sharp, "Narrow Door" and
    // "Sliver"; the others leave it to the builder.
    constexpr auto group = "BLADE";
    // With edgeLength 2, "7A" simply swings between two places, one step each. "Dub Blade" lines
    // its lanes up so that the S falls on D, the highest of "3A6D", and breaks the band once a
    // turn. "Two Bands Arguing" adds a parallel band 1.5 octaves up, about 2830 over an edge of
    // 1000.
    return {
        Builder ("Radio From The Shop", group)
            .set (rate, rates::eighth).set (glide, 0.04).set (edge, 1500).set (range, 1.5).set (bite, 0.7)
            .set (sharp, 0.8)
            .set (edgeLength, 2)
            .set (sparksOn, on).set (spin, 0.4).set (crush, 0.1)
            .set (keep, 200)
            .edges ("7A"),

        Builder ("Phone In The Next Room", group)
            .set (glide, 0.05).set (edge, 1200).set (range, 1).set (bite, 0.6).set (sharp, 0.6)
            .set (edgeLength, 4)
            .set (keep, 150).set (lowCut, 250).set (highCut, 5000)
            .edges ("7979"),

        Builder ("Band Of Light", group)
            .set (glide, 0.2).set (edge, 2800).set (range, 2.5).set (bite, 0.75).set (sharp, 0.45)
            .edges ("3579BDFD3579BDFB"),

        Builder ("Narrow Door", group)
            .set (glide, 0.03).set (edge, 900).set (range, 1.2).set (bite, 0.8).set (sharp, 0.9)
            .set (stone, stones::hard)
            .set (edgeLength, 2)
            .set (keep, 100)
            .edges ("6C"),

        Builder ("Dub Blade", group)
            .set (rate, rates::eighth).set (glide, 0.25).set (edge, 600).set (range, 2).set (bite, 0.78)
            .set (sharp, 0.7)
            .set (edgeLength, 4)
            .set (keep, 60)
            .edges ("3A6D")
            .shapes ("BBBS"),

        Builder ("Sliver", group)
            .set (rate, rates::dottedSixteenth).set (edge, 4500).set (range, 1).set (bite, 0.82).set (sharp, 0.88)
            .set (stone, stones::hard)
            .set (keep, 180)
            .edges ("9B9B9B9D9B9B9B9F"),

        Builder ("Two Bands Arguing", group)
            .set (rate, rates::eighthTriplet).set (glide, 0.06).set (edge, 1000).set (range, 2.2).set (bite, 0.72)
            .set (sharp, 0.5)
            .set (edgeLength, 2)
            .set (fineOn, on).set (fineOffset, 1.5).set (fineMode, fineModes::parallel).set (fineSpread, 0.8)
            .edges ("2C"),

        Builder ("Old Speaker", group)
            .set (edge, 1300).set (range, 1.3).set (sharp, 0.65)
            .set (sparksOn, on).set (spin, 0.6).set (crush, 0.2)
            .set (keep, 80)
            .edges ("6A8C6A8E6A8C6A9F"),
    };
}

} // namespace tolm::vorlanix::factory
