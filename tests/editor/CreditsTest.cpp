/*
 * Drives the credits page through the editor: mouse releases handed straight to the name spot and
 * the page open and close it, and the tests read its visibility, place and timer in between. The
 * page goes in front of the content's other children when shown and stays a child after closing,
 * and a relayout must not change that order.
 */
#include "EditorRig.h"

#include <gtest/gtest.h>

using tolm::test::EditorRig;
using Mods = juce::ModifierKeys;

TEST (Credits, TheNameSpotOpensThePageOverTheWholeContentOnAPlainClickOnly)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& spot = editor.getNameSpot();
    auto& page = editor.getCreditsPage();

    EXPECT_EQ (spot.getParentComponent(), &rig.content());
    EXPECT_TRUE (spot.isVisible());
    EXPECT_EQ (spot.getTooltip(), "THANK YOU: the people behind this");
    EXPECT_EQ (spot.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (page.getTitle(), "TOLM TORVE");
    EXPECT_FALSE (page.isVisible());

    const auto release = [&spot] (Mods mods) { spot.mouseUp (tolm::test::mouseAt (spot, { 6.0f, 6.0f }, mods)); };
    release (Mods (Mods::rightButtonModifier));
    release (Mods (Mods::leftButtonModifier | Mods::ctrlModifier));
    EXPECT_FALSE (page.isVisible()) << "popup clicks open nothing";

    release (Mods (Mods::leftButtonModifier));
    ASSERT_TRUE (page.isVisible());
    EXPECT_EQ (page.getParentComponent(), &rig.content());
    EXPECT_EQ (page.getBounds(), rig.content().getLocalBounds());
    // Children are kept back to front, so the last one is painted on top and gets the mouse first.
    EXPECT_EQ (rig.content().getChildren().getLast(), &page) << "over everything";
    EXPECT_TRUE (page.isTimerRunning());

    // Any release on the page closes it, through the editor's close.
    page.mouseUp (tolm::test::mouseAt (page, { 500.0f, 400.0f }, Mods (Mods::rightButtonModifier)));
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (page.isTimerRunning());
    EXPECT_EQ (page.getParentComponent(), &rig.content()) << "it stays for the next showing";
}

// The VAIVÉN PAD arrangement lifts its controls over the shores strip; a relayout while
// the page shows keeps the page over them.
TEST (Credits, APadRelayoutKeepsThePageInFront)
{
    EditorRig rig;
    auto& page = rig.editor->getCreditsPage();
    rig.editor->openCredits();

    rig.rig.set (316, 1.0f);   // VAIVÉN PAD
    // The page has to be open before this call, or the relayout would have nothing to bury.
    rig.editor->layoutContent();
    EXPECT_EQ (rig.content().getChildren().getLast(), &page);
}
