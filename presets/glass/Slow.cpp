/*
 * Builds the slowest glass presets as one list, returned by value. Each entry starts a
 * GlassBuilder with a name and the shared group, chains row settings onto it and closes with step
 * strings. The function takes no input and keeps no state, so the result rests on these literals
 * and on what the builder starts from. A row that a chain leaves out, such as range in "Slow Robot
 * Prayer", stays with the builder.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS SLOW: a bar or half a bar a step, glided all the way, from a low EDGE over a
// wide RANGE: the cut moves like weather; two let LFO 1 add a slower tide.
Presets glassSlow()
{
    constexpr auto group = "GLASS SLOW";
    // Slowness comes from rate and lane length together. "0246" is four steps of a bar, so it
    // returns after 4 bars, while the 16 digits of "Cathedral Of Wires" take 16. "Deep Water
    // Sweep" turns "0F" round once a bar under an eight-bar LFO, eight turns to one tide; it names
    // no LFO target, so that too stays with the builder.
    return {
        GlassBuilder ("Glacier Through Glass", group)
            .set (rate, rates::bar).set (glide, 1).set (edge, 80).set (range, 5).set (bite, 0.6)
            .set (edgeLength, 4)
            .edges ("0246"),

        GlassBuilder ("Tide In The Mirror", group)
            .set (rate, rates::half).set (direction, directions::pendulum).set (glide, 1).set (edge, 150)
            .set (range, 4.5).set (bite, 0.55)
            .set (edgeLength, 8)
            .set (width, 1.5)
            .set (lfo (1, 0), on).set (lfo (1, 2), lfoRates::fourBars).set (lfo (1, 3), targets::range)
            .edges ("13579BDF"),

        GlassBuilder ("Cathedral Of Wires", group)
            .set (rate, rates::bar).set (glide, 1).set (edge, 200).set (range, 3.5).set (bite, 0.7)
            .set (fineOn, on).set (fineSpread, 1)
            .set (width, 1.6)
            .edges ("3A5C7E9B3A5C7E9F"),

        GlassBuilder ("Deep Water Sweep", group)
            .set (rate, rates::half).set (glide, 1).set (edge, 100).set (range, 5.5).set (bite, 0.5)
            .set (edgeLength, 2)
            .set (lfo (1, 0), on).set (lfo (1, 1), waves::triangle).set (lfo (1, 2), lfoRates::eightBars)
            .set (lfo (1, 4), 0.5)
            .edges ("0F"),

        GlassBuilder ("Slow Robot Prayer", group)
            .set (rate, rates::bar).set (glide, 0.9).set (edge, 300).set (bite, 0.65)
            .set (shapeLength, 4)
            .set (voiceKind, voiceKinds::metal).set (voiceSize, -0.3)
            .edges ("4A6C4A6C4A6C4A6F")
            .shapes ("oaeu"),

        GlassBuilder ("Moving Light On Black (Glass)", group)
            .set (rate, rates::quarter).set (glide, 1).set (edge, 500).set (range, 3)
            .edges ("3A5C7E3A5C7E3A5F")
            .shapes ("BBHHBBHHBBHHBBHH"),

        GlassBuilder ("Long Whistle (Glass)", group)
            .set (rate, rates::bar).set (glide, 1).set (edge, 250).set (range, 2).set (bite, 0.95)
            .set (stone, poles::scream)
            .set (mix, 0.8).set (output, -6)
            .edges ("5A8C5A8C5A8C5A8F"),
    };
}

} // namespace tolm::vorlanix::factory
