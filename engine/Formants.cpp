#include "engine/Formants.h"

#include <algorithm>

namespace tolm::vorlanix
{

Formants getFormants (int vowel, int kind) noexcept
{
    struct Vowel
    {
        float f1, f2, f3, g1, g2, g3;
    };

    // Centres of the first three formants of a sung vowel, Hz, and their levels.
    static constexpr Vowel table[5] = {
        //  F1      F2       F3      G1    G2     G3
        { 730.0f, 1090.0f, 2440.0f, 1.0f, 0.5f,  0.25f }, // A
        { 530.0f, 1840.0f, 2480.0f, 1.0f, 0.45f, 0.3f },  // E
        { 270.0f, 2290.0f, 3010.0f, 1.0f, 0.3f,  0.25f }, // I
        { 570.0f, 840.0f,  2410.0f, 1.0f, 0.55f, 0.15f }, // O
        { 300.0f, 870.0f,  2240.0f, 1.0f, 0.35f, 0.1f },  // U
    };

    const auto& v = table[std::clamp (vowel, 0, 4)];
    Formants f { { v.f1, v.f2, v.f3 }, { v.g1, v.g2, v.g3 }, { 6.0f, 9.0f, 12.0f } };

    switch (std::clamp (kind, 0, 3))
    {
        case 1: // METAL: narrow and ringing, the third formant lifted
            f.gain[2] = std::min (2.6f * f.gain[2], 1.0f);
            f.q[0] = 18.0f;
            f.q[1] = 27.0f;
            f.q[2] = 36.0f;
            break;
        case 2: // ALIEN: the mouth the wrong shape
            f.hz[0] *= 0.7f;
            f.hz[1] *= 1.5f;
            f.hz[2] *= 1.5f;
            f.q[1] = 14.4f;
            break;
        case 3: // GIANT: a much longer throat
            for (auto& hz : f.hz)
                hz *= 0.62f;
            break;
        default: // HUMAN
            break;
    }
    return f;
}

} // namespace tolm::vorlanix
