/*
 * Holds the parameter table and answers questions about it: a row's spec, the row of an id, a
 * value limited to its row, the defaults and the module name. buildTable fills the rows through
 * the small maker functions, and getParamSpec keeps the one copy that the id map, the limits and
 * the defaults are all drawn from. Each of these is built on first use, so no start-up order has
 * to be kept. Indices come from Rows.h, but partOf spells its ranges out as numbers, which have to
 * follow any change of the row order.
 */
#include "engine/ParamTable.h"
#include "engine/Rows.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace tolm::vorlanix
{
namespace
{
    // Needed for names with accented letters, as juce::String's plain char constructor expects
    // ASCII.
    juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

    // The centre only bends the travel when it lies strictly between the limits. With 0 on a row
    // from 0 to 1 the travel is linear, while 0 on the OUT row from -24 to 12 puts 0 dB at
    // mid-travel, where a linear row would have -6.
    ParamSpec real (const juce::String& id, const juce::String& name, float minValue, float maxValue,
                    float defaultValue, const char* unit, float centre)
    {
        ParamSpec p;
        p.id = id;
        p.name = name;
        p.unit = juce::String (juce::CharPointer_ASCII (unit));
        p.kind = kindReal;
        p.minValue = minValue;
        p.maxValue = maxValue;
        p.defaultValue = defaultValue;
        p.centre = centre;
        return p;
    }

    // The centre stays at ParamSpec's 0, which keeps a row linear as long as its range does not
    // reach below 0.
    ParamSpec integer (const juce::String& id, const juce::String& name, int minValue, int maxValue, int defaultValue)
    {
        ParamSpec p;
        p.id = id;
        p.name = name;
        p.kind = kindInt;
        p.minValue = (float) minValue;
        p.maxValue = (float) maxValue;
        p.defaultValue = (float) defaultValue;
        return p;
    }

    // The range is ParamSpec's own 0 to 1, so only the default has to be set.
    ParamSpec toggle (const juce::String& id, const juce::String& name, bool on)
    {
        ParamSpec p;
        p.id = id;
        p.name = name;
        p.kind = kindBool;
        p.defaultValue = on ? 1.0f : 0.0f;
        return p;
    }

    // The value is the index of the label, so the 13 RATE labels give a range of 0 to 12. Moving
    // or inserting a label changes what an existing value means, and the default index has to move
    // with it.
    ParamSpec choice (const juce::String& id, const juce::String& name, const juce::StringArray& choices, int defaultIndex)
    {
        ParamSpec p;
        p.id = id;
        p.name = name;
        p.kind = kindChoice;
        p.choices = choices;
        p.maxValue = (float) (choices.size() - 1);
        p.defaultValue = (float) defaultIndex;
        return p;
    }

    // The default EDGE and BITE patterns, repeated four times over the 64 steps.
    constexpr float edges[16] = { 0.35f, 0.65f, 0.45f, 0.8f, 0.3f, 0.7f, 0.5f, 0.95f,
                                  0.25f, 0.6f,  0.4f,  0.75f, 0.45f, 0.85f, 0.55f, 0.65f };
    constexpr float bites[16] = { 1.0f, 0.6f, 0.8f, 0.6f, 1.0f, 0.6f, 0.8f, 0.7f,
                                  1.0f, 0.6f, 0.8f, 0.6f, 1.0f, 0.6f, 0.9f, 0.7f };

    // LFO k's default wave, rate and target, indexed by k - 1.
    constexpr int waves[3] = { 0, 1, 5 };
    // Indices into lfoRates: LFO 1 starts at 2 BARS, LFO 2 at 4 BARS and LFO 3 at 1/8.
    constexpr int rates[3] = { 8, 9, 3 };
    // Indices into kLfoTargets, not table rows: EDGE, MOUTH and BITE.
    constexpr int targets[3] = { 0, 5, 1 };

    std::vector<ParamSpec> buildTable()
    {
        using namespace rows;
        std::vector<ParamSpec> t;
        // Sized up front because rows are assigned by index, in any order. A row that is never
        // assigned would keep an empty id and the range 0 to 1.
        t.resize (kNumParams);

        t[rate] = choice ("rate", "RATE",
                          { "1/64", "1/32T", "1/32", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D", "1/4T", "1/4", "1/2", "1 BAR" }, 4);
        t[direction] = choice ("direction", "DIRECTION", { "FORWARD", "BACKWARD", "PENDULUM", "RANDOM", "DRUNK" }, 0);
        t[swing] = real ("swing", "SWING", 0.0f, 0.75f, 0.0f, "%", 0.0f);
        t[glide] = real ("glide", "GLIDE", 0.0f, 1.0f, 0.1f, "%", 0.0f);
        // The centre of 1200 Hz gives the low cutoffs half of the travel; a linear row would have
        // 6030 Hz in the middle.
        t[edge] = real ("edge", "EDGE", 60.0f, 12000.0f, 1800.0f, "Hz", 1200.0f);
        t[range] = real ("range", "RANGE", 0.0f, 6.0f, 3.0f, "oct", 0.0f);
        t[bite] = real ("bite", "BITE", 0.0f, 1.0f, 0.5f, "bite", 0.0f);
        t[sharp] = real ("sharp", "SHARP", 0.0f, 1.0f, 0.55f, "q", 0.0f);
        t[stone] = choice ("stone", "STONE", { "SOFT", "HARD", "WHISTLE" }, 0);
        t[freno] = toggle ("freno", "FRENO", false);

        t[edgeLength] = integer ("edgeLength", "EDGE LENGTH", 1, 64, 16);
        t[biteLength] = integer ("biteLength", "BITE LENGTH", 1, 64, 16);
        t[shapeLength] = integer ("shapeLength", "SHAPE LENGTH", 1, 64, 16);
        t[strikesLength] = integer ("strikesLength", "STRIKES LENGTH", 1, 64, 16);

        const juce::StringArray shapes { "HONE", "POINT", "BLADE", "STROP", "NICK", "A", "E", "I", "O", "U" };
        for (int n = 1; n <= kMaxSteps; ++n)
        {
            const juce::String number (n);
            // Steps count from 1 and the pattern from 0, so step 17 takes entry 0 again, an EDGE
            // of 0.35.
            t[(size_t) step (laneEdge, n)] = real ("edge" + number, "EDGE " + number, 0.0f, 1.0f, edges[(n - 1) % 16], "", 0.0f);
            t[(size_t) step (laneBite, n)] = real ("bite" + number, "BITE " + number, 0.0f, 1.0f, bites[(n - 1) % 16], "", 0.0f);
            t[(size_t) step (laneShape, n)] = choice ("shape" + number, "SHAPE " + number, shapes, 2);
            t[(size_t) step (laneStrikes, n)] = integer ("strikes" + number, "STRIKES " + number, 1, 4, 1);
        }

        t[followOn] = toggle ("followOn", "FOLLOW", false);
        // Has its own default of 0.5 although FOLLOW starts off; setModuleConstants uses 0 as the
        // target until the switch is on.
        t[followAmount] = real ("followAmount", "FOLLOW AMOUNT", -1.0f, 1.0f, 0.5f, "%", 0.0f);
        t[followAttack] = real ("followAttack", "ATTACK", 0.5f, 200.0f, 5.0f, "ms", 15.0f);
        t[followRelease] = real ("followRelease", "RELEASE", 10.0f, 2000.0f, 180.0f, "ms", 200.0f);

        t[fineOn] = toggle ("fineOn", "FINE STONE", false);
        t[fineOffset] = real ("fineOffset", "FINE OFFSET", -3.0f, 3.0f, 1.0f, "oct", 0.0f);
        t[fineMode] = choice ("fineMode", "FINE MODE", { "SERIES", "PARALLEL", "STEREO" }, 2);
        t[fineLag] = integer ("fineLag", "FINE LAG", 0, 15, 2);
        t[fineSpread] = real ("fineSpread", "FINE SPREAD", 0.0f, 1.0f, 0.6f, "", 0.0f);

        t[voiceOn] = toggle ("voiceOn", "VOICE", true);
        t[voiceKind] = choice ("voiceKind", "VOICE KIND", { "HUMAN", "METAL", "ALIEN", "GIANT" }, 0);
        t[voiceSize] = real ("voiceSize", "MOUTH", -1.0f, 1.0f, 0.0f, "oct", 0.0f);
        t[voiceThroat] = real ("voiceThroat", "THROAT", 0.0f, 1.0f, 0.5f, "", 0.0f);

        t[pedalOn] = toggle ("pedalOn", "PEDAL", false);
        t[chance] = real ("chance", "CHANCE", 0.0f, 1.0f, 1.0f, "%", 0.0f);
        t[jitter] = real ("jitter", "JITTER", 0.0f, 1.0f, 0.0f, "", 0.0f);
        t[shift] = integer ("shift", "SHIFT", 0, 63, 0);
        t[restart] = choice ("restart", "RESTART", { "NEVER", "1 BAR", "2 BARS", "4 BARS", "8 BARS" }, 0);

        t[sparksOn] = toggle ("sparksOn", "SPARKS", false);
        t[spin] = real ("spin", "SPIN", 0.0f, 1.0f, 0.35f, "", 0.0f);
        t[sparks] = real ("sparks", "SPARKS AMOUNT", 0.0f, 1.0f, 0.4f, "", 0.0f);
        t[crush] = real ("crush", "CRUSH", 0.0f, 1.0f, 0.0f, "", 0.0f);

        t[strikeOn] = toggle ("strikeOn", "STRIKE", false);
        t[pulseDepth] = real ("pulseDepth", "CHOP", 0.0f, 1.0f, 0.7f, "", 0.0f);
        // Stops at 0.05 rather than 0, so the gate of STRIKE keeps a share of every strike.
        t[pulseLength] = real ("pulseLength", "LENGTH", 0.05f, 1.0f, 0.5f, "", 0.0f);
        t[kick] = real ("kick", "KICK", -1.0f, 1.0f, 0.0f, "%", 0.0f);
        t[strikeShape] = choice ("strikeShape", "STRIKE SHAPE", { "SQUARE", "RAMP", "SWELL" }, 0);

        t[mix] = real ("mix", "MIX", 0.0f, 1.0f, 1.0f, "", 0.0f);
        t[dryOn] = toggle ("dryOn", "DRY", true);
        t[coarse] = real ("coarse", "COARSE", 0.0f, 1.0f, 0.8f, "", 0.0f);
        t[fine] = real ("fine", "FINE", 0.0f, 1.0f, 0.8f, "", 0.0f);
        t[keep] = real ("keep", "KEEP", 20.0f, 500.0f, 120.0f, "Hz", 120.0f);
        t[press] = real ("press", "PRESS", 0.0f, 1.0f, 0.5f, "", 0.0f);
        // LOW CUT rests at the bottom of its range and HIGH CUT at the top, so the defaults are
        // the widest band the two rows allow.
        t[lowCut] = real ("lowCut", "LOW CUT", 20.0f, 1000.0f, 20.0f, "Hz", 150.0f);
        t[highCut] = real ("highCut", "HIGH CUT", 1000.0f, 20000.0f, 20000.0f, "Hz", 6000.0f);
        t[width] = real ("width", "WIDTH", 0.0f, 2.0f, 1.0f, "", 0.0f);
        t[match] = toggle ("match", "MATCH", true);
        t[output] = real ("output", "OUT", -24.0f, 12.0f, 0.0f, "dB", 0.0f);

        t[vaivenOn] = toggle ("vaivenOn", utf8 ("VAIVÉN"), false);
        t[vaivenPos] = real ("vaivenPos", utf8 ("VAIVÉN POSITION"), 0.0f, 1.0f, 0.0f, "", 0.0f);
        // The index is two less than the number in the label: 0 stands for 2 SHORES and 6 for 8
        // SHORES.
        t[vaivenRoute] = choice ("vaivenRoute", "ROUTE",
                                 { "2 SHORES", "3 SHORES", "4 SHORES", "5 SHORES", "6 SHORES", "7 SHORES", "8 SHORES" }, 0);
        t[vaivenTide] = toggle ("vaivenTide", "TIDE", false);
        t[vaivenTideRate] = choice ("vaivenTideRate", "TIDE RATE",
                                    { "1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS", "16 BARS", "32 BARS", "64 BARS" }, 4);
        t[vaivenTideShape] = choice ("vaivenTideShape", "TIDE SHAPE", { "SINE", "RAMP", "STEP", "HOLD" }, 0);
        t[vaivenCrossing] = choice ("vaivenCrossing", "CROSSING",
                                    { "CUT", "1/16", "1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS", "16 BARS" }, 4);
        t[tempo] = real ("tempo", "TEMPO", 40.0f, 240.0f, 110.0f, "BPM", 110.0f);
        t[vaivenPad] = toggle ("vaivenPad", "PAD", false);
        t[vaivenPadX] = real ("vaivenPadX", "PAD X", 0.0f, 1.0f, 0.0f, "", 0.0f);
        t[vaivenPadY] = real ("vaivenPadY", "PAD Y", 0.0f, 1.0f, 0.0f, "", 0.0f);
        t[mixLock] = toggle ("mixLock", "MIX LOCK", false);

        const juce::StringArray lfoWaves { "SINE", "TRIANGLE", "SQUARE", "SAW", "RAMP", "RANDOM", "DRIFT" };
        const juce::StringArray lfoRates { "1/32", "1/16", "1/8T", "1/8", "1/4T", "1/4", "1/2",
                                           "1 BAR", "2 BARS", "4 BARS", "8 BARS", "16 BARS" };
        // Runs while getParamSpec's table is still being built, so getLfoTargetNames must not call
        // getParamSpec: entering a static's initialisation again from within itself is undefined.
        const juce::StringArray lfoTargets = getLfoTargetNames();
        for (int k = 1; k <= 3; ++k)
        {
            const juce::String id = "lfo" + juce::String (k);
            const juce::String name = "LFO " + juce::String (k);
            // The second argument of lfo picks the field: 0 switch, 1 wave, 2 rate, 3 target, 4
            // depth. Ids are built from k, as in lfo2Rate.
            t[(size_t) lfo (k, 0)] = toggle (id + "On", name, false);
            t[(size_t) lfo (k, 1)] = choice (id + "Wave", name + " WAVE", lfoWaves, waves[k - 1]);
            t[(size_t) lfo (k, 2)] = choice (id + "Rate", name + " RATE", lfoRates, rates[k - 1]);
            t[(size_t) lfo (k, 3)] = choice (id + "Target", name + " TARGET", lfoTargets, targets[k - 1]);
            t[(size_t) lfo (k, 4)] = real (id + "Depth", name + " DEPTH", -1.0f, 1.0f, 0.3f, "%", 0.0f);
        }

        t[rows::engine] = choice ("engine", "ENGINE", { "TORVE", "GLASS" }, 0);
        return t;
    }
} // namespace

const ParamSpec& getParamSpec (int index)
{
    // C++ runs the initialisation of a local static once, even when several threads arrive
    // together; later calls only read.
    static const std::vector<ParamSpec> table = buildTable();
    // An index outside the table gives the nearest end, so -1 reads row 0 and 400 reads row 335.
    // Callers that must tell a bad index apart have to check it themselves.
    return table[(size_t) juce::jlimit (0, kNumParams - 1, index)];
}

int rowOfId (const juce::String& id)
{
    // Built from the finished table, so ids need no second list. emplace keeps the first entry, so
    // if two rows shared an id, the lower row would be found.
    static const std::unordered_map<juce::String, int> rows = [] {
        std::unordered_map<juce::String, int> m;
        for (int i = 0; i < kNumParams; ++i)
            m.emplace (getParamSpec (i).id, i);
        return m;
    }();
    const auto found = rows.find (id);
    return found == rows.end() ? -1 : found->second;
}

float limitToRow (int index, float value)
{
    const auto& spec = getParamSpec (index);
    // Has to come before jlimit, whose comparisons are all false for NaN and would let it through.
    // An infinity also takes the default, not the nearer limit.
    if (! std::isfinite (value))
        return spec.defaultValue;
    // Limits without rounding: 2.7 stays 2.7 on a choice row, and picking the whole number is left
    // to the reader of the value.
    return juce::jlimit (spec.minValue, spec.maxValue, value);
}

const ParamValues& getDefaultValues()
{
    static const ParamValues defaults = [] {
        ParamValues v {};
        for (int i = 0; i < kNumParams; ++i)
            v[(size_t) i] = getParamSpec (i).defaultValue;
        return v;
    }();
    return defaults;
}

juce::String partOf (int index)
{
    struct Span { int first, last; const char* name; };
    // Both ends are inclusive. Rows 308 to 319 and row 335 are left out on purpose of the lookup,
    // so they fall through to the empty string.
    static constexpr Span spans[] = {
        { 0, 9, "WHEEL" },      { 10, 269, "STEPS" },   { 270, 273, "FOLLOW" }, { 274, 278, "FINE" },
        { 279, 282, "VOICE" },  { 283, 287, "PEDAL" },  { 288, 291, "SPARKS" }, { 292, 296, "STRIKE" },
        { 297, 307, "MIXER" },  { 320, 334, "LFO" },
    };
    // Index 271 passes WHEEL and STEPS and stops at FOLLOW, 270 to 273; 310 and -1 match no span.
    for (const auto& s : spans)
        if (index >= s.first && index <= s.last)
            return s.name;
    return {};
}

juce::StringArray getLfoTargetNames()
{
    // Keeps the order of kLfoTargets, since a TARGET value is used as the index of its entry
    // there.
    juce::StringArray names;
    for (const auto& target : kLfoTargets)
        names.add (target.name);
    return names;
}

} // namespace tolm::vorlanix
