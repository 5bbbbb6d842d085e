/*
 * Returns the six lo-fi presets of the GLASS set. Each entry switches sparksOn on and gives both
 * spin and crush, because these knobs make the character of the group while the step patterns only
 * move the filter. The list is built afresh on each call, and buildGlass puts it between FOLLOW
 * and SLOW.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS CRUSH: lo-fi glass. SPARKS on for its HEAT and CRUSH, the filtered sound broken
// into coarse steps at a low sample rate: calculators, arcade robots, bad phone lines.
Presets glassCrush()
{
    // The crush amounts of this group run from 0.45 to 0.75. "Burnt Circuit (Glass)" has the
    // highest crush and spin together with the SCREAM poles, and it also has the lowest output,
    // -6.
    constexpr auto group = "GLASS CRUSH";
    // "Broken Calculator (Glass)" pairs a low cut with a high one, 0 with F, 1 with E and so on to
    // 7 with 8, so the jumps shrink over the 16 steps, and glide 0 asks for no smoothing between
    // them. In "Toy Computer Speaks" both lanes are 5 long, so each cut keeps its vowel: 4 with a,
    // A with e, 6 with i.
    return {
        GlassBuilder ("Broken Calculator (Glass)", group)
            .set (rate, rates::thirtySecond).set (glide, 0).set (edge, 800).set (range, 3).set (bite, 0.6)
            .set (sparksOn, on).set (spin, 0.2).set (crush, 0.7)
            .edges ("0F1E2D3C4B5A6978"),

        GlassBuilder ("Old Arcade Robot", group)
            .set (rate, rates::eighth).set (glide, 0.02).set (edge, 600).set (range, 2.5).set (bite, 0.7)
            .set (sparksOn, on).set (spin, 0.4).set (crush, 0.6)
            .set (output, -3)
            .edges ("4A4C4A4E4A4C4A4F")
            .shapes ("PPBBPPBBPPBBPPHH"),

        GlassBuilder ("Phone Line To Mars", group)
            .set (glide, 0.3).set (edge, 1000).set (range, 2).set (bite, 0.65)
            .set (edgeLength, 4)
            .set (sparksOn, on).set (spin, 0.5).set (crush, 0.5)
            .set (lowCut, 300).set (highCut, 3000).set (output, -4)
            .edges ("6A8C"),

        GlassBuilder ("Glass Dust (Glass)", group)
            .set (rate, rates::sixteenthTriplet).set (glide, 0.05).set (edge, 1800).set (range, 2).set (bite, 0.75)
            .set (stone, poles::twentyFour)
            .set (sparksOn, on).set (spin, 0.3).set (crush, 0.45)
            .set (output, -3)
            .edges ("9D9F9DAF9D9F9DBF"),

        GlassBuilder ("Toy Computer Speaks", group)
            .set (edge, 700).set (bite, 0.6)
            .set (edgeLength, 5).set (shapeLength, 5)
            .set (voiceSize, 0.5).set (voiceThroat, 0.3)
            .set (sparksOn, on).set (spin, 0.25).set (crush, 0.65)
            .edges ("4A6C8")
            .shapes ("aeiou"),

        GlassBuilder ("Burnt Circuit (Glass)", group)
            .set (glide, 0.1).set (edge, 300).set (range, 3.5).set (bite, 0.9).set (stone, poles::scream)
            .set (sparksOn, on).set (spin, 0.75).set (crush, 0.75)
            .set (output, -6)
            .edges ("2E4C2E4C2E4C2E4F"),
    };
}

} // namespace tolm::vorlanix::factory
