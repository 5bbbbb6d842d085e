#pragma once

namespace tolm::vorlanix
{

// The three formants of a vowel: centres in Hz, gains, and base Qs before THROAT.
struct Formants
{
    float hz[3];
    float gain[3];
    float q[3];
};

// Vowel 0..4 (A E I O U) and VOICE KIND 0..3 (HUMAN, METAL, ALIEN, GIANT); both clamped.
Formants getFormants (int vowel, int kind) noexcept;

} // namespace tolm::vorlanix
