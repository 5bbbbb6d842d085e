/*
 * Replaces the VAIVÉN shores, either directly or as steps of the undo manager. Doing, undoing and
 * redoing a step all end in putShores, so the stored slots and the set staged for the audio thread
 * change together.
 */
#include "processor/TolmVorlanixProcessor.h"

namespace
{
    // Replaces the shores with others; undo puts the earlier ones back.
    class ShoresSwap : public juce::UndoableAction
    {
    public:
        // Both sets are kept as copies, so later changes to the processor's shores do not alter
        // the step.
        ShoresSwap (TolmVorlanixProcessor& p, const TolmVorlanixProcessor::Shores& beforeShores,
                    const TolmVorlanixProcessor::Shores& afterShores)
            : processor (p), before (beforeShores), after (afterShores)
        {
        }

        bool perform() override
        {
            processor.putShores (after);
            return true;
        }

        bool undo() override
        {
            processor.putShores (before);
            return true;
        }

    private:
        TolmVorlanixProcessor& processor;
        const TolmVorlanixProcessor::Shores before, after;
    };

    // RESET's step: empties every shore; undo puts them back.
    class ShoresReset : public ShoresSwap
    {
    public:
        ShoresReset (TolmVorlanixProcessor& p, const TolmVorlanixProcessor::Shores& beforeShores)
            : ShoresSwap (p, beforeShores, {})
        {
        }
    };
} // namespace

void TolmVorlanixProcessor::putShores (const Shores& newShores)
{
    shores = newShores;
    // The stored copy is limited before it is staged, so both sides get the same values.
    for (auto& shore : shores)
        if (shore)
            for (int i = 0; i < tolm::vorlanix::kNumParams; ++i)
                shore->values[(size_t) i] = tolm::vorlanix::limitToRow (i, shore->values[(size_t) i]);
    ferry.stageShores (shores);
}

void TolmVorlanixProcessor::changeShores (const Shores& newShores, const juce::String& name)
{
    if (name.isNotEmpty())
        beginStep (name);
    // The present shores are copied into the action before perform runs it at once; the undo
    // manager owns it from then on.
    undoManager.perform (new ShoresSwap (*this, shores, newShores));
}

void TolmVorlanixProcessor::resetShores()
{
    // Opens no transaction itself, so a caller that wants a separate step has to begin one first.
    undoManager.perform (new ShoresReset (*this, shores));
}
