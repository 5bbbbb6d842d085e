/*
 * Turns the MIDI map's links, the found controller maps and two processor settings into one popup
 * menu, then turns the chosen id back into a change of that state and a status text. A click
 * enters at showMidiLinks, which lists the maps, builds the menu and keeps the list for
 * handleMidiLinksMenu, since a map's id is just its place in that list. Nothing is kept between
 * two openings: links, ticks and enabled rows are read afresh at each build.
 */
#include "panels/MidiLinksMenu.h"

#include "engine/UpperCase.h"
#include "processor/TolmVorlanixProcessor.h"

namespace tolm::vorlanix::ui
{

namespace
{
    namespace ids = midiLinksIds;

    juce::String linkLine (const TolmVorlanixProcessor& processor, const MidiMap::Link& link)
    {
        return MidiMap::describeControl (link) + "   >   " + processor.describeMidiTarget (link.target)
             + (link.fromMap ? "   (MAP)" : "");
    }

    juce::String settingsText (const TolmVorlanixProcessor& processor)
    {
        // Channel 0 is OMNI. The handler stores its change before it asks for this text, so the
        // status shows the new values.
        const int channel = processor.midiChannel.load();
        return "MIDI  |  CHANNEL " + (channel == 0 ? juce::String ("OMNI") : juce::String (channel))
             + "  |  PROGRAM CHANGE " + (processor.programChange.load() ? "ON" : "OFF");
    }

    juce::PopupMenu channelMenu (int listening)
    {
        juce::PopupMenu menu;
        menu.addItem (ids::omni, "OMNI  (every channel)", true, listening == 0);
        // The id less ids::omni is the channel itself, with 0 for OMNI: channel 10 gets 1010. The
        // handler relies on this.
        for (int channel = 1; channel <= 16; ++channel)
            menu.addItem (ids::omni + channel, "CHANNEL " + juce::String (channel), true, listening == channel);
        return menu;
    }
} // namespace

juce::PopupMenu buildMidiLinksMenu (const TolmVorlanixProcessor& processor, const std::vector<MidiMap::FoundMap>& maps,
                                    bool hasPorts)
{
    const auto& map = *processor.midiMap;
    const auto links = map.getLinks();
    const auto& loaded = map.controllerMapName;
    juce::PopupMenu menu;

    menu.addSectionHeader ("Right-click any knob, switch or fader > MIDI LEARN");

    // Rows that only inform are disabled and take id -1, since JUCE keeps 0 for a dismissed menu;
    // no branch of the handler matches -1.
    for (size_t i = 0; i < links.size() && i < (size_t) kShownLinks; ++i)
        menu.addItem (-1, linkLine (processor, links[i]), false);

    if (links.size() > (size_t) kShownLinks)
        menu.addItem (-1, "... and " + juce::String ((int) links.size() - kShownLinks) + " more", false);

    if (links.empty())
        menu.addItem (-1, "Nothing learned yet", false);

    menu.addSectionHeader ("CONTROLLER" + (loaded.isEmpty() ? juce::String() : "  |  " + upperCase (loaded)));

    // The map ids lie above all the others, so up to 280 of them (2010 to 2289) run into no other
    // id.
    for (size_t i = 0; i < maps.size() && i < (size_t) kShownMaps; ++i)
        menu.addItem (ids::firstMap + (int) i, maps[i].name, true, maps[i].name == loaded);

    if (maps.empty())
        menu.addItem (-1, "No controller maps yet (Music / Marrowfen / Controllers)", false);

    menu.addItem (ids::unloadMap, "NONE  -  unload the controller map", loaded.isNotEmpty());
    menu.addItem (ids::undoMapChange, "UNDO the last MIDI map change", map.mapUndo.isValid());
    menu.addItem (ids::showFolder, "Show the Controllers folder");
    menu.addSeparator();

    menu.addItem (-1, "PROGRAM CHANGE picks a factory preset", false);
    menu.addItem (ids::forgetAll, "Forget all MIDI learn", ! links.empty());
    menu.addSeparator();

    const int listening = processor.midiChannel.load();
    menu.addSectionHeader ("MIDI SETTINGS  (kept with the project)");
    menu.addSubMenu ("LISTENS ON:  " + (listening == 0 ? juce::String ("OMNI") : juce::String (listening)),
                     channelMenu (listening));
    menu.addItem (ids::programChange, "PROGRAM CHANGE PICKS PRESETS", true, processor.programChange.load());

    if (hasPorts)
        menu.addItem (ids::ports, "PORTS ...  (the standalone's audio and MIDI devices)");
    else
        menu.addItem (ids::hostPorts, "PORTS: the host's (in a DAW or any host, the host routes MIDI)", false);

    return menu;
}

void handleMidiLinksMenu (TolmVorlanixProcessor& processor, int result, const std::vector<MidiMap::FoundMap>& maps,
                          const StatusCallback& say, const MidiLinksHooks& hooks)
{
    auto& map = *processor.midiMap;

    if (result >= ids::omni && result <= ids::omni + 16)
    {
        processor.midiChannel.exchange (result - ids::omni);
        tell (say, settingsText (processor));
    }
    else if (result == ids::programChange)
    {
        processor.programChange.exchange (! processor.programChange.load());
        tell (say, settingsText (processor));
    }
    else if (result == ids::ports)
    {
        if (hooks.showPorts)
            hooks.showPorts();
        tell (say, "MIDI  |  PORTS");
    }
    else if (result == ids::forgetAll)
    {
        map.forgetAll();
        tell (say, "MIDI LEARN  |  ALL LINKS FORGOTTEN  |  UNDO IS IN THIS MENU");
    }
    else if (result == ids::unloadMap)
    {
        map.clearControllerMap();
        tell (say, "CONTROLLER  |  NONE  |  YOUR OWN LINKS STAY  |  UNDO IS IN THE MIDI MENU");
    }
    else if (result == ids::undoMapChange)
    {
        // The map name is read after the undo, so the text names the map that is back in force.
        // When undoMapChange returns false, nothing is said.
        if (map.undoMapChange())
            tell (say, "MIDI  |  UNDONE  |  "
                           + (map.controllerMapName.isEmpty() ? juce::String ("NO CONTROLLER MAP") : upperCase (map.controllerMapName)));
    }
    else if (result == ids::showFolder)
    {
        const auto folder = MidiMap::controllersFolder();
        // Made first, so that there is a folder to open on first use; one that already exists is
        // left as it is.
        folder.createDirectory();
        if (hooks.openFolder)
            hooks.openFolder (folder);
        tell (say, "CONTROLLER  |  THE CONTROLLERS FOLDER");
    }
    else if (const int i = result - ids::firstMap; juce::isPositiveAndBelow (i, (int) maps.size()))
    {
        // Id 2012 gives i = 2 and so the third map; ids below 2010 give a negative i and fail the
        // range test. The loader's own message is shown, whatever the outcome.
        tell (say, "CONTROLLER  |  " + map.loadControllerMapFile (maps[(size_t) i].file).message);
    }
}

void showMidiLinks (TolmVorlanixProcessor& processor, juce::Component* key, StatusCallback say, MidiLinksHooks hooks)
{
    // A result below 0 means that no learn was armed. Otherwise the click ends here, and a second
    // one opens the menu.
    if (processor.midiMap->cancelLearn() >= 0)
    {
        tell (say, "MIDI LEARN  |  CANCELLED");
        return;
    }

    // The menu is built from this local list before the list moves into the callback, which runs
    // after this function has returned. hasPorts is tested before the call because calling an
    // empty std::function throws.
    auto maps = processor.midiMap->findControllerMaps();
    auto menu = buildMidiLinksMenu (processor, maps, hooks.hasPorts != nullptr && hooks.hasPorts());
    showAttachedMenu (std::move (menu), key,
                      [&processor, maps = std::move (maps), say = std::move (say), hooks = std::move (hooks)] (int result) {
                          handleMidiLinksMenu (processor, result, maps, say, hooks);
                      });
}

} // namespace tolm::vorlanix::ui
