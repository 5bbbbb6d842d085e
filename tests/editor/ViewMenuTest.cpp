/*
 * Checks the view menu at two levels. The first tests build it from a hand-made state and flatten
 * it into plain entries, so texts, ticks and enabling can be compared without a window. The later
 * ones send item ids straight to a real editor's handler and look at three places: the editor
 * itself, the global skin and name-deciphering switches, and the settings file read back from
 * disk. Those globals and the file outlive an editor, so the fixture puts them back after each
 * test.
 */
#include "EditorRig.h"

#include "editor/ViewMenu.h"
#include "editor/ViewSettings.h"
#include "editor/WindowFit.h"
#include "look/Descifre.h"
#include "look/Skin.h"

#include <gtest/gtest.h>

using tolm::test::EditorRig;
using tolm::vorlanix::Skin;
namespace viewMenu = tolm::vorlanix::ui::viewMenu;

namespace
{
// A copy of what the tests compare, so it stays valid after the menu it came from is gone.
struct Entry
{
    int id;
    juce::String text;
    bool enabled, ticked, header;
};

std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    // Walks the top level in order, without entering submenus. A separator would also come out as
    // an entry, with an empty text, and so break the comparison with the expected list.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSectionHeader });
    }
    return entries;
}

// The pointer leads into `entries` and lasts as long as that vector; on a temporary it may be used
// within the same statement. Null when the id is missing, and headers are never matched.
const Entry* entry (const std::vector<Entry>& entries, int id)
{
    for (const auto& e : entries)
        if (! e.header && e.id == id)
            return &e;
    return nullptr;
}

// Fields not set here keep their defaults, which the first test shows to be the NOCHE skin, 30 FPS
// and deciphering on.
viewMenu::State onArea (juce::Rectangle<int> area, float windowScale)
{
    viewMenu::State state;
    state.largestScale = tolm::fit::largestScale (area);
    state.windowScale = windowScale;
    return state;
}

// What the view settings file holds on disk now.
juce::String stored (const char* key)
{
    // A new PropertiesFile reads the file afresh, so a value the editor has changed but not yet
    // saved does not count. "(none)" tells a key that was never written from one stored as "0".
    juce::PropertiesFile file (tolm::vorlanix::ui::viewSettingsFile(), tolm::vorlanix::ui::viewSettingsOptions());
    return file.getValue (key, "(none)");
}
} // namespace

TEST (ViewMenu, ItListsSkinsSizesRatesDescifreAndTheLicencesInOrder)
{
    const auto entries = entriesOf (viewMenu::build (onArea ({ 0, 0, 1920, 1200 }, 1.0f)));

    juce::StringArray texts;
    for (const auto& e : entries)
        texts.add ((e.header ? "# " : juce::String (e.id) + " ") + e.text);

    // On 1920 x 1200 the largest scale is min ((1920 - 16) / 1000, (1200 - 64) / 864) = 1.31, so
    // 130 % still fits and the mark starts at 150 %.
    const char* const expected[] = {
        "# SKIN", "1 NOCHE", "2 TOLM", "# SIZE  (or drag the bottom-right corner)",
        "10 50 %", "11 60 %", "12 70 %", "13 85 %", "14 100 %", "15 115 %", "16 130 %",
        "17 150 %  (BIGGER THAN THIS SCREEN)", "18 175 %  (BIGGER THAN THIS SCREEN)",
        "# ÁNIMA  (THE DRAWING)", "40 30 FPS", "41 15 FPS", "42 STILL  (A FRAME PER CHANGE: BIG SESSIONS, OLD MACS)",
        "43 DESCIFRE  (NAMES DECIPHER AS THEY ARRIVE)", "50 FONT LICENCES...",
    };
    ASSERT_EQ (texts.size(), (int) std::size (expected)) << texts.joinIntoString ("\n");
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ (texts[i], juce::String::fromUTF8 (expected[i]));

    EXPECT_TRUE (entry (entries, viewMenu::noche)->ticked) << "NOCHE is the current skin";
    EXPECT_FALSE (entry (entries, viewMenu::tolm)->ticked);
    EXPECT_TRUE (entry (entries, viewMenu::rate30)->ticked);
    EXPECT_TRUE (entry (entries, viewMenu::descifre)->ticked);
}

TEST (ViewMenu, SizesTheScreenCannotHoldAreMarkedAndDisabled)
{
    // min ((1456 - 16) / 1000, (1000 - 64) / 864) = 1.083
    const auto entries = entriesOf (viewMenu::build (onArea ({ 0, 0, 1456, 1000 }, 1.0f)));
    for (size_t k = 0; k < viewMenu::sizes.size(); ++k)
    {
        const auto* size = entry (entries, viewMenu::firstSize + (int) k);
        ASSERT_NE (size, nullptr);
        // The limit of 1.083 lies between 100 % and 115 %, so comparing with 1.0 splits the sizes
        // at the same place.
        const bool fits = viewMenu::sizes[k] <= 1.0f;
        EXPECT_EQ (size->enabled, fits) << size->text;
        EXPECT_EQ (size->text.endsWith ("  (BIGGER THAN THIS SCREEN)"), ! fits) << size->text;
    }

    // A screen too small even for 50 % still offers 50 %; no screen offers everything.
    EXPECT_TRUE (entry (entriesOf (viewMenu::build (onArea ({ 0, 0, 400, 300 }, 0.5f))), viewMenu::firstSize)->enabled);
    // Here the limit is min (384 / 1000, 236 / 864) = 0.27, below every size: 50 % is offered
    // regardless, 60 % is not.
    EXPECT_FALSE (entry (entriesOf (viewMenu::build (onArea ({ 0, 0, 400, 300 }, 0.5f))), viewMenu::firstSize + 1)->enabled);
    EXPECT_TRUE (entry (entriesOf (viewMenu::build (onArea ({}, 1.0f))), viewMenu::firstSize + 8)->enabled);
}

TEST (ViewMenu, TheWindowsScaleTicksTheSizeWithinTwoHundredths)
{
    const struct
    {
        float scale;
        // 1.169 is 0.019 from 115 % and ticks it; 1.07 is 0.07 from 100 % and 0.08 from 115 %, so
        // nothing is ticked. The area used is large enough for all nine sizes.
        int ticked; // item id, or 0 for none
    } cases[] = { { 1.0f, 14 }, { 1.01f, 14 }, { 1.07f, 0 }, { 0.85f, 13 }, { 1.169f, 15 }, { 0.5f, 10 } };

    for (const auto& c : cases)
    {
        const auto entries = entriesOf (viewMenu::build (onArea ({ 0, 0, 3840, 2160 }, c.scale)));
        for (int id = viewMenu::firstSize; id < viewMenu::firstSize + 9; ++id)
            EXPECT_EQ (entry (entries, id)->ticked, id == c.ticked) << c.scale << " x, item " << id;
    }
}

TEST (ViewMenu, StillDisablesDescifreAndTicksNoName)
{
    auto state = onArea ({ 0, 0, 1920, 1200 }, 1.0f);
    // Rate 2 is STILL, and skin 0 is TOLM. Deciphering is on in this state, yet its line must show
    // neither a tick nor a choice.
    state.drawingRate = 2;
    state.skin = 0;
    const auto entries = entriesOf (viewMenu::build (state));
    EXPECT_TRUE (entry (entries, viewMenu::still)->ticked);
    EXPECT_FALSE (entry (entries, viewMenu::rate30)->ticked);
    EXPECT_FALSE (entry (entries, viewMenu::descifre)->enabled);
    EXPECT_FALSE (entry (entries, viewMenu::descifre)->ticked);
    EXPECT_TRUE (entry (entries, viewMenu::tolm)->ticked);
    EXPECT_FALSE (entry (entries, viewMenu::noche)->ticked);
}

TEST (ViewMenu, TheLicencesTextHoldsTheThreeLicencesUnderTheirHeadings)
{
    const auto text = viewMenu::fontLicencesText();
    // indexOf gives -1 for a heading that is missing, which fails the checks below: the first must
    // be at 0, and the others more than 1000 characters after the one before. That distance also
    // proves that a licence's text, and not just its heading, is there.
    const auto saira = text.indexOf ("SAIRA CONDENSED (the lettering): SIL Open Font License 1.1\n\n");
    const auto syncopate = text.indexOf ("\n\n" + juce::String::repeatedString ("-", 40)
                                         + "\n\nSYNCOPATE (the name, NOCHE skin): Apache License 2.0\n\n");
    const auto kana = text.indexOf ("DESCIFRE KANA (a Noto Sans JP subset, the deciphering names): SIL Open Font License 1.1\n\n");
    EXPECT_EQ (saira, 0);
    EXPECT_GT (syncopate, saira + 1000) << "the OFL text lies between";
    EXPECT_GT (kana, syncopate + 1000) << "the Apache licence lies between";
    EXPECT_TRUE (text.contains ("Apache License"));
    EXPECT_GT (text.length() - kana, 1000);
}

// The handler by id, on the real editor: each choice takes effect and is on disk at once.
class ViewMenuChoices : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The editor is closed before the file is deleted, so anything written while it closes is
        // removed as well.
        rig.close();
        tolm::vorlanix::ui::viewSettingsFile().deleteFile();
        tolm::vorlanix::currentSkin() = skin;
        tolm::descifre::enabled() = descifre;
    }

    // These two must stay above `rig`: members are built in this order, so the values are taken
    // before the editor exists and can change them.
    int skin = tolm::vorlanix::currentSkin();
    bool descifre = tolm::descifre::enabled();
    EditorRig rig;
};

TEST_F (ViewMenuChoices, SkinsTakeTheirColoursAndAreStored)
{
    auto& editor = *rig.editor;
    const auto background = [&] { return editor.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId); };

    editor.viewMenuChosen (viewMenu::tolm);
    EXPECT_EQ (tolm::vorlanix::currentSkin(), (int) Skin::tolm);
    // The first colour of a skin's palette is its window background, which makes it a quick sign
    // that the look has followed the skin.
    EXPECT_EQ (background(), tolm::vorlanix::getPalette (Skin::tolm)[0]);
    EXPECT_EQ (stored ("skin"), "0");

    editor.viewMenuChosen (viewMenu::noche);
    EXPECT_EQ (tolm::vorlanix::currentSkin(), (int) Skin::noche);
    EXPECT_EQ (background(), tolm::vorlanix::getPalette (Skin::noche)[0]);
    EXPECT_EQ (stored ("skin"), "1");

    // The current skin again: laid out, saved and repainted all the same.
    rig.find (297)->setBounds (0, 0, 10, 10);
    // The control was shrunk to 10 x 10 by hand just before, so its proper bounds can return only
    // if choosing the skin already in use still runs the layout.
    editor.viewMenuChosen (viewMenu::noche);
    EXPECT_EQ (stored ("skin"), "1");
    EXPECT_EQ (rig.find (297)->getBounds(), juce::Rectangle<int> (240, 516, 58, 58)) << "laid out again";
}

TEST_F (ViewMenuChoices, SizesSetTheWindowAndStoreTheRequestedScale)
{
    auto& editor = *rig.editor;
    // Sizes too big for this area are chosen too: the window then takes the fitted scale while the
    // file keeps the requested one, so the expected size is computed from the area and not from
    // the request alone.
    const auto area = tolm::fit::freeArea (&editor);
    for (int id = viewMenu::firstSize; id < viewMenu::firstSize + 9; ++id)
    {
        const float requested = viewMenu::sizes[(size_t) (id - viewMenu::firstSize)];
        editor.viewMenuChosen (id);
        const auto size = tolm::fit::sizeAtScale (tolm::fit::fittedScale (requested, area));
        EXPECT_EQ (editor.getWidth(), size.x) << requested;
        EXPECT_EQ (editor.getHeight(), size.y) << requested;
        EXPECT_DOUBLE_EQ (stored ("scale").getDoubleValue(), (double) requested) << "the requested scale, not the fitted one";
    }

    // 0.2 is below the smallest size and is raised to 0.5 before it is used and stored, so the
    // 1000 units of width become 500 pixels.
    editor.applySize (0.2f);
    EXPECT_EQ (editor.getWidth(), 500);
    EXPECT_DOUBLE_EQ (stored ("scale").getDoubleValue(), 0.5);
}

TEST_F (ViewMenuChoices, StillStopsTheNamesAndThirtyFramesBringThemBackAsStored)
{
    auto& editor = *rig.editor;
    // The steps below need deciphering on and no stored choice for it, which is why the fixture
    // deletes the settings file after each test.
    ASSERT_TRUE (tolm::descifre::enabled());

    editor.viewMenuChosen (viewMenu::still);
    EXPECT_EQ (rig.wheelView().getPane().getRate(), 2);
    EXPECT_FALSE (tolm::descifre::enabled());
    EXPECT_EQ (stored ("animaRate"), "2");
    EXPECT_EQ (stored ("descifre"), "(none)") << "STILL leaves the stored choice alone";

    // Leaving STILL reads the stored choice again: none yet, so names decipher. Once the toggle
    // has stored "0", the later change to 15 FPS must leave them off.
    editor.viewMenuChosen (viewMenu::rate30);
    EXPECT_EQ (rig.wheelView().getPane().getRate(), 0);
    EXPECT_TRUE (tolm::descifre::enabled()) << "no stored choice: names decipher";
    EXPECT_EQ (stored ("animaRate"), "0");

    // A toggle: it turns the current state round and stores the result, first "0" and on the
    // second choice "1".
    editor.viewMenuChosen (viewMenu::descifre);
    EXPECT_FALSE (tolm::descifre::enabled());
    EXPECT_EQ (stored ("descifre"), "0");

    editor.viewMenuChosen (viewMenu::rate15);
    EXPECT_EQ (rig.wheelView().getPane().getRate(), 1);
    EXPECT_FALSE (tolm::descifre::enabled()) << "the stored choice: off";

    editor.viewMenuChosen (viewMenu::descifre);
    EXPECT_TRUE (tolm::descifre::enabled());
    EXPECT_EQ (stored ("descifre"), "1");

    // Ids the menu does not have change nothing.
    for (const int id : { 0, -1, 3, 9, 19, 39, 44, 49, 51 })
        editor.viewMenuChosen (id);
    EXPECT_EQ (rig.wheelView().getPane().getRate(), 1);
    EXPECT_EQ (tolm::vorlanix::currentSkin(), (int) Skin::noche);
}

TEST_F (ViewMenuChoices, TheLicencesOpenOneWindowThatGoesWithTheEditor)
{
    // Counts windows on the whole desktop by type and name, since the editor hands out no pointer
    // to this one. It must be 0 at the start, or the counts below would mean nothing.
    const auto licenceWindows = []
    {
        int count = 0;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i));
                window != nullptr && window->getName() == "TOLM TORVE  |  FONT LICENCES")
                ++count;
        return count;
    };
    ASSERT_EQ (licenceWindows(), 0);

    rig.editor->viewMenuChosen (viewMenu::licences);
    EXPECT_EQ (licenceWindows(), 1);
    rig.editor->viewMenuChosen (viewMenu::licences);
    EXPECT_EQ (licenceWindows(), 1) << "the open window is brought forward";

    // Closing the editor has to take the window along at once; no messages are run before the
    // count.
    rig.close();
    EXPECT_EQ (licenceWindows(), 0);
}
