/*
 * Plays presses, drags, releases and wheel turns into the pad panel and checks the axes, targets,
 * host gestures and undo history that result. The hand moves the axis parameters at once, but
 * targets follow in the engine's tick, so tests tick before they read a target moved by hand.
 * Gestures the hand begins must end with the release or with the panel's destruction. Without HOLD
 * the release puts axes and targets back, with HOLD they stay, and with DRIVE on the motion
 * continues from the release point.
 */
#include "PanelFixture.h"

#include "pad/Drive.h"

using namespace tolm::test;

class PadPanelGestures : public PanelFixture
{
protected:
    // The dot at (x, y) and the targets following it, the touch closed: a pad at rest.
    void restAt (float x, float y)
    {
        moveAxis (0, x);
        moveAxis (1, y);
        // This tick opens a touch for the move. The next comes 500 ms later with no further move,
        // which is long enough to close it.
        tickAfter (16);
        tickAfter (500);
        ASSERT_FALSE (engine->isTouchOpen());
    }

    juce::Point<float> dot() { return { engine->axisValue (0), engine->axisValue (1) }; }

    // Covers the four axes and the targets of THE EDGE, so it fits only tests that keep that
    // template.
    void expectNoOpenGesture()
    {
        for (const auto* id : { "padX", "padY", "padZ", "padW", "edge", "bite", "sharp", "range" })
            EXPECT_EQ (gestures.open (indexOfParam (id)), 0) << id;
    }

    void expectAxisGestures (int open)
    {
        for (const auto* id : { "padX", "padY", "padZ", "padW" })
            EXPECT_EQ (gestures.open (indexOfParam (id)), open) << id;
    }
};

TEST_F (PadPanelGestures, WithoutHoldTheReleaseSpringsEverythingBackExactly)
{
    restAt (0.3f, 0.6f);
    // Read back from the parameters instead of using 0.3 and 0.6, because the release must restore
    // these very floats and is compared without tolerance.
    const float edge = value ("edge"), bite = value ("bite"), x = value ("padX"), y = value ("padY");

    press (padAt (0.5f, 0.5f));
    EXPECT_TRUE (engine->isHandOn());
    EXPECT_NEAR (engine->axisValue (0), 0.5f, 1e-5f);
    expectAxisGestures (1);
    tickAfter (16);
    EXPECT_NEAR (value ("edge"), 0.5f, 1e-5f);

    drag (padAt (0.8f, 0.2f));
    tickAfter (16);
    EXPECT_NEAR (value ("edge"), 0.8f, 1e-5f);
    EXPECT_NEAR (value ("bite"), 0.2f, 1e-5f);
    // Far longer than the 500 ms that closed the touch in restAt, so only the hand can be keeping
    // it open.
    tickAfter (2000);
    EXPECT_TRUE (engine->isTouchOpen()) << "the hand holds the touch open";

    release (padAt (0.8f, 0.2f));
    EXPECT_FALSE (engine->isHandOn());
    // No tick lies between the release and these reads: the panel's release puts the targets back
    // itself.
    EXPECT_EQ (value ("edge"), edge);
    EXPECT_EQ (value ("bite"), bite);
    EXPECT_EQ (value ("padX"), x);
    EXPECT_EQ (value ("padY"), y);
    expectNoOpenGesture();

    // The spring-back changes the axis parameters, and a tick that took this for a new move would
    // open another touch.
    tickAfter (16);
    EXPECT_FALSE (engine->isTouchOpen()) << "the spring-back is no move";
    EXPECT_EQ (value ("edge"), edge);
}

TEST_F (PadPanelGestures, WithHoldEverythingStaysWhereTheHandLeftIt)
{
    engine->setHold (true);
    restAt (0.3f, 0.6f);

    press (padAt (0.5f, 0.5f));
    drag (padAt (0.9f, 0.1f));
    tickAfter (16);
    release (padAt (0.9f, 0.1f));

    EXPECT_NEAR (value ("edge"), 0.9f, 1e-5f);
    EXPECT_NEAR (value ("bite"), 0.1f, 1e-5f);
    EXPECT_NEAR (dot().x, 0.9f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.1f, 1e-5f);
    expectNoOpenGesture();
}

TEST_F (PadPanelGestures, TheHandTakesOverFromDriveWhichCarriesOnFromTheRelease)
{
    restAt (0.5f, 0.5f);
    engine->setDrive (true);
    tickAfter (16);

    press (padAt (0.4f, 0.4f));
    // Five ticks are 80 ms, in which a running DRIVE would have carried the dot away from the
    // press point.
    for (int i = 0; i < 5; ++i)
        tickAfter (16);
    EXPECT_NEAR (dot().x, 0.4f, 1e-5f) << "DRIVE pauses while the hand holds the pad";

    drag (padAt (0.2f, 0.7f));
    tickAfter (16);
    release (padAt (0.2f, 0.7f));
    EXPECT_NEAR (engine->getAnchor().x, 0.2f, 1e-5f);
    EXPECT_NEAR (engine->getAnchor().y, 0.7f, 1e-5f);
    // Only the axes are checked, since DRIVE goes on and may keep a touch open on the targets.
    expectAxisGestures (0);

    // Phase 0 of the CIRCLE around the new anchor: the clock has not moved on.
    tick();
    const auto f = tolm::pad::drivePoint (tolm::pad::shapeCircle, 0.0);
    // The radius is half the default size: 0.7 / 2 = 0.35.
    EXPECT_NEAR (dot().x, 0.2f + 0.35f * (float) f.x, 1e-5f);
    EXPECT_NEAR (dot().y, 0.7f + 0.35f * (float) f.y, 1e-5f);
    tickAfter (100);
    EXPECT_GT (dot().y, 0.7f) << "and turns on from there";
}

TEST_F (PadPanelGestures, ModifiersDragZAndWUpwardsInAxesMode)
{
    struct Case
    {
        int modifier;
        int axis;
    };
    for (const auto c : { Case { juce::ModifierKeys::altModifier, 2 }, Case { juce::ModifierKeys::shiftModifier, 3 } })
    {
        moveAxis (c.axis, 0.2f);
        restAt (0.3f, 0.6f);

        const auto from = padAt (0.5f, 0.5f);
        press (from, left (c.modifier));
        EXPECT_NEAR (dot().x, 0.3f, 1e-6f) << "the press moves no axis";
        EXPECT_NEAR (engine->axisValue (c.axis), 0.2f, 1e-6f);

        drag (from.translated (40.0f, -123.0f), left (c.modifier));   // up by half the square's 246
        // 123 / 246 = 0.5, added to the 0.2 at the press, gives 0.7. The 40 pixels sideways count
        // for nothing.
        EXPECT_NEAR (engine->axisValue (c.axis), 0.7f, 1e-5f) << c.axis;
        EXPECT_NEAR (dot().x, 0.3f, 1e-6f);
        EXPECT_NEAR (dot().y, 0.6f, 1e-6f);

        drag (from.translated (0.0f, -400.0f), left (c.modifier));
        EXPECT_FLOAT_EQ (engine->axisValue (c.axis), 1.0f) << "clamped";

        // HOLD is on just for the release, so it does not spring back, and goes off again for the
        // next round.
        engine->setHold (true);
        release (from);
        engine->setHold (false);
    }
}

TEST_F (PadPanelGestures, InCornersModeModifiersMoveTheDotAsWithout)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    restAt (0.5f, 0.5f);
    for (const int modifier : { (int) juce::ModifierKeys::altModifier, (int) juce::ModifierKeys::shiftModifier })
    {
        // The modifiers that pick Z or W in axes mode leave this an ordinary press.
        press (padAt (0.1f, 0.9f), left (modifier));
        EXPECT_NEAR (dot().x, 0.1f, 1e-5f);
        EXPECT_NEAR (dot().y, 0.9f, 1e-5f);
        release (padAt (0.1f, 0.9f));
    }
}

TEST_F (PadPanelGestures, PopupClicksAskForLearnOfAllFourAxesOnOrOff)
{
    for (const bool on : { true, false })
    {
        // The popup click has to be recognised before the on setting is looked at: with the pad
        // off, learn still opens and the notice about it being off is not given.
        engine->set ("on", on);
        for (const auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                                 left (juce::ModifierKeys::ctrlModifier) })
        {
            learned.clear();
            press (padAt (0.9f, 0.9f), mods);
            ASSERT_EQ (learned.size(), 1u);
            EXPECT_EQ (learned[0].axes, std::vector<int> ({ 0, 1, 2, 3 }));
            EXPECT_EQ (learned[0].title, "THE PAD");
            EXPECT_EQ (learned[0].at, panel.get());
            EXPECT_FALSE (engine->isHandOn());
            EXPECT_NE (dot().x, 0.9f);
            release (padAt (0.9f, 0.9f));
        }
    }
    EXPECT_TRUE (said.isEmpty());
}

TEST_F (PadPanelGestures, PressesOutsideTheSquareOrWithThePadOffMoveNothing)
{
    // The square's left and top edges are inside, its right and bottom edges outside.
    press ({ 550.0f, 100.0f });
    // The square is the inner area plus 8 pixels on each side: x from 218 up to 550, y from 42 up
    // to 288, upper ends excluded. So y = 288 just misses, as does x = 217.
    press ({ 300.0f, 288.0f });
    press ({ 217.0f, 100.0f });
    EXPECT_FALSE (engine->isHandOn());
    press ({ 218.0f, 42.0f });
    EXPECT_TRUE (engine->isHandOn());
    release ({ 218.0f, 42.0f });

    engine->set ("on", false);
    const auto before = dot();
    press (padAt (0.9f, 0.9f));
    EXPECT_FALSE (engine->isHandOn());
    EXPECT_EQ (dot(), before);
    EXPECT_EQ (lastSaid(), "PAD IS OFF  |  PRESS ON");
    // The refused press must not leave anything behind that a following drag could pick up.
    drag (padAt (0.1f, 0.1f));
    EXPECT_EQ (dot(), before);
}

TEST_F (PadPanelGestures, APanelDeletedMidPressLetsGoOfThePad)
{
    restAt (0.3f, 0.6f);
    const float edge = value ("edge");
    press (padAt (0.7f, 0.7f));
    tickAfter (16);
    ASSERT_TRUE (engine->isTouchOpen());

    // No mouseUp will come any more, so the panel's destructor has to do the work of the release,
    // spring-back included.
    panel.reset();
    EXPECT_FALSE (engine->isHandOn());
    expectNoOpenGesture();
    EXPECT_EQ (value ("edge"), edge) << "the release it never got springs back";
}

TEST_F (PadPanelGestures, APanelDeletedMidPressLeavesDriveMoving)
{
    engine->setDrive (true);
    tickAfter (16);
    press (padAt (0.7f, 0.7f));
    tickAfter (16);
    panel.reset();

    EXPECT_FALSE (engine->isHandOn());
    expectAxisGestures (0);
    // The dot is read after one tick and again 100 ms later; a DRIVE still paused for the lost
    // hand would give the same point twice.
    tickAfter (16);
    const auto first = dot();
    tickAfter (100);
    EXPECT_NE (dot(), first);
}

TEST_F (PadPanelGestures, TheWheelMovesZOrWInAxesModeOnly)
{
    struct Case
    {
        int modifier;
        float dx, dy;
        int axis;
        float expected;
    };
    // The axis starts at 0.5 and moves by half the wheel delta: 0.2 gives 0.5 + 0.1 = 0.6, and
    // -0.4 outweighs 0.1 and gives 0.3. A delta of 3 would reach 2.0 and stops at 1.
    const Case cases[] = {
        { 0, 0.0f, 0.2f, 2, 0.6f },
        { 0, -0.4f, 0.1f, 2, 0.3f },   // the larger delta counts
        { 0, 0.0f, 3.0f, 2, 1.0f },    // clamped
        { juce::ModifierKeys::shiftModifier, 0.0f, 0.6f, 3, 0.8f },
    };
    for (const auto& c : cases)
    {
        moveAxis (2, 0.5f);
        moveAxis (3, 0.5f);
        juce::MouseWheelDetails wheel { c.dx, c.dy, false, false, false };
        panel->mouseWheelMove (mouseEvent (padAt (0.5f, 0.5f), juce::ModifierKeys (c.modifier)), wheel);
        EXPECT_NEAR (engine->axisValue (c.axis), c.expected, 1e-6f) << c.axis;
    }

    juce::MouseWheelDetails up { 0.0f, 0.5f, false, false, false };
    moveAxis (2, 0.0f);
    panel->mouseWheelMove (mouseEvent ({ 100.0f, 100.0f }, {}), up);
    EXPECT_EQ (engine->axisValue (2), 0.0f) << "outside the square";
    engine->set ("corners", true);
    panel->mouseWheelMove (mouseEvent (padAt (0.5f, 0.5f), {}), up);
    EXPECT_EQ (engine->axisValue (2), 0.0f) << "CORNERS mode";
}

TEST_F (PadPanelGestures, AHandDragWithDriveOnIsOneNamedStep)
{
    auto& undo = proc.undoManager;
    engine->setDrive (true);
    for (int i = 0; i < 3; ++i)
    {
        tickAfter (16);
        // copyState flushes changed parameter values into the tree, and this is where they can
        // become undo actions. Calling it each tick shows up anything DRIVE would record.
        proc.state.copyState();
    }
    // Leaves the history empty, so whatever it holds later was added from the press onwards.
    undo.clearUndoHistory();
    const float edgeAtPress = value ("edge"), xAtPress = value ("padX");

    // As the editor does: a transaction opened at the press, named at the release.
    undo.beginNewTransaction();
    press (padAt (0.1f, 0.9f));
    tickAfter (16);
    drag (padAt (0.2f, 0.8f));
    tickAfter (16);
    release (padAt (0.2f, 0.8f));
    // Names the transaction still open since before the press, so the whole drag falls under one
    // name.
    undo.setCurrentTransactionName ("HAND");

    for (int i = 0; i < 20; ++i)
    {
        tickAfter (16);
        proc.state.copyState();
    }
    EXPECT_NE (value ("padX"), 0.2f) << "DRIVE carries on";
    // Twenty more ticks of DRIVE, each flushed, must have added no step and no second name.
    EXPECT_EQ (undo.getUndoDescriptions(), juce::StringArray ("HAND"));

    undo.undo();
    EXPECT_NEAR (value ("edge"), edgeAtPress, 1e-5f);
    // The undo goes back to where DRIVE had the axis at the press, not to the point where the hand
    // took hold.
    EXPECT_NEAR (value ("padX"), xAtPress, 1e-5f);
    EXPECT_FALSE (undo.canUndo());
}
