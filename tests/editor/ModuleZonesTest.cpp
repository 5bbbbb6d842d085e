/*
 * Pins the table of panel zones that the editor hands out: their names, order, rectangles and ON
 * key rows, and which zone a point falls into. Each test builds a processor and then an editor on
 * it, and asks for the zones without showing a window. A change to the panel layout has to be
 * matched in the numbers here.
 */
#include "editor/TolmVorlanixEditor.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

// The zones as the module menu and the gesture routing find them: names without their
// numbers, the areas of the content, the ON keys where a zone names them, no overlaps.
TEST (ModuleZones, NamesAreasAndOnKeysInZoneOrder)
{
    // Declared before the editor, which refers to the processor and so must be destroyed first.
    tolm::test::ProcessorRig rig;
    TolmVorlanixEditor editor (*rig.processor);
    const auto zones = editor.moduleZones();
    // Must stop the test on failure: the loop below runs over zones.size() and would read past the
    // ten expected entries if there were more.
    ASSERT_EQ (zones.size(), 10u);

    struct Expected { const char* name; juce::Rectangle<int> area; std::vector<int> onKeys; };
    // Compared by index, so the order counts as well. An empty list stands for a zone that names
    // no ON keys itself, as with FOLLOW.
    const Expected expected[] = {
        { "THE GLASS", { 24, 64, 600, 404 }, {} },
        { "FOLLOW", { 636, 64, 340, 76 }, {} },
        { "FINE STONE", { 636, 146, 340, 76 }, {} },
        { "VOICE", { 636, 228, 340, 76 }, {} },
        { "PEDAL", { 636, 310, 340, 76 }, {} },
        { "SPARKS", { 636, 392, 340, 76 }, {} },
        { "STRIKE", { 24, 476, 190, 244 }, {} },
        { "THE MIXER", { 222, 476, 402, 244 }, { 298 } },
        { "VAIVÉN", { 636, 476, 340, 244 }, { 308, 311 } },
        { "LFO", { 24, 728, 952, 112 }, { 320, 325, 330 } },
    };

    for (size_t i = 0; i < zones.size(); ++i)
    {
        EXPECT_EQ (zones[i].name, juce::String::fromUTF8 (expected[i].name)) << i;
        EXPECT_EQ (zones[i].area, expected[i].area) << i;
        EXPECT_EQ (zones[i].onKeys, expected[i].onKeys) << i;

        // Starting at i + 1 compares each pair once and no zone with itself.
        for (size_t j = i + 1; j < zones.size(); ++j)
            EXPECT_FALSE (zones[i].area.intersects (zones[j].area)) << i << " and " << j;
    }
}

// A point finds the first zone that holds it; the gaps between the panels find none.
TEST (ModuleZones, APointFindsItsZone)
{
    tolm::test::ProcessorRig rig;
    TolmVorlanixEditor editor (*rig.processor);
    const auto zones = editor.moduleZones();

    // Takes the first match; as the test above finds no overlaps, a point can have no second one.
    const auto zoneAt = [&zones] (juce::Point<int> point) -> juce::String
    {
        for (const auto& zone : zones)
            if (zone.area.contains (point))
                return zone.name;
        return "none";
    };

    // Right and bottom edges are outside: THE GLASS spans 24 + 600 = 624 and 64 + 404 = 468, so
    // (623, 467) is its last point and x 624 is in the gap. (700, 143) falls between FOLLOW, which
    // ends at 140, and FINE STONE, which begins at 146.
    const std::pair<juce::Point<int>, const char*> cases[] = {
        { { 24, 64 }, "THE GLASS" },      { { 623, 467 }, "THE GLASS" },  { { 624, 300 }, "none" },
        { { 700, 100 }, "FOLLOW" },       { { 700, 143 }, "none" },        { { 700, 150 }, "FINE STONE" },
        { { 975, 467 }, "SPARKS" },       { { 100, 600 }, "STRIKE" },      { { 218, 600 }, "none" },
        { { 400, 700 }, "THE MIXER" },    { { 800, 600 }, "VAIVÉN" },      { { 500, 800 }, "LFO" },
        { { 500, 850 }, "none" },         { { 10, 10 }, "none" },
    };
    for (const auto& [point, name] : cases)
        EXPECT_EQ (zoneAt (point), juce::String::fromUTF8 (name)) << point.toString();
}
