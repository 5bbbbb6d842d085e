#pragma once

#include "fuzz/FuzzChecks.h"

#include <cstddef>
#include <cstdint>

namespace tolm::fuzz
{

// Sets up a fuzzing process as the test suite sets up its own: HOME points at a fresh
// temporary folder (removed at exit), so nothing an input makes the program write can
// reach the user's folders, and JUCE is initialised for the message thread.
void initialiseProcess();

// Runs one input of a target on the process's rig; a fault is printed and trapped, so
// libFuzzer keeps the input that caused it.
int runOrTrap (Fault (*run) (FuzzRig&, const uint8_t*, size_t), const uint8_t* data, size_t size);

} // namespace tolm::fuzz

// One libFuzzer executable for `runFunction`.
#define TOLM_FUZZ_TARGET(runFunction)                                                                  \
    extern "C" int LLVMFuzzerInitialize (int*, char***)                                                 \
    {                                                                                                   \
        tolm::fuzz::initialiseProcess();                                                                \
        return 0;                                                                                       \
    }                                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)                            \
    {                                                                                                   \
        return tolm::fuzz::runOrTrap (runFunction, data, size);                                         \
    }
