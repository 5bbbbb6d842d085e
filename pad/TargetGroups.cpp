/*
 * Finds the menu group of a table row in a list of row ranges, and wraps that lookup for callers
 * that know only a position in their own filtered list of rows.
 */
#include "pad/TargetGroups.h"

#include <array>

namespace tolm::pad
{
namespace
{
    struct Group
    {
        int first, last;
        const char* name;
    };

    // Both ends of a range belong to it, and no two ranges overlap: row 270 is FOLLOW, row 269
    // still THE STEPS. Rows 308 to 319 lie in no range and get an empty text.
    constexpr std::array<Group, 10> groups { {
        { 0, 9, "THE WHEEL" },
        { 10, 269, "THE STEPS" },
        { 270, 273, "FOLLOW" },
        { 274, 278, "FINE" },
        { 279, 282, "VOICE" },
        { 283, 287, "PEDAL" },
        { 288, 291, "SPARKS" },
        { 292, 296, "STRIKE" },
        { 297, 307, "THE MIXER" },
        { 320, 334, "LFO" },
    } };
} // namespace

juce::String groupOfRow (int row)
{
    for (const auto& g : groups)
        if (row >= g.first && row <= g.last)
            return g.name;
    return {};
}

std::function<juce::String (int)> makeGroupNamer (std::vector<int> rows)
{
    // The namer owns its copy of the rows, so it does not depend on the caller's vector staying
    // alive.
    return [rows = std::move (rows)] (int k)
    {
        if (k < 0 || k >= (int) rows.size())
            return juce::String();
        return groupOfRow (rows[(size_t) k]);
    };
}

} // namespace tolm::pad
