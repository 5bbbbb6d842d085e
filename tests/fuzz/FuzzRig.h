#pragma once

#include "processor/TolmVorlanixProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tolm::fuzz
{

// The processor the fuzz targets (and the corpus test) run their inputs on. Making one
// costs far more than running an input, so a rig makes it once and brings it back to the
// same known state before every input, which makes a fault reproducible from its input
// alone. That state differs from the defaults wherever an input can reach (a factory
// preset, two shores, MIDI settings, user links of every kind and a loaded controller
// map), so an input that wipes any of it shows.
//
// Message thread only. The processor's timers are stopped: the targets call the MIDI
// worker themselves, and a test elsewhere in the same process that runs the message loop
// cannot reach this processor.
class FuzzRig
{
public:
    static constexpr double kSampleRate = 48000.0;
    static constexpr int kBlockSize = 256;

    FuzzRig();
    ~FuzzRig();

    // The rig of a fuzzing process, made on the first call and never destroyed.
    static FuzzRig& get();

    // Restores the known state and re-prepares the processor: parameters, names, shores,
    // MIDI settings, both layers of links and the default map file as the set-up has
    // them, an empty undo history, fresh engines, no learn armed, empty mailboxes and the
    // audio thread's MIDI state as a new map has it.
    TolmVorlanixProcessor& fresh();

    // The state block of the processor as it is now.
    juce::MemoryBlock stateBlock() const;

    // The state block of the known state.
    const juce::MemoryBlock& knownState() const { return known; }

    // A file of this rig's scratch folder, for the inputs that are files.
    juce::File scratchFile (const juce::String& name) const;

    TolmVorlanixProcessor& processor() { return *made; }

private:
    void setUp();

    std::unique_ptr<TolmVorlanixProcessor> made;
    juce::MemoryBlock known;
    juce::File scratch;
};

} // namespace tolm::fuzz
