#pragma once

// The drawing's value noise: smooth, repeatable hills over a 3-D lattice whose corners
// take their heights from the scene hash, so a ridge or a wobble is the same in every
// frame that asks for the same place.
namespace tolm::anima
{

// Value noise in 0..1 at (x, y, z): the eight lattice corners around the point, each
// hash3 of its integer coordinates, blended with the weight f^2 (3 - 2f) along x, then
// y, then z.
float valueNoise (float x, float y, float z) noexcept;

// `octaves` octaves of value noise with amplitudes 0.5, 0.25, ..., stepping after each
// x <- 2.03 x + 17.1, y <- 2.03 y + 3.7, z <- 1.7 z, divided by the sum of the
// amplitudes used: again a value in 0..1.
float fbm (int octaves, float x, float y, float z) noexcept;

// fbm at four places at once, out[i] = fbm (octaves, x[i], y[i], z[i]) bit for bit: the
// same operations in the same order, four lanes of SSE2 wide.
void fbm4 (int octaves, const float x[4], const float y[4], const float z[4], float out[4]) noexcept;

} // namespace tolm::anima
