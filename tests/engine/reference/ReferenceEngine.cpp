// Compiled into tolm_reference_engine only, against the earlier engine's headers.
#include "ReferenceEngine.h"

#include "engine/Engine.h"

namespace tolm::test
{

// Defined only in this source file, so the engine's type stays out of the header and its
// includers.
struct ReferenceEngine::Held
{
    tolm::vorlanix::Engine engine;
};

ReferenceEngine::ReferenceEngine() : held (std::make_unique<Held>()) {}

// Defaulted here, where Held is complete, because unique_ptr cannot delete an incomplete type.
ReferenceEngine::~ReferenceEngine() = default;

void ReferenceEngine::reset (double sampleRate)
{
    held->engine.reset (sampleRate);
}

void ReferenceEngine::process (const std::array<float, 336>& values, float* const* channels, int numChannels,
                               int numSamples, const Timing& timing)
{
    // Wraps the caller's channel pointers without copying the samples, so the engine's output
    // lands directly in them.
    juce::AudioBuffer<float> buffer (channels, numChannels, numSamples);
    tolm::vorlanix::Transport transport;
    transport.inHost = timing.inHost;
    transport.playing = timing.playing;
    transport.bpm = timing.bpm;
    transport.ppq = timing.ppq;
    transport.numerator = timing.numerator;
    transport.offset = timing.offset;
    held->engine.process (values, buffer, transport);
}

} // namespace tolm::test
