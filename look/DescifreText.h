#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tolm::descifre
{

// One name. set starts the effect for a new text at a time; shown gives what to draw
// at any later time. Times are milliseconds on the caller's clock (the high-resolution
// counter in the editor), so the effect is fixed by the text and the time it was set.
class Text
{
public:
    struct Cell
    {
        juce::juce_wchar letter = 0;          // the real character
        double start = 0;                     // when it starts stepping, ms
        juce::Array<juce::juce_wchar> steps;  // one per 95 ms; the last is the letter
    };

    static constexpr double stepMs = 95.0;

    Text() = default;
    ~Text();

    // Stores the text and, while the switch is on, builds its cells. The flag does not
    // change the result; the switch decides.
    void set (const juce::String& newText, bool flag, double nowMs);

    // Stores the text with no effect, whatever the switch: it shows at once.
    void setPlain (const juce::String& newText);

    // The text as it shows at a time: the plain text when no effect runs or once the
    // last cell has settled.
    juce::String shown (double nowMs) const;

    const juce::String& getText() const noexcept              { return text; }
    const std::vector<Cell>& getCells() const noexcept         { return cells; }

    // When the last cell shows its real letter; 0 when no effect was built.
    double getEnd() const noexcept                             { return end; }

    // Whether what shows at a time still differs from the text (callers repaint then).
    bool isRunning (double nowMs) const noexcept               { return ! cells.empty() && nowMs < end; }

private:
    juce::String text;
    std::vector<Cell> cells;
    double end = 0;
};

} // namespace tolm::descifre
