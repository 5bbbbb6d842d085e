/*
 * Moves the filter and level states of both engines and of the mixer chain between Engine::State,
 * which keeps them channel by channel, and the vector lanes a slice computes in. load fills the
 * lanes before the first sample and store writes them back after the last. Both directions walk a
 * blade in the same order, so each state returns to the place it came from. store also decides
 * which lanes count as results, from the channel count, the FINE STONE routing and whether an
 * engine's blades were silenced.
 */
#include "engine/LaneStates.h"

namespace tolm::vorlanix
{
namespace
{
    // A blade's states are its five stages of two states: stage1, stage2, three formants.
    template <typename B, typename F>
    forcedinline void forEachState (B& blade, F&& f) noexcept
    {
        // B deduces to a const or a plain blade, so this one walk serves both loading and storing.
        for (int i = 0; i < 2; ++i)
        {
            f (blade.stage1[i], i, 0);
            f (blade.stage2[i], i, 1);
            for (int k = 0; k < 3; ++k)
                f (blade.formant[k][i], i, 2 + k);
        }
    }

    // The numbering must agree with forEachState: stage 3, for example, is formant[1].
    forcedinline const float& stateOf (const BladeState& b, int i, int stage) noexcept
    {
        return stage == 0 ? b.stage1[i] : stage == 1 ? b.stage2[i] : b.formant[stage - 2][i];
    }

    forcedinline float& stateOf (BladeState& b, int i, int stage) noexcept
    {
        return stage == 0 ? b.stage1[i] : stage == 1 ? b.stage2[i] : b.formant[stage - 2][i];
    }

    void loadBlade (BladeLanes& v, const BladeState& left, const BladeState& right) noexcept
    {
        forEachState (v, [&] (Lanes& s, int i, int stage) { s = lanesOf (stateOf (left, i, stage), stateOf (right, i, stage)); });
        v.formantsRest = false;
    }

    void storeLane (const BladeLanes& v, int lane, BladeState& out) noexcept
    {
        forEachState (v, [&] (const Lanes& s, int i, int stage) { stateOf (out, i, stage) = s[lane]; });
    }

    // blades points at an engine's four: coarse left, right, fine left, right.
    void loadEngine (EngineBlades& e, const BladeState* blades, int right) noexcept
    {
        // With right 0 (mono) both lanes take the left states, blades 0 and 0, then 2 and 2; with
        // right 1 they take 0 and 1, then 2 and 3.
        loadBlade (e.coarse, blades[0], blades[right]);
        loadBlade (e.fine, blades[2], blades[2 + right]);
    }

    void storeEngine (const EngineBlades& e, bool cleared, BladeState* blades, int channels, bool stereoFine) noexcept
    {
        // Plain stereo keeps all four blades, mono keeps 0 and 2, STEREO FINE STONE keeps 0 and 3.
        const bool keep[4] = { true, channels > 1 && ! stereoFine, ! stereoFine, channels > 1 };
        const BladeLanes* from[4] = { &e.coarse, &e.coarse, &e.fine, &e.fine };
        for (int b = 0; b < 4; ++b)
        {
            // The lane is b % 2. A blade that is not kept stays as it was, unless the engine was
            // silenced during the slice: then it is reset too, so that no old ringing waits there
            // for the next time its lane is kept.
            if (keep[b])
                storeLane (*from[b], b % 2, blades[b]);
            else if (cleared)
                blades[b] = BladeState {};
        }
    }

    // KEEP's states are its two low-pass stages, then its two high-pass stages, of two
    // states each; stage k runs beside stage k + 2.
    void loadKeep (Lanes (&to)[2][2], const float* left, const float* right) noexcept
    {
        // Each channel has eight floats: for k = 1 and i = 0 the low-pass state sits at 2 and the
        // high-pass one at 6. Lanes 2 and 3 hold states of their own here, not copies of 0 and 1.
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 2; ++i)
                to[k][i] = Lanes { left[2 * k + i], right[2 * k + i], left[2 * k + 4 + i], right[2 * k + 4 + i] };
    }

    void storeKeep (const Lanes (&from)[2][2], int lane, float* to) noexcept
    {
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 2; ++i)
            {
                to[2 * k + i] = from[k][i][lane];
                to[2 * k + 4 + i] = from[k][i][2 + lane];
            }
    }

    template <size_t N>
    void loadStages (Lanes (&to)[N][2], const float* left, const float* right) noexcept
    {
        for (size_t k = 0; k < N; ++k)
            for (size_t i = 0; i < 2; ++i)
                to[k][i] = lanesOf (left[2 * k + i], right[2 * k + i]);
    }

    template <size_t N>
    void storeStages (const Lanes (&from)[N][2], int lane, float* to) noexcept
    {
        for (size_t k = 0; k < N; ++k)
            for (size_t i = 0; i < 2; ++i)
                to[2 * k + i] = from[k][i][lane];
    }
} // namespace

void LaneStates::load (const Engine::State& s, int channels) noexcept
{
    const int r = channels > 1 ? 1 : 0;
    loadEngine (torve, s.blades + Engine::torveCoarse, r);
    loadEngine (glass, s.blades + Engine::glassCoarse, r);
    loadKeep (keep, s.keepState[0], s.keepState[r]);
    loadStages (sparks, s.sparksState[0], s.sparksState[r]);
    for (int i = 0; i < 2; ++i)
    {
        lowCut[i] = lanesOf (s.lowCutState[0][i], s.lowCutState[r][i]);
        highCut[i] = lanesOf (s.highCutState[0][i], s.highCutState[r][i]);
    }
    dcIn = lanesOf (s.dcIn[0], s.dcIn[r]);
    dcOut = lanesOf (s.dcOut[0], s.dcOut[r]);
    crushHeld = lanesOf (s.crushHeld[0], s.crushHeld[r]);
    // The flags start afresh with each load, so the first sample an engine does not run silences
    // its blades again and sets `cleared`, which store relies on.
    torveCleared = glassCleared = false;
    torveSilent[0] = torveSilent[1] = glassSilent[0] = glassSilent[1] = false;
}

void LaneStates::store (Engine::State& s, int channels, bool stereoFine) const noexcept
{
    // Mono plays PARALLEL whatever the mode, so the fine blade's lane 0 must be kept there even
    // when stereoFine is true.
    const bool split = channels > 1 && stereoFine;
    storeEngine (torve, torveCleared, s.blades + Engine::torveCoarse, channels, split);
    storeEngine (glass, glassCleared, s.blades + Engine::glassCoarse, channels, split);
    for (int c = 0; c < channels; ++c)
    {
        storeKeep (keep, c, s.keepState[c]);
        storeStages (sparks, c, s.sparksState[c]);
        for (int i = 0; i < 2; ++i)
        {
            s.lowCutState[c][i] = lowCut[i][c];
            s.highCutState[c][i] = highCut[i][c];
        }
        s.dcIn[c] = dcIn[c];
        s.dcOut[c] = dcOut[c];
        s.crushHeld[c] = crushHeld[c];
    }
}

} // namespace tolm::vorlanix
