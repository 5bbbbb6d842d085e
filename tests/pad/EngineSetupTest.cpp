/*
 * Checks how a pad engine takes its targets, mode and settings from the PAD child of the
 * processor's state tree, and how restores, templates and undo change them. The tests act through
 * engine calls or by editing the tree directly, then read back through the engine's getters. Those
 * getters see an edited property at once, but a replaced tree is picked up in the timer callback,
 * so tests that restore run a tick before they query the engine. Changes made with undo land in
 * the transaction the test has opened, while the default fill leaves the history empty.
 */
#include "PadFixture.h"

using namespace tolm::test;

namespace
{
// Makes the name of a numbered property: slot ("c", 2) gives "c2".
juce::String slot (const char* stem, int n) { return stem + juce::String (n); }
} // namespace

// A test body starts with THE EDGE already in place, because the base fixture's SetUp has built
// the engine by then.
class PadSetup : public PadFixture
{
protected:
    // Goes through the engine rather than the stored text, so an id that is stored but does not
    // resolve to a target fails too.
    void expectAxisTargets (const char* const ids[4])
    {
        for (int n = 0; n < 4; ++n)
        {
            const int t = engine->axisTarget (n);
            // targetParameter gives null for -1, so this stops before the dereference below. A
            // fatal assertion leaves only this helper, and the calling test carries on.
            ASSERT_NE (t, -1) << n;
            EXPECT_EQ (engine->targetParameter (t)->getParameterID(), juce::String (ids[n])) << n;
        }
    }

    // Replaces the whole state tree, as a state restore does, with `pad` as its PAD child
    // (none when invalid).
    void restoreWith (const juce::ValueTree& pad)
    {
        juce::ValueTree root ("TOLM_VORLANIX");
        if (pad.isValid())
            root.appendChild (pad, nullptr);
        // ValueTree is a shared handle, so the caller's `pad` stays the live child after this and
        // later edits show through it. replaceState also clears the undo history.
        proc.state.replaceState (root);
    }
};

// No tick runs here: construction alone fills a bare state. If that fill were recorded, the first
// undo would take away the default setup.
TEST_F (PadSetup, AFreshEngineHasTheEdgeOutsideTheUndoHistory)
{
    const char* const ids[4] = { "edge", "bite", "sharp", "range" };
    expectAxisTargets (ids);

    const auto pad = padTree();
    ASSERT_TRUE (pad.isValid());
    for (int n = 0; n < 4; ++n)
    {
        // A missing property also reads as an empty string, so the text check below cannot tell a
        // written empty slot from an absent one. This one can.
        EXPECT_TRUE (pad.hasProperty (slot ("c", n)));
        EXPECT_EQ (pad[slot ("c", n)].toString(), "");
        EXPECT_FALSE ((bool) pad[slot ("d", n)]);
        EXPECT_EQ (engine->cornerTarget (n), -1);
    }
    EXPECT_FALSE (engine->isCorners());
    EXPECT_EQ (engine->templateName(), "THE EDGE");
    EXPECT_FALSE (proc.undoManager.canUndo());
    EXPECT_EQ (proc.undoManager.getNumActionsInCurrentTransaction(), 0);
}

// THE EDGE is filled in when PAD has neither t0 nor c0. A lone template name of "MINE" is
// therefore overwritten, while an empty t0 is enough to keep the whole child as it came.
TEST_F (PadSetup, PresenceOfT0OrC0DecidesNotItsValue)
{
    const struct
    {
        const char* property;
        juce::var value;
        bool getsTheEdge;
    } cases[] = {
        { "t0", juce::String(), false },       // present though empty: left alone
        { "c0", juce::String(), false },
        { "t0", "nonsense", false },
        { "c0", "bite", false },
        { "hold", true, true },                // other settings alone do not count
        { "t1", "edge", true },
        { "template", "MINE", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.property);
        juce::ValueTree pad ("PAD");
        // One property per row keeps the cases apart and makes the property count below
        // meaningful.
        pad.setProperty (c.property, c.value, nullptr);
        restoreWith (pad);
        tick();

        const auto now = padTree();
        EXPECT_EQ (now["template"].toString() == "THE EDGE", c.getsTheEdge);
        // No row sets t3, so finding it means the template's slots were written and not just its
        // name.
        EXPECT_EQ (now.hasProperty ("t3"), c.getsTheEdge);
        if (! c.getsTheEdge)
        {
            // Still the one property given: the engine has not added defaults for the missing
            // slots either.
            EXPECT_EQ (now.getNumProperties(), 1);
            EXPECT_EQ (now[c.property], c.value);
        }
        EXPECT_FALSE (proc.undoManager.canUndo());
    }
}

// The empty t0 keeps THE EDGE out, and the absent t1 to t3 read the same as an empty one, -1.
TEST_F (PadSetup, AnEmptyT0ReadsAsNoTargetOnEveryAxis)
{
    juce::ValueTree pad ("PAD");
    pad.setProperty ("t0", "", nullptr);
    restoreWith (pad);
    tick();

    for (int n = 0; n < 4; ++n)
        EXPECT_EQ (engine->axisTarget (n), -1);
}

TEST_F (PadSetup, ARestoreWithoutPadGetsTheEdgeOnTheNextTick)
{
    engine->applyTemplate (factory ("CHIPPED"), false);
    restoreWith ({});
    // The restore itself leaves the tree without a PAD child. The engine makes one in its timer
    // callback, not while the state is being replaced.
    EXPECT_FALSE (proc.state.state.getChildWithName ("PAD").isValid());

    tick();
    const char* const ids[4] = { "edge", "bite", "sharp", "range" };
    expectAxisTargets (ids);
    EXPECT_FALSE (engine->isCorners());
}

TEST_F (PadSetup, AfterARestoreTheEngineWorksFromTheNewTree)
{
    juce::ValueTree pad ("PAD");
    pad.setProperty ("t0", "keep", nullptr);
    pad.setProperty ("hold", true, nullptr);
    restoreWith (pad);
    tick();

    EXPECT_TRUE (engine->isHold());
    EXPECT_EQ (engine->axisTarget (0), engine->indexOf ("keep"));

    // The tick notices the axis change and gives the target the same normalised value, which shows
    // that the restored t0 is in use for moves as well as for reading.
    moveAxis (0, 0.8f);
    tickAfter (16);
    EXPECT_NEAR (value ("keep"), 0.8f, 1e-5f);

    // The write has to land in the restored child. An engine still holding the old child would
    // leave both reads below true.
    engine->set ("hold", false);
    EXPECT_FALSE ((bool) proc.state.state.getChildWithName ("PAD")["hold"]);
    EXPECT_FALSE ((bool) pad["hold"]) << "the restored child itself is the engine's child now";
}

// A move opens a touch, and with it a host gesture on the target. If the restore dropped the touch
// without ending that gesture, the host would go on believing the parameter is held.
TEST_F (PadSetup, ARestoreClosesAnOpenTouchOnTheNextTick)
{
    moveAxis (0, 0.3f);
    tickAfter (16);
    ASSERT_TRUE (engine->isTouchOpen());
    const int edge = indexOfParam ("edge");
    ASSERT_EQ (gestures.open (edge), 1);

    restoreWith ({});
    tickAfter (16);
    EXPECT_FALSE (engine->isTouchOpen());
    // Begins minus ends, so 0 means the gesture was closed exactly as often as it was opened.
    EXPECT_EQ (gestures.open (edge), 0);

    // The axes' values at the restore are taken as acted on: no stale move follows.
    const float edgeNow = value ("edge");
    tickAfter (16);
    EXPECT_EQ (value ("edge"), edgeNow);
}

TEST_F (PadSetup, ApplyingIntoTheDarkWritesEverySlot)
{
    engine->applyTemplate (factory ("INTO THE DARK"), true);

    const auto pad = padTree();
    EXPECT_TRUE (engine->isCorners());
    for (int n = 0; n < 4; ++n)
    {
        // The axis slots are emptied, not left alone, so the targets of THE EDGE do not survive
        // under a corners template.
        EXPECT_EQ (pad[slot ("t", n)].toString(), "") << n;
        EXPECT_EQ (engine->axisTarget (n), -1);
    }
    EXPECT_TRUE (engine->cornerDown (0));
    EXPECT_TRUE (engine->cornerDown (1));
    EXPECT_FALSE (engine->cornerDown (2));
    EXPECT_FALSE (engine->cornerDown (3));
    EXPECT_EQ (engine->cornerTarget (1), engine->indexOf ("highCut"));
    // In corners mode target follows the corner's slot, even though axisTarget for the same number
    // is -1.
    EXPECT_EQ (engine->target (1), engine->indexOf ("highCut"));
    EXPECT_EQ (engine->templateName(), "INTO THE DARK");
}

TEST_F (PadSetup, ApplyingThroughUndoIsOneUndoableStep)
{
    // The transaction is opened by the caller. The single undo below must then bring back the name
    // and all four targets together.
    proc.undoManager.beginNewTransaction ("PAD  TEMPLATE");
    engine->applyTemplate (factory ("THE PEDAL"), true);
    EXPECT_EQ (engine->templateName(), "THE PEDAL");
    ASSERT_TRUE (proc.undoManager.canUndo());

    proc.undoManager.undo();
    EXPECT_EQ (engine->templateName(), "THE EDGE");
    const char* const ids[4] = { "edge", "bite", "sharp", "range" };
    expectAxisTargets (ids);

    proc.undoManager.redo();
    EXPECT_EQ (engine->axisTarget (0), engine->indexOf ("chance"));
}

TEST_F (PadSetup, ApplyingWithoutUndoLeavesNoStep)
{
    // A transaction is opened here too, so that an action recorded in spite of the false argument
    // would have a place to show up.
    proc.undoManager.beginNewTransaction();
    engine->applyTemplate (factory ("THE MOUTH"), false);
    EXPECT_EQ (engine->templateName(), "THE MOUTH");
    EXPECT_FALSE (proc.undoManager.canUndo());
    EXPECT_EQ (proc.undoManager.getNumActionsInCurrentTransaction(), 0);
}

// Order matters here: a touch has to be ended on the targets it began on, before new slot values
// make the engine look at others.
TEST_F (PadSetup, ApplyingEndsAnOpenTouchBeforeTheFirstPropertyChanges)
{
    moveAxis (0, 0.7f);
    tickAfter (16);
    ASSERT_TRUE (engine->isTouchOpen());

    struct Logger : juce::ValueTree::Listener
    {
        // Shares the gesture recorder's log by reference, so gesture ends and property changes
        // line up in one sequence.
        juce::StringArray& log;
        explicit Logger (juce::StringArray& l) : log (l) {}
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& p) override
        {
            // Parameters live in the same state tree and can report changes too, so other node
            // types are left out.
            if (tree.hasType ("PAD"))
                log.add ("set " + p.toString());
        }
    } logger (gestures.log);

    // Drops the begin entries of the touch opened above, so index 0 is the first event of
    // applyTemplate.
    gestures.log.clear();
    // Listeners are held by this particular ValueTree handle, so adding and removing both go
    // through proc.state.state, and the removal must come before the local logger is destroyed.
    proc.state.state.addListener (&logger);
    engine->applyTemplate (factory ("THE STRIKE"), true);
    proc.state.state.removeListener (&logger);

    int firstSet = -1;
    for (int i = 0; i < gestures.log.size() && firstSet < 0; ++i)
        if (gestures.log[i].startsWith ("set "))
            firstSet = i;
    // Moving one axis opened gestures on all four targets, so four ends take indices 0 to 3 and
    // the first set is at 4. With no set in the log, firstSet stays -1 and this fails as well.
    ASSERT_EQ (firstSet, 4) << gestures.log.joinIntoString (", ");
    for (int i = 0; i < firstSet; ++i)
        EXPECT_TRUE (gestures.log[i].startsWith ("end ")) << gestures.log[i];
    EXPECT_FALSE (engine->isTouchOpen());
    for (const auto* id : { "edge", "bite", "sharp", "range" })
        EXPECT_EQ (gestures.open (indexOfParam (id)), 0) << id;
}

// The fallbacks are the readers' own: a missing property converts to false or 0, which would give
// the wrong answer for on, rate and size.
TEST_F (PadSetup, ReadersGiveDefaultsForMissingSettings)
{
    EXPECT_TRUE (engine->isOn());
    EXPECT_FALSE (engine->isHold());
    EXPECT_FALSE (engine->isDriveOn());
    EXPECT_EQ (engine->driveShape(), 0);
    EXPECT_EQ (engine->driveRate(), 2);
    EXPECT_FLOAT_EQ (engine->driveSize(), 0.7f);
}

// A state that has been through XML comes back with its properties as text, so the readers must
// take "0" as false and "3" as a number, next to real ints and doubles.
TEST_F (PadSetup, ReadersConvertWhateverIsStored)
{
    auto pad = padTree();
    pad.setProperty ("on", "0", nullptr);
    pad.setProperty ("hold", "1", nullptr);
    pad.setProperty ("drive", 1, nullptr);
    pad.setProperty ("shape", "3", nullptr);
    pad.setProperty ("rate", 4.0, nullptr);
    pad.setProperty ("size", "0.25", nullptr);
    pad.setProperty ("corners", "true", nullptr);

    EXPECT_FALSE (engine->isOn());
    EXPECT_TRUE (engine->isHold());
    EXPECT_TRUE (engine->isDriveOn());
    EXPECT_EQ (engine->driveShape(), 3);
    EXPECT_EQ (engine->driveRate(), 4);
    EXPECT_FLOAT_EQ (engine->driveSize(), 0.25f);
    EXPECT_TRUE (engine->isCorners());
}

TEST_F (PadSetup, ASizeThatIsNotFiniteReadsAsTheDefault)
{
    // The text forms are here because JUCE parses "nan" and "inf" into non-finite numbers. Testing
    // the stored type is not enough; the converted value has to be checked.
    for (const juce::var& bad : { juce::var (std::numeric_limits<double>::quiet_NaN()),
                                  juce::var (std::numeric_limits<double>::infinity()),
                                  juce::var (-std::numeric_limits<double>::infinity()), juce::var ("nan"),
                                  juce::var ("inf") })
    {
        padTree().setProperty ("size", bad, nullptr);
        EXPECT_FLOAT_EQ (engine->driveSize(), 0.7f) << bad.toString();
    }
}

TEST_F (PadSetup, UnknownIdsReadAsNoTarget)
{
    auto pad = padTree();
    pad.setProperty ("t0", "tempo", nullptr);      // a real parameter, but not eligible
    pad.setProperty ("t1", "noSuchThing", nullptr);
    // An axis cannot be its own pad's target, or a move would feed back into the pad.
    pad.setProperty ("t2", "padX", nullptr);
    EXPECT_EQ (engine->axisTarget (0), -1);
    EXPECT_EQ (engine->axisTarget (1), -1);
    EXPECT_EQ (engine->axisTarget (2), -1);
    EXPECT_EQ (engine->indexOf (""), -1);
    // Indices below and beyond the table give null, so -1 from indexOf can be passed straight in.
    EXPECT_EQ (engine->targetParameter (-1), nullptr);
    EXPECT_EQ (engine->targetParameter (33), nullptr);
}

// The second "edge" goes to the end of the list, and the lookup must still give 2, its place in
// the standard setup.
TEST_F (PadSetup, TheFirstOfADuplicatedTargetWins)
{
    auto setup = tolm::pad::standardSetup (proc.state);
    setup.targets.push_back (param ("edge"));
    // The old engine goes before the new one is made, so two engines never work on the same state.
    engine.reset();
    engine = std::make_unique<tolm::pad::Engine> (proc.state, std::move (setup), time.clock());
    EXPECT_EQ (engine->indexOf ("edge"), 2);
}

TEST_F (PadSetup, SetIsUndoableAndMovesTheChangeCounter)
{
    const int before = engine->getChangeCount();
    proc.undoManager.beginNewTransaction ("HOLD");
    engine->setHold (true);
    EXPECT_TRUE (engine->isHold());
    // Only a difference is asserted, since one call may move the counter by more than one.
    EXPECT_NE (engine->getChangeCount(), before);

    const int afterSet = engine->getChangeCount();
    proc.undoManager.undo();
    EXPECT_FALSE (engine->isHold());
    EXPECT_NE (engine->getChangeCount(), afterSet) << "a change by undo is reported too";
}

TEST_F (PadSetup, ValueTextAddsTheLabelOnlyWhenMissing)
{
    const struct
    {
        const char* id;
        float real;
        const char* expected;
    } cases[] = {
        { "followAttack", 120.0f, "120 ms" },   // the text ends with its label already
        { "range", 0.5f, "0.50 oct" },          // the label is added
        { "spin", 0.35f, "35%" },               // no label
        { "keep", 120.0f, "120 Hz" },
    };
    for (const auto& c : cases)
    {
        auto* p = param (c.id);
        const int index = engine->indexOf (c.id);
        ASSERT_NE (index, -1) << c.id;
        // valueText takes a normalised value, so the real one is converted first and has to
        // survive the way back: 120 ms goes in as a fraction and must read "120 ms" again.
        EXPECT_EQ (engine->valueText (index, p->convertTo0to1 (c.real)), juce::String (c.expected)) << c.id;
    }
    EXPECT_EQ (engine->valueText (-1, 0.5f), "");
    EXPECT_EQ (engine->valueText (99, 0.5f), "");
}

// The settings are read from the PAD child the state holds now: one removed from the
// live tree gives way to a fresh one with the defaults, and one put in its place is read.
TEST_F (PadSetup, SettingsFollowThePadChildTheStateHoldsNow)
{
    // Another handle on the live tree, not a copy: removing a child here removes it from the
    // state.
    auto root = proc.state.state;
    engine->set ("hold", true);
    ASSERT_TRUE (engine->isHold());

    root.removeChild (padTree(), nullptr);
    // No tick comes between the removal and this read, so the replacement must be there by the
    // time the getter answers.
    EXPECT_FALSE (engine->isHold()) << "a fresh child, with the default";
    EXPECT_TRUE (padTree().isValid()) << "made again";

    juce::ValueTree other ("PAD");
    other.setProperty ("hold", true, nullptr);
    other.setProperty ("rate", 4, nullptr);
    // getChildWithName returns the first child of a type, so the present PAD has to go or it would
    // hide the appended one.
    root.removeChild (padTree(), nullptr);
    root.appendChild (other, nullptr);
    EXPECT_TRUE (engine->isHold());
    EXPECT_EQ (engine->driveRate(), 4);
}
