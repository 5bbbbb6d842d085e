// Cost of one tick of the editor's 33 ms refresh (timerCallback) on the real editor of
// the real processor, with every control and its wheel view, nothing painted:
// steady (what is heard is what is set, nothing changes between ticks) and busy (every
// heard value differs from its control's and moves every tick, the preset name deciphers
// anew every tick, the LFOs, the steps and the hold move).

#include "editor/TolmVorlanixEditor.h"
#include "engine/Rows.h"
#include "processor/TolmVorlanixProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace tolm::vorlanix;

struct OpenEditor
{
    OpenEditor()
    {
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        processor->prepareToPlay (48000.0, 512);
        processor->inputSeen = true;
        editor.reset (dynamic_cast<TolmVorlanixEditor*> (processor->createEditor()));
        editor->stopTimer();
        editor->clockMs = [this] { return now; };
        processor->lastBlockMs = now;

        for (int row = 0; row < kNumParams; ++row)
            processor->heardValues[(size_t) row] = processor->rawValues[(size_t) row]->load();
        editor->timerCallback();
    }

    // Tick `tick`'s heard values: each row away from its set value by a different amount
    // every tick, far enough for a marker and for the marker to move; switches heard
    // opposite, choices two away.
    void moveHeard (int tick)
    {
        for (int row = 0; row < kNumParams; ++row)
        {
            auto* p = processor->tableParams[(size_t) row];
            const auto& spec = getParamSpec (row);
            const float set = processor->rawValues[(size_t) row]->load();
            float heard = set;

            if (spec.kind == kindBool)
                heard = set >= 0.5f ? 0.0f : 1.0f;
            else if (spec.kind == kindChoice)
                heard = (float) (((int) set + 1 + tick % 2) % juce::jmax (1, spec.choices.size()));
            else
                heard = p->convertFrom0to1 (std::fmod (p->getValue() + 0.1f + 0.02f * (float) (tick % 8), 1.0f));

            processor->heardValues[(size_t) row] = heard;
        }

        for (size_t k = 0; k < processor->lfoNow.size(); ++k)
            processor->lfoNow[k] = std::sin (0.3f * (float) (tick + (int) k));

        {
            const juce::SpinLock::ScopedLockType hold (processor->engineA.viewLock);
            auto& view = processor->engineA.state.view;
            view.frenoFade = (tick % 2) ? 0.9f : 0.1f;
            view.stepCounter = tick;
            for (auto& step : view.steps)
                step = tick % 16;
        }
        processor->presetName = (tick % 2) ? "HYPNO WHEEL" : "EDGE OF THE GLASS";
    }

    std::unique_ptr<TolmVorlanixProcessor> processor { std::make_unique<TolmVorlanixProcessor>() };
    std::unique_ptr<TolmVorlanixEditor> editor;
    juce::uint32 now = 1000000;
};

void refreshSteady (benchmark::State& state)
{
    OpenEditor open;
    for (auto _ : state)
        open.editor->timerCallback();
}

void refreshBusy (benchmark::State& state)
{
    OpenEditor open;
    int tick = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        open.moveHeard (++tick);
        state.ResumeTiming();
        open.editor->timerCallback();
    }
}
} // namespace

BENCHMARK (refreshSteady)->Unit (benchmark::kMicrosecond)->MinTime (1.0)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (refreshBusy)->Unit (benchmark::kMicrosecond)->MinTime (1.0)->Repetitions (5)->ReportAggregatesOnly (true);
