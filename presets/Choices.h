#pragma once

// Choice indices of the parameter table, named after the choices, so that the preset
// data reads as the knobs do. Each namespace lists one row's choices in table order and
// is named in the plural, so that it never hides the row of the same name.
namespace tolm::vorlanix::choices
{

namespace rates
{
    constexpr float sixtyFourth = 0, thirtySecondTriplet = 1, thirtySecond = 2, sixteenthTriplet = 3,
                    sixteenth = 4, dottedSixteenth = 5, eighthTriplet = 6, eighth = 7, dottedEighth = 8,
                    quarterTriplet = 9, quarter = 10, half = 11, bar = 12;
}

namespace directions
{
    constexpr float forward = 0, backward = 1, pendulum = 2, random = 3, drunk = 4;
}

// STONE under TORVE.
namespace stones
{
    constexpr float soft = 0, hard = 1, whistle = 2;
}

// The same row under GLASS: the poles.
namespace poles
{
    constexpr float twelve = 0, twentyFour = 1, scream = 2;
}

namespace fineModes
{
    constexpr float series = 0, parallel = 1, stereo = 2;
}

namespace voiceKinds
{
    constexpr float human = 0, metal = 1, alien = 2, giant = 3;
}

namespace restarts
{
    constexpr float never = 0, oneBar = 1, twoBars = 2, fourBars = 3, eightBars = 4;
}

namespace strikeShapes
{
    constexpr float square = 0, ramp = 1, swell = 2;
}

namespace waves
{
    constexpr float sine = 0, triangle = 1, square = 2, saw = 3, ramp = 4, random = 5, drift = 6;
}

namespace lfoRates
{
    constexpr float thirtySecond = 0, sixteenth = 1, eighthTriplet = 2, eighth = 3, quarterTriplet = 4,
                    quarter = 5, half = 6, oneBar = 7, twoBars = 8, fourBars = 9, eightBars = 10,
                    sixteenBars = 11;
}

// LFO TARGET choices, in the order of kLfoTargets.
namespace targets
{
    constexpr float edge = 0, bite = 1, range = 2, sharp = 3, glide = 4, mouth = 5, throat = 6,
                    fineOffset = 7, fineSpread = 8, chance = 9, jitter = 10, shift = 11, spin = 12,
                    sparks = 13, crush = 14, chop = 15, length = 16, kick = 17, follow = 18, keep = 19,
                    press = 20, lowCut = 21, highCut = 22, width = 23;
}

constexpr float off = 0, on = 1;

} // namespace tolm::vorlanix::choices
