#pragma once

#include <cstdint>

namespace tolm
{

// How a CC or NRPN link reads its control's value.
enum LinkMode : int
{
    modeAbsolute = 0,        // 7-bit value over the range
    modeRelativeTwos = 1,    // endless: 1..63 up, 127..65 down
    modeRelativeOffset = 2,  // endless: 65.. up, ..63 down, 64 still
    modeRelativeSignBit = 3, // endless: 1..63 up, 65..127 down, 64 still
    modeFourteenBit = 4      // MSB on CC n, LSB on CC n + 32
};

// A link's flag word unpacked. min and max are normalised positions of the target.
struct LinkFlags
{
    int mode = modeAbsolute;
    bool invert = false;
    bool pickup = false;
    float min = 0.0f;
    float max = 1.0f;
};

// The 32-bit word in which the link tables keep a link's mode, range and switches:
// bits 0-2 mode, 3 invert, 4 pickup, 8-19 min x 4095, 20-31 max x 4095. Every writer
// stores the whole word, so an absolute link over 0..1 is 4095 << 20, not 0.
int32_t encodeLinkFlags (const LinkFlags& flags) noexcept;

// Reads a word back. A word of 0 is an absolute link over 0..1, and mode bits 5-7 read
// as 14-bit. Safe on the audio thread.
LinkFlags decodeLinkFlags (int32_t word) noexcept;

// A range end in the word's 12-bit form: v x 4095 computed in single precision,
// rounded to nearest with ties to even, clamped to 0..4095. A value that is not a
// number counts as 0.
int rangeStep (float v) noexcept;

} // namespace tolm
