#pragma once

#include <cstdint>

namespace tolm
{

// The MIDI settings' filter, applied as the map reads a block's events: nothing is
// copied, so the audio thread needs no buffer of its own and cannot allocate here.
struct MidiFilter
{
    int channel = 0;            // listen channel 1-16; 0 hears every channel
    bool programChanges = true; // program changes may pass

    // Whether one event reaches the map. An event without bytes never does; system
    // messages and stray data bytes always do (the map ignores them).
    bool passes (const uint8_t* data, int numBytes) const noexcept
    {
        if (data == nullptr || numBytes <= 0)
            return false;

        const int status = data[0];

        if (status < 0x80 || status >= 0xF0)
            return true;

        if (channel != 0 && (status & 0x0F) + 1 != channel)
            return false;

        return programChanges || (status & 0xF0) != 0xC0;
    }
};

} // namespace tolm
