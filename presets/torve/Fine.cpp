#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// FINE: two stones on one wheel. FINE STONE adds a second edge an offset away (from an
// octave below to two above), in series for a narrower cut, in parallel for two bands,
// or split left and right; FINE LAG lets it answer the steps a few steps late.
Presets torveFine()
{
    constexpr auto group = "FINE";
    return {
        Builder ("Coarse And Fine", group)
            .set (glide, 0.05).set (edge, 1400).set (range, 2).set (bite, 0.7).set (sharp, 0.7)
            .set (fineOn, on).set (fineMode, fineModes::series).set (fineLag, 0)
            .edges ("3A6C3A6C3A8E3A6F"),

        Builder ("Call And Answer", group)
            .set (rate, rates::eighth).set (glide, 0.04).set (edge, 1100).set (range, 3.5).set (bite, 0.75)
            .set (edgeLength, 8)
            .set (fineOn, on).set (fineOffset, 0.5).set (fineLag, 8).set (fineSpread, 1)
            .edges ("39C6A5F0"),

        Builder ("Two Stones One Edge", group)
            .set (glide, 0.08).set (range, 2.5).set (bite, 0.72).set (sharp, 0.65)
            .set (fineOn, on).set (fineOffset, -1).set (fineMode, fineModes::parallel).set (fineLag, 1)
            .set (fineSpread, 0.8)
            .edges ("5A8C5A8C5A9E5A8F"),

        Builder ("Echo On The Stone", group)
            .set (rate, rates::dottedSixteenth).set (edge, 1300).set (bite, 0.7).set (sharp, 0.75)
            .set (fineOn, on).set (fineOffset, 0).set (fineLag, 3).set (fineSpread, 0.9)
            .edges ("2B4D6F2B4D6F2B4F"),

        Builder ("A Fifth Up", group)
            .set (glide, 0.06).set (edge, 1000).set (range, 2).set (sharp, 0.6)
            .set (fineOn, on).set (fineOffset, 0.583).set (fineMode, fineModes::parallel).set (fineLag, 0)
            .set (fineSpread, 0.7)
            .edges ("4A7C4A7C4A7C4A9F"),

        Builder ("Narrow Gorge", group)
            .set (glide, 0.03).set (edge, 1600).set (range, 1.5).set (bite, 0.8).set (sharp, 0.85)
            .set (edgeLength, 8)
            .set (fineOn, on).set (fineOffset, 0.2).set (fineMode, fineModes::series).set (fineLag, 0)
            .edges ("7878797A"),

        Builder ("Wide Workshop", group)
            .set (rate, rates::eighthTriplet).set (glide, 0.12).set (edge, 900).set (bite, 0.68)
            .set (shapeLength, 4)
            .set (fineOn, on).set (fineOffset, 2).set (fineSpread, 1)
            .set (width, 1.6)
            .edges ("3B6E3B6E")
            .shapes ("BBPB"),

        Builder ("Twin Whistles", group)
            .set (glide, 0.2).set (edge, 1200).set (range, 2.2).set (bite, 0.85).set (stone, stones::whistle)
            .set (fineOn, on).set (fineOffset, 0.5).set (fineLag, 4).set (fineSpread, 0.8)
            .set (output, -4)
            .edges ("4A7D4A7D5B8E5B8F"),
    };
}

} // namespace tolm::vorlanix::factory
