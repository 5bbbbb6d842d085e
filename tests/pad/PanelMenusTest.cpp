/*
 * Builds the panel's popup menus without opening them and hands item ids to the panel's handlers
 * as if the user had chosen a row. The id is what ties a menu to its handler, so both sides are
 * pinned: index + 1 for targets, drive choices and factory templates, from 1000 for the user's
 * templates and from 2000 for deleting them. Id 0 stays free because JUCE returns it for a
 * dismissed menu. A template choice also needs the list its menu was built from. Results are read
 * from the engine, the stored pad and the key texts.
 */
#include "PanelFixture.h"

#include "pad/Drive.h"

using namespace tolm::test;
using tolm::pad::Panel;
using tolm::pad::Template;

namespace
{
// subMenu points into the juce::PopupMenu the item was read from and is null for a plain row. It
// must not be followed after that menu is gone, so a test that opens a group keeps its menu in a
// local variable.
struct Item
{
    int id;
    juce::String text;
    bool header, ticked;
    const juce::PopupMenu* subMenu;
};

std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    // The iterator stays on this level by default, so a group counts as one row and its contents
    // need another call on its subMenu.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators are dropped so that the indexes in the tests count headers and rows alone.
        if (! item.isSeparator)
            items.push_back ({ item.itemID, item.text, item.isSectionHeader, item.isTicked, item.subMenu.get() });
    }
    return items;
}

// Returns the first row with exactly this text, or null if there is none. The pointer goes into
// the caller's vector and lives no longer than that.
const Item* findItem (const std::vector<Item>& items, const juce::String& text)
{
    for (const auto& item : items)
        if (item.text == text)
            return &item;
    return nullptr;
}
} // namespace

class PadPanelMenus : public PanelFixture
{
protected:
    juce::UndoManager& undo() { return proc.undoManager; }
};

TEST_F (PadPanelMenus, TheTargetMenuOfZInAxesMode)
{
    const auto menu = panel->targetMenu (2);
    const auto items = itemsOf (menu);
    // Rows 0 to 3 are read by index below, the last of them being the first group.
    ASSERT_GE (items.size(), 4u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "Z (scroll, Alt-drag)");
    EXPECT_EQ (items[1].id, Panel::midiLearnId);
    EXPECT_EQ (items[1].text, "MIDI LEARN Z  -  right-click the pad for all four");
    EXPECT_EQ (items[2].id, Panel::nothingId);
    EXPECT_EQ (items[2].text, "NOTHING");
    EXPECT_FALSE (items[2].ticked);

    juce::StringArray groups;
    // After the header, MIDI LEARN and NOTHING, each remaining row has to be a group.
    for (size_t i = 3; i < items.size(); ++i)
    {
        ASSERT_NE (items[i].subMenu, nullptr) << items[i].text;
        groups.add (items[i].text);
    }
    EXPECT_EQ (groups.joinIntoString (","), "THE WHEEL,FOLLOW,FINE,VOICE,PEDAL,SPARKS,STRIKE,THE MIXER,LFO");

    // SHARP, Z's target, is ticked in its group under its target index + 1.
    const auto wheel = itemsOf (*items[3].subMenu);
    const auto* sharp = findItem (wheel, "SHARP");
    ASSERT_NE (sharp, nullptr);
    EXPECT_EQ (sharp->id, engine->indexOf ("sharp") + 1);
    EXPECT_TRUE (sharp->ticked);
    // EDGE is the target of X, and a menu ticks the target of its own slot, not those of the other
    // three.
    EXPECT_FALSE (findItem (wheel, "EDGE")->ticked);

    const char* const hints[] = { "X (left / right)", "Y (down / up)", "Z (scroll, Alt-drag)", "W (Shift+scroll, Shift-drag)" };
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ (itemsOf (panel->targetMenu (n))[0].text, hints[n]);
}

TEST_F (PadPanelMenus, TheTargetMenuOfCornerXHasNoLearn)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    // Slot 1 is corner X here but axis Y in axes mode: the corners are lettered W, X, Y, Z and the
    // axes X, Y, Z, W.
    engine->set ("c1", "");
    const auto items = itemsOf (panel->targetMenu (1));
    EXPECT_EQ (items[0].text, "CORNER X");
    // Without the MIDI LEARN row, NOTHING moves up from index 2 to 1.
    EXPECT_EQ (items[1].id, Panel::nothingId);
    EXPECT_TRUE (items[1].ticked) << "corner X moves nothing";
    for (const auto& item : items)
        EXPECT_NE (item.id, Panel::midiLearnId);
}

TEST_F (PadPanelMenus, ChoosingATargetOrNothingIsUndoable)
{
    undo().beginNewTransaction ("NOTHING");
    panel->targetChosen (1, Panel::nothingId);
    EXPECT_EQ (padTree()["t1"].toString(), "");
    EXPECT_EQ (engine->templateName(), "");
    EXPECT_EQ (panel->getTargetKey (1).getButtonText(), "Y   -");

    undo().beginNewTransaction ("MIX");
    panel->targetChosen (0, engine->indexOf ("mix") + 1);
    EXPECT_EQ (padTree()["t0"].toString(), "mix");
    EXPECT_EQ (panel->getTargetKey (0).getButtonText(), "X   MIX");

    // The first undo() gives X its EDGE back. The second restores BITE and the template's name,
    // which the first of the two choices had cleared.
    undo().undo();
    undo().undo();
    EXPECT_EQ (padTree()["t0"].toString(), "edge");
    EXPECT_EQ (padTree()["t1"].toString(), "bite");
    EXPECT_EQ (engine->templateName(), "THE EDGE");

    // Dismissed, or an id no target has: nothing.
    const auto before = padTree().createCopy();
    // Valid target ids run from 1 to the number of targets, so that number + 1 is the first one
    // past the end.
    for (const int result : { 0, -1, (int) engine->getSetup().targets.size() + 1, 5000 })
        panel->targetChosen (0, result);
    EXPECT_TRUE (padTree().isEquivalentTo (before));
}

TEST_F (PadPanelMenus, ACornerTargetGoesToItsCorner)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    panel->targetChosen (3, engine->indexOf ("crush") + 1);
    // In corners mode the choice is written to c3, and the axis slot t3 stays as empty as the
    // template left it.
    EXPECT_EQ (padTree()["c3"].toString(), "crush");
    EXPECT_EQ (padTree()["t3"].toString(), "");
}

TEST_F (PadPanelMenus, MidiLearnFromTheMenuAsksForThatAxisAlone)
{
    panel->targetChosen (2, Panel::midiLearnId);
    // learned[0] is read next, so an empty list has to end the test here.
    ASSERT_EQ (learned.size(), 1u);
    EXPECT_EQ (learned[0].axes, std::vector<int> { 2 });
    EXPECT_EQ (learned[0].title, "PAD Z");
    EXPECT_EQ (learned[0].at, &panel->getTargetKey (2));
    // Asking for MIDI LEARN leaves the axis on the target it had.
    EXPECT_EQ (padTree()["t2"].toString(), "sharp");
}

TEST_F (PadPanelMenus, TheDriveChoosers)
{
    // Six names and a header make seven rows. The current choice 3 is a 0-based index, so the tick
    // falls on the row with id 4.
    const auto items = itemsOf (Panel::choiceMenu ("DRIVE SHAPE", 6, 3, tolm::pad::driveShapeName));
    ASSERT_EQ (items.size(), 7u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "DRIVE SHAPE");
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ (items[(size_t) k + 1].id, k + 1);
        EXPECT_EQ (items[(size_t) k + 1].text, tolm::pad::driveShapeName (k));
        EXPECT_EQ (items[(size_t) k + 1].ticked, k == 3);
    }

    // The handler clamps before it stores: 9 becomes 5 and -2 becomes 0. This differs from
    // engine->set(), after which the key has to do the clamping for display.
    panel->shapeChosen (9);
    EXPECT_EQ ((int) padTree()["shape"], 5);
    EXPECT_TRUE (padTree()["shape"].isInt());
    panel->rateChosen (-2);
    EXPECT_EQ ((int) padTree()["rate"], 0);
}

TEST_F (PadPanelMenus, DriftChosenAgainStartsAfreshFromTheAnchor)
{
    engine->set ("shape", tolm::pad::shapeDrift);
    engine->set ("rate", 0);   // one beat per cycle: a glide every quarter note / 4
    engine->setDrive (true);
    const auto anchor = engine->getAnchor();

    // The host's position puts each tick at the very start of a glide, where the dot
    // stands on the glide's starting point.
    engine->setTransport (120.0, 3.3, true);
    tickAfter (16);
    // With a glide every 0.25 of a beat, 4.0 is a whole number of glides (16 x 0.25) and lies
    // later than the glide around 3.3.
    engine->setTransport (120.0, 4.0, true);
    tickAfter (16);
    EXPECT_GT (std::abs (engine->axisValue (0) - anchor.x) + std::abs (engine->axisValue (1) - anchor.y), 1e-4f)
        << "a later glide starts where the previous one went";

    // Drift is already the shape, so the setting keeps its value. The act of choosing it again is
    // what has to restart the movement.
    panel->shapeChosen (tolm::pad::shapeDrift);
    tickAfter (16);
    EXPECT_NEAR (engine->axisValue (0), anchor.x, 1e-6f);
    EXPECT_NEAR (engine->axisValue (1), anchor.y, 1e-6f);
}

TEST_F (PadPanelMenus, TheTemplatesMenu)
{
    // The second name equals the pad's current template, so that row is ticked as well as the
    // factory row of the same name.
    const std::vector<Template> yours { engine->asTemplate ("MINE"), engine->asTemplate ("THE EDGE") };
    const auto menu = panel->templatesMenu (yours);
    const auto items = itemsOf (menu);

    EXPECT_EQ (items[0].text, "PAD TEMPLATES");
    const auto& factoryList = engine->getSetup().templates;
    for (size_t i = 0; i < factoryList.size(); ++i)
    {
        // The header takes row 0, so factory template i stands in row i + 1 and has the same
        // number as its id.
        EXPECT_EQ (items[i + 1].id, (int) i + 1);
        EXPECT_EQ (items[i + 1].text, factoryList[i].name + (factoryList[i].corners ? "   (CORNERS)" : ""));
        EXPECT_EQ (items[i + 1].ticked, i == 0) << "THE EDGE is the pad's template";
    }
    EXPECT_EQ (items[9].text, "WHITE HOT   (CORNERS)");

    // k is the row of the YOURS header, after the first header and all the factory templates. The
    // user's rows, the delete group and the save row follow it.
    size_t k = factoryList.size() + 1;
    EXPECT_TRUE (items[k].header);
    EXPECT_EQ (items[k].text, "YOURS");
    EXPECT_EQ (items[k + 1].id, 1000);
    EXPECT_EQ (items[k + 1].text, "MINE");
    EXPECT_EQ (items[k + 2].id, 1001);
    EXPECT_TRUE (items[k + 2].ticked);
    EXPECT_EQ (items[k + 3].text, "DELETE ONE OF YOURS");
    ASSERT_NE (items[k + 3].subMenu, nullptr);
    const auto deletions = itemsOf (*items[k + 3].subMenu);
    ASSERT_EQ (deletions.size(), 2u);
    // The delete group has no header, so its second row belongs to index 1 of the list: 2000 + 1.
    EXPECT_EQ (deletions[1].id, 2001);
    EXPECT_EQ (items[k + 4].id, Panel::saveId);
    EXPECT_EQ (items[k + 4].text, "SAVE THIS PAD AS A TEMPLATE...");

    for (const auto& item : itemsOf (panel->templatesMenu ({})))
        EXPECT_NE (item.text, "YOURS");
}

TEST_F (PadPanelMenus, AFactoryTemplateFromTheMenuIsUndoable)
{
    undo().beginNewTransaction ("TEMPLATE");
    // Id 10 is the factory template at index 9. The list of user templates can be empty because a
    // factory id does not index it.
    panel->templateChosen (10, {});
    EXPECT_EQ (engine->templateName(), "INTO THE DARK");
    EXPECT_TRUE (engine->isCorners());
    EXPECT_EQ (lastSaid(), "PAD  |  INTO THE DARK");
    EXPECT_EQ (panel->getTargetKey (0).getButtonText(), "W   EDGE");

    undo().undo();
    EXPECT_EQ (engine->templateName(), "THE EDGE");
    EXPECT_FALSE (engine->isCorners());
}

TEST_F (PadPanelMenus, RandomPicksFourShuffledTargetsAndSaysThem)
{
    for (const bool corners : { false, true })
    {
        engine->set ("corners", corners);
        panel->getRandom().setSeed (1234);

        // The same shuffle of the continuous targets, drawn from the same seed.
        juce::Random expected (1234);
        std::vector<int> order;
        // Parameters with fewer than 17 steps take no part. The others enter in target order,
        // which has to match the panel's starting order for the shuffle to agree.
        for (int i = 0; i < (int) engine->getSetup().targets.size(); ++i)
            if (engine->targetParameter (i)->getNumSteps() >= 17)
                order.push_back (i);
        // A shuffle from the end: nextInt (k + 1) gives 0 to k, so an entry may stay where it is.
        // Ten entries take nine draws, for k = 9 down to 1. Other bounds or another direction in
        // the panel would give a different order from the same seed.
        for (int k = (int) order.size() - 1; k >= 1; --k)
            std::swap (order[(size_t) k], order[(size_t) expected.nextInt (k + 1)]);

        undo().beginNewTransaction ("RANDOM");
        panel->getKey (Panel::Key::random).onClick();

        juce::StringArray names;
        bool down[4] {};
        for (int n = 0; n < 4; ++n)
        {
            EXPECT_EQ (engine->target (n), order[(size_t) n]) << n;
            names.add (engine->targetParameter (order[(size_t) n])->getName (40).toUpperCase());
            // The signs are drawn after the whole shuffle, one per slot in slot order, and in
            // corners mode alone. An extra or missing draw would shift the signs that follow.
            if (corners)
                down[n] = expected.nextBool();
            EXPECT_EQ (engine->cornerDown (n), corners && down[n]) << n;
        }
        EXPECT_EQ (lastSaid(), "PAD  |  RANDOM  |  " + names.joinIntoString (" / "));
        EXPECT_EQ (engine->templateName(), "");

        // Undoing also brings the template back, so the second pass starts from a named pad again.
        undo().undo();
        EXPECT_EQ (engine->templateName(), "THE EDGE");
    }
}
