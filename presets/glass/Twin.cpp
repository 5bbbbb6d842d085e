/*
 * Lists presets in which a second filter shares the step sequence of the first. The switch fineOn
 * is set in each entry, and the other fine rows then decide how far apart the two cuts sit, how
 * late the second reads the lane, and whether they are chained or spread. The two series entries
 * set no fineSpread; the other six spread the pair by 0.8 to 1. Changing a lane string therefore
 * moves both filters at once.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS TWIN: two filters on one sequence. FINE STONE adds a second cut an offset away,
// in series for a narrow one, in parallel or split left and right for two; FINE LAG lets
// the second answer the first a few steps late.
Presets glassTwin()
{
    // The "(Glass)" ending on two names keeps them apart from "Call And Answer" and "Narrow Gorge"
    // in the FINE group. The stone row takes a value from poles here, where the plain Builder
    // lists use stones.
    constexpr auto group = "GLASS TWIN";
    // Offsets count in octaves: 0.583 is 7/12, seven semitones, so an edge of 350 puts the second
    // near 524. "Echo In The Glass" has offset 0 and parts the filters by lag: with "2B4D6F" and a
    // lag of 3, the second plays 2 while the first plays D. Where both must move together, fineLag
    // is written out as 0.
    return {
        GlassBuilder ("Two Mirrors", group)
            .set (glide, 0.1).set (edge, 400).set (range, 3).set (bite, 0.6)
            .set (fineOn, on).set (fineOffset, 2).set (fineLag, 0).set (fineSpread, 1)
            .set (width, 1.5)
            .edges ("2B5E2B5E2B7F2B5C")
            .shapes ("BBBBBBBBLLLLLLLL"),

        GlassBuilder ("Call And Answer (Glass)", group)
            .set (rate, rates::eighth).set (glide, 0.05).set (edge, 300).set (range, 3.5).set (bite, 0.55)
            .set (edgeLength, 8)
            .set (fineOn, on).set (fineOffset, 0.5).set (fineLag, 8).set (fineSpread, 1)
            .edges ("39C6A5F0"),

        GlassBuilder ("Two Blades One Cut", group)
            .set (glide, 0.08).set (edge, 800).set (bite, 0.7).set (stone, poles::twentyFour)
            .set (fineOn, on).set (fineOffset, -1).set (fineMode, fineModes::series).set (fineLag, 0)
            .edges ("6A6C6A6E6A6C6A6F")
            .shapes ("BBBBHHHHBBBBHHHH"),

        GlassBuilder ("Echo In The Glass", group)
            .set (rate, rates::dottedSixteenth).set (glide, 0.12).set (edge, 500).set (range, 2.5).set (bite, 0.65)
            .set (fineOn, on).set (fineOffset, 0).set (fineLag, 3).set (fineSpread, 0.9)
            .set (width, 1.4)
            .edges ("2B4D6F2B4D6F2B4F"),

        GlassBuilder ("Two Robots Arguing", group)
            .set (rate, rates::eighth).set (glide, 0.04).set (edge, 600).set (range, 2)
            .set (shapeLength, 8)
            .set (fineOn, on).set (fineOffset, 1.5).set (fineLag, 4).set (fineSpread, 1)
            .set (voiceKind, voiceKinds::metal).set (voiceSize, 0.4)
            .set (output, -3)
            .edges ("5A7C5A7C5A7C5A7E")
            .shapes ("aoaoeueu"),

        GlassBuilder ("Shadow A Fifth Up", group)
            .set (rate, rates::eighthTriplet).set (edge, 350).set (range, 3).set (bite, 0.6)
            .set (fineOn, on).set (fineOffset, 0.583).set (fineMode, fineModes::parallel).set (fineLag, 1)
            .set (fineSpread, 0.8)
            .edges ("4A7C4A7C4A7C4A9F"),

        GlassBuilder ("Narrow Gorge (Glass)", group)
            .set (glide, 0.03).set (range, 2).set (bite, 0.75)
            .set (edgeLength, 8)
            .set (fineOn, on).set (fineOffset, 0.2).set (fineMode, fineModes::series).set (fineLag, 0)
            .edges ("7878797A"),

        GlassBuilder ("Twin Screams", group)
            .set (glide, 0.2).set (edge, 180).set (bite, 0.9).set (stone, poles::scream)
            .set (fineOn, on).set (fineOffset, -1.5).set (fineSpread, 0.8)
            .set (sparksOn, on).set (spin, 0.6)
            .set (output, -6)
            .edges ("2C4E2C4E2C5F2C4E"),
    };
}

} // namespace tolm::vorlanix::factory
