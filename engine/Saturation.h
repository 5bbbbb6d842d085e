#pragma once

#include <algorithm>

namespace tolm::vorlanix
{

// tanh for the engine's saturators: a rational approximation x P(x^2) / Q(x^2) (degree 13
// over degree 6) on x clamped to +-9, where tanh is 1 to float precision. Within 4e-7 of
// std::tanh everywhere and within 3e-7 in relative terms near 0, at a fraction of its
// cost: no exp, one division, no branch. Not-a-number stays not-a-number, so a state that
// has gone bad is still seen by the engine's check; infinities give +-1.
inline float saturate (float x) noexcept
{
    constexpr float a1 = 4.89352455891786e-03f, a3 = 6.37261928875436e-04f, a5 = 1.48572235717979e-05f,
                    a7 = 5.12229709037114e-08f, a9 = -8.60467152213735e-11f, a11 = 2.00018790482477e-13f,
                    a13 = -2.76076847742355e-16f;
    constexpr float b0 = 4.89352518554385e-03f, b2 = 2.26843463243900e-03f, b4 = 1.18534705686654e-04f,
                    b6 = 1.19825839466702e-06f;

    const float c = std::clamp (x, -9.0f, 9.0f);
    const float x2 = c * c;
    const float p = c * (a1 + x2 * (a3 + x2 * (a5 + x2 * (a7 + x2 * (a9 + x2 * (a11 + x2 * a13))))));
    const float q = b0 + x2 * (b2 + x2 * (b4 + x2 * b6));
    return p / q;
}

} // namespace tolm::vorlanix
