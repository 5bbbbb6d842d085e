#pragma once

#include "pad/Axes.h"
#include "pad/Clock.h"
#include "pad/Template.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <limits>
#include <vector>

namespace tolm::pad
{

// The TOLM PAD engine: turns moves of the four pad axes into moves of their targets,
// whoever moved the axes (the panel, MIDI on the audio thread, host automation, DRIVE).
//
// Threads: `parameterChanged` may run on any thread and only raises atomic flags;
// `setTransport` is the audio thread's and only stores atomics. Everything else, the
// 16 ms timer included, runs on the message thread.
//
// The engine keeps none of its settings itself: they are properties of the "PAD" child of
// the parameter state's tree, written through the processor's undo manager, so they are
// saved, restored and undone with the rest of the state.
class Engine : public juce::Timer,
               public juce::AudioProcessorValueTreeState::Listener,
               public juce::ValueTree::Listener
{
public:
    // What the processor hands over at construction; never changed afterwards.
    struct Setup
    {
        std::vector<juce::RangedAudioParameter*> targets;   // eligible targets, not owned
        std::function<juce::String (int)> groupOf;          // target index -> menu group
        std::vector<Template> templates;                     // factory templates, menu order
        juce::File userFile;                                 // the user's templates file
        bool allowRandom = true;                             // the panel offers RANDOM
        juce::String prefix = "pad";                         // id prefix of the pad axes
    };

    // A target of the open touch and its normalised value when the touch opened.
    struct Touched
    {
        int target;
        float base;
    };

    // A touch closes this long (ms) after the last move unless the hand or DRIVE holds it.
    static constexpr juce::uint32 kTouchTimeoutMs = 400;
    static constexpr int kTickMs = 16;

    Engine (juce::AudioProcessorValueTreeState& state, Setup setup, Clock clock = Clock::system());
    ~Engine() override;

    const Setup& getSetup() const noexcept { return setup; }

    // Axis n (X, Y, Z, W) and its normalised value; a missing axis is null and reads 0,
    // as does one whose value is not finite.
    juce::RangedAudioParameter* axis (int n) const noexcept;
    float axisValue (int n) const;

    // Settings, read from the PAD child with their defaults; the child is created
    // (without undo) when missing. Wrong value types are converted, never rejected.
    bool isOn() const;
    bool isCorners() const;
    bool isHold() const;
    bool isDriveOn() const;
    int driveShape() const;   // not clamped; users clamp to 0..5
    int driveRate() const;    // not clamped; users clamp to 0..5
    float driveSize() const;  // 0.7 when missing or not finite
    juce::String templateName() const;

    // Target indices (positions in `Setup::targets`, -1 for none) of axis n, corner n,
    // and slot n in the current mode.
    int axisTarget (int n) const;
    int cornerTarget (int n) const;
    bool cornerDown (int n) const;
    int target (int n) const;

    // The position of the first target whose id is `id`; -1 for an empty or unknown id.
    int indexOf (const juce::String& id) const;
    juce::RangedAudioParameter* targetParameter (int index) const noexcept;

    // The pad as it stands, as a template of that name: both sets of target ids as the
    // PAD child holds them (known or not), the mode and the corner flags.
    Template asTemplate (const juce::String& name) const;

    // Sets one PAD property through the processor's undo manager.
    void set (const juce::Identifier& name, const juce::var& value);

    // Gives a PAD child that holds neither "t0" nor "c0" the first factory template,
    // outside the undo history.
    void ensureSetup();

    // Writes all of a template's settings, through the undo manager or not; ends an open
    // touch first.
    void applyTemplate (const Template& t, bool throughUndo);

    // The user's templates, read from the file on every call; and the whole list written,
    // true when it reached the disk.
    std::vector<Template> userTemplates() const;
    bool writeUserTemplates (const std::vector<Template>& list) const;

    // Audio thread, once per block: the tempo in BPM, the song position in quarter notes
    // and whether the host plays. A tempo that is not finite or is 1 or less counts as 120,
    // a position that is not finite as 0.
    void setTransport (double bpm, double quarterNotes, bool isPlaying) noexcept;
    double getTempo() const noexcept { return tempo.load (std::memory_order_relaxed); }
    double getSongPosition() const noexcept { return songPosition.load (std::memory_order_relaxed); }
    bool isPlaying() const noexcept { return playing.load (std::memory_order_relaxed); }

    // A touch records the targets' values and holds their host gestures open.
    void beginTouch();
    void endTouch();

    // Closes the open touch as the hand lets go of the pad. With `springBack` every touched
    // target first returns to its value at the touch's start and X and Y to the rest
    // position, and that return is no move; without, everything stays where it is.
    // Nothing when no touch is open.
    void releaseTouch (bool springBack);
    bool isTouchOpen() const noexcept { return touchOpen; }
    const std::vector<Touched>& touched() const noexcept { return touchedList; }
    juce::Point<float> restPosition() const noexcept { return rest; }

    void setDrive (bool on);
    void setHold (bool on);

    // DRIVE starts afresh around the dot: anchor = X and Y now, phase 0, new DRIFT.
    void restartDrive();
    // A new DRIFT path from the anchor on the next tick.
    void restartDrift() noexcept { driftFresh = true; }
    juce::Point<float> getAnchor() const noexcept { return anchor; }

    // The parameter's own text for a normalised value, with its unit label appended when
    // the text does not already end with it; empty for an unknown target.
    juce::String valueText (int target, float normalised) const;

    // Raised by every settings write, every reported change of the PAD child, axis moves
    // and closed touches. Only its changes mean something.
    int getChangeCount() const noexcept { return changeCount.load (std::memory_order_relaxed); }

    // The panel holds the pad square: DRIVE pauses and the touch does not time out.
    void setHandOn (bool on) noexcept { handOn = on; }
    bool isHandOn() const noexcept { return handOn; }

    // While quiet, writes of the axes are not taken as moves (the panel's spring-back).
    void setQuiet (bool on) noexcept { quiet.store (on, std::memory_order_relaxed); }

    // Drops a pending move of axis n and takes its current value as acted on.
    void forgetMove (int n);

    // For as long as it lives, writes of the axes are not moves, and when it ends every
    // axis's value counts as acted on. It surrounds the operations that set the axes
    // together with the targets they would move (a restored state, an undo, a redo), so
    // the next tick leaves those targets as the operation set them. Message thread, or a
    // thread that holds it.
    class QuietAxes
    {
    public:
        explicit QuietAxes (Engine& engineToQuieten);
        ~QuietAxes();

    private:
        Engine& engine;
        const bool wasQuiet;

        JUCE_DECLARE_NON_COPYABLE (QuietAxes)
    };

    // The 16 ms worker; public so that a test can step it.
    void timerCallback() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

private:
    juce::ValueTree padTree() const;
    juce::var property (const juce::Identifier& name, const juce::var& fallback) const;
    void changed() noexcept { changeCount.fetch_add (1, std::memory_order_relaxed); }

    bool takeMoves (bool (&movedAxes)[kNumAxes], bool (&drivenAxes)[kNumAxes]);
    void moveTargets (const bool (&movedAxes)[kNumAxes], const bool (&drivenAxes)[kNumAxes]);
    void blendCorners (bool driven);
    void driveStep (double dt);
    void keepOutOfUndo (juce::RangedAudioParameter& parameter);
    juce::Point<float> driftPoint (double phase, float size);

    juce::AudioProcessorValueTreeState& state;
    const Setup setup;
    const Clock clock;
    mutable juce::ValueTree padChild;   // the PAD child found last (message thread)

    juce::RangedAudioParameter* axes[kNumAxes] {};
    juce::String axisIds[kNumAxes];

    std::atomic<bool> moved[kNumAxes] {};
    float lastValues[kNumAxes] {};

    bool touchOpen = false;
    bool handOn = false;
    std::atomic<bool> quiet { false };
    std::atomic<bool> redirected { false };
    std::atomic<int> changeCount { 0 };

    juce::Point<float> rest { 0.5f, 0.5f };
    std::vector<Touched> touchedList;
    juce::uint32 lastMove = 0;

    // Written by the audio thread each block, read by the timer; single lock-free values.
    std::atomic<double> tempo { 120.0 };
    std::atomic<double> songPosition { 0.0 };
    std::atomic<bool> playing { false };
    static_assert (std::atomic<double>::is_always_lock_free, "the transport fields must be lock-free");

    juce::Point<float> anchor { 0.5f, 0.5f };
    double freePhase = 0.0;       // DRIVE cycles counted by the engine itself
    double lastTick = 0.0;        // high-resolution ms at the previous tick
    // DRIFT's current quarter cycle, and whether the next one starts afresh from the
    // anchor. A flag of its own, since a host's pre-roll gives negative quarters.
    juce::int64 driftSegment = 0;
    bool driftFresh = true;
    juce::Point<float> driftStart, driftGoal;
    juce::Random random;

    // DRIVE's motion stays out of the undo history: what it last wrote to X and Y (read
    // back; NaN once taken as a move), so that the target writes it causes are told from
    // those of the hand, MIDI or the host; and whether it ran on the previous tick.
    float driveWritten[2] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN() };
    bool droveLastTick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Engine)
};

} // namespace tolm::pad
