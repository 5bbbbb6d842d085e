/*
 * Checks the fixed tables behind the pad: which parameter rows may be targets, the group a row
 * belongs to, the built-in templates, and the set-up that joins them. Two numberings meet here: a
 * row indexes the parameter table, while a position indexes the shorter list of eligible rows. The
 * id list at the top is shared, and its order fixes the positions that the group and set-up tests
 * count by. A change to the parameter table can shift both numberings, so these literals have to
 * move with it.
 */
#include "engine/ParamTable.h"
#include "pad/EligibleTargets.h"
#include "pad/FactoryTemplates.h"
#include "pad/StandardSetup.h"
#include "pad/TargetGroups.h"
#include "pad/TemplatesFile.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>

using tolm::vorlanix::getParamSpec;

namespace
{
// The controls a musician finds in the pad's target menus, by id, in table order.
const char* const expectedTargetIds[] = {
    "swing", "glide", "edge", "range", "bite", "sharp",
    "followAmount", "followAttack", "followRelease",
    "fineOffset", "fineSpread",
    "voiceSize", "voiceThroat",
    "chance", "jitter",
    "spin", "sparks", "crush",
    "pulseDepth", "pulseLength", "kick",
    "mix", "coarse", "fine", "keep", "press", "lowCut", "highCut", "width", "output",
    "lfo1Depth", "lfo2Depth", "lfo3Depth",
};
} // namespace

TEST (PadTargets, TheThirtyThreeEligibleRowsInRowOrder)
{
    const auto& rows = tolm::pad::eligibleTargetRows();
    // Fatal on purpose: the loop below indexes the id list by k and would run past its end if
    // there were more rows than ids.
    ASSERT_EQ (rows.size(), std::size (expectedTargetIds));

    // Written out as numbers so that an inserted or moved parameter shows up here. The gaps are
    // rows that cannot be targets, such as 274 between followRelease (273) and fineOffset (275).
    const std::vector<int> expectedRows { 2, 3, 4, 5, 6, 7, 271, 272, 273, 275, 278, 281, 282, 284, 285, 289, 290,
                                          291, 293, 294, 295, 297, 299, 300, 301, 302, 303, 304, 305, 307, 324, 329, 334 };
    EXPECT_EQ (rows, expectedRows);

    for (size_t k = 0; k < rows.size(); ++k)
    {
        const auto& spec = getParamSpec (rows[k]);
        EXPECT_EQ (spec.kind, tolm::vorlanix::kindReal) << spec.id;
        EXPECT_EQ (spec.id, juce::String (expectedTargetIds[k]));
    }
}

TEST (PadTargets, GroupNamesByPosition)
{
    // The namer takes a position in the list it was built from, not a row: position 9 is row 275,
    // which belongs to FINE. Positions outside 0 to 32 give an empty name.
    const auto groupOf = tolm::pad::makeGroupNamer (tolm::pad::eligibleTargetRows());

    const struct
    {
        int position;
        const char* group;
    } cases[] = {
        { -1, "" },         { 0, "THE WHEEL" }, { 5, "THE WHEEL" }, { 6, "FOLLOW" },  { 8, "FOLLOW" },
        { 9, "FINE" },      { 10, "FINE" },     { 11, "VOICE" },    { 13, "PEDAL" },  { 15, "SPARKS" },
        { 18, "STRIKE" },   { 21, "THE MIXER" }, { 29, "THE MIXER" }, { 30, "LFO" }, { 32, "LFO" },
        { 33, "" },         { 1000, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (groupOf (c.position), juce::String (c.group)) << c.position;
}

TEST (PadTargets, GroupOfEveryKindOfRow)
{
    // Here the argument is a row, and a row that is no target can still have a group: 10 and 269
    // lie in THE STEPS, yet neither is eligible. Many cases sit on a boundary, so 307 is still THE
    // MIXER, 308 has no group and 320 starts LFO.
    const struct
    {
        int row;
        const char* group;
    } cases[] = {
        { 0, "THE WHEEL" }, { 9, "THE WHEEL" }, { 10, "THE STEPS" }, { 269, "THE STEPS" }, { 270, "FOLLOW" },
        { 274, "FINE" },    { 279, "VOICE" },   { 283, "PEDAL" },    { 288, "SPARKS" },    { 292, "STRIKE" },
        { 297, "THE MIXER" }, { 307, "THE MIXER" }, { 308, "" },     { 315, "" },          { 319, "" },
        { 320, "LFO" },     { 334, "LFO" },     { 335, "" },         { -5, "" },           { 400, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tolm::pad::groupOfRow (c.row), juce::String (c.group)) << c.row;
}

TEST (PadTargets, FactoryTemplatesTable)
{
    // ids holds axis targets or corner targets, depending on corners. An empty down list leaves
    // all four flags false, which is what the axis templates must have.
    const struct
    {
        const char* name;
        bool corners;
        const char* ids[4];
        bool down[4];
    } expected[] = {
        { "THE EDGE", false, { "edge", "bite", "sharp", "range" }, {} },
        { "SPIN AND SPARKS", false, { "spin", "sparks", "bite", "edge" }, {} },
        { "THE STRIKE", false, { "pulseDepth", "pulseLength", "kick", "edge" }, {} },
        { "THE FINE STONE", false, { "fineOffset", "fineSpread", "fine", "bite" }, {} },
        { "THE PEDAL", false, { "chance", "jitter", "swing", "glide" }, {} },
        { "KEEP AND PRESS", false, { "keep", "press", "bite", "mix" }, {} },
        { "FOLLOW ME", false, { "followAmount", "edge", "bite", "range" }, {} },
        { "THE MOUTH", false, { "voiceSize", "voiceThroat", "edge", "glide" }, {} },
        { "WHITE HOT", true, { "bite", "sparks", "edge", "spin" }, { false, false, false, false } },
        { "INTO THE DARK", true, { "edge", "highCut", "bite", "keep" }, { true, true, false, false } },
        { "CHIPPED", true, { "crush", "jitter", "chance", "kick" }, { false, false, true, false } },
        { "THE THROW", true, { "mix", "range", "pulseDepth", "fine" }, { false, false, false, false } },
    };

    const auto& list = tolm::pad::factoryTemplates();
    ASSERT_EQ (list.size(), std::size (expected));

    for (size_t i = 0; i < list.size(); ++i)
    {
        const auto& t = list[i];
        const auto& e = expected[i];
        SCOPED_TRACE (e.name);
        EXPECT_EQ (t.name, juce::String (e.name));
        EXPECT_EQ (t.corners, e.corners);
        for (size_t n = 0; n < 4; ++n)
        {
            // Compares the set of targets the template uses, then requires the other set to be
            // empty. For WHITE HOT, c[0] must be "bite" and t[0] must be empty.
            EXPECT_EQ (e.corners ? t.c[n] : t.t[n], juce::String (e.ids[n]));
            EXPECT_TRUE ((e.corners ? t.t[n] : t.c[n]).isEmpty());
            EXPECT_EQ (t.d[n], e.down[n]);
        }
    }
}

TEST (PadTargets, StandardSetupHoldsEveryEligibleParameterAndEveryTemplateTargetIsOne)
{
    tolm::test::TestProcessor proc;
    const auto setup = tolm::pad::standardSetup (proc.state);

    ASSERT_EQ (setup.targets.size(), std::size (expectedTargetIds));
    const auto& rows = tolm::pad::eligibleTargetRows();
    for (size_t k = 0; k < rows.size(); ++k)
    {
        ASSERT_NE (setup.targets[k], nullptr);
        EXPECT_EQ (setup.targets[k]->getParameterID(), getParamSpec (rows[k]).id);
        // Ties the processor's own parameter order to the table: a row number must also work as
        // the parameter's index.
        EXPECT_EQ (setup.targets[k]->getParameterIndex(), rows[k]);
    }

    EXPECT_EQ (setup.groupOf (0), "THE WHEEL");
    EXPECT_EQ (setup.groupOf (32), "LFO");
    EXPECT_TRUE (setup.allowRandom);
    EXPECT_EQ (setup.prefix, "pad");
    EXPECT_EQ (setup.templates.size(), 12u);

    // Template targets are plain id strings, so each one is looked up among the set-up's
    // parameters. A misspelt, empty or ineligible id finds no match and is named in the failure
    // message.
    for (const auto& t : setup.templates)
        for (size_t n = 0; n < 4; ++n)
        {
            const auto& id = t.corners ? t.c[n] : t.t[n];
            const bool found = std::any_of (setup.targets.begin(), setup.targets.end(),
                                            [&id] (auto* p) { return p->getParameterID() == id; });
            EXPECT_TRUE (found) << t.name << " " << id;
        }

    const auto expectedFile = juce::File::getSpecialLocation (juce::File::userMusicDirectory)
                                  .getChildFile ("Marrowfen/TOLM VORLANIX/Pad Templates.xml");
    EXPECT_EQ (setup.userFile, expectedFile);
    // The path must lie below the HOME the test process runs with. The next check needs a home
    // where the folder does not exist yet, so it also fails if an earlier run left one behind.
    EXPECT_TRUE (setup.userFile.isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}))));
    EXPECT_FALSE (setup.userFile.getParentDirectory().exists()) << "building the set-up must not touch the disk";
}
