#pragma once

#include "engine/BladeView.h"

#include <cstdint>
#include <limits>

namespace tolm::vorlanix
{

// What an engine tells the interface at the end of every run: written by the audio
// thread under the engine's view lock, copied whole by the editor under the same lock.
struct EngineView
{
    BladeView coarseView;
    BladeView fineView;                     // present while FINE STONE is on
    std::int32_t steps[4] {};               // the lanes' current steps, Lane order
    std::int32_t laggedSteps[4] {};         // what the fine blade reads, FINE LAG steps back
    std::int32_t laneLengths[4] { 16, 16, 16, 16 };
    float stepPhase = 0.0f;                 // 0..1 within the step at the slice's end
    float strikeTrigger = 0.0f;             // 1 at a strike, decaying
    std::int64_t stepCounter = std::numeric_limits<std::int64_t>::min(); // lowest = none
    bool skipped = false;
    float strikeGate = 1.0f;
    float followLevel = 0.0f;               // how far FOLLOW has opened, 0..1
    float kickOctaves = 0.0f;
    float inputPeak = 0.0f, outputPeak = 0.0f;
    float frenoFade = 0.0f;                 // above 0.5 the steps count as held
    float spinLevel = 0.0f;
    float crushLevel = 0.0f;
    float biteNow = 0.0f;
    float sparksPeak = 0.0f, edgePeak = 0.0f;
    float pressAmount = 0.0f;
    std::int32_t stoneIndex = 0;
    std::int32_t fineModeIndex = 0;
    float engineMix = 0.0f;
    bool clockRunning = false;
    double bpm = 120.0;
};

} // namespace tolm::vorlanix
