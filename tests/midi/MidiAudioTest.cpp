/*
 * Feeds MIDI bytes through a map and checks what they do to parameters, actions and the link
 * tables. The tests add links, send CC, note, NRPN or program messages, then read the parameter,
 * its count of sets, or the atomics in which the map posts results, such as pendingAction,
 * pendingProgram and learnedLink. The order of messages matters, because the map carries state
 * from one to the next: whether a switch control was high, where a pickup control last stood,
 * which NRPN is selected and which target is waiting to be learned.
 */
#include "MidiMapFixture.h"

using namespace tolm;
using namespace tolm::test;

using MidiAudio = MidiMapFixture;

TEST_F (MidiAudio, AbsoluteCcFollowsRangeAndInversion)
{
    // Inversion mirrors the position before the range is applied. With 0.2 to 0.8 inverted, value
    // 127 becomes position 0 and lands on min, 0.2. Uninverted, 64 gives 0.2 + 0.6 * 0.504, about
    // 0.502.
    struct Case { float min, max; bool invert; int value; float expected; };
    const Case cases[] = {
        { 0.2f, 0.8f, false, 127, 0.8f },
        { 0.2f, 0.8f, false, 0, 0.2f },
        { 0.2f, 0.8f, false, 64, 0.2f + 0.6f * 64.0f / 127.0f },
        { 0.2f, 0.8f, true, 127, 0.2f },
        { 0.2f, 0.8f, true, 0, 0.8f },
        { 0.8f, 0.2f, false, 127, 0.2f }, // min above max runs the other way
        { 0.8f, 0.2f, false, 0, 0.8f },
        { 0.0f, 1.0f, false, 100, 100.0f / 127.0f },
    };

    for (const auto& c : cases)
    {
        // The cases share channel 1 and CC 7, so each new link takes the table entry of the case
        // before it.
        add (cc (1, 7, targets::padX, modeAbsolute, c.min, c.max, c.invert));
        setValue (targets::padX, 0.5f);
        sendCc (1, 7, c.value);
        EXPECT_NEAR (value (targets::padX), c.expected, 1e-5f) << c.min << " " << c.max << " " << c.invert << " " << c.value;
    }
}

TEST_F (MidiAudio, AbsoluteCcOnASkewedRowSetsItsNormalisedPosition)
{
    // A link works on the normalised position, not on the plain value. 127 gives position 1, which
    // this row converts to 12000, and 0 gives its lower end, 60; the skew only shapes what lies
    // between.
    add (cc (2, 74, targets::edge));
    sendCc (2, 74, 127);
    EXPECT_NEAR (value (targets::edge), 1.0f, 1e-6f);
    EXPECT_NEAR (param (targets::edge).convertFrom0to1 (value (targets::edge)), 12000.0f, 0.5f);
    sendCc (2, 74, 0);
    EXPECT_NEAR (param (targets::edge).convertFrom0to1 (value (targets::edge)), 60.0f, 0.01f);
    sendCc (1, 74, 127); // another channel has no link
    EXPECT_NEAR (value (targets::edge), 0.0f, 1e-6f);
}

TEST_F (MidiAudio, RelativeModesStepByAOneHundredTwentyEighthOfTheRange)
{
    struct Case { int mode; int value; int steps; };
    // Two's complement reads 64 to 127 as -64 to -1. Offset subtracts 64, so 65 is one step up.
    // Sign-bit keeps the size in the low six bits and the direction in bit 6, so 127 is -63 and
    // -64 cannot occur.
    const Case cases[] = {
        { modeRelativeTwos, 1, 1 },       { modeRelativeTwos, 127, -1 },    { modeRelativeTwos, 63, 63 },
        { modeRelativeTwos, 64, -64 },    { modeRelativeOffset, 65, 1 },    { modeRelativeOffset, 63, -1 },
        { modeRelativeOffset, 127, 63 },  { modeRelativeOffset, 0, -64 },   { modeRelativeSignBit, 1, 1 },
        { modeRelativeSignBit, 65, -1 },  { modeRelativeSignBit, 63, 63 },  { modeRelativeSignBit, 127, -63 },
    };

    for (const auto& c : cases)
    {
        add (cc (1, 20, targets::padX, c.mode));
        setValue (targets::padX, 0.5f);
        sendCc (1, 20, c.value);
        // One step from 0.5 gives 0.5078125. The largest moves here, 63 up and 64 down, end at
        // 0.992 and exactly 0, so these cases measure step size and not the stop at the ends.
        EXPECT_NEAR (value (targets::padX), juce::jlimit (0.0f, 1.0f, 0.5f + (float) c.steps / 128.0f), 1e-6f)
            << "mode " << c.mode << " value " << c.value;
    }
}

TEST_F (MidiAudio, RelativeStillValuesSetNothing)
{
    // Sign-bit has two still values, because 0 and 64 both carry a size of zero and differ only in
    // direction.
    for (const auto& [mode, still] : { std::pair { modeRelativeTwos, 0 }, { modeRelativeOffset, 64 }, { modeRelativeSignBit, 64 },
                                      { modeRelativeSignBit, 0 } })
    {
        add (cc (1, 20, targets::padX, mode));
        setValue (targets::padX, 0.5f);
        // The sets are counted because writing the old value again would go unnoticed in a
        // comparison of values.
        const int before = sets (targets::padX);
        sendCc (1, 20, still);
        EXPECT_EQ (sets (targets::padX), before) << "mode " << mode;
    }
}

TEST_F (MidiAudio, RelativeLinksStayInsideTheirRangeEitherWayRound)
{
    // Inverted, a step up moves down; min above max still bounds the walk.
    add (cc (1, 20, targets::padX, modeRelativeTwos, 0.8f, 0.2f, true));
    setValue (targets::padX, 0.5f);
    sendCc (1, 20, 1);
    EXPECT_NEAR (value (targets::padX), 0.5f - 0.6f / 128.0f, 1e-6f);

    // 63 ticks of 0.6 / 128 are 0.2953, so the first message already reaches the lower end. The
    // other 99 check that the walk stays there.
    for (int i = 0; i < 100; ++i)
        sendCc (1, 20, 63);

    EXPECT_NEAR (value (targets::padX), 0.2f, 1e-6f);

    // In two's complement 65 is -63, which inversion turns into a climb towards 0.8.
    for (int i = 0; i < 100; ++i)
        sendCc (1, 20, 65);

    EXPECT_NEAR (value (targets::padX), 0.8f, 1e-6f);

    // A parameter outside the range is brought inside by the first tick.
    setValue (targets::padX, 0.95f);
    // 127 is one tick down, turned upwards by inversion. 0.95 plus 0.0047 lies above the range, so
    // the result is its upper end and not a small move from 0.95.
    sendCc (1, 20, 127);
    EXPECT_NEAR (value (targets::padX), 0.8f, 1e-6f);
}

TEST_F (MidiAudio, RelativeTicksToggleSwitchesAndFireActionsEveryTime)
{
    add (cc (1, 21, targets::freno, modeRelativeOffset));
    add (cc (1, 22, targets::actionTide, modeRelativeTwos));

    // A relative control has no level that could rise, so each message with movement flips the
    // switch, even when its value repeats. Offset 64 is no movement and leaves it alone.
    sendCc (1, 21, 65);
    EXPECT_EQ (value (targets::freno), 1.0f);
    sendCc (1, 21, 65);
    EXPECT_EQ (value (targets::freno), 0.0f);
    sendCc (1, 21, 64);
    EXPECT_EQ (value (targets::freno), 0.0f);

    sendCc (1, 22, 127);
    // The exchange takes the posted action and puts -1 back. The second 127 therefore has to post
    // the action again to be seen, although the control value has not changed.
    EXPECT_EQ (map->pendingAction.exchange (-1), 4);
    sendCc (1, 22, 127);
    EXPECT_EQ (map->pendingAction.exchange (-1), 4);
    sendCc (1, 22, 0);
    EXPECT_EQ (map->pendingAction.load(), -1);
}

TEST_F (MidiAudio, FourteenBitMsbThenLsb)
{
    add (cc (1, 1, targets::padX, modeFourteenBit));
    // The MSB acts at once: 64 * 128 is 8192 of 16383. Its LSB comes on the CC number 32 higher,
    // here 33, and refines the value to 8192 + 127 = 8319.
    sendCc (1, 1, 64);
    EXPECT_NEAR (value (targets::padX), 8192.0f / 16383.0f, 1e-6f);
    sendCc (1, 33, 127);
    EXPECT_NEAR (value (targets::padX), 8319.0f / 16383.0f, 1e-6f);
    sendCc (1, 1, 127);
    sendCc (1, 33, 127);
    EXPECT_NEAR (value (targets::padX), 1.0f, 1e-6f);
}

TEST_F (MidiAudio, FourteenBitHonoursRangeInversionAndTheHighModeBits)
{
    add (cc (3, 10, targets::padX, modeFourteenBit, 0.2f, 0.8f, true));
    sendCc (3, 10, 0);
    // CC 42 is the LSB of CC 10. A combined value of 0 is mirrored to position 1, which is max,
    // 0.8.
    sendCc (3, 42, 0);
    EXPECT_NEAR (value (targets::padX), 0.8f, 1e-5f);

    // Words whose mode bits read 5, 6 or 7 are 14-bit links too.
    for (uint32_t mode : { 5u, 6u, 7u })
    {
        // The tables are written directly, so that the reader meets mode bits which no named mode
        // has. Entry 2 is CC 2 on channel 1, and cc holds the target plus 1.
        map->user.ccFlags[2].store ((int32_t) ((4095u << 20) | mode));
        map->user.cc[2].store (targets::padY + 1);
        sendCc (1, 2, 32);
        sendCc (1, 34, 5);
        EXPECT_NEAR (value (targets::padY), (32.0f * 128.0f + 5.0f) / 16383.0f, 1e-6f) << mode;
    }
}

TEST_F (MidiAudio, LsbWithoutAFourteenBitPartnerIsAnOrdinaryCc)
{
    add (cc (1, 1, targets::padX)); // 7-bit on CC 1
    add (cc (1, 33, targets::padY));
    // CC 33 is the LSB number of CC 1, but it counts as one only while the link on CC 1 is 14-bit.
    // Here both controls are scaled by 127 on their own.
    sendCc (1, 1, 64);
    sendCc (1, 33, 127);
    EXPECT_NEAR (value (targets::padX), 64.0f / 127.0f, 1e-6f);
    EXPECT_NEAR (value (targets::padY), 1.0f, 1e-6f);
}

TEST_F (MidiAudio, FourteenBitSwitchIsNotSetBackByItsLsb)
{
    // A switch on a 14-bit link flips on the rising edge of the MSB. The LSB must neither flip it
    // nor set it from the combined value, which is tried with the switch off and then on.
    add (cc (1, 5, targets::freno, modeFourteenBit));
    setValue (targets::freno, 1.0f);
    sendCc (1, 5, 127); // the rising edge turns FRENO off
    ASSERT_EQ (value (targets::freno), 0.0f);
    sendCc (1, 37, 0);  // MSB 127 with LSB 0 would read as on
    EXPECT_EQ (value (targets::freno), 0.0f);
    // The MSB has to fall below 64 first, or the next 127 would be no rising edge.
    sendCc (1, 5, 0);
    sendCc (1, 5, 127); // on again
    sendCc (1, 37, 127);
    EXPECT_EQ (value (targets::freno), 1.0f);
    sendCc (1, 5, 0);
    sendCc (1, 37, 0);  // MSB 0 reads as off
    EXPECT_EQ (value (targets::freno), 1.0f);
}

TEST_F (MidiAudio, SwitchesAndActionsMoveOnRisingEdgesOnly)
{
    add (cc (1, 64, targets::freno));
    add (cc (1, 65, targets::engine)); // a choice of two is a switch
    add (cc (1, 66, targets::actionRandom));

    struct Step { int value; float freno; };
    // A toggle needs a value of at least 64 after one below 64. So 127, 127, 100 is a single
    // press, 0 ends it, the next 127 switches off, 63 counts as released and 64 switches on again.
    const Step steps[] = { { 127, 1.0f }, { 127, 1.0f }, { 100, 1.0f }, { 0, 1.0f }, { 127, 0.0f }, { 63, 0.0f }, { 64, 1.0f } };

    for (const auto& s : steps)
    {
        sendCc (1, 64, s.value);
        sendCc (1, 65, s.value);
        EXPECT_EQ (value (targets::freno), s.freno) << s.value;
        EXPECT_EQ (value (targets::engine), s.freno) << s.value;
    }

    sendCc (1, 66, 127);
    EXPECT_EQ (map->pendingAction.exchange (-1), 0);
    // The control is still high from the message before, so nothing is posted in place of the
    // action just taken out. Only the fall to 10 and the rise to 90 make a new press.
    sendCc (1, 66, 127);
    EXPECT_EQ (map->pendingAction.load(), -1);
    sendCc (1, 66, 10);
    sendCc (1, 66, 90);
    EXPECT_EQ (map->pendingAction.load(), 0);
}

TEST_F (MidiAudio, ManyWayChoicesAreKnobs)
{
    // A choice with more than two entries follows the control's position like a knob, so 0 brings
    // it back to the start where a switch would have kept its state.
    add (cc (1, 9, targets::rate));
    sendCc (1, 9, 127);
    EXPECT_EQ (value (targets::rate), 1.0f);
    sendCc (1, 9, 0);
    EXPECT_EQ (value (targets::rate), 0.0f);
}

TEST_F (MidiAudio, NotesToggleTheirTargets)
{
    add (link (MidiMap::noteSource, 1, 60, targets::padX));
    add (link (MidiMap::noteSource, 1, 61, targets::actionTide));

    // A key flips even a continuous target between its ends. 0.3 counts as off, so the first press
    // goes to 1 and the second to 0.
    setValue (targets::padX, 0.3f);
    sendNote (1, 60);
    EXPECT_EQ (value (targets::padX), 1.0f);
    sendNote (1, 60);
    EXPECT_EQ (value (targets::padX), 0.0f);

    // In MIDI a note-on with velocity 0 means note-off, so neither form of release may flip the
    // target back. Counting the sets also shows a write that leaves the value as it was.
    const int before = sets (targets::padX);
    run ({ { 0x80, 60, 64 } });  // note-off
    run ({ { 0x90, 60, 0 } });   // note-on with velocity 0
    sendNote (2, 60);            // another channel
    EXPECT_EQ (sets (targets::padX), before);

    sendNote (1, 61);
    EXPECT_EQ (map->pendingAction.load(), 4);
}

TEST_F (MidiAudio, TheUserLayerAnswersBeforeTheController)
{
    auto mapped = cc (1, 7, targets::padY);
    // fromMap puts the link in the controller's layer. While the user's layer has no link for this
    // CC, the controller's one answers.
    mapped.fromMap = true;
    add (mapped);
    sendCc (1, 7, 127);
    EXPECT_EQ (value (targets::padY), 1.0f);

    add (cc (1, 7, targets::padX));
    // Both layers now have a link for this CC. If the controller's one ran as well, padY would
    // drop to 0.
    sendCc (1, 7, 0);
    EXPECT_EQ (value (targets::padX), 0.0f);
    EXPECT_EQ (value (targets::padY), 1.0f);

    auto mappedNote = link (MidiMap::noteSource, 1, 40, targets::padY);
    mappedNote.fromMap = true;
    add (mappedNote);
    add (link (MidiMap::noteSource, 1, 40, targets::padZ));
    // padY is at 1 already, so a toggle through the controller's layer would show as 0.
    sendNote (1, 40);
    EXPECT_EQ (value (targets::padZ), 1.0f);
    EXPECT_EQ (value (targets::padY), 1.0f);
}

TEST_F (MidiAudio, PickupCatchesNearOrAcrossTheValue)
{
    add (cc (1, 7, targets::padX, modeAbsolute, 0.0f, 1.0f, false, true));
    setValue (targets::padX, 0.5f);

    sendCc (1, 7, 13); // 0.10: far away
    EXPECT_EQ (value (targets::padX), 0.5f);
    // From 0.102 to 0.480 the control has not passed 0.5, so only its nearness, a distance of
    // about 0.02, can catch it.
    sendCc (1, 7, 61); // 0.48: within 0.03
    EXPECT_NEAR (value (targets::padX), 61.0f / 127.0f, 1e-6f);
    sendCc (1, 7, 13); // caught: follows anywhere
    EXPECT_NEAR (value (targets::padX), 13.0f / 127.0f, 1e-6f);

    // A jump across the value catches on the jump.
    map->bumpValueGeneration();
    // The new generation has released the control, so it has to catch again although it was
    // following a moment ago.
    setValue (targets::padX, 0.5f);
    // 0.299 and 0.701 both lie much further than 0.03 from 0.5. The first message only gives the
    // position from which the second is seen to cross.
    sendCc (1, 7, 38); // 0.30
    EXPECT_EQ (value (targets::padX), 0.5f);
    sendCc (1, 7, 89); // 0.70, across 0.5
    EXPECT_NEAR (value (targets::padX), 89.0f / 127.0f, 1e-6f);
}

TEST_F (MidiAudio, AfterAValueJumpTheFirstMessageCatchesOnlyNearby)
{
    add (cc (1, 7, targets::padX, modeAbsolute, 0.0f, 1.0f, false, true));
    setValue (targets::padX, 0.5f);
    sendCc (1, 7, 64);
    ASSERT_NEAR (value (targets::padX), 64.0f / 127.0f, 1e-6f); // caught

    // The position from before the jump no longer counts, so the first message can catch by
    // nearness alone. 0.598 is 0.098 away and fails; 66 / 127 is 0.520, within 0.03, and catches.
    map->bumpValueGeneration();
    setValue (targets::padX, 0.5f);
    sendCc (1, 7, 76); // 0.598: neither near nor known to have crossed
    EXPECT_EQ (value (targets::padX), 0.5f);
    sendCc (1, 7, 66); // 0.52
    EXPECT_NEAR (value (targets::padX), 66.0f / 127.0f, 1e-6f);
}

TEST_F (MidiAudio, AValueJumpKeepsPickupControlsOffTheNewValues)
{
    add (cc (1, 7, targets::padX, modeAbsolute, 0.0f, 1.0f, false, true));
    setValue (targets::padX, 0.5f);
    sendCc (1, 7, 64);
    ASSERT_NEAR (value (targets::padX), 64.0f / 127.0f, 1e-6f); // caught at the old value

    {
        // The jump has to release pickup controls at both ends of its scope. Without the release
        // at the start, the 64 below would overwrite 0.9. Without the one at the end, a catch made
        // on half-loaded values would still hold afterwards.
        MidiMap::ValueJump jump (*map);
        setValue (targets::padX, 0.9f); // a load lands
        sendCc (1, 7, 64);              // a block runs while the load is still going on
        EXPECT_EQ (value (targets::padX), 0.9f);
        setValue (targets::padX, 0.1f); // the rest of the load
        sendCc (1, 7, 14);              // 0.11: catches on the half-loaded values
    }

    EXPECT_NEAR (value (targets::padX), 14.0f / 127.0f, 1e-6f);
    setValue (targets::padX, 0.9f);
    // 15 / 127 is 0.118, far from 0.9, so it would move the parameter only if the catch made
    // inside the scope had survived.
    sendCc (1, 7, 15); // caught before the load ended: must catch again
    EXPECT_EQ (value (targets::padX), 0.9f);
}

TEST_F (MidiAudio, NrpnDataEntryDrivesItsLink)
{
    add (link (MidiMap::nrpnSource, 1, 5, targets::padX));
    ASSERT_EQ (map->usedNrpnSlots.load(), 1);

    // CC 99 and CC 98 select an NRPN by its upper and lower seven bits. CC 6 then carries the data
    // MSB and CC 38 its LSB, so the selection has to come first.
    sendCc (1, 99, 0);
    sendCc (1, 98, 5);
    const int before = sets (targets::padX);
    sendCc (1, 6, 64);
    EXPECT_NEAR (value (targets::padX), 8192.0f / 16383.0f, 1e-6f);
    sendCc (1, 38, 0);
    EXPECT_NEAR (value (targets::padX), 8192.0f / 16383.0f, 1e-6f);
    // The LSB of 0 confirms the value already reached, but it still counts as a set, one for each
    // data message.
    EXPECT_EQ (sets (targets::padX), before + 2);
    sendCc (1, 38, 127);
    EXPECT_NEAR (value (targets::padX), 8319.0f / 16383.0f, 1e-6f);

    // Bits 7-13 come from CC 99: NRPN 5 + 128 is another NRPN.
    sendCc (1, 99, 1);
    // CC 98 is not sent again, so the lower bits keep their 5 and the selection is now 1 * 128 + 5
    // = 133, which has no link.
    sendCc (1, 6, 0);
    EXPECT_NEAR (value (targets::padX), 8319.0f / 16383.0f, 1e-6f);
}

TEST_F (MidiAudio, NrpnMessagesWithoutAnNrpnLinkAreOrdinaryCcs)
{
    add (cc (1, 6, targets::padY));
    add (cc (1, 38, targets::padZ));
    // padZ starts at 0.5 so that the 0 arriving on CC 38 makes a visible change.
    setValue (targets::padZ, 0.5f);
    run ({ { 0xB0, 99, 0 }, { 0xB0, 98, 5 }, { 0xB0, 6, 64 }, { 0xB0, 38, 0 } });
    EXPECT_NEAR (value (targets::padY), 64.0f / 127.0f, 1e-6f);
    EXPECT_EQ (value (targets::padZ), 0.0f);

    // With an NRPN link elsewhere, data entry for an unlinked NRPN still reaches CC 6.
    add (link (MidiMap::nrpnSource, 1, 9, targets::padX));
    run ({ { 0xB0, 99, 0 }, { 0xB0, 98, 5 }, { 0xB0, 6, 127 } });
    EXPECT_EQ (value (targets::padY), 1.0f);
}

TEST_F (MidiAudio, RpnTrafficNeverDrivesAnNrpnLink)
{
    add (link (MidiMap::nrpnSource, 1, 0, targets::padX));
    add (cc (1, 6, targets::padY));
    setValue (targets::padX, 0.5f);

    // Nothing selected yet: NRPN 0 is not implied.
    sendCc (1, 6, 12);
    EXPECT_EQ (value (targets::padX), 0.5f);
    EXPECT_NEAR (value (targets::padY), 12.0f / 127.0f, 1e-6f);

    // With NRPN 0 selected by its own messages the link takes the data: 127 * 128 + 127 is 16383,
    // the full scale.
    run ({ { 0xB0, 99, 0 }, { 0xB0, 98, 0 }, { 0xB0, 6, 127 }, { 0xB0, 38, 127 } });
    EXPECT_EQ (value (targets::padX), 1.0f);

    // A pitch-bend range message: RPN 0, data 2.
    run ({ { 0xB0, 101, 0 }, { 0xB0, 100, 0 }, { 0xB0, 6, 2 }, { 0xB0, 38, 0 } });
    // CC 101 and CC 100 select an RPN, which ends the selection of NRPN 0. The data then falls
    // through to the ordinary link on CC 6, scaled as 2 / 127.
    EXPECT_EQ (value (targets::padX), 1.0f);
    EXPECT_NEAR (value (targets::padY), 2.0f / 127.0f, 1e-6f);
}

TEST_F (MidiAudio, NrpnRangesSwitchesAndActions)
{
    auto ranged = link (MidiMap::nrpnSource, 2, 300, targets::padX);
    ranged.min = 0.2f;
    ranged.max = 0.8f;
    ranged.invert = true;
    ranged.mode = modeRelativeTwos; // ignored: NRPN values are absolute
    add (ranged);
    add (link (MidiMap::nrpnSource, 2, 301, targets::freno));
    auto action = link (MidiMap::nrpnSource, 2, 302, targets::actionTide);
    // This link goes to the controller's layer, so NRPN links are covered in both layers.
    action.fromMap = true;
    add (action);

    const auto nrpn = [this] (int number, int msb)
    {
        // 0xB1 is a CC on channel 2. 300 is sent as 300 >> 7 = 2 and 300 & 127 = 44. No LSB
        // follows, so the data is msb * 128.
        run ({ { 0xB1, 99, (uint8_t) (number >> 7) }, { 0xB1, 98, (uint8_t) (number & 127) }, { 0xB1, 6, (uint8_t) msb } });
    };

    nrpn (300, 127);
    // 127 * 128 is 16256, a little short of 16383, so the inverted link stops at about 0.2047 and
    // not quite at 0.2.
    EXPECT_NEAR (value (targets::padX), 0.2f + 0.6f * (1.0f - 16256.0f / 16383.0f), 1e-5f);

    nrpn (301, 100);
    EXPECT_EQ (value (targets::freno), 1.0f);
    nrpn (301, 120); // still high: no edge
    EXPECT_EQ (value (targets::freno), 1.0f);
    // The data has to fall below the halfway point before 64 can count as a new press.
    nrpn (301, 0);
    nrpn (301, 64);
    EXPECT_EQ (value (targets::freno), 0.0f);

    nrpn (302, 127);
    EXPECT_EQ (map->pendingAction.exchange (-1), 4);
    nrpn (302, 127);
    EXPECT_EQ (map->pendingAction.load(), -1);
}

TEST_F (MidiAudio, NrpnPickup)
{
    auto l = link (MidiMap::nrpnSource, 1, 7, targets::padX);
    l.pickup = true;
    add (l);
    setValue (targets::padX, 0.5f);
    // 10 * 128 / 16383 is 0.078, too far from 0.5 to catch, but it is remembered as the last
    // position.
    run ({ { 0xB0, 99, 0 }, { 0xB0, 98, 7 }, { 0xB0, 6, 10 } });
    EXPECT_EQ (value (targets::padX), 0.5f);
    // The NRPN selected in the earlier block still stands, so this block needs only the data
    // message.
    run ({ { 0xB0, 6, 100 } }); // crossed 0.5 since the last message
    EXPECT_NEAR (value (targets::padX), 12800.0f / 16383.0f, 1e-6f);
}

TEST_F (MidiAudio, LearningOnACcReplacesEveryLinkToTheTarget)
{
    add (cc (1, 3, targets::edge));
    add (link (MidiMap::noteSource, 1, 50, targets::edge));
    auto mappedNrpn = link (MidiMap::nrpnSource, 4, 77, targets::edge);
    // The links to this target are spread over both layers and over all three kinds, so learning
    // has to clear more than the entry it writes.
    mappedNrpn.fromMap = true;
    add (mappedNrpn);
    auto mappedCc = cc (2, 20, targets::range);
    mappedCc.fromMap = true;
    add (mappedCc);
    add (cc (1, 4, targets::padX)); // an unrelated link stays

    const float edgeBefore = value (targets::edge);
    map->armLearn (targets::edge);
    sendCc (2, 20, 100);

    EXPECT_EQ (value (targets::edge), edgeBefore); // the learning message is not applied
    // A learned CC is posted as (channel - 1) * 128 + number + 1. The added 1 keeps 0 free to mean
    // that nothing was learned.
    EXPECT_EQ (map->learnedLink.load(), 1 * 128 + 20 + 1);
    EXPECT_EQ (map->learnTarget.load(), -1);

    const auto links = map->getLinks();
    // Five links were added. The three to the old target are gone, and so is the controller's link
    // on the very CC that was learned.
    ASSERT_EQ (links.size(), 2u);
    EXPECT_EQ (links[0].number, 4);
    EXPECT_EQ (links[0].target, targets::padX);
    EXPECT_EQ (links[1].channel, 2);
    EXPECT_EQ (links[1].number, 20);
    EXPECT_EQ (links[1].target, targets::edge);
    EXPECT_FALSE (links[1].fromMap);
    // A learned link starts out absolute, over the full range, without inversion or pickup.
    EXPECT_EQ (map->user.ccFlags[128 + 20].load(), (int32_t) (4095u << 20));

    sendCc (2, 20, 127);
    EXPECT_EQ (value (targets::edge), 1.0f);
    sendCc (1, 3, 0); // the old link is gone
    EXPECT_EQ (value (targets::edge), 1.0f);
}

TEST_F (MidiAudio, LearningWithAKey)
{
    add (link (MidiMap::noteSource, 1, 62, targets::padY));
    setValue (targets::padY, 0.2f);

    // A knob cannot be driven by a key: no link, the key is counted and does its own job.
    map->armLearn (targets::edge);
    sendNote (1, 62);
    EXPECT_EQ (map->keysWhileLearning.load(), 1);
    EXPECT_EQ (map->learnTarget.load(), targets::edge);
    EXPECT_EQ (map->learnedLink.load(), 0);
    EXPECT_EQ (value (targets::padY), 1.0f);

    // A switch can.
    map->armLearn (targets::freno);
    sendNote (3, 61);
    EXPECT_EQ (map->learnTarget.load(), -1);
    // 0x10000 marks a key, so that it differs from a CC with the same channel and number. The
    // lower part is 2 * 128 + 61 + 1 = 318.
    EXPECT_EQ (map->learnedLink.load(), 0x10000 | (2 * 128 + 61 + 1));
    EXPECT_EQ (value (targets::freno), 0.0f); // the learning key does nothing else
    sendNote (3, 61);
    EXPECT_EQ (value (targets::freno), 1.0f);

    // And an action.
    map->armLearn (targets::actionRandom);
    sendNote (1, 10);
    EXPECT_EQ (map->learnedLink.load(), 0x10000 | 11);
    sendNote (1, 10);
    EXPECT_EQ (map->pendingAction.load(), 0);
}

TEST_F (MidiAudio, CancelAndReArm)
{
    add (cc (1, 8, targets::padX));
    map->armLearn (targets::edge);
    // cancelLearn hands back the target that was armed. From then on a CC drives its own link
    // again instead of being learned.
    EXPECT_EQ (map->cancelLearn(), targets::edge);
    sendCc (1, 8, 127);
    EXPECT_EQ (value (targets::padX), 1.0f);
    EXPECT_EQ (map->learnedLink.load(), 0);
    EXPECT_EQ (map->getLinks().size(), 1u);

    map->armLearn (targets::edge);
    // Arming again replaces the waiting target; the earlier one gets no link.
    map->armLearn (targets::range);
    sendCc (1, 9, 64);
    const auto links = map->getLinks();
    ASSERT_EQ (links.size(), 2u);
    EXPECT_EQ (links[1].target, targets::range);
    // Learning has used up the target, so there is nothing left to cancel and the answer is -1.
    EXPECT_EQ (map->cancelLearn(), -1);
}

TEST_F (MidiAudio, LearnWaitsWhileAnotherWriterHoldsTheTables)
{
    add (cc (1, 8, targets::padX));
    setValue (targets::padX, 0.25f);
    map->armLearn (targets::edge);

    // The test holds the lock in place of another writer. The message has to come back without
    // waiting for it, and the target stays armed for a later one.
    map->writeLock.enter();
    sendCc (1, 8, 127);
    map->writeLock.exit();

    EXPECT_EQ (map->learnTarget.load(), targets::edge); // still armed
    EXPECT_EQ (map->learnedLink.load(), 0);
    EXPECT_EQ (value (targets::padX), 0.25f);          // the event was not applied either
    EXPECT_EQ (map->getLinks().size(), 1u);

    sendCc (1, 9, 127);
    EXPECT_EQ (map->learnTarget.load(), -1);
    EXPECT_EQ (map->learnedLink.load(), 10);

    map->writeLock.enter();
    // linkUser does not wait for the lock either. It returns false and changes nothing, so its
    // caller has to try again.
    EXPECT_FALSE (map->linkUser (MidiMap::ccSource, 1, 10, targets::padZ));
    map->writeLock.exit();
    EXPECT_TRUE (map->linkUser (MidiMap::ccSource, 1, 10, targets::padZ));
    EXPECT_EQ (map->getLinks().size(), 3u);
}

TEST_F (MidiAudio, NrpnDataIsNotLearned)
{
    add (link (MidiMap::nrpnSource, 1, 5, targets::padX));
    map->armLearn (targets::edge);
    // The first message to arrive is learned, which is CC 99. CC 98 then finds nothing armed.
    run ({ { 0xB0, 99, 0 }, { 0xB0, 98, 5 } });
    // CC 99 was learned already: it is an ordinary CC.
    EXPECT_EQ (map->learnedLink.exchange (0), 99 + 1);

    map->armLearn (targets::range);
    // NRPN 5 is still selected and has a link, so CC 6 counts as its data. It drives that link and
    // leaves the target armed.
    run ({ { 0xB0, 6, 127 } });
    EXPECT_EQ (map->learnTarget.load(), targets::range);
    EXPECT_NEAR (value (targets::padX), 16256.0f / 16383.0f, 1e-6f);
}

TEST_F (MidiAudio, AReaderSkipsALinkWhoseLayerIsBeingWritten)
{
    add (cc (1, 7, targets::padX));
    add (link (MidiMap::nrpnSource, 1, 5, targets::padY));
    setValue (targets::padX, 0.5f);
    setValue (targets::padY, 0.5f);

    // One increment opens a write and the next closes it. In between, a reader drops the message,
    // as it might otherwise pair one link's target with the flags of another.
    map->user.writes.fetch_add (1); // a writer is under way
    run ({ { 0xB0, 7, 127 }, { 0xB0, 99, 0 }, { 0xB0, 98, 5 }, { 0xB0, 6, 127 } });
    EXPECT_EQ (value (targets::padX), 0.5f);
    EXPECT_EQ (value (targets::padY), 0.5f);

    map->user.writes.fetch_add (1); // done
    // The NRPN selection was taken in even during the write, so only the data has to be sent
    // again.
    run ({ { 0xB0, 7, 127 }, { 0xB0, 6, 127 } });
    EXPECT_EQ (value (targets::padX), 1.0f);
    EXPECT_NEAR (value (targets::padY), 16256.0f / 16383.0f, 1e-6f);
}

TEST_F (MidiAudio, MalformedAndShortEventsAreDropped)
{
    add (cc (1, 7, targets::padX));
    add (link (MidiMap::noteSource, 1, 60, targets::padY));
    setValue (targets::padX, 0.5f);
    setValue (targets::padY, 0.5f);
    const int before = sets (targets::padX);

    // A CC or a note needs three bytes and a program change two. Each of these events is at least
    // one byte short, so none may be acted on.
    run ({ { 0xB0, 7 }, { 0x90, 60 }, { 0xC0 }, { 0xB0 } });
    EXPECT_EQ (value (targets::padX), 0.5f);
    EXPECT_EQ (value (targets::padY), 0.5f);
    EXPECT_EQ (map->pendingProgram.load(), -1);
    EXPECT_EQ (sets (targets::padX), before);

    // Data bytes with the top bit set are masked to 7 bits before they index anything:
    // number 0xFF on channel 16 is CC 127 there, never an index past the tables.
    add (cc (16, 127, targets::padZ));
    // 0xFF & 0x7F is 127 and 0xC0 & 0x7F is 64, hence CC 127 with value 64.
    run ({ { 0xBF, 0xFF, 0xC0 } });
    EXPECT_NEAR (value (targets::padZ), 64.0f / 127.0f, 1e-6f);
    run ({ { 0xB0, 0x87, 0xFF } }); // CC 7, value 127
    EXPECT_EQ (value (targets::padX), 1.0f);
    run ({ { 0xC5, 0xFE } });
    EXPECT_EQ (map->pendingProgram.load(), 126);

    // System messages and other kinds reach nothing.
    run ({ { 0xF0, 0x7E, 0x7F, 0xF7 }, { 0xF8 }, { 0xE0, 0, 64 }, { 0xA0, 60, 10 }, { 0xD0, 10 } });
    // The 0xA0 message carries note number 60, which padY is linked to, but only a note-on may use
    // that link.
    EXPECT_EQ (value (targets::padY), 0.5f);
}

TEST_F (MidiAudio, ListenChannelFiltersChannelMessagesOnly)
{
    add (cc (4, 7, targets::padX));
    add (cc (3, 7, targets::padY));
    // The filter holds the channel to listen to, with 0 for all channels, and whether program
    // changes may pass.
    const MidiFilter onThree { 3, true };

    run ({ { 0xB3, 7, 127 } }, onThree); // channel 4
    EXPECT_EQ (value (targets::padX), 0.5f);
    // A block is counted only if at least one of its events gets past the filter.
    EXPECT_EQ (map->midiBlocks.load(), 0);

    run ({ { 0xF8 } }, onThree); // a clock still arrives
    EXPECT_EQ (map->midiBlocks.load(), 1);

    run ({ { 0xB2, 7, 127 }, { 0xB2, 7, 0 }, { 0xB3, 7, 127 } }, onThree);
    EXPECT_EQ (value (targets::padY), 0.0f);
    EXPECT_EQ (value (targets::padX), 0.5f);
    EXPECT_EQ (map->midiBlocks.load(), 2); // once per block, however many events

    run ({}, onThree);
    EXPECT_EQ (map->midiBlocks.load(), 2);
}

TEST_F (MidiAudio, ProgramChangeGate)
{
    // A refused program change does not count as MIDI received. The next block counts because of
    // the CC beside it.
    run ({ { 0xC0, 5 } }, { 0, false });
    EXPECT_EQ (map->pendingProgram.load(), -1);
    EXPECT_EQ (map->midiBlocks.load(), 0);

    run ({ { 0xC0, 5 }, { 0xB0, 1, 1 } }, { 0, false });
    EXPECT_EQ (map->pendingProgram.load(), -1);
    EXPECT_EQ (map->midiBlocks.load(), 1);

    run ({ { 0xC2, 7 } }, { 3, true });
    EXPECT_EQ (map->pendingProgram.load(), 7);
    run ({ { 0xC3, 9 } }, { 3, true });
    EXPECT_EQ (map->pendingProgram.load(), 7);

    // pendingProgram holds a single number, so the later of two changes in one block replaces the
    // earlier.
    run ({ { 0xC0, 10 }, { 0xC0, 11 } });
    EXPECT_EQ (map->pendingProgram.exchange (-1), 11);
}

TEST (MidiFilterTest, PassesByKindChannelAndLength)
{
    struct Case { int channel; bool programs; std::vector<uint8_t> bytes; bool passes; };
    // The channel is compared only for channel messages, so 0xF8, 0xF0 and a leading data byte
    // such as 0x40 pass whatever the setting. An event without bytes never passes, and its pointer
    // is null here.
    const Case cases[] = {
        { 0, true, { 0xB5, 1, 2 }, true },   { 6, true, { 0xB5, 1, 2 }, true },   { 5, true, { 0xB5, 1, 2 }, false },
        { 16, true, { 0x9F, 1, 2 }, true },  { 1, true, { 0x9F, 1, 2 }, false },  { 0, false, { 0xC0, 1 }, false },
        { 0, true, { 0xC0, 1 }, true },      { 1, false, { 0xC0, 1 }, false },    { 1, false, { 0xB0, 1, 1 }, true },
        { 3, false, { 0xF8 }, true },        { 3, false, { 0xF0, 1, 0xF7 }, true }, { 3, false, { 0x40, 1 }, true },
        { 0, true, {}, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ ((MidiFilter { c.channel, c.programs }.passes (c.bytes.empty() ? nullptr : c.bytes.data(), (int) c.bytes.size())),
                   c.passes)
            << c.channel << " " << c.programs << " " << (c.bytes.empty() ? -1 : c.bytes[0]);
}

TEST_F (MidiAudio, LinksToTargetsThatAreNothingDriveNothing)
{
    add (cc (1, 1, MidiMap::kActionBase + 42));
    map->user.ccFlags[2].store ((int32_t) (4095u << 20));
    map->user.cc[2].store (5000 + 1); // a target that is neither parameter nor action
    map->user.cc[3].store (-7);       // an entry below 0 is no link
    run ({ { 0xB0, 1, 127 }, { 0xB0, 2, 127 }, { 0xB0, 3, 127 } });
    EXPECT_EQ (map->pendingAction.load(), 42); // posted; the worker ignores numbers above 6
    // The sets of every target are checked, so a bad entry that reached some other parameter would
    // show as well.
    for (int t = 0; t < MidiMap::kNumTargets; ++t)
        EXPECT_EQ (sets (t), 0) << t;
}
