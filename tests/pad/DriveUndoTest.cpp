#include "PadFixture.h"

#include "pad/Drive.h"

using namespace tolm::test;

// DRIVE moves the dot and its targets every 16 ms; none of that motion may land in the
// undo history, while everything else that moves them still does.
class PadDriveUndo : public PadFixture
{
protected:
    juce::UndoManager& undo() { return proc.undoManager; }

    // Grows with every action the undo history stores, in any transaction.
    int storedUnits() { return undo().getNumberOfUnitsTakenUpByStoredCommands(); }

    // The parameter state mirrors its parameters into the tree, and so into the open
    // transaction, on a timer of its own; this is what that timer does.
    void mirror() { proc.state.copyState(); }

    float treeValue (const juce::String& id)
    {
        return (float) proc.state.state.getChildWithProperty ("id", id).getProperty ("value");
    }

    float raw (const juce::String& id) { return proc.state.getRawParameterValue (id)->load(); }

    void startCircle()
    {
        undo().beginNewTransaction ("DRIVE ON");
        engine->set ("rate", 0);
        engine->setDrive (true);
        mirror();
    }

    void driveFor (int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            tickAfter (16);
            mirror();
        }
    }
};

TEST_F (PadDriveUndo, DriveTicksAddNoUndoActionAndKeepTheRedo)
{
    startCircle();

    // A later step, undone: redo can bring it back.
    undo().beginNewTransaction ("HOLD");
    engine->setHold (true);
    ASSERT_TRUE (undo().undo());
    ASSERT_TRUE (undo().canRedo());
    const int actionsBefore = undo().getNumActionsInCurrentTransaction();
    const int unitsBefore = storedUnits();

    const float edgeBefore = value ("edge");
    driveFor (40);
    EXPECT_NE (value ("edge"), edgeBefore) << "DRIVE moved its target";

    EXPECT_EQ (undo().getNumActionsInCurrentTransaction(), actionsBefore);
    EXPECT_EQ (storedUnits(), unitsBefore);
    EXPECT_EQ (undo().getRedoDescriptions(), juce::StringArray ("HOLD"));

    // Undo takes back DRIVE's switch; the controls stay where DRIVE left them, the target
    // catching up with DRIVE's last write of X outside the history too.
    const float x = value ("padX");
    ASSERT_TRUE (undo().undo());
    EXPECT_FALSE (engine->isDriveOn());
    const int unitsAfterUndo = storedUnits();
    driveFor (3);
    EXPECT_EQ (value ("padX"), x);
    EXPECT_NEAR (value ("edge"), x, 1e-5f);
    EXPECT_EQ (storedUnits(), unitsAfterUndo);
    EXPECT_EQ (undo().getRedoDescriptions(), juce::StringArray ({ "DRIVE ON", "HOLD" }));
}

TEST_F (PadDriveUndo, CornerBlendsCausedByDriveAreNotRecordedEither)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    startCircle();
    const int before = storedUnits();
    const float spin = value ("spin");

    driveFor (30);
    EXPECT_NE (value ("spin"), spin);
    EXPECT_EQ (storedUnits(), before);
}

TEST_F (PadDriveUndo, TheSavedStateHoldsDrivesLastValues)
{
    startCircle();
    driveFor (25);

    const auto saved = proc.state.copyState();
    for (const auto* id : { "padX", "padY", "edge", "bite" })
    {
        EXPECT_EQ ((float) saved.getChildWithProperty ("id", id).getProperty ("value"), raw (id)) << id;
        EXPECT_EQ (treeValue (id), raw (id)) << id;
    }
}

TEST_F (PadDriveUndo, MidiMovesWhileDriveRunsAreStillRecorded)
{
    startCircle();
    driveFor (3);

    // Z is not DRIVE's: its move and the target write it causes stay undoable.
    undo().beginNewTransaction ("MIDI");
    moveAxis (2, 0.8f);
    driveFor (3);
    EXPECT_NEAR (value ("sharp"), 0.8f, 1e-5f);
    EXPECT_EQ (undo().getCurrentTransactionName(), "MIDI");
    EXPECT_EQ (undo().getNumActionsInCurrentTransaction(), 2) << "padZ and SHARP";

    undo().undo();
    EXPECT_NE (value ("padZ"), 0.8f);
    EXPECT_NE (value ("sharp"), 0.8f);
}

TEST_F (PadDriveUndo, AHandMoveBetweenMirrorsIsRecordedBeforeDriveGoesOn)
{
    startCircle();
    driveFor (3);
    const float edgeAtPress = value ("edge"), xAtPress = value ("padX");

    // The hand holds the pad, moves it and lets go before the parameter state's timer
    // ever ran: DRIVE's next writes must not cover that move up.
    undo().beginNewTransaction ("HAND");
    engine->setHandOn (true);
    engine->beginTouch();
    moveAxis (0, 0.1f);
    tickAfter (16);
    EXPECT_NEAR (value ("edge"), 0.1f, 1e-5f);
    engine->setHandOn (false);
    engine->restartDrive();
    engine->releaseTouch (false);

    driveFor (5);
    ASSERT_EQ (undo().getUndoDescriptions()[0], "HAND");
    undo().undo();
    EXPECT_NEAR (value ("edge"), edgeAtPress, 1e-5f);
    EXPECT_NEAR (value ("padX"), xAtPress, 1e-5f);
}
