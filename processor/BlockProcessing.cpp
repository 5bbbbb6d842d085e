/*
 * Turns each audio block into sound: it takes a snapshot of the parameters, lets the ferry split
 * them into one set of values for each engine, repairs the input, runs the engines slice by slice
 * and crossfades their outputs. The slices follow the song's grid and the turns of the LFOs, and
 * each starts again from the unmodulated values. prepareToPlay must come first, as it sizes the
 * second buffer. The crossfade weight and the LFO clock carry over from block to block.
 */
#include "processor/TolmVorlanixProcessor.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "processor/BlockTime.h"
#include "processor/LfoMotion.h"
#include "processor/SongGrid.h"

#include <cmath>

using namespace tolm::vorlanix;

void TolmVorlanixProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    for (int i = 0; i < kNumParams; ++i)
    {
        blockValues[(size_t) i] = limitToRow (i, rawValues[(size_t) i]->load (std::memory_order_relaxed));
        heardValues[(size_t) i].store (blockValues[(size_t) i], std::memory_order_relaxed);
    }

    engineA.reset (sampleRate);
    engineB.reset (sampleRate);

    const int channels = juce::jmax (2, getTotalNumOutputChannels());
    const int samples = juce::jmax (1, samplesPerBlock);
    // Sized here because processBlock does not allocate; an unchanged size keeps the memory it
    // has.
    if (bufferB.getNumChannels() != channels || bufferB.getNumSamples() != samples)
        bufferB.setSize (channels, samples);

    // The next block that needs engine B then starts it from engine A's state, not from a fade
    // left over from before.
    crossfading = false;
    crossfadeWeight = 0.0f;
    setLatencySamples (0);
}

void TolmVorlanixProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    const double sampleRate = getSampleRate() > 0.0 ? getSampleRate() : 48000.0;

    // One snapshot of every value for the whole block: whatever moves a parameter during
    // this block is heard from the next one on.
    for (int i = 0; i < kNumParams; ++i)
        blockValues[(size_t) i] = limitToRow (i, rawValues[(size_t) i]->load (std::memory_order_relaxed));

    midiMap->handleMidi (midi, { midiChannel.load (std::memory_order_relaxed),
                                 programChange.load (std::memory_order_relaxed) });

    const bool inHost = wrapperType != wrapperType_Standalone;
    const auto time = BlockTime::read (getPlayHead(), inHost, blockValues[(size_t) rows::tempo]);
    const double blockTempo = time.blockTempo();

    // A stopped host can still report a position, so the position counts as valid just while the
    // host plays.
    padEngine->setTransport (blockTempo, time.ppq, time.hasPpq && time.playing && time.inHost);

    // blockValues goes in as the knobs and comes out as engine A's values. This works in place
    // because the ferry reads each row before it writes it.
    const auto blend = ferry.blend (blockValues, time.rawTempo, { time.ppq, time.hasPpq, time.playing, time.inHost },
                                    numSamples, sampleRate, blockValues, blockValuesB);
    // A block larger than prepared for plays through engine A alone, since growing bufferB here
    // would allocate on the audio thread.
    const bool engineBMayRun = blend.on && numSamples <= bufferB.getNumSamples()
                               && numChannels <= bufferB.getNumChannels();

    const int numInputs = juce::jmin (getTotalNumInputChannels(), numChannels);
    if (! buffer.hasBeenCleared())
        for (int ch = numInputs; ch < numChannels; ++ch)
            buffer.clear (ch, 0, numSamples);

    if (numInputs > 0 && numSamples > 0)
    {
        // A single NaN or infinity could stay in the memory of a recursive filter long after the
        // block, so such samples become silence first. The mono copy below comes after this and so
        // needs no check of its own.
        for (int ch = 0; ch < numInputs; ++ch)
        {
            auto* samples = buffer.getWritePointer (ch);
            for (int j = 0; j < numSamples; ++j)
                if (! std::isfinite (samples[j]))
                    samples[j] = 0.0f;
        }
        if (numInputs == 1 && numChannels >= 2)
            buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
    }

    // Once set, the flag spares later blocks the peak scan. The threshold of 0.0001 is -80 dB
    // relative to full scale.
    if (! inputSeen.load (std::memory_order_relaxed) && ! buffer.hasBeenCleared() && numSamples > 0)
    {
        float peak = 0.0f;
        for (int ch = 0; ch < numChannels; ++ch)
            peak = juce::jmax (peak, buffer.getMagnitude (ch, 0, numSamples));
        if (peak > 0.0001f)
            inputSeen.store (true, std::memory_order_relaxed);
    }

    const bool lfosOn = anyLfoOn (blockValues);
    if (time.inHost && time.playing && time.hasPpq)
        lfoClock = time.ppq;

    // The loop below writes modulated values over both sets for every slice. Without these copies
    // the motion of one slice would be added on top of the last one's.
    const ParamValues baseA = blockValues;
    const ParamValues baseB = blockValuesB;

    if (engineBMayRun)
    {
        // Engine B joins with engine A's state and at the full share at once; in later blocks it
        // keeps its own state and the weight ramps.
        if (! crossfading)
        {
            engineB.copyStateFrom (engineA);
            crossfadeWeight = blend.share;
            crossfading = true;
        }
        // A buffer marked clear copies as cleared channels.
        for (int ch = 0; ch < numChannels; ++ch)
            bufferB.copyFrom (ch, 0, buffer, ch, 0, numSamples);
    }
    else
    {
        crossfading = false;
    }

    // At 120 BPM and 48000 Hz this is 1/24000, so a beat lasts 24000 samples.
    const double beatsPerSample = blockTempo / 60.0 / sampleRate;
    float* channelsA[2] {};
    float* channelsB[2] {};
    const int engineChannels = juce::jmin (2, numChannels);

    const auto grid = SongGrid::of (time, sampleRate);

    // The step is the length set inside the body, which the LFO branch may still shorten, so each
    // slice must be at least one sample long for the loop to end.
    for (int start = 0, length = 0; start < numSamples; start += length)
    {
        length = grid.sliceLength (start, numSamples);
        // Negative when the cell began in an earlier block: a block that starts 100 samples into a
        // cell has cellStart -100, and the engine gets offset 100.
        const int cellStart = start - grid.intoCell (start);
        blockValues = baseA;
        blockValuesB = baseB;

        if (lfosOn)
        {
            // On the song's grid the LFOs of a slice are those of its cell's start, or of
            // the last turn of an LFO in the cell before the slice, so the parts of a cell
            // that a block boundary cuts hear what the whole cell would; a slice also ends
            // at a turn, so a step that begins there (a bar's first) hears the new value.
            double clock = lfoClock;
            if (grid.on)
            {
                const double cellClock = grid.ppqAt (cellStart);
                const int into = start - cellStart;
                const int turn = LfoMotion::lastTurn (baseA, cellClock, beatsPerSample, time.numerator, into);
                // nextTurn counts from the start of the cell, so the samples already passed are
                // taken off to leave the length of the slice.
                length = LfoMotion::nextTurn (baseA, cellClock, beatsPerSample, time.numerator, into, into + length) - into;
                clock = cellClock + (double) turn * beatsPerSample;
            }
            // The motion is worked out once, from engine A's values, and applied to both sets, so
            // the two engines move together.
            const auto motion = LfoMotion::at (baseA, clock, time.numerator);
            for (int k = 0; k < 3; ++k)
                lfoNow[(size_t) k].store (motion.values[k], std::memory_order_relaxed);
            motion.apply (baseA, blockValues);
            if (engineBMayRun)
                motion.apply (baseB, blockValuesB);
        }

        Transport transport;
        transport.inHost = time.inHost;
        transport.playing = time.playing;
        transport.bpm = time.rawTempo;
        transport.ppq = grid.ppqAt (cellStart);
        transport.offset = start - cellStart;
        transport.numerator = time.numerator;

        for (int ch = 0; ch < engineChannels; ++ch)
            channelsA[ch] = buffer.getWritePointer (ch, start);
        // This buffer only refers to the block's own memory, so the engine writes its result
        // straight into place.
        juce::AudioBuffer<float> sliceA (channelsA, engineChannels, length);
        engineA.process (blockValues, sliceA, transport);

        if (engineBMayRun)
        {
            for (int ch = 0; ch < engineChannels; ++ch)
                channelsB[ch] = bufferB.getWritePointer (ch, start);
            juce::AudioBuffer<float> sliceB (channelsB, engineChannels, length);
            engineB.process (blockValuesB, sliceB, transport);
        }

        if (time.inHost)
        {
            // A stopped host leaves the LFO clock where it is; the standalone application follows
            // engine A's position instead.
            if (time.playing)
                lfoClock += length * beatsPerSample;
        }
        else
        {
            lfoClock = engineA.state.position;
        }
    }

    if (engineBMayRun)
    {
        // The ramp lands exactly on the new share at the last sample. From 0.2 to 0.6 over 4
        // samples the weights are 0.3, 0.4, 0.5 and 0.6.
        const float w0 = crossfadeWeight;
        const float step = (blend.share - w0) / (float) juce::jmax (numSamples, 1);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* a = buffer.getWritePointer (ch);
            const auto* b = bufferB.getReadPointer (ch);
            for (int j = 0; j < numSamples; ++j)
                a[j] += (b[j] - a[j]) * (w0 + step * (float) (j + 1));
        }
        crossfadeWeight = blend.share;
    }

    // These are engine A's values as the last slice left them, LFO motion included.
    for (int i = 0; i < kNumParams; ++i)
        heardValues[(size_t) i].store (blockValues[(size_t) i], std::memory_order_relaxed);
    lastBlockMs.store (juce::Time::getMillisecondCounter(), std::memory_order_relaxed);

    midi.clear();
}
