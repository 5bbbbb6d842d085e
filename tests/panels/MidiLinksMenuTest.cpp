/*
 * Checks the MIDI links menu from both ends: what buildMidiLinksMenu() shows for a given state,
 * and what handleMidiLinksMenu() does with a chosen id. The fixture builds the menu from the
 * processor's MidiMap and passes ids straight to the handler, so no popup opens until the last
 * test, which goes through showMidiLinks() and the keyboard. Ids of maps and channels are offsets:
 * 2010 plus the index in the listing, 1000 plus the channel. The hooks stand in for the port
 * dialog and the file browser and record the calls, while status texts collect in said.
 */
#include "panels/MidiLinksMenu.h"

#include "UserFilesRig.h"
#include "support/Gestures.h"
#include "support/MenuItems.h"
#include "support/OpenWindows.h"

using namespace tolm::test;
namespace ui = tolm::vorlanix::ui;
namespace ids = tolm::vorlanix::ui::midiLinksIds;

namespace
{
    // A controller map for this product, named `name`, linking CC 20 on channel 1 to PAD X.
    juce::String fittingMap (const juce::String& name)
    {
        // No channel is given for the control, and the link comes out on channel 1. An empty name
        // makes the map show under its file name. The product has to be vorlanix for
        // findControllerMaps() to list the map.
        return R"({ "tolmmap": 1, "name": ")" + name + R"(",
            "controller": { "controls": [ { "id": "k1", "cc": 20 } ] },
            "templates": [ { "product": "vorlanix", "assign": [ { "control": "k1", "param": "padX" } ] } ] })";
    }

    juce::File mapFile (const juce::String& relativePath)
    {
        return tolm::MidiMap::controllersFolder().getChildFile (relativePath);
    }

    constexpr int padX = 336;
} // namespace

class MidiLinksMenu : public UserFilesRig
{
protected:
    MidiLinksMenu()
    {
        // Answering false puts the fixture in the place of a plug-in inside a host. The other two
        // hooks count or record instead of opening windows.
        hooks.hasPorts = [] { return false; };
        hooks.showPorts = [this] { ++portDialogs; };
        hooks.openFolder = [this] (const juce::File& f) { opened.add (f); };
    }

    // Both helpers look for the controller maps anew at each call, so an id given to handle()
    // indexes the listing as it is at that moment. Tests about an older listing call the ui
    // functions directly with the one they kept.
    juce::PopupMenu build (bool hasPorts = false) const { return ui::buildMidiLinksMenu (p, map.findControllerMaps(), hasPorts); }
    void handle (int id) { ui::handleMidiLinksMenu (p, id, map.findControllerMaps(), say, hooks); }

    tolm::MidiMap& map = *p.midiMap;
    ui::MidiLinksHooks hooks;
    int portDialogs = 0;
    juce::Array<juce::File> opened;
};

TEST_F (MidiLinksMenu, AnEmptyMapInAHostShowsEveryLineInOrder)
{
    // An id of 0 is for headers, separators and the line that opens a submenu, and -1 for lines
    // that just inform.
    struct Line { int id; const char* text; bool header, separator, enabled, ticked; };
    const Line expected[] = {
        { 0, "Right-click any knob, switch or fader > MIDI LEARN", true, false, true, false },
        { -1, "Nothing learned yet", false, false, false, false },
        { 0, "CONTROLLER", true, false, true, false },
        { -1, "No controller maps yet (Music / Marrowfen / Controllers)", false, false, false, false },
        { ids::unloadMap, "NONE  -  unload the controller map", false, false, false, false },
        { ids::undoMapChange, "UNDO the last MIDI map change", false, false, false, false },
        { ids::showFolder, "Show the Controllers folder", false, false, true, false },
        { 0, "", false, true, true, false },
        { -1, "PROGRAM CHANGE picks a factory preset", false, false, false, false },
        { ids::forgetAll, "Forget all MIDI learn", false, false, false, false },
        { 0, "", false, true, true, false },
        { 0, "MIDI SETTINGS  (kept with the project)", true, false, true, false },
        { 0, "LISTENS ON:  OMNI", false, false, true, false },
        { ids::programChange, "PROGRAM CHANGE PICKS PRESETS", false, false, true, true },
        { ids::hostPorts, "PORTS: the host's (in a DAW or any host, the host routes MIDI)", false, false, false, false },
    };

    // The real hooks: a test process is no standalone application.
    ASSERT_FALSE (ui::standaloneHooks().hasPorts());
    const auto menu = ui::buildMidiLinksMenu (p, map.findControllerMaps(), ui::standaloneHooks().hasPorts());
    const auto lines = menuLines (menu);
    ASSERT_EQ (lines.size(), std::size (expected));
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const auto& e = expected[i];
        EXPECT_EQ (lines[i].text, e.text) << i;
        EXPECT_EQ (lines[i].header, e.header) << e.text;
        EXPECT_EQ (lines[i].separator, e.separator) << i;
        // Headers and separators cannot be chosen, so their ids and flags are not compared.
        if (! e.header && ! e.separator)
        {
            EXPECT_EQ (lines[i].id, e.id) << e.text;
            EXPECT_EQ (lines[i].enabled, e.enabled) << e.text;
            EXPECT_EQ (lines[i].ticked, e.ticked) << e.text;
        }
    }

    const auto* channels = subMenuOf (menu, "LISTENS ON:  OMNI");
    ASSERT_NE (channels, nullptr);
    const auto items = menuEntries (*channels);
    // One entry for OMNI and one for each of the 16 channels; the id less 1000 is the channel,
    // with 0 for OMNI.
    ASSERT_EQ (items.size(), 17u);
    EXPECT_EQ (items[0].id, 1000);
    EXPECT_EQ (items[0].text, "OMNI  (every channel)");
    for (int c = 1; c <= 16; ++c)
    {
        EXPECT_EQ (items[(size_t) c].id, 1000 + c);
        EXPECT_EQ (items[(size_t) c].text, "CHANNEL " + juce::String (c));
    }
    EXPECT_EQ (tickedIds (*channels), std::vector<int> { 1000 });

    // In the standalone application the ports line opens its devices.
    const auto standalone = build (true);
    const auto ports = lineWithId (standalone, ids::ports);
    EXPECT_EQ (ports.text, "PORTS ...  (the standalone's audio and MIDI devices)");
    EXPECT_TRUE (ports.enabled);
    // The ports line takes the place of the host's note, so an id of 0 here means that note was
    // not found.
    EXPECT_EQ (lineWithId (standalone, ids::hostPorts).id, 0);
    handle (ids::ports);
    EXPECT_EQ (portDialogs, 1);
    EXPECT_EQ (said, juce::StringArray ({ "MIDI  |  PORTS" }));
    ui::standaloneHooks().showPorts(); // without a holder: nothing
}

TEST_F (MidiLinksMenu, FiftyLinksShowFortyEightLinesThenTheRestCounted)
{
    // Control numbers and targets run from 0 to 49 and the channels wrap after 16, so n = 16 is CC
    // 16 on channel 1. No two links share a control or a target.
    for (int n = 0; n < 50; ++n)
        ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 1 + n % 16, n, n));
    const auto links = map.getLinks();
    ASSERT_EQ (links.size(), 50u);

    const auto lines = menuLines (build());
    ASSERT_GT (lines.size(), 51u);
    for (size_t i = 0; i < 48; ++i)
    {
        EXPECT_EQ (lines[i + 1].id, -1);
        EXPECT_FALSE (lines[i + 1].enabled);
        EXPECT_EQ (lines[i + 1].text, tolm::MidiMap::describeControl (links[i]) + "   >   " + p.describeMidiTarget (links[i].target));
    }
    EXPECT_EQ (lines[1].text, "CC 0  ch 1   >   " + p.describeMidiTarget (0));
    EXPECT_EQ (lines[49].text, "... and 2 more");
    EXPECT_FALSE (lines[49].enabled);
    EXPECT_TRUE (lines[50].header);
    EXPECT_TRUE (lineWithId (build(), ids::forgetAll).enabled);
}

TEST_F (MidiLinksMenu, AControllerMapsLinkIsMarked)
{
    // The arguments are the source, channel, control number and target: CC 7 on channel 2 to
    // target 4, as the menu line reads back.
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 2, 7, 4));
    ASSERT_TRUE (map.loadControllerMapFile (writeText (mapFile ("Desk.tolmmap"), fittingMap ("Desk"))).ok);

    const auto lines = menuLines (build());
    EXPECT_EQ (lines[1].text, "CC 7  ch 2   >   " + p.describeMidiTarget (4));
    EXPECT_EQ (lines[2].text, "CC 20  ch 1   >   WXYZ X   (MAP)");
    EXPECT_TRUE (lines[3].header);
    EXPECT_EQ (lines[3].text, "CONTROLLER  |  DESK");
}

TEST_F (MidiLinksMenu, MapsAreListedByTheirShownNamesTheLoadedOneTickedTheFirst280Only)
{
    // File 7 alone carries a name, Seven. It is found at index 6 below, between Map 6 and Map 8,
    // so the listing is ordered by file and not by the name shown.
    for (int i = 1; i <= 300; ++i)
        writeText (mapFile ("Map " + juce::String (i) + ".tolmmap"), fittingMap (i == 7 ? juce::String ("Seven") : juce::String()));
    // Made for another product, so the count of 300 below leaves it out. Lying in a subfolder is
    // not the reason, as the next test finds a map in one.
    writeText (mapFile ("other/Not this.tolmmap"), fittingMap ("Other").replace ("vorlanix", "TOLM OTHER"));
    ASSERT_TRUE (map.loadControllerMapFile (mapFile ("Map 12.tolmmap")).ok);
    ASSERT_EQ (map.controllerMapName, "Map 12");

    const auto found = map.findControllerMaps();
    ASSERT_EQ (found.size(), 300u);

    // The menu reads no file: it shows the listing as it was made.
    mapFile ("").deleteRecursively();
    const auto menu = ui::buildMidiLinksMenu (p, found, false);

    std::vector<MenuLine> maps;
    for (const auto& line : menuLines (menu))
        if (line.id >= ids::firstMap)
            maps.push_back (line);
    ASSERT_EQ (maps.size(), 280u);
    for (int i = 0; i < 280; ++i)
    {
        EXPECT_EQ (maps[(size_t) i].id, 2010 + i);
        EXPECT_EQ (maps[(size_t) i].text, i == 6 ? juce::String ("Seven") : "Map " + juce::String (i + 1)) << "natural order";
        EXPECT_TRUE (maps[(size_t) i].enabled);
    }
    // Map 12 has index 11, hence 2021. Ticks inside the submenu are included, so the channel OMNI
    // appears too.
    EXPECT_EQ (tickedIds (menu), (std::vector<int> { 2021, ids::omni, ids::programChange }));
    EXPECT_EQ (headersOf (menu)[1], "CONTROLLER  |  MAP 12");
    EXPECT_TRUE (lineWithId (menu, ids::unloadMap).enabled);
    EXPECT_TRUE (lineWithId (menu, ids::undoMapChange).enabled);
}

TEST_F (MidiLinksMenu, ChoosingAMapLoadsItAndAMapThatNoLongerParsesChangesNothing)
{
    writeText (mapFile ("a/Desk.tolmmap"), fittingMap ("Desk"));
    writeText (mapFile ("Pad.tolmmap"), fittingMap ("Pad"));
    // The listing puts a/Desk before Pad, so 2010 is Desk and 2011 is Pad. It is kept while Pad is
    // overwritten, as when a file changes under an open menu.
    const auto found = map.findControllerMaps();
    ASSERT_EQ (found.size(), 2u);

    ui::handleMidiLinksMenu (p, 2010, found, say, hooks);
    EXPECT_EQ (map.controllerMapName, "Desk");
    EXPECT_EQ (lastSaid(), "CONTROLLER  |  DESK  |  1 CONTROLS");

    writeText (mapFile ("Pad.tolmmap"), "{ \"tolmmap\": 1, ");
    juce::var parsed;
    // Parses the same broken text, so the expected message comes from JUCE itself and no wording
    // is fixed here.
    const auto error = juce::JSON::parse ("{ \"tolmmap\": 1, ", parsed);
    // The map's state as text, so a partial change made before the failure would be noticed.
    const auto before = map.toTree().toXmlString();
    ui::handleMidiLinksMenu (p, 2011, found, say, hooks);
    EXPECT_EQ (lastSaid(), "CONTROLLER  |  NOT A TOLM MAP: " + error.getErrorMessage());
    EXPECT_EQ (map.toTree().toXmlString(), before);

    said.clear();
    // Id 2012 is index 2, one past the two maps, and 2009 would be index -1.
    ui::handleMidiLinksMenu (p, 2012, found, say, hooks);
    ui::handleMidiLinksMenu (p, 2009, found, say, hooks);
    EXPECT_TRUE (said.isEmpty()) << "beyond the list: nothing";
}

TEST_F (MidiLinksMenu, ForgetAllWithOnlyMapLinksUnloadsTheMapAndUndoWorksOnce)
{
    ASSERT_TRUE (map.loadControllerMapFile (writeText (mapFile ("Desk.tolmmap"), fittingMap ("Desk"))).ok);
    // Loading a map stores an undo state. It is emptied here so that the undo offered later comes
    // from forgetting the links.
    map.mapUndo = {};
    ASSERT_TRUE (lineWithId (build(), ids::forgetAll).enabled);

    handle (ids::forgetAll);
    EXPECT_TRUE (map.getLinks().empty());
    EXPECT_TRUE (map.controllerMapName.isEmpty());
    EXPECT_EQ (lastSaid(), "MIDI LEARN  |  ALL LINKS FORGOTTEN  |  UNDO IS IN THIS MENU");
    EXPECT_TRUE (map.defaultFile().existsAsFile());
    auto menu = build();
    EXPECT_FALSE (lineWithId (menu, ids::forgetAll).enabled);
    EXPECT_FALSE (lineWithId (menu, ids::unloadMap).enabled);
    EXPECT_TRUE (lineWithId (menu, ids::undoMapChange).enabled);

    handle (ids::undoMapChange);
    EXPECT_EQ (map.controllerMapName, "Desk");
    EXPECT_EQ (map.getLinks().size(), 1u);
    EXPECT_EQ (lastSaid(), "MIDI  |  UNDONE  |  DESK");
    EXPECT_FALSE (lineWithId (build(), ids::undoMapChange).enabled) << "one level of undo";

    // The one undo state is used up, so choosing the line again must neither report anything nor
    // change a link.
    const int count = said.size();
    handle (ids::undoMapChange);
    EXPECT_EQ (said.size(), count);
    EXPECT_EQ (map.getLinks().size(), 1u);
}

TEST_F (MidiLinksMenu, UnloadingKeepsTheUsersLinksAndUndoSaysWhatIsLoadedThen)
{
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 3, 9, 4));
    ASSERT_TRUE (map.loadControllerMapFile (writeText (mapFile ("Desk.tolmmap"), fittingMap ("Desk"))).ok);

    handle (ids::unloadMap);
    ASSERT_EQ (map.getLinks().size(), 1u);
    EXPECT_FALSE (map.getLinks()[0].fromMap);
    EXPECT_EQ (lastSaid(), "CONTROLLER  |  NONE  |  YOUR OWN LINKS STAY  |  UNDO IS IN THE MIDI MENU");

    handle (ids::undoMapChange);
    EXPECT_EQ (lastSaid(), "MIDI  |  UNDONE  |  DESK");

    // Undoing the load itself leaves no map.
    map.clearControllerMap();
    // The undo above had brought Desk back, so it was cleared first; otherwise undoing this load
    // would lead back to Desk.
    ASSERT_TRUE (map.loadControllerMapFile (mapFile ("Desk.tolmmap")).ok);
    handle (ids::undoMapChange);
    EXPECT_EQ (lastSaid(), "MIDI  |  UNDONE  |  NO CONTROLLER MAP");
}

TEST_F (MidiLinksMenu, TheListenChannelAndProgramChangeAreSetAndReported)
{
    // The cases build on one another: programChange flips what the case before left, and a new
    // channel leaves it alone.
    struct Case { int id; int channel; bool programChange; const char* said; const char* title; };
    const Case cases[] = {
        { 1005, 5, true, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE ON", "LISTENS ON:  5" },
        { ids::programChange, 5, false, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE OFF", "LISTENS ON:  5" },
        { 1016, 16, false, "MIDI  |  CHANNEL 16  |  PROGRAM CHANGE OFF", "LISTENS ON:  16" },
        { 1000, 0, false, "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE OFF", "LISTENS ON:  OMNI" },
        { ids::programChange, 0, true, "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE ON", "LISTENS ON:  OMNI" },
    };
    for (const auto& c : cases)
    {
        handle (c.id);
        EXPECT_EQ (p.midiChannel.load(), c.channel) << c.said;
        EXPECT_EQ (p.programChange.load(), c.programChange) << c.said;
        EXPECT_EQ (lastSaid(), c.said);

        const auto menu = build();
        const auto* channels = subMenuOf (menu, c.title);
        ASSERT_NE (channels, nullptr) << c.title;
        EXPECT_EQ (tickedIds (*channels), std::vector<int> { 1000 + c.channel });
        EXPECT_EQ (lineWithId (menu, ids::programChange).ticked, c.programChange);
    }
}

TEST_F (MidiLinksMenu, ShowTheControllersFolderMakesItAndHandsItToTheFileBrowser)
{
    // The folder must be missing at first, or the test could not tell that the handler creates it.
    ASSERT_FALSE (tolm::MidiMap::controllersFolder().exists());
    handle (ids::showFolder);
    EXPECT_TRUE (tolm::MidiMap::controllersFolder().isDirectory());
    EXPECT_EQ (opened, juce::Array<juce::File> { tolm::MidiMap::controllersFolder() });
    EXPECT_EQ (lastSaid(), "CONTROLLER  |  THE CONTROLLERS FOLDER");
}

TEST_F (MidiLinksMenu, AClickWhileALearnIsArmedOnlyCancelsIt)
{
    juce::Component key;
    putOnDesktop (key);

    // An armed learn holds its target in learnTarget, and -1 means that none is armed.
    map.armLearn (padX);
    ui::showMidiLinks (p, &key, say, hooks);
    EXPECT_EQ (map.learnTarget.load(), -1);
    EXPECT_EQ (said, juce::StringArray ({ "MIDI LEARN  |  CANCELLED" }));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "no menu opened";

    // Otherwise the menu opens; its first enabled item here shows the folder, through the
    // hooks it was given.
    ui::showMidiLinks (p, &key, say, hooks);
    // With no links, maps or undo state the lines above it are disabled, so the first press of the
    // down key lands on showFolder. The choice arrives through the message loop, hence
    // dispatchPending() before the checks.
    ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::downKey)));
    ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::returnKey)));
    dispatchPending();
    EXPECT_EQ (opened.size(), 1);
    EXPECT_EQ (lastSaid(), "CONTROLLER  |  THE CONTROLLERS FOLDER");
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}
