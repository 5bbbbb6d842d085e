/*
 * Produces presets whose edge, bite, shape and strike lanes run at one rate but wrap at lengths of
 * their own, so the same digit keeps meeting different partners. The length rows carry the idea,
 * and the strings only fill them. Three entries also step out of plain forward order through
 * direction, and others switch on the pedal to disturb the steps by chance, jitter or shift. The
 * first entry has a fixed place at the top, so new presets belong after it.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// DRIFT: lanes of different lengths that slide against each other, so the figure only
// comes round again after many bars; some walk RANDOM, DRUNK or PENDULUM, some let PEDAL
// drop, shake or shift the steps. "Thirty-Two Against Twenty-Seven" opens the list; the
// rest follow FINE.
Presets torveDrift()
{
    // Where a lane length is set, its string has just as many characters, and the step numbers
    // given to strikes stay within strikesLength: 3 and 7 in a lane of 7. Edit a string and its
    // length together.
    constexpr auto group = "DRIFT";
    // Lanes played in order meet again after the least common multiple of their lengths. 7 against
    // 5 gives 35 steps, and 13, 11 and 9 give 1287. For 32, 27 and 15 it is 4320 and not 12960,
    // because 27 and 15 share a factor of 3; a shape lane of 16 would cut it to 864. "Every Two
    // Bars It Remembers" would need 672 steps for 32, 3 and 7, but its restart pulls the lanes
    // back to the start every two bars.
    return {
        Builder ("Thirty-Two Against Twenty-Seven", group)
            .set (glide, 0.05).set (edge, 1100).set (bite, 0.7).set (sharp, 0.7)
            .set (edgeLength, 32).set (biteLength, 27).set (shapeLength, 15)
            .edges ("2A5D2A5D2A5D2A5B3B6E3B6E3B6E3B6C")
            .bites ("F9C7FAC8F9C7FBC8F9C7FAC8F9C")
            .shapes ("BBBPBBBHBBBPBNB"),

        Builder ("Seven Against Five", group)
            .set (glide, 0.06).set (edge, 1000).set (range, 2.5).set (bite, 0.72).set (sharp, 0.7)
            .set (edgeLength, 7).set (biteLength, 5)
            .edges ("2A5D3B7")
            .bites ("FA8C6"),

        Builder ("Lanes That Never Meet", group)
            .set (glide, 0.04).set (edge, 1250).set (bite, 0.75)
            .set (edgeLength, 13).set (biteLength, 11).set (shapeLength, 9)
            .edges ("1A4D2B5E3C6F4")
            .bites ("F9C7FAC8F9B")
            .shapes ("BBPBBHBBN"),

        Builder ("Dice On The Bench", group)
            .set (rate, rates::eighth).set (direction, directions::random).set (glide, 0.08).set (edge, 1500)
            .set (range, 3.5).set (bite, 0.7)
            .set (edgeLength, 6)
            .edges ("3B6E2A"),

        Builder ("Staggering Home", group)
            .set (rate, rates::eighthTriplet).set (direction, directions::drunk).set (glide, 0.12).set (edge, 900)
            .set (bite, 0.74).set (sharp, 0.72)
            .set (edgeLength, 32).set (biteLength, 27).set (shapeLength, 7)
            .edges ("2A4C3B5D4C6E5D7F2A4C3B5D4C6E5D8F")
            .bites ("F9C8FAC9F9C8FBC9F9C8FAC9F9C")
            .shapes ("BBPBBSB"),

        Builder ("Missing Teeth", group)
            .set (glide, 0.05).set (edge, 1700).set (range, 2).set (bite, 0.78).set (sharp, 0.75)
            .set (edgeLength, 13).set (shapeLength, 4)
            .set (pedalOn, on).set (chance, 0.55)
            .edges ("2A5D2A5D2A7F2")
            .shapes ("BBBP"),

        Builder ("Back And Forth", group)
            .set (rate, rates::dottedSixteenth).set (direction, directions::pendulum).set (glide, 0.07)
            .set (edge, 1100).set (range, 2.2).set (bite, 0.8).set (sharp, 0.78)
            .set (edgeLength, 6).set (strikesLength, 3)
            .set (strikeOn, on).set (pulseDepth, 0.5).set (pulseLength, 0.6)
            .edges ("2468AC")
            .strikes (2, { 2 }),

        Builder ("Loose Belt", group)
            .set (glide, 0.09).set (bite, 0.7)
            .set (edgeLength, 7).set (biteLength, 5)
            .set (pedalOn, on).set (chance, 0.85).set (jitter, 0.5)
            .edges ("4A6C4A8")
            .bites ("FB8CA"),

        Builder ("Every Two Bars It Remembers", group)
            .set (glide, 0.05).set (edge, 1350).set (range, 2.6).set (bite, 0.76).set (sharp, 0.8)
            .set (edgeLength, 32).set (shapeLength, 3).set (strikesLength, 7)
            .set (pedalOn, on).set (shift, 3).set (restart, restarts::twoBars)
            .set (strikeOn, on).set (pulseDepth, 0.4).set (pulseLength, 0.7)
            .edges ("3B6E3B6E3B6E3B6C4C7F4C7F4C7F4CAF")
            .shapes ("BPB")
            .strikes (2, { 3, 7 }),
    };
}

} // namespace tolm::vorlanix::factory
