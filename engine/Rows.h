#pragma once

#include <array>

// Row indices of the parameter table, named after the rows' ids.
namespace tolm::vorlanix
{

// The four step lanes, in the order of their rows.
enum Lane : int
{
    laneEdge = 0,
    laneBite = 1,
    laneShape = 2,
    laneStrikes = 3
};

constexpr int kNumLanes = 4;
constexpr int kMaxSteps = 64;

// One step index (0..63) per lane, in Lane order.
using LaneSteps = std::array<int, kNumLanes>;

namespace rows
{
    constexpr int rate = 0, direction = 1, swing = 2, glide = 3, edge = 4, range = 5, bite = 6,
                  sharp = 7, stone = 8, freno = 9;
    constexpr int edgeLength = 10, biteLength = 11, shapeLength = 12, strikesLength = 13;
    constexpr int firstStep = 14, lastStep = 269;
    constexpr int followOn = 270, followAmount = 271, followAttack = 272, followRelease = 273;
    constexpr int fineOn = 274, fineOffset = 275, fineMode = 276, fineLag = 277, fineSpread = 278;
    constexpr int voiceOn = 279, voiceKind = 280, voiceSize = 281, voiceThroat = 282;
    constexpr int pedalOn = 283, chance = 284, jitter = 285, shift = 286, restart = 287;
    constexpr int sparksOn = 288, spin = 289, sparks = 290, crush = 291;
    constexpr int strikeOn = 292, pulseDepth = 293, pulseLength = 294, kick = 295, strikeShape = 296;
    constexpr int mix = 297, dryOn = 298, coarse = 299, fine = 300, keep = 301, press = 302,
                  lowCut = 303, highCut = 304, width = 305, match = 306, output = 307;
    constexpr int vaivenOn = 308, vaivenPos = 309, vaivenRoute = 310, vaivenTide = 311,
                  vaivenTideRate = 312, vaivenTideShape = 313, vaivenCrossing = 314;
    constexpr int tempo = 315;
    constexpr int vaivenPad = 316, vaivenPadX = 317, vaivenPadY = 318;
    constexpr int mixLock = 319;
    constexpr int firstLfo = 320, lastLfo = 334;
    constexpr int engine = 335;

    // Step s (1..64) of a lane.
    constexpr int step (int lane, int s) { return 13 + kMaxSteps * lane + s; }

    // The row of a lane's length.
    constexpr int laneLength (int lane) { return edgeLength + lane; }

    // Row `field` (0 on, 1 wave, 2 rate, 3 target, 4 depth) of LFO k (1..3).
    constexpr int lfo (int k, int field) { return firstLfo + 5 * (k - 1) + field; }
} // namespace rows

// The row of a lane's length: 10 EDGE, 11 BITE, 12 SHAPE, 13 STRIKES.
constexpr int laneLength (Lane lane) { return rows::laneLength (lane); }

} // namespace tolm::vorlanix
