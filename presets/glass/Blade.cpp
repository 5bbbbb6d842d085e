/*
 * Builds the thirteen step-filter presets of one GLASS group and returns them as a new list, with
 * no state kept between calls. Each entry starts a GlassBuilder with a name and the shared group,
 * chains the knobs that differ from the GLASS base, then writes its step patterns, and ends up as
 * a Preset in the returned vector. buildGlass appends the list after the INIT and VOICE groups and
 * then runs finishGlass over the values, so what is written here is not yet the last word on them.
 */
#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{
using namespace rows;
using namespace choices;

// GLASS BLADE: the classic step filter. A full 16-step cut pattern over a wide RANGE,
// from a low EDGE up, in one filter type or a few; some give the resonance its own lane
// and some take the steeper 24 dB slope.
Presets glassBlade()
{
    // One constant for all thirteen entries keeps them under one menu section, since an entry with
    // its own spelling would carry a different group text. The literal has static storage, so the
    // pointer stays valid for as long as the builders use it.
    constexpr auto group = "GLASS BLADE";
    // List order is program order: a preset inserted in the middle moves the ones after it, and
    // the groups after this one, up by one program number. Lanes may differ in length: in "Every
    // Kind Of Cut" five shapes run against sixteen cuts, so the same pairing comes round after 5 x
    // 16 = 80 steps. In "Accent On Four" the lanes agree instead: steps 4, 8, 12 and 16 each have
    // cut 8 instead of 6, bite F and two strikes. The strikes call counts steps from 1.
    return {
        GlassBuilder ("Black Glass Sixteenths", group)
            .set (glide, 0.05).set (edge, 180).set (range, 4.5).set (bite, 0.55)
            .edges ("0A4E2C6F1B5D3C7F"),

        GlassBuilder ("Knapped Edge", group)
            .set (glide, 0.02).set (edge, 400).set (range, 3.5).set (bite, 0.6).set (stone, poles::twentyFour)
            .set (sparksOn, on).set (spin, 0.5)
            .edges ("3F1C3F1A3F1C3F1E")
            .bites ("F000F000F000F0F0"),

        GlassBuilder ("Stairway In Basalt", group)
            .set (rate, rates::eighth).set (direction, directions::pendulum).set (glide, 0.1).set (edge, 110)
            .set (range, 5)
            .edges ("0123456789ABCDEF"),

        GlassBuilder ("Falling Shards", group)
            .set (rate, rates::thirtySecond).set (glide, 0.08).set (edge, 300).set (range, 5.5).set (bite, 0.6)
            .set (sparksOn, on).set (spin, 0.45)
            .set (output, -3)
            .edges ("FEDCBA9876543210")
            .shapes ("HHHHBBBBHHHHBBBB"),

        GlassBuilder ("Band Of Light (Glass)", group)
            .set (glide, 0.2).set (edge, 500).set (range, 3).set (bite, 0.7)
            .edges ("3579BDFDB9753579")
            .shapes ("BBBBBBBBBBBBBBBB"),

        GlassBuilder ("High Window", group)
            .set (rate, rates::eighth).set (glide, 0.1).set (edge, 1200).set (range, 3.2).set (bite, 0.5)
            .set (stone, poles::twentyFour)
            .edges ("5A7C5A7C5A7C5A9F")
            .shapes ("HHHHHHHHHHHHHHHH"),

        GlassBuilder ("Hole In The Pane", group)
            .set (edge, 600).set (range, 3)
            .set (shapeLength, 2)
            .edges ("8A6C8A6C8A6C8A6E")
            .shapes ("NL"),

        GlassBuilder ("Ringing Point", group)
            .set (glide, 0.05).set (edge, 800).set (range, 4.2).set (bite, 0.85)
            .edges ("2B5D2B5D2B6E2B5F")
            .bites ("F8A8F8A8F8A8FAC8")
            .shapes ("PPPPPPPPPPPPPPPP"),

        GlassBuilder ("Every Kind Of Cut", group)
            .set (glide, 0.1).set (edge, 350).set (range, 3.5).set (bite, 0.6)
            .set (shapeLength, 5)
            .set (fineOn, on).set (fineOffset, 1.5)
            .edges ("4A6C8E4A6C8E4A6F")
            .shapes ("LBHNP"),

        GlassBuilder ("Low Room Pump", group)
            .set (rate, rates::quarter).set (edge, 60).set (range, 3.5).set (bite, 0.6).set (stone, poles::twentyFour)
            .set (strikeOn, on).set (pulseDepth, 0.7).set (strikeShape, strikeShapes::swell)
            .set (output, -3)
            .edges ("0408040804080408"),

        GlassBuilder ("Swung Obsidian", group)
            .set (rate, rates::eighth).set (swing, 0.3).set (glide, 0.04).set (edge, 250).set (range, 4.5)
            .set (bite, 0.65)
            .edges ("3B5D3B5D3B6E3B5F"),

        GlassBuilder ("Accent On Four", group)
            .set (glide, 0.1).set (edge, 2400).set (range, 1.5).set (bite, 0.5).set (stone, poles::twentyFour)
            .set (strikeOn, on).set (pulseDepth, 0.5).set (pulseLength, 0.6).set (kick, 0.4)
            .set (output, -3)
            .edges ("6668666866686668")
            .bites ("000F000F000F000F")
            .strikes (2, { 4, 8, 12, 16 }),

        GlassBuilder ("Eighth Note Gleam", group)
            .set (rate, rates::eighth).set (glide, 0.02).set (edge, 1600).set (range, 3.2).set (bite, 0.75)
            .set (output, -4)
            .edges ("8C8C8C8C8C8C8CAF")
            .bites ("F0F0F0F0F0F0F0F0")
            .shapes ("BLBLBLBLBLBLBLBL"),
    };
}

} // namespace tolm::vorlanix::factory
