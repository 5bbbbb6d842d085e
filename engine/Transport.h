#pragma once

namespace tolm::vorlanix
{

// What the processor tells the engine about time for one slice.
struct Transport
{
    bool inHost = false;   // false only in the standalone application
    bool playing = false;  // the host's transport runs
    double bpm = 120.0;    // tempo; 1 or less, or not a number, plays at 120
    double ppq = 0.0;      // song position in quarter notes, `offset` samples before the slice start
    int numerator = 4;     // time-signature numerator; below 2 a bar is one beat

    // Samples from the position `ppq` to the slice's first sample (0 or more). A slice
    // that continues where another left off may give the same `ppq` with the samples it
    // starts after: each sample's position is then counted alike by both slices, to the
    // last bit, so a step or strike that begins on a sample begins there in either.
    int offset = 0;
};

} // namespace tolm::vorlanix
