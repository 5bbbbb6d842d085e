/*
 * Turns a compile-time table of ready-made pad setups into `Template` objects. The table names
 * each target by its parameter row, and `makeTemplate` looks up the row's text id, which is the
 * form a `Template` stores. The list is built on the first request and then kept, so later calls
 * only return a reference to it.
 */
#include "pad/FactoryTemplates.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"

namespace tolm::pad
{
namespace
{
    namespace rows = vorlanix::rows;

    // A target slot of a factory template: the row it moves and, for a corner, whether
    // the corner pulls it down.
    struct Slot
    {
        int row;
        // False by default, so the table spells it out only for corners that pull down; AXES
        // entries never have it read.
        bool down = false;
    };

    struct Entry
    {
        const char* name;
        bool corners;
        Slot slots[kNumAxes];   // axes X, Y, Z, W, or corners W, X, Y, Z
    };

    constexpr Entry entries[] = {
        { "THE EDGE",        false, { { rows::edge }, { rows::bite }, { rows::sharp }, { rows::range } } },
        { "SPIN AND SPARKS", false, { { rows::spin }, { rows::sparks }, { rows::bite }, { rows::edge } } },
        { "THE STRIKE",      false, { { rows::pulseDepth }, { rows::pulseLength }, { rows::kick }, { rows::edge } } },
        { "THE FINE STONE",  false, { { rows::fineOffset }, { rows::fineSpread }, { rows::fine }, { rows::bite } } },
        { "THE PEDAL",       false, { { rows::chance }, { rows::jitter }, { rows::swing }, { rows::glide } } },
        { "KEEP AND PRESS",  false, { { rows::keep }, { rows::press }, { rows::bite }, { rows::mix } } },
        { "FOLLOW ME",       false, { { rows::followAmount }, { rows::edge }, { rows::bite }, { rows::range } } },
        { "THE MOUTH",       false, { { rows::voiceSize }, { rows::voiceThroat }, { rows::edge }, { rows::glide } } },
        { "WHITE HOT",       true,  { { rows::bite }, { rows::sparks }, { rows::edge }, { rows::spin } } },
        { "INTO THE DARK",   true,  { { rows::edge, true }, { rows::highCut, true }, { rows::bite }, { rows::keep } } },
        { "CHIPPED",         true,  { { rows::crush }, { rows::jitter }, { rows::chance, true }, { rows::kick } } },
        { "THE THROW",       true,  { { rows::mix }, { rows::range }, { rows::pulseDepth }, { rows::fine } } },
    };

    // Fills only the set that belongs to the entry's mode and leaves the other as `Template` makes
    // it. "INTO THE DARK" gets the id of `rows::edge` in `c[0]` with `d[0]` true and that of
    // `rows::bite` in `c[2]` with `d[2]` false, while its `t` stays untouched.
    Template makeTemplate (const Entry& e)
    {
        Template t;
        t.name = e.name;
        t.corners = e.corners;
        for (int n = 0; n < kNumAxes; ++n)
        {
            const auto& id = vorlanix::getParamSpec (e.slots[n].row).id;
            if (e.corners)
            {
                t.c[(size_t) n] = id;
                t.d[(size_t) n] = e.slots[n].down;
            }
            else
            {
                t.t[(size_t) n] = id;
            }
        }
        return t;
    }
} // namespace

const std::vector<Template>& factoryTemplates()
{
    // Built on the first call, not at program start, so the parameter lookup does not depend on
    // the order in which statics are initialised.
    static const std::vector<Template> list = []
    {
        std::vector<Template> made;
        for (const auto& e : entries)
            made.push_back (makeTemplate (e));
        return made;
    }();
    return list;
}

} // namespace tolm::pad
