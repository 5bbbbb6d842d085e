/*
 * Builds the real editor through a rig and compares the bounds of its parts with fixed tables, so
 * a moved control shows up as a named mismatch. Controls with a row number are looked up by it;
 * the others are found by type, glyph, text or a property. The layout has two arrangements, chosen
 * by the value of row 316 when the content is laid out, and the tests cover switching both ways as
 * well as opening directly in the second. The remaining tests check that a control is disabled
 * outside the standalone application and that the wheel view has its touch zones at once.
 */
#include "EditorProbe.h"
#include "EditorRig.h"

#include "editor/IconKey.h"
#include "editor/LfoScope.h"
#include "editor/SkinButton.h"
#include "views/VaivenStrip.h"

#include <gtest/gtest.h>

#include <map>

using tolm::test::EditorRig;
using tolm::test::findControl;
using tolm::test::findKey;
using tolm::vorlanix::ui::IconKey;
using Rect = juce::Rectangle<int>;

namespace
{
// The row whose value picks the arrangement: 0 for the normal one, 1 for the pad. A change made
// while the editor is open takes effect here through layoutContent().
constexpr int vaivenPad = 316;

// Each parameter control's place, by row, with VAIVÉN PAD off.
const std::map<int, Rect>& rowPlaces()
{
    // Each rectangle is x, y, width, height. Rows 317 and 318 are left out because they are hidden
    // in this arrangement; the test that switches it checks them. A control that moves on purpose
    // needs its entry here changed too.
    static const std::map<int, Rect> places = {
        { 0, { 38, 374, 92, 24 } },    { 1, { 38, 404, 92, 24 } },    { 4, { 146, 370, 46, 46 } },
        { 5, { 200, 370, 46, 46 } },   { 6, { 254, 370, 46, 46 } },   { 7, { 308, 370, 46, 46 } },
        { 3, { 362, 370, 46, 46 } },   { 2, { 416, 370, 46, 46 } },   { 9, { 514, 372, 96, 28 } },
        { 8, { 514, 404, 96, 24 } },
        { 270, { 650, 97, 70, 24 } },  { 271, { 750, 91, 34, 34 } },  { 272, { 828, 91, 34, 34 } },
        { 273, { 906, 91, 34, 34 } },
        { 274, { 650, 179, 70, 24 } }, { 276, { 728, 179, 80, 24 } }, { 275, { 825, 173, 34, 34 } },
        { 277, { 873, 173, 34, 34 } }, { 278, { 921, 173, 34, 34 } },
        { 279, { 650, 261, 70, 24 } }, { 280, { 728, 261, 80, 24 } }, { 281, { 837, 255, 34, 34 } },
        { 282, { 909, 255, 34, 34 } },
        { 283, { 650, 343, 70, 24 } }, { 287, { 728, 343, 80, 24 } }, { 284, { 825, 337, 34, 34 } },
        { 285, { 873, 337, 34, 34 } }, { 286, { 921, 337, 34, 34 } },
        { 288, { 650, 425, 70, 24 } }, { 289, { 750, 419, 34, 34 } }, { 290, { 828, 419, 34, 34 } },
        { 291, { 906, 419, 34, 34 } },
        { 292, { 38, 512, 70, 24 } },  { 296, { 116, 512, 84, 24 } }, { 293, { 40, 550, 40, 40 } },
        { 294, { 99, 550, 40, 40 } },  { 295, { 158, 550, 40, 40 } }, { 315, { 44, 662, 36, 36 } },
        { 297, { 240, 516, 58, 58 } }, { 298, { 242, 598, 58, 22 } }, { 306, { 242, 626, 58, 22 } },
        { 319, { 242, 654, 58, 22 } }, { 299, { 316, 512, 30, 160 } }, { 300, { 366, 512, 30, 160 } },
        { 301, { 430, 514, 40, 40 } }, { 302, { 430, 608, 40, 40 } }, { 303, { 486, 514, 40, 40 } },
        { 304, { 542, 514, 40, 40 } }, { 305, { 486, 608, 40, 40 } }, { 307, { 542, 608, 40, 40 } },
        { 308, { 650, 512, 84, 24 } }, { 310, { 742, 512, 96, 24 } }, { 316, { 846, 512, 48, 24 } },
        { 309, { 654, 610, 40, 40 } }, { 314, { 710, 618, 86, 24 } }, { 311, { 808, 618, 56, 24 } },
        { 312, { 870, 618, 92, 24 } }, { 313, { 870, 648, 92, 24 } },
        { 320, { 38, 762, 58, 24 } },  { 321, { 102, 762, 92, 24 } }, { 322, { 200, 762, 76, 24 } },
        { 323, { 38, 794, 156, 24 } }, { 324, { 286, 764, 42, 42 } },
        { 325, { 350, 762, 58, 24 } }, { 326, { 414, 762, 92, 24 } }, { 327, { 512, 762, 76, 24 } },
        { 328, { 350, 794, 156, 24 } }, { 329, { 598, 764, 42, 42 } },
        { 330, { 662, 762, 58, 24 } }, { 331, { 726, 762, 92, 24 } }, { 332, { 824, 762, 76, 24 } },
        { 333, { 662, 794, 156, 24 } }, { 334, { 910, 764, 42, 42 } },
    };
    return places;
}

juce::Component* iconKey (juce::Component& content, int glyph)
{
    return findControl<IconKey> (content, [glyph] (IconKey& key) { return key.getGlyph() == glyph; });
}

juce::Component* strip (juce::Component& content)
{
    // The type alone is enough to identify the strip, so the predicate accepts the first one
    // found.
    return findControl<tolm::vorlanix::ui::VaivenStrip> (content, [] (auto&) { return true; });
}

// Where each child of the content is and whether it shows.
std::map<juce::Component*, std::pair<Rect, bool>> arrangementOf (juce::Component& content)
{
    // Keyed by the child's address, so two arrangements are equal only if the same components are
    // there with the same bounds and visibility. Stacking order is not part of it.
    std::map<juce::Component*, std::pair<Rect, bool>> arrangement;
    for (auto* child : content.getChildren())
        arrangement[child] = { child->getBounds(), child->isVisible() };
    return arrangement;
}
} // namespace

TEST (Layout, EveryParameterControlSitsWhereTheTableSays)
{
    EditorRig rig;
    for (const auto& [row, area] : rowPlaces())
    {
        auto* control = rig.find (row);
        // Stops at a row without a control, since the next line would otherwise go through a null
        // pointer.
        ASSERT_NE (control, nullptr) << row;
        EXPECT_EQ (control->getBounds(), area) << "row " << row;
    }

    // The three rows of an LFO stand 312 units apart, each with its scope beside its TARGET.
    auto& content = rig.content();
    // The scopes come out at x = 200, 512 and 824. Each starts 6 units after its TARGET ends: for
    // the first, row 323 spans 38 to 194.
    for (int k = 0; k < 3; ++k)
    {
        auto* scope = findControl<tolm::vorlanix::ui::LfoScope> (content, [k] (auto& s) { return s.getLfo() == k; });
        ASSERT_NE (scope, nullptr);
        EXPECT_EQ (scope->getBounds(), Rect (200 + 312 * k, 794, 76, 24));
    }

    // The wheel view in zone 01, made before the parameter controls.
    auto& wheel = rig.wheelView();
    EXPECT_TRUE (wheel.isVisible());
    EXPECT_EQ (wheel.getBounds(), Rect (36, 96, 576, 262));
    // JUCE draws children in index order, so the lower index keeps the wheel view behind the
    // parameter controls.
    EXPECT_LT (content.getIndexOfChildComponent (&wheel), content.getIndexOfChildComponent (rig.find (0)));
}

TEST (Layout, TheTopRowFollowsTheLetteredTitle)
{
    EditorRig rig;
    auto& content = rig.content();
    // This button is told from the other text buttons by its "style" property.
    auto* preset = findControl<juce::TextButton> (content, [] (auto& b) { return b.getProperties()["style"] == "preset"; });
    ASSERT_NE (preset, nullptr);

    // T = ceil ((281 + 355) x 15 / 48 + 16.5) = 216.
    const std::pair<juce::Component*, Rect> keys[] = {
        { &rig.editor->getNameSpot(), { 20, 12, 224, 32 } },
        { rig.find (100002), { 254, 16, 24, 26 } },      // <
        { preset, { 304, 14, 200, 30 } },
        { rig.find (100001), { 506, 16, 24, 26 } },      // >
        { findKey (content, "SAVE"), { 538, 17, 46, 24 } },
        { findKey (content, "SOUND"), { 590, 17, 54, 24 } },
        { findKey (content, "SEQ"), { 648, 17, 38, 24 } },
        { rig.find (100000), { 768, 16, 26, 26 } },      // RANDOM
        { iconKey (content, 1), { 794, 16, 26, 26 } },   // UNDO
        { iconKey (content, 2), { 820, 16, 26, 26 } },   // REDO
        { iconKey (content, 3), { 846, 16, 26, 26 } },   // HISTORY
        { iconKey (content, 4), { 872, 16, 26, 26 } },   // RESET
        { iconKey (content, 7), { 898, 16, 26, 26 } },   // WXYZ
        { iconKey (content, 5), { 924, 16, 26, 26 } },   // MIDI
        { findControl<tolm::vorlanix::ui::SkinButton> (content, [] (auto&) { return true; }), { 951, 16, 26, 26 } },
        { findKey (content, "TORVE"), { 468, 68, 70, 22 } },
        { findKey (content, "GLASS"), { 540, 68, 70, 22 } },
        { findKey (content, "KEEP"), { 910, 512, 52, 24 } },
    };
    // From RANDOM at 768 to MIDI at 924 the keys are 26 wide and touch, so a different width for
    // one would shift its neighbours or overlap them. MIDI ends at 950 and the skin button starts
    // one unit later. Glyph 7 stands before glyph 5, so the numbers do not give the order on
    // screen.
    for (const auto& [key, area] : keys)
    {
        ASSERT_NE (key, nullptr) << area.toString();
        EXPECT_EQ (key->getBounds(), area) << key->getName();
    }
}

TEST (Layout, VaivenPadSwapsTheZonesArrangementAndBackExactly)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& content = rig.content();
    auto* shores = strip (content);
    ASSERT_NE (shores, nullptr);
    EXPECT_TRUE (shores->isVisible());
    EXPECT_EQ (shores->getBounds(), Rect (650, 546, 312, 52));
    EXPECT_FALSE (rig.find (317)->isVisible());
    EXPECT_FALSE (rig.find (318)->isVisible());

    // Taken before the switch, so that the return can be compared child by child, including those
    // the table of rows does not list.
    const auto before = arrangementOf (content);

    rig.rig.set (vaivenPad, 1.0f);
    // Called directly, so the new arrangement is in place for the next checks without waiting for
    // the editor to notice the value.
    editor.layoutContent();

    EXPECT_FALSE (rig.find (310)->isVisible()) << "ROUTE";
    EXPECT_FALSE (rig.find (309)->isVisible()) << "POSITION";
    // The strip grows from 52 to 132 units high and now ends at y = 676, filling the room of the
    // hidden controls.
    EXPECT_EQ (shores->getBounds(), Rect (650, 544, 312, 132));

    const std::pair<int, Rect> padOn[] = {
        { 317, { 650, 678, 132, 18 } }, { 318, { 784, 544, 18, 132 } }, { 314, { 810, 632, 70, 22 } },
        { 311, { 886, 632, 76, 22 } },  { 312, { 810, 658, 74, 22 } },  { 313, { 888, 658, 74, 22 } },
    };
    // Read after the new layout, because the comparison below is about the stacking in the pad
    // arrangement. Row 318, for one, spans x 784 to 802 within the strip's 650 to 962; behind the
    // strip it would be covered and lose its mouse presses.
    const int stripOrder = content.getIndexOfChildComponent (shores);
    for (const auto& [row, area] : padOn)
    {
        auto* control = rig.find (row);
        EXPECT_TRUE (control->isVisible()) << row;
        EXPECT_EQ (control->getBounds(), area) << row;
        EXPECT_GT (content.getIndexOfChildComponent (control), stripOrder) << row << " lies over the strip";
    }

    rig.rig.set (vaivenPad, 0.0f);
    editor.layoutContent();
    // Comparing the whole map also catches a child that stayed hidden, moved by a unit, or was
    // added or removed on the way.
    EXPECT_EQ (arrangementOf (content), before);
}

TEST (Layout, AnEditorOpenedWithVaivenPadOnStartsInThePadArrangement)
{
    EditorRig rig;
    // The value is set while no editor exists, so the new one has to read it while being built.
    // There is deliberately no layoutContent() call here: it would hide a first layout that
    // ignored the value.
    rig.close();
    rig.rig.set (vaivenPad, 1.0f);
    rig.open();

    EXPECT_TRUE (rig.find (317)->isVisible());
    EXPECT_FALSE (rig.find (309)->isVisible());
    EXPECT_EQ (strip (rig.content())->getBounds(), Rect (650, 544, 312, 132));
}

TEST (Layout, TempoIsOnlyForTheStandaloneApplication)
{
    // The expectation below holds only outside a standalone application, so the test stops here if
    // the runner counts as one.
    ASSERT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());
    EditorRig rig;
    EXPECT_FALSE (rig.find (315)->isEnabled());
    // A second control that must stay enabled, so that an editor disabled as a whole would not
    // pass.
    EXPECT_TRUE (rig.find (297)->isEnabled()) << "MIX";
}

// The editor's drawing is played: its pane holds the cut's zone and the glass around it
// from the moment the editor is built.
TEST (Layout, TheDrawingHasItsTouchZonesFromTheStart)
{
    tolm::test::EditorRig rig;
    // Read straight after construction, with no tick or repaint in between that could fill the
    // zones in late.
    const auto& zones = rig.wheelView().getPane().touch.zones;
    // An assertion, because the two lines below index into the list. They also fix the order, with
    // the cut's zone before the glass.
    ASSERT_EQ (zones.size(), 2u);
    EXPECT_EQ (zones[0].id, "strike");
    EXPECT_EQ (zones[1].id, "glass");
}
