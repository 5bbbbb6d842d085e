#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The strip that traces one LFO: its last 60 values, oldest at the left, on a field with
// a centre line, bright while the LFO is on and dim while it is off. It takes no clicks,
// neither for itself nor for children. Message thread only.
class LfoScope : public juce::Component
{
public:
    static constexpr int ringSize = 60;

    // lfo: 0, 1 or 2 for LFO 1 to 3 (clamped). The processor outlives the scope.
    LfoScope (TolmVorlanixProcessor& processor, int lfo);
    ~LfoScope() override;

    // One new value (the LFO's output, -1 .. 1; a value that is not finite counts as 0)
    // at the write position, which moves on; then a repaint, unless the trace and its
    // colour stay as they were painted: a ring of one value shifted by that same value,
    // with the LFO's switch unchanged. Returns whether it repainted.
    bool push (float value);

    int getLfo() const noexcept { return lfo; }

    void paint (juce::Graphics&) override;

private:
    TolmVorlanixProcessor* processor;
    int lfo;
    std::array<float, ringSize> ring {};
    int writePosition = 0;

    // How many of the newest values are equal, up to the ring's size (the ring starts
    // all 0), and the LFO's switch at the last repaint (none yet: -1).
    int sameRun = ringSize;
    int paintedOn = -1;

    bool isOn() const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoScope)
};

} // namespace tolm::vorlanix::ui
