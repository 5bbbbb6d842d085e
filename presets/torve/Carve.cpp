#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// CARVE: cutting away instead of lifting. SHAPE lanes built on NICK (a notch walking
// through the mids) and STROP (a low-pass with its edge lifted), the EDGE low in the
// mids, SHAPE and EDGE lanes of their own lengths so the cut changes under the figure.
Presets torveCarve()
{
    constexpr auto group = "CARVE";
    return {
        Builder ("Room For The Voice", group)
            .set (glide, 0.15).set (edge, 1000).set (range, 2).set (bite, 0.6)
            .edges ("6878687868786879")
            .shapes ("N"),

        Builder ("Notch Walk", group)
            .set (rate, rates::eighth).set (glide, 0.2).set (edge, 800).set (range, 3.5).set (bite, 0.75)
            .set (sharp, 0.7)
            .set (edgeLength, 8).set (shapeLength, 7)
            .edges ("02468ACE")
            .shapes ("NNNNNNS"),

        Builder ("Leather Strop", group)
            .set (rate, rates::eighthTriplet).set (edge, 1200).set (bite, 0.7)
            .edges ("5858595B5858595D")
            .shapes ("S"),

        Builder ("Closed Then Open", group)
            .set (edge, 600).set (range, 4).set (bite, 0.65)
            .set (shapeLength, 8)
            .set (lfo (1, 0), on).set (lfo (1, 1), waves::saw).set (lfo (1, 2), lfoRates::oneBar)
            .set (lfo (1, 4), 0.4)
            .edges ("3333333399999999")
            .shapes ("SSSSNNNN"),

        Builder ("Under The Blanket", group)
            .set (glide, 0.3).set (edge, 500).set (range, 1.5).set (sharp, 0.4)
            .edges ("4545464745454648")
            .shapes ("S"),

        Builder ("Shapes On The Bench", group)
            .set (rate, rates::eighth).set (glide, 0.05).set (edge, 1400).set (range, 2.5).set (bite, 0.72)
            .set (sharp, 0.6)
            .set (shapeLength, 5)
            .edges ("7A7A7C7A7A7A7C7E")
            .shapes ("HPBSN"),

        Builder ("Hollow Steel", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0.06).set (edge, 1600).set (bite, 0.8).set (sharp, 0.8)
            .set (stone, stones::hard)
            .set (edgeLength, 4).set (shapeLength, 4)
            .edges ("8A6C")
            .shapes ("NNSN"),

        Builder ("Scooped", group)
            .set (glide, 0.08).set (edge, 900).set (bite, 0.7).set (sharp, 0.45)
            .set (edgeLength, 8).set (shapeLength, 2)
            .edges ("5C5A5C5E")
            .shapes ("NS"),
    };
}

} // namespace tolm::vorlanix::factory
