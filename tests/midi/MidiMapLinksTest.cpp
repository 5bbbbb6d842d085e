/*
 * Checks how MIDI links are stored, listed, described, forgotten and restored, working on the map
 * directly with no audio thread running. Links enter either as raw words stored into a layer,
 * which pins the bit layout, or through the fixture's add, which takes the file form. getLinks
 * then turns both layers back into plain records for comparison. Tests that remove links follow
 * one path: snapshot the list, change the map, check the slot count and the saved file, then undo
 * and compare with the snapshot. Others cover the display names, arming learn and the idle state.
 */
#include "MidiMapFixture.h"

#include "midi/MidiTargets.h"

using namespace tolm;
using namespace tolm::test;

using MidiMapLinks = MidiMapFixture;

TEST_F (MidiMapLinks, AnEmptyMapListsNothingAndWritesOnlyItsVersion)
{
    EXPECT_TRUE (map->getLinks().empty());
    const auto tree = map->toTree();
    EXPECT_TRUE (tree.hasType ("MIDI_MAP"));
    EXPECT_EQ (tree.getNumProperties(), 1);
    EXPECT_EQ ((int) tree["version"], 2);
    EXPECT_EQ (tree.getNumChildren(), 0);
}

TEST_F (MidiMapLinks, ListsTheWordsOfEveryKind)
{
    // The top 12 bits of the flag word hold the maximum in steps of 1/4095, so 4095 reads back as
    // exactly 1.0. The index is (channel - 1) * 128 + number, which makes 15 * 128 + 1 channel 16,
    // CC 1.
    map->user.ccFlags[15 * 128 + 1].store ((int32_t) (4095u << 20));
    // Targets are stored plus one, so that 0 can mean an unlinked control while target 0 stays
    // usable.
    map->user.cc[15 * 128 + 1].store (4 + 1);

    const auto links = map->getLinks();
    ASSERT_EQ (links.size(), 1u);
    const auto& l = links[0];
    EXPECT_EQ (l.channel, 16);
    EXPECT_EQ (l.number, 1);
    EXPECT_EQ (l.target, 4);
    EXPECT_EQ (l.source, MidiMap::ccSource);
    EXPECT_EQ (l.mode, modeAbsolute);
    EXPECT_EQ (l.min, 0.0f);
    EXPECT_EQ (l.max, 1.0f);
    EXPECT_FALSE (l.invert);
    EXPECT_FALSE (l.pickup);
    EXPECT_FALSE (l.fromMap);
}

TEST_F (MidiMapLinks, ZeroFlagWordsAndHighModeBitsList)
{
    // An all-zero flag word must list as a full-range absolute link, with a maximum of 1.0 instead
    // of the 0 its bits spell out.
    map->user.cc[0].store (1);
    map->user.ccFlags[0].store (0);
    map->user.cc[1].store (1);
    // The mode sits in the low three bits; the value 7 lists as modeFourteenBit.
    map->user.ccFlags[1].store ((int32_t) ((4095u << 20) | 7u));
    // An NRPN key is (channel << 14 | number) + 1, with the channel counted from 1, unlike the CC
    // index. Slots 0 to 2 stay empty, so listing has to look past gaps.
    map->controller.nrpn[3].key.store (((2 << 14) | 300) + 1);
    map->controller.nrpn[3].target.store (8);
    // Bit 3 is invert, the minimum starts at bit 8 and the maximum at bit 20: 1024 / 4095 =
    // 0.250061 and 2048 / 4095 = 0.500122.
    map->controller.nrpn[3].flags.store ((int32_t) ((2048u << 20) | (1024u << 8) | 8u));

    const auto links = map->getLinks();
    ASSERT_EQ (links.size(), 3u);
    EXPECT_EQ (links[0].mode, modeAbsolute);
    EXPECT_EQ (links[0].max, 1.0f);
    EXPECT_EQ (links[1].mode, modeFourteenBit);
    EXPECT_EQ (links[2].source, MidiMap::nrpnSource);
    EXPECT_EQ (links[2].channel, 2);
    EXPECT_EQ (links[2].number, 300);
    EXPECT_EQ (links[2].target, 7);
    EXPECT_TRUE (links[2].invert);
    EXPECT_NEAR (links[2].min, 0.250061f, 1e-6f);
    EXPECT_NEAR (links[2].max, 0.500122f, 1e-6f);
    EXPECT_TRUE (links[2].fromMap);
}

TEST_F (MidiMapLinks, UserLayerFirstThenCcsNotesAndNrpns)
{
    // Links are added in roughly the reverse of the expected order, so the list must follow layer,
    // kind, channel and number, not time of insertion.
    auto mapped = cc (1, 1, targets::padW);
    mapped.fromMap = true;
    add (mapped);
    add (link (MidiMap::nrpnSource, 1, 9, targets::padZ));
    add (link (MidiMap::noteSource, 1, 0, targets::padY));
    add (cc (2, 0, targets::padX));
    add (cc (1, 5, targets::edge));

    const auto links = map->getLinks();
    ASSERT_EQ (links.size(), 5u);
    // CC 5 on channel 1 comes before CC 0 on channel 2 because channel outranks number.
    const int expected[] = { targets::edge, targets::padX, targets::padY, targets::padZ, targets::padW };
    for (size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ (links[i].target, expected[i]) << i;
    EXPECT_TRUE (links[4].fromMap);
}

TEST_F (MidiMapLinks, ForgetRemovesEveryLinkToTheTargetAndUndoBringsThemBack)
{
    add (cc (1, 10, 4));
    add (link (MidiMap::noteSource, 2, 60, 4));
    add (link (MidiMap::nrpnSource, 1, 5, targets::padX)); // stays
    auto mappedNrpn = link (MidiMap::nrpnSource, 3, 7, 4);
    mappedNrpn.fromMap = true;
    add (mappedNrpn);
    auto mappedCc = cc (5, 11, 4);
    mappedCc.fromMap = true;
    add (mappedCc);
    auto other = cc (5, 12, targets::padY);
    other.fromMap = true;
    add (other);
    map->controllerMapName = "DESK";
    // The slot count covers both layers: one NRPN link in user, one in controller.
    ASSERT_EQ (map->usedNrpnSlots.load(), 2);

    const auto before = map->getLinks();
    map->forget (4);

    const auto after = map->getLinks();
    ASSERT_EQ (after.size(), 2u);
    EXPECT_EQ (after[0].target, targets::padX);
    EXPECT_EQ (after[1].target, targets::padY);
    EXPECT_EQ (map->usedNrpnSlots.load(), 1);
    EXPECT_TRUE (map->defaultFile().existsAsFile());
    // Forgetting changes links, not parameter values, so the value generation stays put.
    EXPECT_EQ (map->valueGeneration.load(), 0);

    ASSERT_TRUE (map->undoMapChange());
    EXPECT_FALSE (map->mapUndo.isValid());
    expectSameLinks (map->getLinks(), before);
    EXPECT_EQ (map->usedNrpnSlots.load(), 2);
    // Undo goes back one step only; the first call used up the snapshot.
    EXPECT_FALSE (map->undoMapChange());
}

TEST_F (MidiMapLinks, ForgettingWhatNothingLinksToStillKeepsAnUndoAndSaves)
{
    add (cc (1, 10, targets::padX));
    map->forget (targets::edge);
    EXPECT_EQ (map->getLinks().size(), 1u);
    EXPECT_TRUE (map->mapUndo.isValid());
    // The snapshot's single child is the padX link that was there before the call.
    EXPECT_EQ (map->mapUndo.getNumChildren(), 1);
    EXPECT_TRUE (map->defaultFile().existsAsFile());
}

TEST_F (MidiMapLinks, ForgottenLinksStopDriving)
{
    add (cc (1, 10, targets::padX));
    map->forget (targets::padX);
    // Full CC 127 would drive padX to 1.0, so a value still at 0.5 shows that the link is gone.
    setValue (targets::padX, 0.5f);
    sendCc (1, 10, 127);
    EXPECT_EQ (value (targets::padX), 0.5f);
}

TEST_F (MidiMapLinks, ClearingTheControllerMap)
{
    add (cc (1, 10, targets::padX));
    auto mapped = link (MidiMap::nrpnSource, 1, 9, targets::padY);
    mapped.fromMap = true;
    add (mapped);
    map->controllerMapName = "DESK";
    const int generation = map->valueGeneration.load();

    map->clearControllerMap();

    const auto links = map->getLinks();
    ASSERT_EQ (links.size(), 1u);
    EXPECT_FALSE (links[0].fromMap);
    EXPECT_TRUE (map->controllerMapName.isEmpty());
    EXPECT_EQ (map->usedNrpnSlots.load(), 0);
    EXPECT_EQ (map->valueGeneration.load(), generation);
    EXPECT_TRUE (map->defaultFile().existsAsFile());
    ASSERT_TRUE (map->mapUndo.isValid());
    // The snapshot carries the controller map's name as well as its links, so undo can restore
    // both.
    EXPECT_EQ (map->mapUndo.getChildWithName ("CONTROLLER_MAP")["name"].toString(), "DESK");

    map->undoMapChange();
    EXPECT_EQ (map->controllerMapName, "DESK");
    EXPECT_EQ (map->getLinks().size(), 2u);
}

TEST_F (MidiMapLinks, ForgettingAllEmptiesBothLayersAndUndoBringsThemBack)
{
    add (cc (1, 10, targets::padX));
    add (link (MidiMap::noteSource, 2, 60, targets::edge));
    add (link (MidiMap::nrpnSource, 3, 300, targets::padZ));
    auto mapped = link (MidiMap::nrpnSource, 1, 9, targets::padY);
    mapped.fromMap = true;
    add (mapped);
    map->controllerMapName = "DESK";
    ASSERT_EQ (map->usedNrpnSlots.load(), 2);
    const auto before = map->getLinks();
    const auto userWrites = map->user.writes.load(), controllerWrites = map->controller.writes.load();
    const int generation = map->valueGeneration.load();

    map->forgetAll();

    EXPECT_TRUE (map->getLinks().empty());
    EXPECT_FALSE (map->user.hasLinks());
    EXPECT_FALSE (map->controller.hasLinks());
    EXPECT_TRUE (map->controllerMapName.isEmpty());
    EXPECT_EQ (map->usedNrpnSlots.load(), 0);
    // A finished write moves a layer's counter by two, so each layer has to be emptied in one
    // write, not one per link.
    EXPECT_EQ (map->user.writes.load(), userWrites + 2) << "one finished write of each layer";
    EXPECT_EQ (map->controller.writes.load(), controllerWrites + 2);
    EXPECT_EQ (map->valueGeneration.load(), generation);
    EXPECT_TRUE (map->defaultFile().existsAsFile());
    setValue (targets::padX, 0.5f);
    sendCc (1, 10, 127);
    EXPECT_EQ (value (targets::padX), 0.5f) << "a forgotten link drives nothing";

    ASSERT_TRUE (map->undoMapChange());
    expectSameLinks (map->getLinks(), before);
    EXPECT_EQ (map->controllerMapName, "DESK");
    EXPECT_EQ (map->usedNrpnSlots.load(), 2);
    EXPECT_FALSE (map->undoMapChange());
}

TEST_F (MidiMapLinks, DescribeControl)
{
    struct Case { MidiMap::Link link; const char* text; };
    auto note61 = link (MidiMap::noteSource, 3, 61, 0);
    auto note0 = link (MidiMap::noteSource, 1, 0, 0);
    auto note127 = link (MidiMap::noteSource, 1, 127, 0);
    // Note 200 is outside the MIDI range and gets an empty name, leaving only the spaces around
    // it.
    auto note200 = link (MidiMap::noteSource, 1, 200, 0);
    auto nrpn = link (MidiMap::nrpnSource, 5, 300, 0);
    // A relative mode adds ENDLESS to a CC's text but nothing to an NRPN's.
    nrpn.mode = modeRelativeTwos;
    const Case cases[] = {
        { note61, "NOTE C#3  ch 3" },
        { note0, "NOTE C-2  ch 1" },
        { note127, "NOTE G8  ch 1" },
        { note200, "NOTE   ch 1" },
        { link (MidiMap::noteSource, 1, 60, 0), "NOTE C3  ch 1" },
        { nrpn, "NRPN 300  ch 5" },
        { cc (1, 7, 0, modeRelativeOffset), "CC 7  ch 1  ENDLESS" },
        { cc (2, 20, 0, modeRelativeTwos), "CC 20  ch 2  ENDLESS" },
        { cc (2, 20, 0, modeRelativeSignBit), "CC 20  ch 2  ENDLESS" },
        { cc (16, 127, 0, modeFourteenBit), "CC 127  ch 16  14-BIT" },
        { cc (1, 0, 0), "CC 0  ch 1" },
    };

    // Octaves start at -2: note 60 gives 60 / 12 - 2 = 3, hence C3, and 127 gives G8.
    for (const auto& c : cases)
        EXPECT_EQ (MidiMap::describeControl (c.link), c.text);
}

TEST (MidiTargets, Names)
{
    // Parameters end at 339 and actions run from 100000 to 100006; the numbers just outside both
    // ranges must give an empty name.
    struct Case { int target; juce::String name; };
    const Case cases[] = {
        { 100000, "RANDOM" },         { 100001, "NEXT PRESET" }, { 100002, "PREVIOUS PRESET" },
        { 100003, "FRENO" },          { 100004, "TIDE" },        { 100005, "UNDO" },
        { 100006, "REDO" },           { 100007, "" },            { -1, "" },
        { 340, "" },                  { 99999, "" },             { 336, "WXYZ X" },
        { 339, "WXYZ W" },            { 4, "EDGE" },             { 9, "FRENO" },
        { 309, juce::String::fromUTF8 ("VAIV\xc3\x89N POSITION") },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describeMidiTarget (c.target), c.name) << c.target;

    EXPECT_EQ (getMidiActionName (-1), "");
    EXPECT_EQ (getMidiActionName (7), "");
}

TEST_F (MidiMapLinks, ArmingLearnRestartsTheWatchdog)
{
    // Two blocks with a lone clock byte each bring the block count to 2, which arming must record
    // as its baseline.
    run ({ { 0xF8 } });
    run ({ { 0xF8 } });
    map->keysWhileLearning.store (3);
    map->timeoutReported = true;
    map->keyReported = true;

    map->armLearn (targets::edge);
    // Zeroing the start time between the two calls shows that arming again while already armed
    // takes a fresh time.
    map->learnStartMs = 0;
    const auto before = juce::Time::getMillisecondCounter();
    map->armLearn (targets::range);
    const auto after = juce::Time::getMillisecondCounter();

    EXPECT_EQ (map->learnTarget.load(), targets::range);
    EXPECT_GE (map->learnStartMs, before);
    EXPECT_LE (map->learnStartMs, after);
    EXPECT_EQ (map->midiBlocksAtArm, 2);
    EXPECT_EQ (map->keysAtArm, 3);
    EXPECT_FALSE (map->timeoutReported);
    EXPECT_FALSE (map->keyReported);
}

TEST_F (MidiMapLinks, AfreshMapIsIdle)
{
    // Target 0 and program 0 are valid, so idle is -1 here, whereas learnedLink uses 0 for nothing
    // learned.
    EXPECT_EQ (map->learnTarget.load(), -1);
    EXPECT_EQ (map->learnedLink.load(), 0);
    EXPECT_EQ (map->pendingAction.load(), -1);
    EXPECT_EQ (map->pendingProgram.load(), -1);
    EXPECT_EQ (map->learnTimeoutMs, 4000u);
    // This differs from the starting valueGeneration of 0.
    EXPECT_EQ (map->seenGeneration, -1);
    EXPECT_FALSE (map->mapUndo.isValid());
    EXPECT_EQ (map->params.size(), (size_t) MidiMap::kNumTargets);
    EXPECT_EQ (map->productName, "TOLM VORLANIX");
    EXPECT_EQ (map->defaultFile(),
               musicFolder().getChildFile ("Marrowfen").getChildFile ("TOLM VORLANIX").getChildFile ("MIDI Map.xml"));
    // The fixture deletes the Marrowfen folder around each test, so the path must lie inside HOME.
    EXPECT_TRUE (map->defaultFile().isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}))));
}
