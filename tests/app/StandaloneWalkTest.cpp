#include "app/support/FitLines.h"
#include "app/support/PrivateDisplay.h"
#include "app/support/Standalone.h"
#include "editor/EditorProbe.h"
#include "editor/EditorRig.h"

#include "editor/ViewMenu.h"
#include "panels/MidiLinksMenu.h"
#include "panels/PresetMenu.h"
#include "presets/Preset.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{

using tolm::test::ChildProgram;
using tolm::test::EditorRig;
using tolm::test::FitLine;
using tolm::test::PrivateDisplay;
using tolm::test::Standalone;
using tolm::test::waitUntil;
using tolm::vorlanix::ui::IconKey;
using Rect = juce::Rectangle<int>;
using Point = juce::Point<int>;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
const juce::String kTitle = "TOLM TORVE";

// How many presses of the down key take a JUCE menu with nothing highlighted to the item
// with this id: the keys step over section headers, separators and disabled items, and
// stop on enabled items and on submenus that hold something. 0 when the menu offers no
// such item.
int downPressesTo (const juce::PopupMenu& menu, int id)
{
    int presses = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        const bool triggers = item.isEnabled && item.itemID != 0 && ! item.isSectionHeader && item.customComponent == nullptr;
        const bool opens = item.isEnabled && item.subMenu != nullptr && item.subMenu->getNumItems() > 0;
        if (! triggers && ! opens)
            continue;
        ++presses;
        if (triggers && item.itemID == id)
            return presses;
    }
    return 0;
}

juce::StringArray downsThenReturn (int presses)
{
    juce::StringArray keys;
    for (int i = 0; i < presses; ++i)
        keys.add ("Down");
    keys.add ("Return");
    return keys;
}

// Where the walk's targets sit on the content, in content units, and how its menus are
// stepped through, read from a real editor made in this process before the walk.
struct Places
{
    struct Panel
    {
        juce::String name;
        Rect key, area; // the key that toggles the panel, and what the open panel covers
    };

    Rect skinKey, presetKey, soundKey, seqKey, midiKey, nameSpot;
    std::vector<Panel> panels;

    // A spot of each module zone where no control lies, in zone order.
    std::vector<Point> emptyZoneSpots;

    // The presses that choose TOLM and 50 % in the view menu, PORTS in the MIDI menu,
    // and the third factory preset the preset menu offers (with its name).
    juce::StringArray toTolm, toHalfSize, toPorts, toPreset;
    juce::String presetName;

    static const Places& ofTheEditor()
    {
        static const Places places = read();
        return places;
    }

private:
    static Places read()
    {
        EditorRig rig;
        auto& editor = *rig.editor;
        auto& content = rig.content();
        Places p;

        const auto icon = [&] (int glyph)
        {
            auto* key = tolm::test::findControl<IconKey> (content, [glyph] (IconKey& k) { return k.getGlyph() == glyph; });
            return key != nullptr ? key->getBounds() : Rect();
        };
        const auto text = [&] (const juce::String& name)
        {
            auto* key = tolm::test::findKey (content, name);
            return key != nullptr ? key->getBounds() : Rect();
        };

        auto* skin = tolm::test::findControl<tolm::vorlanix::ui::SkinButton> (content, [] (auto&) { return true; });
        auto* preset = tolm::test::findControl<juce::TextButton> (
            content, [] (juce::TextButton& b) { return b.getProperties()["style"].toString() == "preset"; });
        p.skinKey = skin != nullptr ? skin->getBounds() : Rect();
        p.presetKey = preset != nullptr ? preset->getBounds() : Rect();
        p.soundKey = text ("SOUND");
        p.seqKey = text ("SEQ");
        p.midiKey = icon (5);
        p.nameSpot = editor.getNameSpot().getBounds();

        const auto panel = [&] (const juce::String& name, int glyph, void (TolmVorlanixEditor::*toggle)(),
                                std::function<juce::Component*()> open)
        {
            (editor.*toggle)();
            const auto area = open() != nullptr ? open()->getBounds() : Rect();
            (editor.*toggle)();
            p.panels.push_back ({ name, icon (glyph), area });
        };
        panel ("RANDOM", 0, &TolmVorlanixEditor::toggleRandomDock, [&] { return editor.getRandomDock(); });
        panel ("HISTORY", 3, &TolmVorlanixEditor::toggleHistory, [&] { return editor.getHistoryPanel(); });
        panel ("RESET", 4, &TolmVorlanixEditor::toggleResetPanel, [&] { return editor.getResetPanel(); });
        panel ("WXYZ", 7, &TolmVorlanixEditor::toggleTolmPad, [&] { return editor.getPadPanel(); });

        const auto zones = editor.moduleZones();
        for (size_t z = 0; z < zones.size(); ++z)
        {
            const auto inEarlierZone = [&] (Point at)
            {
                for (size_t before = 0; before < z; ++before)
                    if (zones[before].area.contains (at))
                        return true;
                return false;
            };

            std::optional<Point> spot;
            const auto inner = zones[z].area.reduced (6);
            for (int y = inner.getY(); y < inner.getBottom() && ! spot; y += 4)
                for (int x = inner.getX(); x < inner.getRight() && ! spot; x += 4)
                    if (content.getComponentAt (Point (x, y)) == &content && ! inEarlierZone ({ x, y }))
                        spot = Point (x, y);
            p.emptyZoneSpots.push_back (spot.value_or (Point()));
        }

        namespace view = tolm::vorlanix::ui::viewMenu;
        const auto viewMenu = view::build (view::State {});
        p.toTolm = downsThenReturn (downPressesTo (viewMenu, view::tolm));
        p.toHalfSize = downsThenReturn (downPressesTo (viewMenu, view::firstSize));

        auto& processor = *rig.rig.processor;
        const auto midi = tolm::vorlanix::ui::buildMidiLinksMenu (processor, {}, true);
        p.toPorts = downsThenReturn (downPressesTo (midi, tolm::vorlanix::ui::midiLinksIds::ports));

        // The third factory preset the top of the menu offers: item i + 1 is preset i.
        const auto presets = tolm::vorlanix::ui::buildPresetMenu (processor, {});
        int offered = 0;
        for (juce::PopupMenu::MenuItemIterator it (presets); it.next();)
            if (const auto id = it.getItem().itemID; id >= 1 && ++offered == 3)
            {
                p.toPreset = downsThenReturn (downPressesTo (presets, id));
                p.presetName = tolm::vorlanix::getFactoryPresets()[(size_t) (id - 1)].name;
                break;
            }
        return p;
    }
};

// One run of the standalone application on a display of the test's own, without a window
// manager, with the window-fit diagnostics on: the "TOLM FIT" lines tell where the editor
// is, and the walk clicks at the editor's position plus content units times its scale.
class StandaloneWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (display.isRunning()) << "no Xvfb could be started";
        const auto& p = places();
        for (const auto& r : { p.skinKey, p.presetKey, p.soundKey, p.seqKey, p.midiKey, p.nameSpot })
            ASSERT_FALSE (r.isEmpty()) << "a key the walk presses is not on the content";
        for (const auto& panel : p.panels)
            ASSERT_FALSE (panel.key.isEmpty() || panel.area.isEmpty()) << panel.name;
        for (const auto& spot : p.emptyZoneSpots)
            ASSERT_NE (spot, Point()) << "a module zone without an empty spot";
        for (const auto* keys : { &p.toTolm, &p.toHalfSize, &p.toPorts, &p.toPreset })
            ASSERT_GT (keys->size(), 1) << "a menu the walk chooses from lacks the item it chooses";
    }

    static const Places& places() { return Places::ofTheEditor(); }

    // Starts the application in the home folder and waits until its window rests, its
    // editor has been reported there and it listens for quit requests.
    void start (const juce::File& runHome)
    {
        auto environment = Standalone::environment (runHome, display.name());
        environment["TOLM_WINDOW_CHECK"] = "1";
        app = Standalone::start (runHome, environment);

        ASSERT_TRUE (waitUntil (30000, [&] { return ! app->isRunning() || app->output().contains ("TOLM WINDOW  "); }))
            << app->output();
        const auto window = display.waitForWindow (*app, kTitle);
        ASSERT_TRUE (window.has_value()) << app->output();
        ASSERT_TRUE (waitUntil (10000, [&] { return editorFitsIn (*window); })) << app->output();
        ASSERT_TRUE (Standalone::waitUntilListening (*app));
    }

    // Quits as a user's quit request would and expects a clean end.
    void quit()
    {
        Standalone::expectQuitOn (*app, SIGTERM);
    }

    bool editorFitsIn (Rect window) const
    {
        const auto fits = FitLine::allIn (app->output());
        return ! fits.empty() && fits.back().window == window && fits.back().inside;
    }

    FitLine lastFit() const
    {
        const auto fits = FitLine::allIn (app->output());
        return fits.empty() ? FitLine {} : fits.back();
    }

    double scale() const { return lastFit().editor.getWidth() / 1000.0; }

    // A point of the content on the screen.
    Point onScreen (juce::Point<float> units) const
    {
        return lastFit().editor.getPosition() + (units * (float) scale()).roundToInt();
    }

    Point centreOf (Rect units) const { return onScreen (units.toFloat().getCentre()); }

    // xdotool waits for the pointer's motion, which never comes when it is already there:
    // a press or move to the spot the pointer is at lands a pixel beside it.
    Point awayFromPointer (Point where)
    {
        if (where == pointer)
            where += Point (1, 0);
        pointer = where;
        return where;
    }

    bool click (Point where, int button = 1) { return display.click (awayFromPointer (where), button); }

    // Menu keys, with the pointer first taken off the menu: a menu highlights the item
    // under the pointer, and the keys would step on from there.
    bool pressMenuKeys (const juce::String& menu, const juce::StringArray& keys)
    {
        const auto outside = outsideOf (menu);
        if (! outside || ! display.movePointer (awayFromPointer (*outside)))
            return false;
        // Long enough for the menu's 50 ms mouse poll to see the pointer gone.
        juce::Thread::sleep (200);
        return display.pressKeys (keys);
    }

    // A top-level window that was not there before and has a menu's height (taller than a
    // tooltip's), once it shows.
    std::optional<juce::String> newMenuWindow (const juce::StringArray& before) const
    {
        for (const auto& id : display.topLevelWindows())
            if (! before.contains (id))
                if (const auto bounds = display.viewableBounds (id); bounds && bounds->getHeight() > 40)
                    return id;
        return std::nullopt;
    }

    // Presses at a spot until a menu opens; a press that lands before the window takes
    // input is lost and is tried again.
    std::optional<juce::String> openMenu (Point where, int button = 1)
    {
        const auto before = display.topLevelWindows();
        std::optional<juce::String> menu;

        for (int attempt = 0; attempt < 4 && ! menu; ++attempt)
        {
            if (! click (where + Point (attempt, 0), button))
                return std::nullopt;
            waitUntil (5000, [&] { return (menu = newMenuWindow (before)).has_value(); });
        }

        // JUCE's menus ignore a click in the first 250 ms after they open.
        if (menu)
            juce::Thread::sleep (300);
        return menu;
    }

    bool closes (const juce::String& window) const
    {
        return waitUntil (10000, [&] { return ! display.viewableBounds (window).has_value(); });
    }

    // A spot of the content away from the menu on the screen where a press does nothing.
    std::optional<Point> outsideOf (const juce::String& menu) const
    {
        const auto bounds = display.viewableBounds (menu);
        for (const auto& spot : places().emptyZoneSpots)
            if (bounds && ! bounds->expanded (4).contains (onScreen (spot.toFloat())))
                return onScreen (spot.toFloat());
        return std::nullopt;
    }

    juce::Image picture() const
    {
        const auto id = display.findWindowId (kTitle);
        return id ? display.capture (*id) : juce::Image();
    }

    // The share of the pixels of a content area, sampled every 3 pixels, that differ
    // between two pictures of the window (the dark skin's grounds lie a few steps apart).
    double differingShare (const juce::Image& a, const juce::Image& b, Rect units) const
    {
        const auto fit = lastFit();
        const auto offset = fit.editor.getPosition() - fit.window.getPosition();
        const auto area = Rect (onScreen (units.getTopLeft().toFloat()), onScreen (units.getBottomRight().toFloat()))
                              .translated (-fit.editor.getX(), -fit.editor.getY()) + offset;
        if (! a.isValid() || ! b.isValid() || ! a.getBounds().contains (area) || ! b.getBounds().contains (area))
            return -1.0;

        int differing = 0, sampled = 0;
        for (int y = area.getY(); y < area.getBottom(); y += 3)
            for (int x = area.getX(); x < area.getRight(); x += 3, ++sampled)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                const int apart = std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                              std::abs (p.getBlue() - q.getBlue()) });
                differing += apart > 4 ? 1 : 0;
            }
        return sampled > 0 ? (double) differing / sampled : -1.0;
    }

    // Whether a content area comes to look unlike (changed) or like (back) a picture of it.
    bool becomes (bool changed, const juce::Image& before, Rect units) const
    {
        return waitUntil (10000, [&]
        {
            const double share = differingShare (before, picture(), units);
            return share >= 0.0 && (changed ? share > 0.2 : share < 0.05);
        });
    }

    static juce::String presetNameIn (const juce::MemoryBlock& state)
    {
        const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        return xml != nullptr ? xml->getStringAttribute ("presetName") : juce::String();
    }

    juce::File home = Standalone::makeHome();
    PrivateDisplay display { kScreenWidth, kScreenHeight, home.getChildFile ("logs") };
    std::unique_ptr<ChildProgram> app;
    Point pointer;
};

TEST_F (StandaloneWalk, TheViewMenuStoresTolmAtOnceAndHalfSizeGivesAHalfEditor)
{
    ASSERT_NO_FATAL_FAILURE (start (home));
    ASSERT_EQ (lastFit().editor.getWidth(), 1000) << app->output();

    auto menu = openMenu (centreOf (places().skinKey));
    ASSERT_TRUE (menu.has_value()) << "the view menu did not open";
    ASSERT_TRUE (pressMenuKeys (*menu, places().toTolm));
    EXPECT_TRUE (closes (*menu));

    const auto storedSkin = [&]
    {
        const auto settings = Standalone::openViewSettings (home);
        return settings->containsKey ("skin") ? settings->getIntValue ("skin", -1) : -1;
    };
    EXPECT_TRUE (waitUntil (10000, [&] { return storedSkin() == 0; }))
        << Standalone::viewSettingsFile (home).loadFileAsString();

    const auto linesBefore = FitLine::allIn (app->output()).size();
    menu = openMenu (centreOf (places().skinKey));
    ASSERT_TRUE (menu.has_value()) << "the view menu did not open again";
    ASSERT_TRUE (pressMenuKeys (*menu, places().toHalfSize));
    EXPECT_TRUE (closes (*menu));

    ASSERT_TRUE (waitUntil (10000, [&] { return FitLine::allIn (app->output()).size() > linesBefore; }))
        << app->output();
    const auto fit = FitLine::allIn (app->output())[linesBefore];
    EXPECT_EQ (fit.editor.getWidth(), 500) << app->output();
    EXPECT_EQ (fit.editor.getHeight(), 432);
    EXPECT_TRUE (fit.inside);
    EXPECT_EQ (Standalone::openViewSettings (home)->getDoubleValue ("scale"), 0.5);

    quit();
}

TEST_F (StandaloneWalk, EveryMenuPanelAndTheCreditsPageOpensAndCloses)
{
    ASSERT_NO_FATAL_FAILURE (start (home));
    const auto& p = places();

    // A factory preset from the preset menu.
    auto menu = openMenu (centreOf (p.presetKey));
    ASSERT_TRUE (menu.has_value()) << "the preset menu did not open";
    ASSERT_TRUE (pressMenuKeys (*menu, p.toPreset));
    EXPECT_TRUE (closes (*menu)) << "the preset menu";

    // SOUND, SEQ and MIDI, each closed by Esc.
    for (const auto& [name, key] : { std::pair ("SOUND", p.soundKey), std::pair ("SEQ", p.seqKey), std::pair ("MIDI", p.midiKey) })
    {
        menu = openMenu (centreOf (key));
        ASSERT_TRUE (menu.has_value()) << "the " << name << " menu did not open";
        ASSERT_TRUE (display.pressKeys ({ "Escape" }));
        EXPECT_TRUE (closes (*menu)) << "Esc did not close the " << name << " menu";
    }

    // PORTS in the MIDI menu: the audio and MIDI settings, closed by Esc.
    menu = openMenu (centreOf (p.midiKey));
    ASSERT_TRUE (menu.has_value()) << "the MIDI menu did not open again";
    ASSERT_TRUE (pressMenuKeys (*menu, p.toPorts));
    EXPECT_TRUE (closes (*menu));
    std::optional<juce::String> settings;
    ASSERT_TRUE (waitUntil (10000, [&] { return (settings = display.findWindowId ("Audio/MIDI Settings")).has_value(); }))
        << "PORTS did not open the audio and MIDI settings";
    juce::Thread::sleep (300);
    ASSERT_TRUE (display.pressKeys ({ "Escape" }));
    EXPECT_TRUE (closes (*settings)) << "the audio and MIDI settings stayed open";

    // A module zone's menu, from a right press on an empty spot of the zone.
    menu = openMenu (onScreen (p.emptyZoneSpots[1].toFloat()), 3);
    ASSERT_TRUE (menu.has_value()) << "the module menu did not open";
    ASSERT_TRUE (display.pressKeys ({ "Escape" }));
    EXPECT_TRUE (closes (*menu)) << "the module menu";

    // Each panel covers its area while open and is gone after its key is pressed again.
    for (const auto& panel : p.panels)
    {
        const auto before = picture();
        ASSERT_TRUE (before.isValid());
        ASSERT_TRUE (click (centreOf (panel.key)));
        EXPECT_TRUE (becomes (true, before, panel.area)) << panel.name << " did not open";
        ASSERT_TRUE (click (centreOf (panel.key)));
        EXPECT_TRUE (becomes (false, before, panel.area)) << panel.name << " did not close";
    }

    // The credits page covers the content, and a click on it closes it; it is looked for
    // below THE GLASS, whose drawing moves.
    const Rect lowerZones (0, 476, 1000, 388);
    const auto before = picture();
    ASSERT_TRUE (click (centreOf (p.nameSpot)));
    EXPECT_TRUE (becomes (true, before, lowerZones)) << "the credits page did not open";
    ASSERT_TRUE (click (onScreen ({ 500.0f, 600.0f })));
    EXPECT_TRUE (becomes (false, before, lowerZones)) << "the credits page did not close";

    quit();
    const auto state = Standalone::savedState (home);
    ASSERT_TRUE (state.has_value());
    EXPECT_EQ (presetNameIn (*state), p.presetName);
}

// Each menu is closed in turn by Esc and by a press outside it; the state saved at quit is
// then the same as that of a run in which no menu opened, and no view setting is stored.
TEST_F (StandaloneWalk, MenusClosedByEscOrAClickOutsideChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE (start (home));
    quit();
    const auto untouched = Standalone::savedState (home);
    ASSERT_TRUE (untouched.has_value());
    const auto untouchedView = Standalone::viewSettingsFile (home).loadFileAsString();

    const auto walked = Standalone::makeHome();
    ASSERT_NO_FATAL_FAILURE (start (walked));
    const auto& p = places();
    const std::vector<std::pair<const char*, std::pair<Rect, int>>> menus {
        { "preset", { p.presetKey, 1 } }, { "SOUND", { p.soundKey, 1 } }, { "SEQ", { p.seqKey, 1 } },
        { "MIDI", { p.midiKey, 1 } },     { "view", { p.skinKey, 1 } },
        { "module", { Rect (p.emptyZoneSpots[6], p.emptyZoneSpots[6] + Point (1, 1)), 3 } },
    };

    for (const bool byEsc : { true, false })
        for (const auto& [name, target] : menus)
        {
            const auto menu = openMenu (centreOf (target.first), target.second);
            ASSERT_TRUE (menu.has_value()) << "the " << name << " menu did not open";
            if (byEsc)
            {
                ASSERT_TRUE (display.pressKeys ({ "Escape" }));
            }
            else
            {
                const auto outside = outsideOf (*menu);
                ASSERT_TRUE (outside.has_value()) << "the " << name << " menu covers every empty spot";
                ASSERT_TRUE (click (*outside));
            }
            EXPECT_TRUE (closes (*menu)) << "the " << name << " menu stayed open " << (byEsc ? "after Esc" : "after a press outside");
        }

    quit();
    const auto after = Standalone::savedState (walked);
    ASSERT_TRUE (after.has_value());
    EXPECT_TRUE (*after == *untouched) << presetNameIn (*after);
    EXPECT_EQ (Standalone::viewSettingsFile (walked).loadFileAsString(), untouchedView);
}

} // namespace
