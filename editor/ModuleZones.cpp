/*
 * Holds the fixed table of the panel's zones and turns it into the ModuleZone records that the
 * module menu works from. The index ties everything together: placeModuleZones copies the areas
 * into moduleZoneRects, and moduleZones joins each of those to the heading and switches at the
 * same index, so moduleZoneRects may not be longer than the table.
 */
#include "editor/TolmVorlanixEditor.h"

namespace
{
// Each zone's heading as the panel shows it, and the switches that name it on.
struct ZoneText
{
    const char* heading;
    juce::Rectangle<int> area;
    // Empty leaves the switches that collectModule finds in the area; otherwise this list replaces
    // them. Its order matters, as a RESET turns on the first one: 320 for the LFO zone.
    std::initializer_list<int> onKeys;
};

const ZoneText zoneTexts[] = {
    { "01  THE GLASS",  { 24, 64, 600, 404 },  {} },
    { "02  FOLLOW",     { 636, 64, 340, 76 },  {} },
    { "03  FINE STONE", { 636, 146, 340, 76 }, {} },
    { "04  VOICE",      { 636, 228, 340, 76 }, {} },
    { "05  PEDAL",      { 636, 310, 340, 76 }, {} },
    { "06  SPARKS",     { 636, 392, 340, 76 }, {} },
    { "07  STRIKE",     { 24, 476, 190, 244 }, {} },
    { "08  THE MIXER",  { 222, 476, 402, 244 }, { 298 } },
    { "09  VAIVÉN",     { 636, 476, 340, 244 }, { 308, 311 } },
    { "10  LFO",        { 24, 728, 952, 112 }, { 320, 325, 330 } },
};

// "02  FOLLOW" names the zone FOLLOW: what follows the number's two blanks, up to any
// "  |", trimmed.
juce::String zoneName (const juce::String& heading)
{
    if (heading.isEmpty() || ! juce::CharacterFunctions::isDigit (heading[0]))
        return heading;

    auto name = heading.fromFirstOccurrenceOf ("  ", false, false);
    if (name.contains ("  |"))
        name = name.upToFirstOccurrenceOf ("  |", false, false);
    return name.trim();
}
} // namespace

void TolmVorlanixEditor::placeModuleZones()
{
    for (size_t i = 0; i < moduleZoneRects.size(); ++i)
        moduleZoneRects[i] = zoneTexts[i].area;
}

juce::String TolmVorlanixEditor::zoneHeading (int zone)
{
    // Decoded as UTF-8 for the accented letter in VAIVÉN. An index out of range gives the first or
    // last heading.
    return juce::String::fromUTF8 (zoneTexts[(size_t) juce::jlimit (0, 9, zone)].heading);
}

std::vector<TolmVorlanixEditor::ModuleZone> TolmVorlanixEditor::moduleZones() const
{
    std::vector<ModuleZone> zones;
    zones.reserve (moduleZoneRects.size());

    for (size_t i = 0; i < moduleZoneRects.size(); ++i)
        zones.push_back ({ zoneName (zoneHeading ((int) i)), moduleZoneRects[i],
                           std::vector<int> (zoneTexts[i].onKeys) });

    return zones;
}
