#pragma once

#include <array>
#include <memory>

namespace tolm::test
{

// The sound engine as it stood at the commit that tests/CMakeLists.txt names, built from
// the repository's history into the build folder with its namespace renamed, so that a
// test can render the same input through that engine and through today's side by side.
// Only plain types cross this header, so it means the same on both sides.
class ReferenceEngine
{
public:
    // The transport of one slice, field by field as the engine reads it.
    struct Timing
    {
        bool inHost = true;
        bool playing = true;
        double bpm = 120.0;
        double ppq = 0.0;     // `offset` samples before the slice's first sample
        int numerator = 4;
        int offset = 0;
    };

    ReferenceEngine();
    ~ReferenceEngine();

    void reset (double sampleRate);

    // One slice of `numSamples` in place, as Engine::process renders it.
    void process (const std::array<float, 336>& values, float* const* channels, int numChannels, int numSamples,
                  const Timing& timing);

private:
    struct Held;
    std::unique_ptr<Held> held;
};

} // namespace tolm::test
