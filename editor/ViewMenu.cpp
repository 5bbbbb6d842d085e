/*
 * Builds the view menu from a snapshot of the current state and carries out the item the user
 * picks. The answer arrives asynchronously as an item id, which viewMenuChosen sorts by id range
 * into a skin, size, drawing rate, name effect or licence action. The view choices take effect on
 * the live editor and are also written to the settings file, under the keys readViewChoices reads
 * back. The licence texts come from embedded resources and open in a window of their own.
 */
#include "editor/ViewMenu.h"

#include "editor/TolmVorlanixEditor.h"
#include "editor/ViewSettings.h"
#include "editor/WindowFit.h"
#include "look/Descifre.h"

#include <TolmResources.h>

#include <cmath>

namespace tolm::vorlanix::ui::viewMenu
{

namespace
{
// A size counts as one the screen holds up to a hair above the largest.
constexpr float sizeSlack = 0.001f;

// The explicit size means the embedded data needs no terminating zero. Absent or empty data gives
// an empty text, so the licence headings still appear.
juce::String resource (const char* data, int size)
{
    return data != nullptr && size > 0 ? juce::String::fromUTF8 (data, size) : juce::String();
}
} // namespace

juce::PopupMenu build (const State& state)
{
    juce::PopupMenu menu;

    menu.addSectionHeader ("SKIN");
    menu.addItem (noche, "NOCHE", true, state.skin == 1);
    menu.addItem (tolm, "TOLM", true, state.skin == 0);

    menu.addSectionHeader ("SIZE  (or drag the bottom-right corner)");
    for (size_t k = 0; k < sizes.size(); ++k)
    {
        const float s = sizes[k];
        // With a free area of 1280 x 800 the largest scale is (800 - 64) / 864, about 0.852, so 85
        // % is enabled and 100 % is marked and disabled.
        const bool fits = s <= state.largestScale + sizeSlack;
        auto text = juce::String (juce::roundToInt (s * 100.0f)) + " %";
        if (! fits)
            text << "  (BIGGER THAN THIS SCREEN)";
        // The id carries the index into sizes, which viewMenuChosen subtracts back out. The
        // offered scales lie at least 0.1 apart, so the 0.02 tolerance ticks one at most; a window
        // dragged to a width of 1010 still ticks 100 %.
        menu.addItem (firstSize + (int) k, text, fits, std::abs (state.windowScale - s) < 0.02f);
    }

    menu.addSectionHeader (juce::String::fromUTF8 ("ÁNIMA  (THE DRAWING)"));
    menu.addItem (rate30, "30 FPS", true, state.drawingRate == 0);
    menu.addItem (rate15, "15 FPS", true, state.drawingRate == 1);
    menu.addItem (still, "STILL  (A FRAME PER CHANGE: BIG SESSIONS, OLD MACS)", true, state.drawingRate == 2);
    menu.addItem (descifre, "DESCIFRE  (NAMES DECIPHER AS THEY ARRIVE)", state.drawingRate != 2,
                  state.drawingRate != 2 && state.deciphering);

    menu.addItem (licences, "FONT LICENCES...");
    return menu;
}

juce::String fontLicencesText()
{
    const juce::String rule = juce::String::repeatedString ("-", 40);
    return "SAIRA CONDENSED (the lettering): SIL Open Font License 1.1\n\n"
         + resource (TolmResources::SairaCondensedOFL_txt, TolmResources::SairaCondensedOFL_txtSize)
         + "\n\n" + rule + "\n\n" + "SYNCOPATE (the name, NOCHE skin): Apache License 2.0\n\n"
         + resource (TolmResources::SyncopateApache2_0_txt, TolmResources::SyncopateApache2_0_txtSize)
         + "\n\n" + rule + "\n\n"
         + "DESCIFRE KANA (a Noto Sans JP subset, the deciphering names): SIL Open Font License 1.1\n\n"
         + resource (TolmResources::TolmDescifreKanaOFL_txt, TolmResources::TolmDescifreKanaOFL_txtSize);
}

} // namespace tolm::vorlanix::ui::viewMenu

namespace menu = tolm::vorlanix::ui::viewMenu;

namespace
{
// A view choice reaches the disk at once.
void keep (juce::PropertiesFile& settings, const char* key, const juce::var& value)
{
    // setValue alone would leave the write to the 3000 ms delay set in viewSettingsOptions.
    settings.setValue (key, value);
    settings.saveIfNeeded();
}

// Walks the whole tree below the parent but leaves out the parent itself, which the caller has to
// repaint.
void repaintDescendants (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        child->repaint();
        repaintDescendants (*child);
    }
}
} // namespace

void TolmVorlanixEditor::showViewMenu()
{
    const menu::State state { tolm::vorlanix::currentSkin(), tolm::fit::largestScale (tolm::fit::freeArea (this)),
                              (float) getWidth() / 1000.0f, wheelView.getPane().getRate(), tolm::descifre::enabled() };

    // The menu outlives this call, and the editor may be deleted while it is open. The safe
    // pointer then reads as null and the answer is dropped, as is the 0 of a menu dismissed
    // without a choice.
    juce::Component::SafePointer<TolmVorlanixEditor> editor (this);
    menu::build (state).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&skinKey),
                                       [editor] (int result)
                                       {
                                           if (editor != nullptr && result >= 1)
                                               editor->viewMenuChosen (result);
                                       });
}

void TolmVorlanixEditor::viewMenuChosen (int id)
{
    // The id ranges must stay apart: sizes take 10 to 18 and rates 40 to 42, so a longer size list
    // has to end below 40.
    if (id == menu::noche || id == menu::tolm)
    {
        applySkin (id == menu::noche ? tolm::vorlanix::Skin::noche : tolm::vorlanix::Skin::tolm);
    }
    else if (id >= menu::firstSize && id < menu::firstSize + (int) menu::sizes.size())
    {
        applySize (menu::sizes[(size_t) (id - menu::firstSize)]);
    }
    else if (id >= menu::rate30 && id <= menu::still)
    {
        // STILL stops the names too; the stored DESCIFRE choice comes back with a moving rate.
        const int rate = id - menu::rate30;
        wheelView.getPane().setRate (rate);
        // Only the live switch changes here. Picking STILL (42 - 40 = 2) turns it off and leaves
        // the stored "descifre" alone, which is what lets a later 30 or 15 FPS restore it.
        tolm::descifre::enabled() = rate != 2 && tolm::vorlanix::ui::readViewChoices (*viewSettings).descifre;
        keep (*viewSettings, "animaRate", rate);
        wheelView.repaint();
    }
    else if (id == menu::descifre)
    {
        // A reference to the process-wide switch, so flipping it changes the setting for every
        // open editor in the process.
        auto& deciphering = tolm::descifre::enabled();
        deciphering = ! deciphering;
        keep (*viewSettings, "descifre", deciphering);
    }
    else if (id == menu::licences)
    {
        showFontLicences();
    }
}

void TolmVorlanixEditor::applySkin (tolm::vorlanix::Skin skin)
{
    tolm::vorlanix::currentSkin() = (int) skin;
    lookAndFeel.applyColours();

    // The pad panel keeps the colours it was built with.
    if (padPanel != nullptr)
    {
        // The first toggle closes the open panel and the second builds it again. Both come after
        // applyColours, so the new panel starts with the new colours.
        toggleTolmPad();
        toggleTolmPad();
    }
    layoutContent();

    keep (*viewSettings, "skin", skin == tolm::vorlanix::Skin::noche ? 1 : 0);

    content.repaint();
    repaintDescendants (content);
    repaint();
}

void TolmVorlanixEditor::applySize (float requestedScale)
{
    // A scale that is not finite becomes 1.0 before any limiting, since NaN would pass through
    // jlimit's comparisons.
    const float requested = std::isfinite (requestedScale) ? juce::jlimit (0.5f, 1.75f, requestedScale) : 1.0f;
    const auto size = tolm::fit::sizeAtScale (tolm::fit::fittedScale (requested, tolm::fit::freeArea (this)));
    setSize (size.x, size.y);

    // The requested scale is stored, not the fitted one. A request for 1.5 on a 1280 x 800 free
    // area gives an 852 x 736 window but saves 1.5, so a small screen does not overwrite the
    // user's choice.
    keep (*viewSettings, "scale", (double) requested);
}

void TolmVorlanixEditor::showFontLicences()
{
    // One licence window at a time: an open one is brought forward instead of a second being made.
    if (auto* open = licencesWindow.getComponent())
    {
        open->toFront (true);
        return;
    }

    auto text = std::make_unique<juce::TextEditor>();
    text->setMultiLine (true);
    text->setReadOnly (true);
    text->setScrollbarsShown (true);
    text->setText (menu::fontLicencesText(), false);
    // The dialog takes its size from its content, so this has to be set before the launch.
    text->setSize (560, 420);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "TOLM TORVE  |  FONT LICENCES";
    options.dialogBackgroundColour = juce::Colours::lightgrey;
    // Ownership passes to the options and from there to the launched window, which deletes the
    // text editor along with itself.
    options.content.setOwned (text.release());
    options.componentToCentreAround = this;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    options.useBottomRightCornerResizer = false;

    if (auto* window = options.launchAsync())
    {
        window->setAlwaysOnTop (true);
        licencesWindow = window;
    }
}
