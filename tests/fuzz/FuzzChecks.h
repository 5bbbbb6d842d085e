#pragma once

#include "fuzz/FuzzRig.h"
#include "fuzz/Invariants.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolm::fuzz
{

// One input of each fuzz target, run on a rig from its known state and checked: the
// fault found, or empty. The libFuzzer targets trap on a fault; the corpus test reports
// it. Each starts with rig.fresh(), so the same input always meets the same processor.

// Bytes as a state block for setStateInformation.
Fault runState (FuzzRig& rig, const uint8_t* data, size_t size);

// Bytes as a preset, sound or sequence file, read by filePresetValues and loaded as
// each of the three.
Fault runPresetFile (FuzzRig& rig, const uint8_t* data, size_t size);

// XML text as the MIDI map's tree, for fromTree.
Fault runMidiMap (FuzzRig& rig, const uint8_t* data, size_t size);

// JSON text as a controller-map file, read and loaded as the MIDI menu does.
Fault runControllerMap (FuzzRig& rig, const uint8_t* data, size_t size);

// Bytes as the user's pad templates file.
Fault runPadTemplates (FuzzRig& rig, const uint8_t* data, size_t size);

// Bytes split into blocks of raw MIDI events for processBlock; the layout is described
// at MidiBytes in FuzzChecks.cpp.
Fault runMidiBytes (FuzzRig& rig, const uint8_t* data, size_t size);

struct Target
{
    const char* name;  // the executable is fuzz_<name>, its corpus corpus/<name>/
    Fault (*run) (FuzzRig&, const uint8_t*, size_t);
};

// The six targets.
const std::vector<Target>& allTargets();

} // namespace tolm::fuzz
