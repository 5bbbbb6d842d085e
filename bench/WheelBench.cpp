// Cost of one frame of the wheel view as the editor's refresh runs it: the frame step
// (the view's, the drawing's and its scene's), then the whole view painted into an image
// by JUCE's software renderer, at 100 % (576 x 262) and at 175 % (the same view drawn at
// a scale of 1.75). The view's clocks tick 33 ms a frame, as the refresh does, so what is
// drawn does not depend on how fast it is drawn. The record is the engine's own after a
// second of noise; a step starts every fourth frame and the peak jumps every 23rd, so the
// figure, the flashes and the stutter all take their turns.
//
// Two sets: a heavy one (GLASS SCREAM with FINE STONE, BITE 0.8, every EDGE step high,
// so every cloud of lines is at its fullest) and TORVE at its defaults.

#include "engine/Rows.h"
#include "processor/TolmVorlanixProcessor.h"
#include "views/WheelView.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>

namespace
{
using namespace tolm::vorlanix;

struct WheelRig
{
    explicit WheelRig (bool heavy)
    {
        processor = std::make_unique<TolmVorlanixProcessor>();
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        processor->prepareToPlay (48000.0, 512);

        if (heavy)
        {
            set (rows::engine, 1.0f);
            set (rows::stone, 2.0f);
            set (rows::bite, 0.8f);
            set (rows::fineOn, 1.0f);
            for (int s = 1; s <= kMaxSteps; ++s)
                set (rows::step (laneEdge, s), 0.85f + 0.15f * (float) (s % 2));
        }

        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (7);
        for (int b = 0; b < 100; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    block.setSample (c, i, 0.4f * (2.0f * random.nextFloat() - 1.0f));
            processor->processBlock (block, midi);
        }
        record = processor->engineA.copyView();
        record.clockRunning = true;

        view = std::make_unique<ui::WheelView> (*processor);
        view->setBounds (0, 0, 576, 262);
        view->getPane().setupZones();
        view->showing = [] { return true; };
        // The editor's refresh ticks every 33 ms, whatever a frame costs here.
        view->millisecondClock = [this] { return (juce::uint32) (100000 + 33 * count); };
        view->hiResClock = [this] { return 100000.0 + 33.0 * (double) count; };
    }

    void set (int row, float value)
    {
        auto* p = processor->tableParams[(size_t) row];
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // One frame of the refresh, then the whole view painted.
    void frame (juce::Image& image, float scale)
    {
        if (count % 4 == 0)
        {
            ++record.stepCounter;
            record.steps[laneEdge] = (record.steps[laneEdge] + 1) % 16;
        }
        record.outputPeak = count % 23 == 0 ? 0.9f : 0.08f;
        ++count;

        view->frame (record);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        view->paintEntireComponent (g, false);
    }

    std::unique_ptr<TolmVorlanixProcessor> processor;
    std::unique_ptr<ui::WheelView> view;
    EngineView record;
    int count = 0;
};

void wheelFrame (benchmark::State& state, bool heavy, float scale)
{
    WheelRig rig (heavy);
    juce::Image image (juce::Image::ARGB, (int) std::ceil (576.0f * scale), (int) std::ceil (262.0f * scale), true,
                       juce::SoftwareImageType());
    for (int i = 0; i < 30; ++i)
        rig.frame (image, scale);

    for (auto _ : state)
    {
        rig.frame (image, scale);
        benchmark::DoNotOptimize (image.getPixelAt (100, 100));
    }
}

void wheelHeavy100 (benchmark::State& state)   { wheelFrame (state, true, 1.0f); }
void wheelHeavy175 (benchmark::State& state)   { wheelFrame (state, true, 1.75f); }
void wheelTorve100 (benchmark::State& state)   { wheelFrame (state, false, 1.0f); }
void wheelTorve175 (benchmark::State& state)   { wheelFrame (state, false, 1.75f); }
} // namespace

BENCHMARK (wheelHeavy100)->Unit (benchmark::kMillisecond)->MinTime (2.0)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (wheelHeavy175)->Unit (benchmark::kMillisecond)->MinTime (2.0)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (wheelTorve100)->Unit (benchmark::kMillisecond)->MinTime (2.0)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (wheelTorve175)->Unit (benchmark::kMillisecond)->MinTime (2.0)->Repetitions (5)->ReportAggregatesOnly (true);
