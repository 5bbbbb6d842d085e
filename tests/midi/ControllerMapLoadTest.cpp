/*
 * Feeds controller maps, written as JSON text, to a MidiMap and checks what comes back and what
 * state is left behind. A map's controls give an id to a CC, note or NRPN source, and the
 * assignments in its templates tie those ids to targets by param, job or action. Loaded links form
 * a layer apart from the user's own: linksOf (true) reads that layer and linksOf (false) the
 * user's. Several loads in one test share the fixture's map, so each starts from what the previous
 * one left. Persistence is checked by reading the default file into a second MidiMap.
 */
#include "ControllerMapFixture.h"

#include "engine/UpperCase.h"

#include <iterator>

using namespace tolm;
using namespace tolm::test;

using ControllerMapLoad = ControllerMapFixture;

namespace
{
    // Control objects without the enclosing brackets, because deskMap puts them into its own list.
    // Tests rely on k1 being CC 20 and k2 being CC 21.
    const juce::String twoKnobs = R"({ "id": "k1", "cc": 20 }, { "id": "k2", "cc": 21 })";

    // Swaps the format value by text search, so a map without exactly "tolmmap": 1, spacing
    // included, comes back unchanged. The format is raw JSON: a text value must bring its own
    // quotes, as "\"1\"" does.
    juce::String withFormat (juce::String text, const char* format)
    {
        return text.replace ("\"tolmmap\": 1", juce::String ("\"tolmmap\": ") + format);
    }

    // The 12-bit range fields and the low bits of a flag word.
    int32_t flagWord (int mode, bool invert, bool pickup, uint32_t minField, uint32_t maxField)
    {
        // The fields are not masked: a mode of 8 or more would run into the invert bit, and a
        // minimum above 4095 into the maximum. With invert, pickup, minimum 2048 and maximum 4095
        // the word is 0xFFF80018 plus the mode. A maximum of 2048 or more reaches the top bit, so
        // the word is built unsigned and cast last.
        return (int32_t) ((uint32_t) mode | (invert ? 8u : 0u) | (pickup ? 16u : 0u) | (minField << 8) | (maxField << 20));
    }
} // namespace

TEST_F (ControllerMapLoad, EveryOutcomeHasItsResult)
{
    struct Outcome
    {
        // Labels the failure output, since all rows run through the same expectations.
        const char* what;
        juce::String text;
        bool ok;
        int placed, skipped;
        juce::String name, message;
    };

    // The id "ghost" is not among the controls, so its assignment is skipped although padZ is a
    // real target.
    const juce::String placedTwoSkippedOne = deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" },
                                                                   { "control": "k2", "param": "padY" },
                                                                   { "control": "ghost", "param": "padZ" })");
    // There are two ways to fail. A map refused outright reports no name and zero counts, even
    // when it holds assignments, as the one for another product does. A map that applies but
    // places nothing still reports its name and its skipped count. On success the bracketed part
    // of the message appears only when something was skipped, and the plural stays even for one
    // control.
    const std::vector<Outcome> outcomes {
        { "an array", R"([ { "tolmmap": 1 } ])", false, 0, 0, "", "NOT A TOLM MAP" },
        { "no format", R"({ "name": "Desk", "templates": [ { "assign": [] } ] })", false, 0, 0, "", "NOT A TOLM MAP" },
        { "format 0", withFormat (placedTwoSkippedOne, "0"), false, 0, 0, "", "NOT A TOLM MAP" },
        { "format -3", withFormat (placedTwoSkippedOne, "-3"), false, 0, 0, "", "NOT A TOLM MAP" },
        { "format 2", withFormat (placedTwoSkippedOne, "2"), false, 0, 0, "", "MADE FOR A NEWER TOLM: UPDATE THIS PRODUCT" },
        { "another product", deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" })", "\"TOLM OTHER\""), false, 0, 0, "",
          "NOTHING IN THIS MAP FOR TOLM VORLANIX" },
        { "no control defined", deskMap (twoKnobs, R"({ "control": "k9", "param": "padX" }, { "control": "", "param": "padY" })"),
          false, 0, 2, "Desk", "NOTHING IN THIS MAP FOR TOLM VORLANIX" },
        { "placed and skipped", placedTwoSkippedOne, true, 2, 1, "Desk", "DESK  |  2 CONTROLS  (1 NOT IN TOLM VORLANIX)" },
        { "one placed", deskMap (twoKnobs, R"({ "control": "k2", "param": "padW" })"), true, 1, 0, "Desk", "DESK  |  1 CONTROLS" },
    };

    for (const auto& o : outcomes)
    {
        const auto r = load (o.text);
        EXPECT_EQ (r.ok, o.ok) << o.what;
        EXPECT_EQ (r.placed, o.placed) << o.what;
        EXPECT_EQ (r.skipped, o.skipped) << o.what;
        EXPECT_EQ (r.name, o.name) << o.what;
        EXPECT_EQ (r.message, o.message) << o.what;
    }
}

// Refusal must come before any change. A good map is loaded first so that links, name, undo
// history and generation all hold something a careless load could disturb.
TEST_F (ControllerMapLoad, AMapThatIsRefusedChangesNothing)
{
    ASSERT_TRUE (load (deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" })")).ok);
    const auto links = map->getLinks();
    const auto undo = map->mapUndo.toXmlString();
    const auto generation = map->valueGeneration.load();
    // With the default file gone, a save during a refused load would show up as the file coming
    // back.
    ASSERT_TRUE (map->defaultFile().deleteFile());

    // One text for each ground of refusal: not an object, no format, a newer format, only another
    // product's template, and no templates at all.
    for (const auto* text : { R"([ 1, 2 ])", R"({ "templates": [ { "assign": [] } ] })", R"({ "tolmmap": 2, "templates": [ {} ] })",
                              R"({ "tolmmap": 1, "templates": [ { "product": "TOLM OTHER" } ] })", R"({ "tolmmap": 1 })" })
    {
        const auto r = load (text);
        EXPECT_FALSE (r.ok) << text;
        expectSameLinks (map->getLinks(), links);
        EXPECT_EQ (map->controllerMapName, "Desk") << text;
        EXPECT_EQ (map->mapUndo.toXmlString(), undo) << text;
        EXPECT_EQ (map->valueGeneration.load(), generation) << text;
        EXPECT_FALSE (map->defaultFile().exists()) << text;
    }
}

// Unlike a refused map, one that has a matching template takes effect even if none of its
// assignments resolve. It replaces the earlier controller layer with an empty one, and that counts
// as an undoable change.
TEST_F (ControllerMapLoad, AMapThatPlacesNothingEmptiesTheLayerAndCanBeUndone)
{
    ASSERT_TRUE (load (deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" })")).ok);
    const auto before = map->getLinks();

    // Neither k7 nor k8 is defined, so both assignments are skipped whatever target they name.
    const auto r = load (deskMap (twoKnobs, R"({ "control": "k7", "param": "padX" }, { "control": "k8", "job": "MAIN 1" })"));
    EXPECT_EQ (r.skipped, 2);
    EXPECT_TRUE (linksOf (true).empty());
    // The stored name is cleared along with the links, although the same kind of load reports the
    // map's name in its result.
    EXPECT_TRUE (map->controllerMapName.isEmpty());
    EXPECT_FALSE (map->controller.hasLinks());

    ASSERT_TRUE (map->undoMapChange());
    expectSameLinks (map->getLinks(), before);
    EXPECT_EQ (map->controllerMapName, "Desk");
}

// The template for this product is listed first on purpose. If templates were simply applied in
// file order, the generic one would come later and turn k1 from padY into padX.
TEST_F (ControllerMapLoad, ThisProductsTemplateWinsOverAGenericOneWhateverTheFileOrder)
{
    // The generic template still fills what the specific one leaves open: k1 goes to padY from the
    // first, k2 to padZ from the second. The third is for another product and is ignored, so its
    // padW adds nothing to the skipped count.
    const auto r = load (R"({ "tolmmap": 1, "name": "Desk",
        "controller": { "controls": [ { "id": "k1", "cc": 20 }, { "id": "k2", "cc": 21 } ] },
        "templates": [
            { "product": " tolm vorlanix ", "assign": [ { "control": "k1", "param": "padY" } ] },
            { "assign": [ { "control": "k1", "param": "padX" }, { "control": "k2", "param": "padZ" } ] },
            { "product": "TOLM OTHER", "assign": [ { "control": "k2", "param": "padW" } ] } ] })");

    // Placed counts the resulting links, not the assignments read: three apply, but two of them
    // share k1.
    EXPECT_EQ (r.placed, 2);
    EXPECT_EQ (r.skipped, 0);
    const auto links = linksOf (true);
    ASSERT_EQ (links.size(), 2u);
    EXPECT_EQ (links[0].number, 20);
    EXPECT_EQ (links[0].target, targets::padY);
    EXPECT_EQ (links[1].number, 21);
    EXPECT_EQ (links[1].target, targets::padZ);

    // Sending the CCs proves that the live lookup agrees with the link list, and that the
    // overridden padX and the foreign padW are never set.
    sendCc (1, 20, 127);
    sendCc (1, 21, 127);
    EXPECT_EQ (value (targets::padY), 1.0f);
    EXPECT_EQ (value (targets::padZ), 1.0f);
    EXPECT_EQ (sets (targets::padX), 0);
    EXPECT_EQ (sets (targets::padW), 0);
}

// The first key present decides, and an unknown value there does not fall through to the next key.
// So k1 is skipped for its param "nope" although its job "MAIN 1" is valid.
TEST_F (ControllerMapLoad, TargetKeysAreTriedInOrderParamJobAction)
{
    juce::String controls;
    for (int k = 1; k <= 8; ++k)
        controls << (k > 1 ? ", " : "") << "{ \"id\": \"k" << k << "\", \"cc\": " << k << " }";

    // Placed are k2, where job beats action, k3, whose action is trimmed, and k7, where param
    // beats job. Skipped are k1, k4 with an action that is no text, k5 and k6 with numbers past
    // the last MAIN and SWITCH, and k8 with no target key.
    const auto r = load (deskMap (controls, R"(
        { "control": "k1", "param": "nope", "job": "MAIN 1" },
        { "control": "k2", "job": "main 2", "action": "undo" },
        { "control": "k3", "action": " undo " },
        { "control": "k4", "action": 3 },
        { "control": "k5", "job": "MAIN 17" },
        { "control": "k6", "job": "SWITCH 9" },
        { "control": "k7", "param": "padW", "job": "MAIN 1" },
        { "control": "k8" })"));

    EXPECT_EQ (r.placed, 3);
    EXPECT_EQ (r.skipped, 5);
    EXPECT_EQ (r.message, "DESK  |  3 CONTROLS  (5 NOT IN TOLM VORLANIX)");

    const auto links = linksOf (true);
    ASSERT_EQ (links.size(), 3u);
    EXPECT_EQ (links[0].number, 2);
    EXPECT_EQ (links[0].target, vorlanix::rows::bite);
    EXPECT_EQ (links[1].number, 3);
    EXPECT_EQ (links[1].target, MidiMap::kActionBase + 5);
    EXPECT_EQ (links[2].number, 7);
    EXPECT_EQ (links[2].target, targets::padW);
}

// When a control names several sources, note wins over cc and nrpn wins over cc. A note link takes
// no mode, range, invert or pickup, even when the control or the assignment gives them.
TEST_F (ControllerMapLoad, ANoteControlIgnoresItsCcAndKeepsOnlyItsTarget)
{
    const auto r = load (deskMap (R"({ "id": "key", "note": 60, "cc": 7, "channel": 2, "mode": "relative" },
                                     { "id": "fine", "nrpn": 300, "cc": 8 })",
                                  R"({ "control": "key", "param": "freno", "invert": true, "pickup": true,
                                      "min": 0.2, "max": 0.8, "mode": "14bit" },
                                     { "control": "fine", "param": "padX" })"));
    ASSERT_EQ (r.placed, 2);

    const auto links = linksOf (true);
    ASSERT_EQ (links.size(), 2u);
    EXPECT_EQ (links[0].source, MidiMap::noteSource);
    EXPECT_EQ (links[0].channel, 2);
    EXPECT_EQ (links[0].number, 60);
    EXPECT_EQ (links[0].target, targets::freno);
    EXPECT_EQ (links[1].source, MidiMap::nrpnSource);
    EXPECT_EQ (links[1].number, 300);
    // Every flag word must stay 0: CC 7 and CC 8 were passed over, and the note's invert, pickup
    // and 14-bit settings must not land in the CC table.
    for (int i = 0; i < MidiMap::kNumControls; ++i)
        ASSERT_EQ (map->controller.ccFlags[(size_t) i].load(), 0) << i;

    // CC 7 on the note's own channel does nothing. The note then gives the full 1.0, where an
    // applied maximum would have given 0.8 and invert would have turned it round.
    sendCc (2, 7, 127);
    EXPECT_EQ (sets (targets::freno), 0);
    sendNote (2, 60);
    EXPECT_EQ (value (targets::freno), 1.0f);
}

// Job names are compared without regard to case or outer spaces, and the accented letter is folded
// too, which a plain ASCII upper-casing would miss. Several names may lead to one target.
TEST_F (ControllerMapLoad, JobNamesMatchInAnyCaseWithTheirAccents)
{
    struct Case
    {
        const char* job; // UTF-8
        int target;
    };

    // A target of -1 marks a name that must be skipped. The last row shows that the whole name has
    // to match, not just its beginning.
    const Case cases[] = {
        { "vaiv\xc3\xa9n", vorlanix::rows::vaivenPos },     { "VAIV\xc3\x89N", vorlanix::rows::vaivenPos },
        { "Vaiv\xc3\xa9N ", vorlanix::rows::vaivenPos },    { " vaiven", vorlanix::rows::vaivenPos },
        { "freeze", MidiMap::kActionBase + 3 },             { "Hielo", MidiMap::kActionBase + 3 },
        { "FRENO", MidiMap::kActionBase + 3 },              { "pad w", targets::padW },
        { "level", vorlanix::rows::output },                { "main 16", vorlanix::rows::output },
        { "Switch 8", vorlanix::rows::vaivenOn },           { "previous preset", MidiMap::kActionBase + 2 },
        { "MAIN 0", -1 },                                   { "SWITCH 9", -1 },
        { "VAIVEN POSITION", -1 },
    };

    for (const auto& c : cases)
    {
        // The job bytes are decoded as UTF-8 before joining, so the accented letter arrives as one
        // character. Each load replaces the controller layer, so the links read afterwards belong
        // to this case alone.
        const auto assignment = "{ \"control\": \"k1\", \"job\": \"" + juce::String::fromUTF8 (c.job) + "\" }";
        const auto r = load (deskMap (twoKnobs, assignment));
        const auto links = linksOf (true);

        if (c.target < 0)
        {
            EXPECT_EQ (r.skipped, 1) << c.job;
            EXPECT_TRUE (links.empty()) << c.job;
        }
        else
        {
            ASSERT_EQ (links.size(), 1u) << c.job;
            EXPECT_EQ (links[0].target, c.target) << c.job;
        }
    }
}

// Checks the packed word itself, because it holds the mode, switches and range that a CC link
// uses.
TEST_F (ControllerMapLoad, RangeModeAndSwitchesMakeTheFlagWord)
{
    // Control a takes its mode from its definition, while b's assignment overrides the
    // definition's "relative" with 14-bit. For c, 1e999 and -1e999 are read as infinities.
    ASSERT_EQ (load (deskMap (R"({ "id": "a", "cc": 1, "mode": "RELATIVE" }, { "id": "b", "cc": 2, "mode": "relative" },
                                 { "id": "c", "cc": 3 })",
                              R"({ "control": "a", "param": "padX", "min": -0.5, "max": 2 },
                                 { "control": "b", "param": "padY", "mode": " 14bit ", "min": 0.5, "invert": true, "pickup": true },
                                 { "control": "c", "param": "padZ", "min": 1e999, "max": -1e999, "invert": "true", "pickup": 0 })"))
                   .placed,
               3);

    // Finite limits outside 0 to 1 are clamped, so -0.5 and 2 become 0 and 4095.
    EXPECT_EQ (map->controller.ccFlags[1].load(), flagWord (modeRelativeTwos, false, false, 0, 4095));
    // The minimum 0.5 is 2047.5 on the 4095 scale and rounds to 2048. The maximum is absent and
    // defaults to 4095.
    EXPECT_EQ (map->controller.ccFlags[2].load(), flagWord (modeFourteenBit, true, true, 2048, 4095));
    // Infinite limits fall back to the full range. Clamping them instead would give the reverse,
    // 4095 and 0. The text "true" switches invert on, and the number 0 leaves pickup off.
    EXPECT_EQ (map->controller.ccFlags[3].load(), flagWord (modeAbsolute, true, false, 0, 4095));
}

// A source number that does not fit drops its control, and the assignment to it is then skipped. A
// channel is treated more gently: it is clamped or replaced, and the control survives.
TEST_F (ControllerMapLoad, NumbersThatDoNotFitAreRejectedNotConverted)
{
    // Each control has its own edge parameter, so a link that lands wrongly can be traced to its
    // source. The first seven controls are unusable: too large, not finite, negative or without
    // any number.
    const auto r = load (R"({ "tolmmap": 1, "name": "Desk", "controller": { "channel": 3, "controls": [
            { "id": "huge", "cc": 1e300 },          { "id": "longExponent", "cc": "5e9999999999" },
            { "id": "nan", "note": "nan" },         { "id": "infinite", "cc": 1e999 },
            { "id": "highNrpn", "nrpn": 16384 },    { "id": "negative", "cc": -1 },
            { "id": "noNumber" },
            { "id": "truncated", "cc": 127.9 },     { "id": "hugeChannel", "cc": 10, "channel": 1e300 },
            { "id": "highChannel", "cc": 11, "channel": 40 }, { "id": "lowChannel", "cc": 12, "channel": -3 },
            { "id": "textChannel", "cc": 13, "channel": "nan" }, { "id": "topNrpn", "nrpn": 16383, "channel": 16 } ] },
        "templates": [ { "assign": [
            { "control": "huge", "param": "edge1" },      { "control": "longExponent", "param": "edge2" },
            { "control": "nan", "param": "edge3" },       { "control": "infinite", "param": "edge4" },
            { "control": "highNrpn", "param": "edge5" },  { "control": "negative", "param": "edge6" },
            { "control": "noNumber", "param": "edge7" },
            { "control": "truncated", "param": "edge8" }, { "control": "hugeChannel", "param": "edge9" },
            { "control": "highChannel", "param": "edge10" }, { "control": "lowChannel", "param": "edge11" },
            { "control": "textChannel", "param": "edge12" }, { "control": "topNrpn", "param": "edge13" } ] } ] })");

    EXPECT_EQ (r.skipped, 7);
    EXPECT_EQ (r.placed, 6);

    struct Expected
    {
        int source, channel, number;
        const char* param;
    };

    // Listed in the order the links come back: source type, then channel, then number. Number
    // 127.9 is cut to 127. Channels 40 and -3 are clamped to 16 and 1, while 1e300 and "nan" fall
    // back to the controller's channel 3.
    const Expected expected[] = {
        { MidiMap::ccSource, 1, 12, "edge11" },  { MidiMap::ccSource, 3, 10, "edge9" },  { MidiMap::ccSource, 3, 13, "edge12" },
        { MidiMap::ccSource, 3, 127, "edge8" },  { MidiMap::ccSource, 16, 11, "edge10" }, { MidiMap::nrpnSource, 16, 16383, "edge13" },
    };

    const auto links = linksOf (true);
    ASSERT_EQ (links.size(), std::size (expected));
    for (size_t i = 0; i < links.size(); ++i)
    {
        EXPECT_EQ (links[i].source, expected[i].source) << i;
        EXPECT_EQ (links[i].channel, expected[i].channel) << i;
        EXPECT_EQ (links[i].number, expected[i].number) << i;
        EXPECT_EQ (links[i].target, targetOf (expected[i].param)) << i;
    }
}

// The format goes through the same guarded whole-number reading: the fraction is cut before
// comparing, so 1.9 still loads as format 1 and 0.9 counts as 0.
TEST_F (ControllerMapLoad, TheFormatIsReadAsAWholeNumber)
{
    const auto map1 = deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" })");

    struct Case
    {
        const char* format;
        const char* message;
    };

    // A value that does not fit an int, such as 1e300, is treated as no format at all and not as a
    // newer one.
    const Case cases[] = {
        { "\"1\"", "DESK  |  1 CONTROLS" },
        { "1.9", "DESK  |  1 CONTROLS" },
        { "\" 2 \"", "MADE FOR A NEWER TOLM: UPDATE THIS PRODUCT" },
        { "2.5", "MADE FOR A NEWER TOLM: UPDATE THIS PRODUCT" },
        { "0.9", "NOT A TOLM MAP" },
        { "1e300", "NOT A TOLM MAP" },
        { "\"1e99999999999\"", "NOT A TOLM MAP" },
        { "\"nan\"", "NOT A TOLM MAP" },
        { "[ 1 ]", "NOT A TOLM MAP" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (load (withFormat (map1, c.format)).message, c.message) << c.format;
}

// The last entry wins at both levels: a repeated control id takes its later source, and a repeated
// assignment to one control takes its later target and range. Each pair yields one link and counts
// once.
TEST_F (ControllerMapLoad, LaterControlsAndLaterAssignmentsReplaceEarlierOnes)
{
    auto r = load (deskMap (R"({ "id": "k", "cc": 1 }, { "id": "k", "cc": 2 })", R"({ "control": "k", "param": "padX" })"));
    EXPECT_EQ (r.placed, 1);
    ASSERT_EQ (linksOf (true).size(), 1u);
    EXPECT_EQ (linksOf (true)[0].number, 2);

    r = load (deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" }, { "control": "k1", "param": "padY", "min": 0.5 })"));
    EXPECT_EQ (r.placed, 1);
    ASSERT_EQ (linksOf (true).size(), 1u);
    EXPECT_EQ (linksOf (true)[0].target, targets::padY);
    // The tolerance leaves room for the 12-bit range field: 0.5 becomes 2048 of 4095, about
    // 0.5001.
    EXPECT_NEAR (linksOf (true)[0].min, 0.5f, 0.001f);
}

// The limit of 128 NRPN sources belongs to the controller layer alone. Assignments beyond it
// vanish from both counts, so placed plus skipped can be less than the assignments in the map.
TEST_F (ControllerMapLoad, OnlyOneHundredTwentyEightNrpnSourcesFitAndTheRestAreNotCountedAsSkipped)
{
    // A user link on a number outside the generated ones, to show that it neither uses up the
    // layer's 128 places nor loses its own slot.
    add (link (MidiMap::nrpnSource, 1, 5000, targets::padZ));

    juce::String controls, assignments;
    // Makes 129 controls, n0 to n128, one more than fits. They all point to padX, so only the
    // source limit can hold one back.
    for (int n = 0; n < 129; ++n)
    {
        controls << (n > 0 ? ", " : "") << "{ \"id\": \"n" << n << "\", \"nrpn\": " << n << " }";
        assignments << (n > 0 ? ", " : "") << "{ \"control\": \"n" << n << "\", \"param\": \"padX\" }";
    }

    const auto r = load (deskMap (controls, assignments));
    EXPECT_EQ (r.placed, 128);
    EXPECT_EQ (r.skipped, 0);
    EXPECT_EQ (r.message, "DESK  |  128 CONTROLS");
    // 128 slots from the map and one for the user's NRPN 5000.
    EXPECT_EQ (map->usedNrpnSlots.load(), 129);

    const auto links = linksOf (true);
    ASSERT_EQ (links.size(), 128u);
    // The earlier sources are kept and the last one, number 128, is left out.
    for (const auto& l : links)
        EXPECT_LT (l.number, 128);
}

// The name follows a chain: the map's own, then the fallback passed to load, then a fixed text.
// Blank means only spaces as well, but a name with other characters keeps its outer spaces.
TEST_F (ControllerMapLoad, ABlankNameTakesTheFileNameSoTheLinksAreSaved)
{
    const auto assignment = juce::String (R"({ "control": "k1", "param": "padX" })");
    const juce::String named = deskMap (twoKnobs, assignment);

    struct Case
    {
        juce::String text, fallback, name;
    };

    const Case cases[] = {
        { named.replace ("\"name\": \"Desk\"", "\"name\": \"\""), "Desk File", "Desk File" },
        { named.replace ("\"name\": \"Desk\"", "\"name\": \"   \""), "Desk File", "Desk File" },
        { named.replace ("\"name\": \"Desk\"", "\"name\": null"), "Desk File", "Desk File" },
        { named.replace ("\"name\": \"Desk\", ", ""), "Desk File", "Desk File" },
        { named.replace ("\"name\": \"Desk\"", "\"name\": \"\""), " ", "CONTROLLER MAP" },
        { named.replace ("\"name\": \"Desk\"", "\"name\": \" Desk \""), "Desk File", " Desk " },
    };

    for (const auto& c : cases)
    {
        // Clears the previous case's links and name, so that what is checked below can only come
        // from this load.
        map->fromTree (juce::ValueTree ("MIDI_MAP"), false);
        const auto r = load (c.text, c.fallback);
        EXPECT_TRUE (r.ok) << c.text;
        EXPECT_EQ (r.name, c.name) << c.text;
        EXPECT_EQ (r.message, upperCase (c.name) + "  |  1 CONTROLS") << c.text;
        EXPECT_EQ (map->controllerMapName, c.name) << c.text;

        // The file and the state form both carry the loaded links.
        EXPECT_EQ (map->toTree().getChildWithName ("CONTROLLER_MAP").getNumChildren(), 1) << c.text;
        // A fresh instance shares no memory with the first, so what it holds after loadDefault
        // must have been saved by the load.
        MidiMap restarted (targetParams, "TOLM VORLANIX");
        ASSERT_TRUE (restarted.loadDefault()) << c.text;
        expectSameLinks (restarted.getLinks(), map->getLinks());
        EXPECT_EQ (restarted.controllerMapName, c.name) << c.text;
    }
}

// The first map is the state that undo must bring back, so its links are kept before the second
// one is loaded.
TEST_F (ControllerMapLoad, ALoadSavesTheMapRaisesTheGenerationAndCanBeUndone)
{
    ASSERT_TRUE (load (deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" })")).ok);
    const auto first = map->getLinks();
    const auto generation = map->valueGeneration.load();

    // Source, target, pickup and name all differ from the first map, so a restore of only part of
    // the state would be noticed.
    const auto other = deskMap (twoKnobs, R"({ "control": "k2", "param": "padY", "pickup": true })").replace ("Desk", "Other");
    ASSERT_TRUE (load (other).ok);
    EXPECT_GT (map->valueGeneration.load(), generation);
    EXPECT_EQ (map->controllerMapName, "Other");

    MidiMap restarted (targetParams, "TOLM VORLANIX");
    ASSERT_TRUE (restarted.loadDefault());
    expectSameLinks (restarted.getLinks(), map->getLinks());
    EXPECT_EQ (restarted.controllerMapName, "Other");

    ASSERT_TRUE (map->undoMapChange());
    expectSameLinks (map->getLinks(), first);
    EXPECT_EQ (map->controllerMapName, "Desk");
}

// The layers must stay separate: loads that are refused, loads that place nothing and loads that
// succeed all leave the user's links alone.
TEST_F (ControllerMapLoad, TheUsersOwnLinksSurviveEveryLoad)
{
    // One of them on the very CC a map links.
    add (cc (1, 20, targets::edge, modeRelativeOffset, 0.1f, 0.9f, true, false));
    add (link (MidiMap::noteSource, 3, 64, targets::freno));
    add (link (MidiMap::nrpnSource, 2, 1000, targets::range));
    const auto mine = linksOf (false);
    ASSERT_EQ (mine.size(), 3u);

    // The working map must stay last, because the checks after the loop need its two controller
    // links.
    const juce::String texts[] = {
        "[ 1 ]",
        withFormat (deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" })"), "2"),
        deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" })", "\"other\""),
        deskMap (twoKnobs, R"({ "control": "k9", "param": "padX" })"),
        deskMap (twoKnobs, R"({ "control": "k1", "param": "padX" }, { "control": "k2", "job": "RANDOM" })"),
    };

    for (const auto& text : texts)
    {
        load (text);
        expectSameLinks (linksOf (false), mine);
    }

    // A file that cannot be found is no reason to clear the layer: the two links of the last map
    // are still there below.
    map->loadControllerMapFile (controllers().getChildFile ("missing.tolmmap"));
    expectSameLinks (linksOf (false), mine);

    // The user's link comes first on a CC both layers hold.
    ASSERT_EQ (linksOf (true).size(), 2u);
    // CC 20 on channel 1 is linked by the user to edge and by the map to padX. Only the user's
    // link may act.
    sendCc (1, 20, 127);
    EXPECT_EQ (sets (targets::padX), 0);
    EXPECT_GT (sets (targets::edge), 0);
}

// 2 means the product is named, 1 that the entry is generic, 0 that it is for something else. This
// score is what lets a specific template beat a generic one.
TEST_F (ControllerMapLoad, ProductScores)
{
    struct Case
    {
        const char* product;
        int score;
    };

    // A list scores as its best element, at any depth shown, but an empty list scores 0 although
    // null is generic. One leading "TOLM" is optional and a second is not removed. The rest must
    // match in full, so "VORLANIX 2" fails.
    const Case cases[] = {
        { R"("TOLM VORLANIX")", 2 },          { R"(" vorlanix ")", 2 },     { R"("Tolm Vorlanix")", 2 },
        { R"([ "other", " vorlanix " ])", 2 }, { R"([ [ [ "VORLANIX" ] ] ])", 2 },
        { R"("*")", 1 },                       { R"("")", 1 },               { R"("all")", 1 },
        { R"(" tolm all ")", 1 },              { R"(null)", 1 },             { R"([ "other", "*" ])", 1 },
        { R"([])", 0 },                        { R"("TOLM OTHER")", 0 },     { R"("TOLM TOLM VORLANIX")", 0 },
        { R"("VORLANIX 2")", 0 },              { R"([ [] , "other" ])", 0 },
    };

    // Wrapping the value in an array lets a bare text or null be parsed like any other case, and
    // [0] takes it out again.
    for (const auto& c : cases)
        EXPECT_EQ (map->matchesProduct (json (juce::String ("[") + c.product + "]")[0]), c.score) << c.product;

    // A template without "product" is generic.
    EXPECT_EQ (load (R"({ "tolmmap": 1, "controller": { "controls": [ { "id": "k", "cc": 1 } ] },
                          "templates": [ { "assign": [ { "control": "k", "param": "padX" } ] } ] })")
                   .placed,
               1);
}

// Asks whether a map has a template for this product, which is not the same as whether it would
// load: format 2 fits here, while load refuses it as too new.
TEST_F (ControllerMapLoad, WhatFitsThisProduct)
{
    struct Case
    {
        const char* map;
        bool fits;
    };

    // One matching or generic template is enough. The format must read as at least 1, the
    // templates must be a list and not a single object, and the map itself must be an object.
    const Case cases[] = {
        { R"({ "tolmmap": 1, "templates": [ { "product": "vorlanix" } ] })", true },
        { R"({ "tolmmap": 1, "templates": [ { "product": "other" }, {} ] })", true },
        { R"({ "tolmmap": 2, "templates": [ { "product": "all" } ] })", true },
        { R"({ "tolmmap": "1", "templates": [ { "product": [ "x", "TOLM VORLANIX" ] } ] })", true },
        { R"({ "tolmmap": 1, "templates": [ { "product": "other" } ] })", false },
        { R"({ "tolmmap": 1, "templates": [] })", false },
        { R"({ "tolmmap": 1, "templates": { "product": "*" } })", false },
        { R"({ "tolmmap": 1 })", false },
        { R"({ "tolmmap": 0, "templates": [ {} ] })", false },
        { R"({ "templates": [ {} ] })", false },
        { R"([ { "tolmmap": 1, "templates": [ {} ] } ])", false },
        { R"("tolmmap")", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (map->fitsProduct (json (juce::String ("[") + c.map + "]")[0]), c.fits) << c.map;
}
