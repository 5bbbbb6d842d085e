#pragma once

#include <juce_core/juce_core.h>

namespace tolm
{

// The whole content of a file that comes from outside the program, read only when it is
// a regular file of at most `maxBytes`. The file is opened without blocking and checked
// on the open descriptor, so a FIFO, a device or a link to one is refused rather than
// waited on, and a file that grows while it is read is refused too. The failure message
// is in capitals, for the status line.
juce::Result readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes);

} // namespace tolm
