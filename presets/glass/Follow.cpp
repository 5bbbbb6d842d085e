/*
 * Returns seven presets in which the level of the incoming sound moves the filter on top of the
 * step pattern. Each entry sets followOn, the sign of followAmount decides whether louder playing
 * opens or closes the cut, and the attack and release set how quickly it reacts and lets go. The
 * step lanes keep running meanwhile, so both movements are heard together. buildGlass takes the
 * group between DRIFT and CRUSH.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS FOLLOW: the playing opens the glass. The envelope follower lifts the cut as the
// sound gets louder (or, in two, closes it), with releases from a snap to a slow sigh.
Presets glassFollow()
{
    // Wherever an entry gives both times, the release is much longer than the attack, from 20
    // against 250 down to 1 against 120, so the filter reacts at once and relaxes slowly.
    constexpr auto group = "GLASS FOLLOW";
    // A negative amount needs room below the cut: "Closes When You Hit It" starts from edge 1200,
    // the highest in the group, and moves by -0.8. "Envelope In The Glass" loops 8 cuts at
    // sixteenth triplets, so the loop runs three times in a 4/4 bar of 24 such steps.
    return {
        GlassBuilder ("Opens When You Hit It (Glass)", group)
            .set (glide, 0.05).set (edge, 150).set (range, 3).set (bite, 0.6)
            .set (followOn, on).set (followAmount, 0.8).set (followAttack, 2).set (followRelease, 250)
            .edges ("3A5C3A5C3A5C3A5F"),

        GlassBuilder ("Closes When You Hit It", group)
            .set (rate, rates::eighth).set (edge, 1200).set (range, 2.5).set (bite, 0.55)
            .set (followOn, on).set (followAmount, -0.8).set (followRelease, 500)
            .edges ("8A8A8C8A8A8A8C8E"),

        GlassBuilder ("Envelope In The Glass", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0.03).set (edge, 300).set (bite, 0.7)
            .set (edgeLength, 8)
            .set (followOn, on).set (followAmount, 0.6).set (followAttack, 1).set (followRelease, 120)
            .edges ("4646484A"),

        GlassBuilder ("Wah Of The Machine", group)
            .set (glide, 0.2).set (edge, 250).set (range, 2).set (bite, 0.75).set (stone, poles::twentyFour)
            .set (followOn, on).set (followAmount, 0.9).set (followAttack, 8).set (followRelease, 350)
            .set (lfo (1, 0), on).set (lfo (1, 2), lfoRates::quarter).set (lfo (1, 4), 0.2)
            .edges ("3A5C3A5C3A5C3A5E")
            .shapes ("BBBBBBBBBBBBBBBB"),

        GlassBuilder ("Slow Hand On The Glass", group)
            .set (rate, rates::quarter).set (glide, 0.5).set (edge, 200)
            .set (edgeLength, 2)
            .set (followOn, on).set (followAmount, 0.7).set (followAttack, 60).set (followRelease, 900)
            .edges ("2B"),

        GlassBuilder ("Drum Mouth", group)
            .set (rate, rates::eighth).set (glide, 0.04).set (edge, 500).set (range, 2).set (bite, 0.6)
            .set (shapeLength, 4)
            .set (followOn, on).set (followAmount, 0.65).set (followAttack, 1).set (followRelease, 200)
            .set (strikeOn, on).set (pulseDepth, 0.6).set (pulseLength, 0.4).set (kick, 0.3)
            .set (output, -3)
            .edges ("5A7C5A7C5A7C5A7F")
            .shapes ("aoua"),

        GlassBuilder ("Bass Remembers (Glass)", group)
            .set (glide, 0.1).set (edge, 100).set (range, 3.5).set (bite, 0.65)
            .set (followOn, on).set (followAmount, -0.5).set (followAttack, 20).set (followRelease, 700)
            .edges ("2324232623242328")
            .shapes ("LLLLLLLLBBBBBBBB"),
    };
}

} // namespace tolm::vorlanix::factory
