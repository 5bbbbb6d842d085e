#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tolm::vorlanix::ui
{

// The tick-and-act dock that RANDOM and RESET both are: chips (one toggle key per part of
// the sound), quick picks that tick a prepared set at once, an optional AMOUNT slider, an
// act key, a close key and, for RANDOM, an ORIGINAL key. It knows nothing about the
// processor: it reports what is ticked and how much through its callbacks, and its owner
// does the work and writes the result into `status`. It never closes itself: its close key
// and Esc only ask through onClose. Message thread only.
class RandomDock : public juce::Component
{
public:
    struct Chip
    {
        juce::String id;    // shown on the chip and reported when ticked
        juce::String tip;
    };

    struct Quick
    {
        juce::String label;
        juce::StringArray ids;   // the chips it ticks
    };

    // The texts of one dock; default-constructed they are RANDOM's.
    struct Words
    {
        juce::String title { "RANDOM" };
        juce::String act { "ROLL" };
        juce::String close { "CLOSE" };
        juce::String actTip { "ROLL (RETURN): roll again. Every roll is one undo step" };
        juce::String closeTip { "Close RANDOM (ESC; the RANDOM key opens it again)" };
        juce::String hint { "TICK WHAT CHANGES, THEN ROLL" };   // the status line while no status is set
        bool showAmount = true;
        juce::StringArray choiceNames, choiceTips;              // reserved: no dock builds this row
    };

    class ChipButton : public juce::TextButton
    {
    public:
        juce::String id;
    };

    // A dock needs at least one chip: its layout divides by the chip count.
    RandomDock (std::vector<Chip> chips, std::vector<Quick> quicks, const juce::StringArray& initialTicks, Words words);
    ~RandomDock() override;

    // The act: the ticked ids in chip order and the amount 0..1.
    std::function<void (const juce::StringArray&, float)> onRoll;
    std::function<void()> onClose;
    std::function<void()> onOriginal;

    // AMOUNT's drag began; its value while dragging (0..1); the drag ended (0..1). A click,
    // a double-click or a wheel step reports all three at once.
    std::function<void()> onAmountStart;
    std::function<void (float)> onAmountLive;
    std::function<void (float)> onAmountEnd;

    // The dock's own status line, written by its owner; the words' hint shows while it
    // is empty.
    juce::String status;

    // Calls onRoll with the ticked ids and the amount; nothing when no chip is ticked.
    void roll();

    // Ticks exactly the chips whose ids are among `ids` (compared exactly).
    void pick (const juce::StringArray& ids);

    // The ORIGINAL key: shown while a roll's before-state is kept, lit and reading
    // "BACK TO RANDOM" while that before-state is what is heard. Cheap to call on every
    // refresh tick: nothing happens while the state stays the same.
    void setOriginal (bool shown, bool listening);

    // The remembered settings as one line: the whole AMOUNT, "|", the ticked ids in chip
    // order joined by blanks, "|0". setState reads the same form; a text without "|"
    // changes nothing, and ids that name no chip are ignored.
    juce::String getState() const;
    void setState (const juce::String& text);

    // The ticked ids in chip order, and the amount 0..1.
    juce::StringArray tickedIds() const;
    float amountValue() const;

    const std::vector<std::unique_ptr<ChipButton>>& getChips() const noexcept { return chips; }
    juce::TextButton& getQuickKey (int index) { return *quicks.at ((size_t) index).first; }
    int getNumQuickKeys() const noexcept { return (int) quicks.size(); }
    juce::TextButton& getActKey() noexcept { return actKey; }
    juce::TextButton& getCloseKey() noexcept { return closeKey; }
    juce::TextButton& getOriginalKey() noexcept { return originalKey; }
    juce::Slider& getAmount() noexcept { return amount; }

    // The area of the status line, as paint draws it.
    juce::Rectangle<int> statusArea() const;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

private:
    void ticksChanged();

    std::vector<std::unique_ptr<ChipButton>> chips;
    std::vector<std::pair<std::unique_ptr<juce::TextButton>, juce::StringArray>> quicks;
    juce::TextButton actKey { "ROLL" }, closeKey { "CLOSE" }, originalKey { "ORIGINAL" };
    juce::Slider amount;
    Words words;
    bool wide = true;        // wider than 539: quick picks and AMOUNT get more room

    // The narrowest AMOUNT that can still be dragged step by step with some ease.
    static constexpr int minimumAmount = 80;
    int shownState = -1;     // the ORIGINAL state last applied: shown x 2 + listening
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomDock)
};

} // namespace tolm::vorlanix::ui
