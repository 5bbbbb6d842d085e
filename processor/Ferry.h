#pragma once

#include "engine/ParamTable.h"
#include "processor/Shore.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

namespace tolm::vaiven
{

// How VAIVÉN carries a row from shore to shore.
enum CrossingKind : int
{
    staysOnKnobs = 0, // FRENO, THE MIXER, the VAIVÉN rows, TEMPO, MIX LOCK, the LFO rows
    blends = 1,       // every other real row, moved smoothly in normalised units
    switches = 2      // every other whole-number row, heard through engine B and the crossfade
};

// The crossing kind of a table row (clamped to the table).
int crossingKindOf (int row);

enum TideShape : int
{
    tideSine = 0,
    tideRamp = 1,
    tideStep = 2,
    tideHold = 3
};

// The length of a TIDE RATE choice and of a CROSSING choice, in beats; the choice is
// clamped to 0..8. A bar always counts four beats, whatever the song's time signature.
double tideBeats (int choice);
double crossingBeats (int choice);

// A point on the square, each coordinate 0..1: (0, 0) is A, (1, 0) B, (0, 1) C, (1, 1) D.
struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

// Where a line position (0..1) falls on a route of `numShores` shores: the leg it is on
// (0 .. numShores - 2, from shore `leg` to shore `leg + 1`), how far along that leg (0..1),
// and engine B's share. Engine A plays the leg's start on even legs and its end on odd
// ones, so the engine that arrives at a shore keeps playing it on the next leg.
struct LineSpot
{
    int leg = 0;
    float along = 0.0f;
    float share = 0.0f;
};

LineSpot lineSpot (float position, int numShores);

// The line position at phase f (0..1) of a tide cycle on a route of `numShores` shores.
float linePositionFromTide (int shape, double f, int numShores);

// The point on the square at phase f of a tide cycle around `middle` (SINE, RAMP) or
// around the corners A, B, D, C (STEP, HOLD).
Point squarePointFromTide (int shape, double f, Point middle);

// The bilinear weights of the corners A, B, C, D at a point of the square.
std::array<float, 4> cornerWeights (Point p);

// The corner with the largest weight and the largest of the other three; ties go to the
// lower corner number.
struct CornerPair
{
    int first = 0;
    int second = 1;
};

CornerPair strongestCorners (const std::array<float, 4>& weights);

// `pair` (the corners engine A and engine B play) brought to the two strongest corners
// with as little change as possible, so an engine keeps its corner while it is heard.
std::array<int, 2> followCorners (std::array<int, 2> pair, CornerPair strongest, const std::array<float, 4>& weights);

// Engine B's share between the corners of `pair`: 0.5 when neither weighs anything.
float pairShare (const std::array<float, 4>& weights, std::array<int, 2> pair);

// What the block processing knows of the host's song position for one block.
struct HostPosition
{
    double ppq = 0.0;     // quarter notes at the block's start
    bool hasPpq = false;  // the host gave a quarter-note position
    bool playing = false;
    bool inHost = false;  // false in the standalone application
};

// The outcome of one block's blend: whether VAIVÉN is on (engine B runs only then) and
// engine B's target share at the end of the block.
struct BlockBlend
{
    bool on = false;
    float share = 0.0f;
};

// The hand-over of the shores to the audio thread, and the ferry's own course.
//
// Threads: `stage`, `unstage` and `stageShores` run on the message thread and spin on
// `lock`; `blend` runs on the audio thread and only tries `lock` once per block, keeping
// its last copies when the lock is busy. `kinds` is written at construction and only read
// afterwards; `heardPosition` and `heardPuck` are published with relaxed stores for the
// editor. Every other field belongs to the audio thread. Nothing here allocates after
// construction.
class Ferry
{
public:
    using Normalised = std::array<float, tolm::vorlanix::kNumParams>;

    Ferry();

    // Message thread: hands shore `slot` (1..7) over as normalised positions, under one
    // hold of the lock. Slot 0 and slots outside 1..7 are ignored; positions that are not
    // finite read as 0, the others are clamped to 0..1.
    void stage (int slot, const Normalised& positions);

    // Message thread: marks shore `slot` (1..7) as empty, so it stands for the knobs.
    void unstage (int slot);

    // Message thread: stages slots 1..7 of `shores` in slot order, each under its own hold
    // of the lock, so a block may take over a set in which only the first slots are new.
    void stageShores (const Shores& shores);

    // Audio thread: the blend of one block. `block` holds the block's values in real units
    // (the snapshot, before the LFOs); engine A's and engine B's values are written to
    // `engineA` and `engineB`, and `engineA` may be `block` itself. While VAIVÉN is off both
    // get `block` unchanged and the ferry only follows the knobs' position and point.
    // `rawTempo` is in BPM (0 or less reads as 120, then clamped to 20..999).
    BlockBlend blend (const tolm::vorlanix::ParamValues& block, double rawTempo, const HostPosition& host,
                      int numSamples, double sampleRate, tolm::vorlanix::ParamValues& engineA,
                      tolm::vorlanix::ParamValues& engineB);

    std::vector<int> kinds;
    int size = 0;

    juce::SpinLock lock;
    std::array<std::vector<float>, kNumShores> staged;
    std::array<bool, kNumShores> stagedHas {};
    int stagedVersion = 0;

    std::array<std::vector<float>, kNumShores> aboard;
    std::array<bool, kNumShores> aboardHas {};
    int aboardVersion = 0;

    float position = 0.0f;
    Point puck;
    std::array<int, 2> pair { 0, 1 };
    double tidePhase = 0.0;

    std::atomic<float> heardPosition { 0.0f };
    std::array<std::atomic<float>, 2> heardPuck { { 0.0f, 0.0f } };

private:
    void takeOver();
    double tidePhaseFor (double blockBeats, double cycleBeats, const HostPosition& host);

    // The value of row `row` of slot `slot` for the blend: the slot's copy, or the knob's
    // position when the slot is A or empty.
    float shoreAt (int slot, int row, float knobPosition) const
    {
        return slot > 0 && aboardHas[(size_t) slot] ? aboard[(size_t) slot][(size_t) row] : knobPosition;
    }

    template <typename Sides>
    void writeSides (const tolm::vorlanix::ParamValues& block, tolm::vorlanix::ParamValues& engineA,
                     tolm::vorlanix::ParamValues& engineB, Sides&& sidesOf) const;

    JUCE_DECLARE_NON_COPYABLE (Ferry)
};

} // namespace tolm::vaiven
