/*
 * States rules that hold across the factory presets instead of spelling out single ones: limits of
 * each row, values in fifteenths, rows left alone, modules tied to groups, and how many presets
 * move each part of the sound. Much of this rests on baseOf and differs, which measure a preset
 * against the base of its engine, TORVE before index 111 and GLASS from there on. A deliberate
 * change to a preset can therefore require new numbers here, above all in the table of counts.
 */
#include "engine/ParamTable.h"
#include "presets/Preset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using namespace tolm::vorlanix;

namespace
{
    // Program number of the preset that serves as the GLASS base; baseOf and isGlass both depend
    // on it, so it has to move when TORVE presets are added or removed.
    constexpr size_t firstGlass = 111;

    bool isGlass (size_t index) { return index >= firstGlass; }

    // The base a preset is written against: the table defaults for TORVE, the GLASS
    // preset that holds nothing else for GLASS (checked against the base row by row in
    // the given-preset tests).
    const ParamValues& baseOf (size_t index)
    {
        return isGlass (index) ? getFactoryPresets()[firstGlass].values : getDefaultValues();
    }

    // The margin lets a rounded decimal through: 0.533333 * 15 is 7.999995, close enough to 8. A
    // GLASS cut of 0.15 gives 2.25 and fails, as does a value outside 0 to 1.
    bool isFifteenth (float v)
    {
        const float k = v * 15.0f;
        return k >= -1e-4f && k <= 15.0001f && std::abs (k - std::round (k)) < 1e-4f;
    }

    // Both ends are included, so span (14, 77) is the 64 steps of one lane.
    std::vector<int> span (int first, int last)
    {
        std::vector<int> r;
        for (int i = first; i <= last; ++i)
            r.push_back (i);
        return r;
    }

    // The comparison is exact and stops at the first row that differs, so a preset counts once for
    // a part however many of its rows it moves.
    bool differs (size_t index, const std::vector<int>& rowList)
    {
        const auto& v = getFactoryPresets()[index].values;
        for (int row : rowList)
            if (v[(size_t) row] != baseOf (index)[(size_t) row])
                return true;
        return false;
    }

    // Switch rows are stored as floats, so half way is taken as the border between off and on.
    bool on (const Preset& p, int row) { return p.values[(size_t) row] >= 0.5f; }
} // namespace

TEST (PresetRules, EveryValueLiesInItsRowAndWholeRowsHoldWholeNumbers)
{
    const auto& presets = getFactoryPresets();
    for (size_t i = 0; i < presets.size(); ++i)
        for (int row = 0; row < kNumParams; ++row)
        {
            const auto& spec = getParamSpec (row);
            const float v = presets[i].values[(size_t) row];
            SCOPED_TRACE (presets[i].name + " " + spec.id);
            EXPECT_TRUE (std::isfinite (v));
            EXPECT_GE (v, spec.minValue);
            EXPECT_LE (v, spec.maxValue);
            // Rows that are not of the real kind hold switches, choices and counts, where a
            // fraction would have no meaning.
            if (spec.kind != kindReal)
            {
                EXPECT_EQ (v, std::round (v));
            }
        }
}

TEST (PresetRules, EdgeAndBiteStepsAreFifteenths)
{
    const auto& presets = getFactoryPresets();
    // Index 0 and the first GLASS preset are left out because they hold only their base, which
    // need not consist of fifteenths.
    for (size_t i = 1; i < presets.size(); ++i)
    {
        if (i == firstGlass)
            continue;
        SCOPED_TRACE (presets[i].name);
        const auto& v = presets[i].values;
        for (int row = 14; row <= 141; ++row)
            if (v[(size_t) row] != baseOf (i)[(size_t) row])
            {
                EXPECT_TRUE (isFifteenth (v[(size_t) row])) << "row " << row << " = " << v[(size_t) row];
            }

        // Every TORVE preset writes its whole EDGE lane, every GLASS preset at least its
        // first step (the cuts of the GLASS base begin with 0.15, no fifteenth).
        if (isGlass (i))
        {
            EXPECT_TRUE (isFifteenth (v[14]));
        }
        else
        {
            for (int row = 14; row <= 77; ++row)
                EXPECT_TRUE (isFifteenth (v[(size_t) row])) << "row " << row;
        }
    }
}

TEST (PresetRules, RowsNoPresetTouches)
{
    std::vector<int> everywhere { 9, 279, 298, 299, 300, 315, 319, 326, 327, 335 };
    // The range also covers 315, listed above already; checking it twice changes nothing.
    for (int row : span (308, 318))
        everywhere.push_back (row);
    for (int row : span (330, 334))
        everywhere.push_back (row);
    // Rows that some TORVE presets move but no GLASS preset does, such as KEEP and PRESS.
    const std::vector<int> inGlass { 7, 290, 301, 302, 306 };

    const auto& presets = getFactoryPresets();
    for (size_t i = 0; i < presets.size(); ++i)
    {
        SCOPED_TRACE (presets[i].name);
        const auto& v = presets[i].values;
        for (int row : everywhere)
            EXPECT_EQ (v[(size_t) row], baseOf (i)[(size_t) row]) << "row " << row;
        if (isGlass (i))
        {
            for (int row : inGlass)
                EXPECT_EQ (v[(size_t) row], baseOf (i)[(size_t) row]) << "row " << row;
        }
        else
        {
            EXPECT_TRUE (on (presets[i], 306)); // MATCH
        }

        // Fixed values on top of the comparison with the base, which for the first GLASS preset is
        // a comparison with itself and could not fail.
        EXPECT_FALSE (on (presets[i], 9));   // FRENO
        EXPECT_FALSE (on (presets[i], 308)); // VAIVÉN
        EXPECT_FALSE (on (presets[i], 319)); // MIX LOCK
        EXPECT_FALSE (on (presets[i], 330)); // LFO 3
        EXPECT_EQ (v[315], 110.0f);          // TEMPO
    }
}

TEST (PresetRules, RowsOnlyAFewPresetsSet)
{
    // name -> value, for the rows that only the named presets move.
    struct Few { int row; std::map<juce::String, float> presets; };
    const Few rules[] = {
        { 325, { { "Morphing Knock", 1.0f } } },
        { 328, { { "Morphing Knock", 3.0f } } },
        { 329, { { "Morphing Knock", 0.25f } } },
        { 302, { { "Forward Without Louder", std::sqrt (0.5f) }, { "Hot Mids", std::sqrt (0.5f) },
                 { "The Snare Steps Up", std::sqrt (0.4f) } } },
        { 297, { { "Whisper Under Steel", 0.8f }, { "Oscillator Made Of Glass", 0.7f }, { "Long Whistle (Glass)", 0.8f } } },
    };

    const auto& presets = getFactoryPresets();
    for (const auto& rule : rules)
    {
        SCOPED_TRACE (getParamSpec (rule.row).id);
        for (size_t i = 0; i < presets.size(); ++i)
        {
            const auto found = rule.presets.find (presets[i].name);
            // A preset without an entry must hold its base value, so the rule also catches another
            // preset that starts to use the row.
            const float want = found != rule.presets.end() ? found->second : baseOf (i)[(size_t) rule.row];
            EXPECT_EQ (presets[i].values[(size_t) rule.row], want) << presets[i].name;
        }
    }

    // Counted because the check inside the loop is skipped without a word when neither name is
    // found.
    int fifths = 0;
    for (const auto& p : presets)
        if (p.name == "A Fifth Up" || p.name == "Shadow A Fifth Up")
        {
            EXPECT_EQ (p.values[275], 0.583f) << p.name;
            ++fifths;
        }
    EXPECT_EQ (fifths, 2);
}

TEST (PresetRules, ModulesAreOnInTheGroupsMadeForThem)
{
    // Goes one way only: the presets of these groups must have the module on, but others may have
    // it on as well, as "Metal Choir" of VOICE does with row 274.
    const std::map<int, std::vector<const char*>> modules {
        { 270, { "FOLLOW", "GLASS FOLLOW" } },
        { 274, { "FINE", "GLASS TWIN" } },
        { 288, { "SPARKS", "GLASS CRUSH" } },
        { 292, { "ZAP", "STAB", "GLASS CHOP", "GLASS PLUCK", "GLASS RATCHET" } },
    };

    std::map<juce::String, int> seen;
    for (const auto& p : getFactoryPresets())
        for (const auto& [row, groups] : modules)
            for (const char* group : groups)
                if (p.group == group)
                {
                    EXPECT_TRUE (on (p, row)) << p.name << " row " << row;
                    // The subscript creates the entry at its first use, so the size of the map is
                    // the number of groups met: 2 + 2 + 2 + 5 = 11.
                    ++seen[p.group];
                }

    // Every group named above has presets, so none of the checks ran empty.
    EXPECT_EQ (seen.size(), 11u);
}

TEST (PresetRules, GroupsKeepTheirSignature)
{
    for (const auto& p : getFactoryPresets())
    {
        SCOPED_TRACE (p.name);
        const auto& v = p.values;
        if (p.group == "ZAP")
        {
            EXPECT_EQ (v[296], 1.0f); // STRIKE SHAPE RAMP
        }
        if (p.group == "WHISTLE" || p.group == "GLASS SCREAM")
        {
            EXPECT_EQ (v[8], 2.0f); // WHISTLE, SCREAM
        }
        if (p.group == "GLASS RATCHET")
        {
            bool strikes = false;
            // One step with more than one strike anywhere in the lane is enough; 1 is the plain
            // single strike.
            for (int row = 206; row <= 269; ++row)
                strikes = strikes || v[(size_t) row] > 1.0f;
            EXPECT_TRUE (strikes);
        }
        if (p.group == "VOICE" || p.group == "GLASS VOICE")
        {
            bool vowel = false;
            // Shape codes from 5 up are the vowels a, e, i, o, u in both engines, so a single such
            // step satisfies the rule.
            for (int row = 142; row <= 205; ++row)
                vowel = vowel || v[(size_t) row] >= 5.0f;
            EXPECT_TRUE (vowel);
        }
    }
}

// Asks of the finished presets what finishGlass does to a single set of values: step 17 equals
// step 1 and step 64 equals step 16, in all four lanes.
TEST (PresetRules, GlassLanesRepeatTheirFirstSixteenSteps)
{
    const auto& presets = getFactoryPresets();
    for (size_t i = firstGlass; i < presets.size(); ++i)
        for (int lane = 0; lane < 4; ++lane)
            for (int s = 17; s <= 64; ++s)
                EXPECT_EQ (presets[i].values[(size_t) (13 + 64 * lane + s)],
                           presets[i].values[(size_t) (13 + 64 * lane + (s - 1) % 16 + 1)])
                    << presets[i].name << " lane " << lane << " step " << s;
}

// A count that changes without intent points to a preset that gained or lost a setting. The counts
// also agree with the rules above: MIX moves in the three GLASS presets named there, and PRESS in
// three TORVE ones.
TEST (PresetRules, HowManyPresetsMoveEachPartOfTheSound)
{
    struct Count
    {
        const char* what;
        // A part that spans several rows counts a preset when at least one of them differs from
        // the base.
        std::vector<int> rows;
        int torve, glass;
    };
    // The EDGE steps show the upper limit: 110 of 111 TORVE presets and 94 of 95 GLASS presets,
    // that is, all but the one in each engine that holds only its base.
    const Count counts[] = {
        { "RATE", { 0 }, 50, 54 },
        { "DIRECTION", { 1 }, 7, 8 },
        { "SWING", { 2 }, 2, 3 },
        { "GLIDE", { 3 }, 97, 85 },
        { "EDGE", { 4 }, 105, 90 },
        { "RANGE", { 5 }, 81, 75 },
        { "BITE", { 6 }, 104, 84 },
        { "SHARP", { 7 }, 77, 0 },
        { "STONE", { 8 }, 29, 22 },
        { "EDGE LENGTH", { 10 }, 43, 30 },
        { "BITE LENGTH", { 11 }, 6, 4 },
        { "SHAPE LENGTH", { 12 }, 25, 25 },
        { "STRIKES LENGTH", { 13 }, 4, 4 },
        { "EDGE steps", span (14, 77), 110, 94 },
        { "BITE steps", span (78, 141), 12, 9 },
        { "SHAPE steps", span (142, 205), 41, 46 },
        { "STRIKES steps", span (206, 269), 7, 13 },
        { "FOLLOW", span (270, 273), 10, 9 },
        { "FINE STONE", span (274, 278), 10, 12 },
        { "VOICE KIND, MOUTH, THROAT", span (280, 282), 5, 18 },
        { "PEDAL", span (283, 287), 4, 6 },
        { "SPARKS", span (288, 291), 20, 21 },
        { "STRIKE", span (292, 296), 20, 26 },
        { "MIX", { 297 }, 0, 3 },
        { "KEEP", { 301 }, 11, 0 },
        { "PRESS", { 302 }, 3, 0 },
        { "LOW CUT, HIGH CUT", { 303, 304 }, 1, 5 },
        { "WIDTH", { 305 }, 2, 4 },
        { "OUT", { 307 }, 16, 29 },
        { "LFO 1", span (320, 324), 6, 5 },
        { "LFO 2", span (325, 329), 1, 0 },
    };

    const auto& presets = getFactoryPresets();
    for (const auto& c : counts)
    {
        int torve = 0, glass = 0;
        for (size_t i = 0; i < presets.size(); ++i)
            if (differs (i, c.rows))
                ++(isGlass (i) ? glass : torve);
        // The choice yields the variable itself, so the increment goes to the counter of the
        // preset's engine.
        EXPECT_EQ (torve, c.torve) << c.what;
        EXPECT_EQ (glass, c.glass) << c.what;
    }
}

// Compares values only, so two presets with different names but the same sound fail. Starting j
// after i visits each pair once, 206 * 205 / 2 = 21115 pairs in all.
TEST (PresetRules, NoTwoPresetsAreTheSame)
{
    const auto& presets = getFactoryPresets();
    for (size_t i = 0; i < presets.size(); ++i)
        for (size_t j = i + 1; j < presets.size(); ++j)
            EXPECT_NE (presets[i].values, presets[j].values) << presets[i].name << " / " << presets[j].name;
}
