#pragma once

namespace tolm::vorlanix
{

// What the processor tells the engine about time for one slice.
struct Transport
{
    bool inHost = false;   // false only in the standalone application
    bool playing = false;  // the host's transport runs
    double bpm = 120.0;    // tempo; 1 or less, or not a number, plays at 120
    double ppq = 0.0;      // song position in quarter notes at the slice start
    int numerator = 4;     // time-signature numerator; below 2 a bar is one beat
};

} // namespace tolm::vorlanix
