#include "processor/BlockTime.h"

#include <cmath>

namespace tolm::vorlanix
{

BlockTime BlockTime::read (juce::AudioPlayHead* playHead, bool inHost, double standaloneTempo)
{
    BlockTime t;
    t.inHost = inHost;

    if (playHead != nullptr)
    {
        if (const auto position = playHead->getPosition())
        {
            if (const auto bpm = position->getBpm())
                t.rawTempo = *bpm;
            if (const auto ppq = position->getPpqPosition(); ppq && std::isfinite (*ppq))
            {
                t.ppq = *ppq;
                t.hasPpq = true;
            }
            if (const auto signature = position->getTimeSignature())
                t.numerator = juce::jmax (1, signature->numerator);
            if (const auto samples = position->getTimeInSamples())
            {
                t.samples = *samples;
                t.hasSamples = true;
            }
            t.playing = position->getIsPlaying();
        }
    }

    if (! inHost)
        t.rawTempo = standaloneTempo;

    // A tempo that is not a number reads as 120 everywhere it is used; the engine and
    // the ferry treat 1 BPM or less the same way.
    if (! std::isfinite (t.rawTempo))
        t.rawTempo = 120.0;

    return t;
}

} // namespace tolm::vorlanix
