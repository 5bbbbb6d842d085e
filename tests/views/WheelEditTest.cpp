// The lanes edited by synthetic mouse events on a real processor: each edit sets what
// it should, is one undo step with its own name that undo takes back, and ends every
// host gesture it began.

#include "WheelRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace tolm::viewtest;

namespace
{
// The 576 x 262 view: the EDGE lane spans y 167..223, the BITE row 225..235, the SHAPE
// row 236..249, the STRIKES row 249..259; a column is 34.75 wide from x 10.
float edgeY (float v) { return 223.0f - 56.0f * v; }
// A value of 0 lies on the row's bottom and 1 on its top. The row is only 10 units tall, so 0.3 is
// y 232 and one unit of mouse travel is already a tenth of the range.
float biteY (float v) { return 235.0f - 10.0f * v; }
// Each of these lies inside its row and not on a border, so a press there cannot fall into the
// neighbouring row.
constexpr float shapeRowY = 242.0f, strikesRowY = 254.0f, tabY = 155.0f;

// What one parameter row must hold after the edit. A row that no Expect names must keep the value
// it had, so leaving one out is itself a check.
struct Expect
{
    int row;
    float value;
    // The wheel cases use this: a wheel move of 0.195 turns a value by a quarter of that, 0.04875,
    // and with shift by a quarter again, 0.0121875.
    bool relative = false;   // value is a change of the value before
};

// `prepare` runs before the starting values are taken and `act` after, so only what `act` does is
// held against `expect`. An empty `prepare` is allowed, an empty `act` is not.
struct EditCase
{
    const char* name;
    std::function<void (WheelRig&)> prepare;
    std::function<void (WheelRig&)> act;
    std::vector<Expect> expect;
    const char* label;       // nullptr: no undo step
};

// Works out the stroke by hand: out from column 2 at 0.25 to column 9 at 0.875, then back to
// column 4 at 0.5. The way back overwrites columns 4 to 9, so only columns 2 and 3 still show the
// way out.
std::vector<Expect> strokeTwoToNineAndBack()
{
    // Column 3 is one seventh of the way from column 2 to 9, so it gets 0.25 + 0.0893 = 0.3393.
    // Rows count steps from 1, which makes column 2 edgeRow (3).
    std::vector<Expect> e { { edgeRow (3), 0.25f }, { edgeRow (4), 0.25f + 0.625f / 7.0f } };
    // The way back falls by 0.375 over five columns. Column 9 keeps 0.875, column 6 gets 0.875 - 3
    // / 5 * 0.375 = 0.65 and column 4 ends on 0.5.
    for (int col = 4; col <= 9; ++col)
        e.push_back ({ edgeRow (col + 1), 0.875f - (float) (9 - col) / 5.0f * 0.375f });
    return e;
}

// All 64 steps and not just the sixteen on the shown page, because the menu's EVERY STEP entries
// write across the pages.
std::vector<Expect> everyShape (float k)
{
    std::vector<Expect> e;
    for (int s = 1; s <= 64; ++s)
        e.push_back ({ shapeRow (s), k });
    return e;
}

// Each case runs on a rig of its own, so the order here does not matter. The names become test
// names and must stay unique and free of spaces and punctuation.
const EditCase edits[] = {
    { "AClickSetsTheStepUnderTheMouse", {},
      [] (WheelRig& w) { w.click ({ w.columnX (3), edgeY (0.75f) }); },
      { { edgeRow (4), 0.75f } }, "STEPS  EDGE" },
    { "AStrokeFromTwoToNineAndBackLeavesNoGaps", {},
      [] (WheelRig& w)
      {
          // The mouse jumps seven columns in one drag event, so the columns between are filled
          // only if the view draws a line from the last point to the new one.
          w.press ({ w.columnX (2), edgeY (0.25f) });
          w.drag ({ w.columnX (9), edgeY (0.875f) });
          w.drag ({ w.columnX (4), edgeY (0.5f) });
          w.release ({ w.columnX (4), edgeY (0.5f) });
      },
      strokeTwoToNineAndBack(), "STEPS  EDGE" },
    { "AltDrawsBiteWithTheEdgeLaneHeight", {},
      [] (WheelRig& w) { w.click ({ w.columnX (5), edgeY (0.5f) }, alt); },
      { { biteRow (6), 0.5f } }, "STEPS  BITE" },
    { "AStrokeInTheBiteRow", {},
      [] (WheelRig& w)
      {
          // Column 2 gets no event of its own: it lies halfway between 0.3 and 0.9 and is expected
          // at 0.6.
          w.press ({ w.columnX (1), biteY (0.3f) });
          w.drag ({ w.columnX (3), biteY (0.9f) });
          w.release ({ w.columnX (3), biteY (0.9f) });
      },
      { { biteRow (2), 0.3f }, { biteRow (3), 0.6f }, { biteRow (4), 0.9f } }, "STEPS  BITE" },
    { "StrikesFourGoesToOne", [] (WheelRig& w) { w.set (strikesRow (2), 4); },
      [] (WheelRig& w) { w.click ({ w.columnX (1), strikesRowY }); },
      { { strikesRow (2), 1 } }, "STRIKES 2  1" },
    { "ShiftStrikesOneGoesToFour", [] (WheelRig& w) { w.set (strikesRow (3), 1); },
      [] (WheelRig& w) { w.click ({ w.columnX (2), strikesRowY }, shift); },
      { { strikesRow (3), 4 } }, "STRIKES 3  4" },
    { "ALengthDraggedToTheLeftEdgeOfPageTwo",
      [] (WheelRig& w)
      {
          // The length goes into the parameter and into the record handed to the view, so that the
          // two agree on 40 when the drag begins.
          w.set (rows::edgeLength, 40);
          w.view.frame (quietRecord (40));
      },
      [] (WheelRig& w)
      {
          // The tab shows page 2, whose first step is 33. A length of 40 puts the mark 40 - 32 = 8
          // columns in, at x 288, and dragging it to x 10 leaves 32 + 0 columns.
          w.click ({ 350, tabY });
          w.press ({ 10 + 8 * 34.75f, edgeY (0.5f) });
          w.drag ({ 10, edgeY (0.5f) });
          w.release ({ 10, edgeY (0.5f) });
      },
      { { rows::edgeLength, 32 } }, "LANE LENGTH" },
    { "ALengthDraggedFarRightOnPageThree",
      [] (WheelRig& w)
      {
          w.set (rows::strikesLength, 50);
          w.view.frame (quietRecord (16, 16, 16, 50));
      },
      [] (WheelRig& w)
      {
          // Page 3 begins after step 48, so a length of 50 has its mark two columns in, at x 79.5.
          // The drag far past the right side stops at 64, the last step.
          w.click ({ 500, tabY });
          w.press ({ 10 + 2 * 34.75f, strikesRowY });
          w.drag ({ 3000, strikesRowY });
          w.release ({ 3000, strikesRowY });
      },
      { { rows::strikesLength, 64 } }, "LANE LENGTH" },
    { "OneStepShape", {},
      [] (WheelRig& w)
      {
          // The click only opens the menu; the value is written when its callback gets an item id.
          // Ids count from 1, so 4 picks shape 3, STROP.
          w.click ({ w.columnX (6), shapeRowY });
          // A failed ASSERT leaves only this lambda. The test body has to ask for a fatal failure
          // itself after calling `act`.
          ASSERT_TRUE (w.menuDone != nullptr);
          w.menuDone (4);
      },
      { { shapeRow (7), 3 } }, "SHAPE 7  STROP" },
    { "EveryStepShape", {},
      [] (WheelRig& w)
      {
          w.click ({ w.columnX (6), shapeRowY });
          ASSERT_TRUE (w.menuDone != nullptr);
          // The ids of the EVERY STEP submenu start at 101, so 105 is shape 4, NICK, for all
          // steps.
          w.menuDone (105);
      },
      everyShape (4), "EVERY STEP  NICK" },
    { "ANotchOverAnEdgeStep", [] (WheelRig& w) { w.set (edgeRow (1), 0.5f); },
      [] (WheelRig& w) { w.wheel ({ w.columnX (0), edgeY (0.5f) }, 0.195f); },
      { { edgeRow (1), 0.04875f, true } }, "EDGE 1" },
    { "AShiftedNotchOverABiteStep", [] (WheelRig& w) { w.set (biteRow (2), 0.5f); },
      [] (WheelRig& w) { w.wheel ({ w.columnX (1), biteY (0.5f) }, -0.195f, shift); },
      { { biteRow (2), -0.0121875f, true } }, "BITE 2" },
    { "AnAltNotchInTheEdgeLaneTurnsBite", [] (WheelRig& w) { w.set (biteRow (3), 0.5f); },
      [] (WheelRig& w) { w.wheel ({ w.columnX (2), edgeY (0.5f) }, 0.195f, alt); },
      { { biteRow (3), 0.04875f, true } }, "BITE 3" },
    { "ATabClickAndDoubleClickChangeNoValue", {},
      [] (WheelRig& w)
      {
          // A click shows the page and stops the following; a double click shows it and starts the
          // following again. Neither may begin a host gesture, which the test checks through the
          // null label.
          w.click ({ 200, tabY });
          EXPECT_EQ (w.view.getPage(), 1);
          EXPECT_FALSE (w.view.isFollowing());
          w.doubleClick ({ 350, tabY });
          EXPECT_EQ (w.view.getPage(), 2);
          EXPECT_TRUE (w.view.isFollowing());
      },
      {}, nullptr },
};

// GoogleTest finds this by argument lookup, so it has to share the namespace of EditCase. Without
// it a failure would print the raw bytes of the struct.
void PrintTo (const EditCase& c, std::ostream* os) { *os << c.name; }

class Edits : public ::testing::TestWithParam<EditCase> {};

std::string editName (const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; }
} // namespace

// Runs one case in a fixed order: prepare, close that transaction, note the state, edit, compare
// the whole table of values, then undo once and compare the whole table again.
TEST_P (Edits, OneNamedUndoStepThatUndoTakesBack)
{
    const auto& c = GetParam();
    WheelRig w;
    // Calling an empty std::function throws, and most cases have no preparation.
    if (c.prepare)
        c.prepare (w);
    // What `prepare` set must be recorded and closed off first. Otherwise the single undo below
    // would take it back too, and STRIKES 2 would return to its initial value instead of the
    // prepared 4.
    w.processor.recordChanges();
    w.processor.undoManager.beginNewTransaction();

    const auto before = w.processor.currentValues();
    const auto labelBefore = w.processor.undoManager.getUndoDescription();
    // Counted after the preparation, so a higher number later can only come from the edit.
    const int begunBefore = w.gestures.begun;

    c.act (w);
    // Picks up an ASSERT that failed inside `act`; the comparisons below would only add misleading
    // failures.
    if (::testing::Test::HasFatalFailure())
        return;

    // What changed is what should have, and nothing else.
    auto wanted = before;
    // Starts from the values before the edit and replaces just the listed rows. A relative entry
    // adds to the old value, so 0.5 with a notch of 0.04875 wants 0.54875.
    for (const auto& e : c.expect)
        wanted[(size_t) e.row] = e.relative ? before[(size_t) e.row] + e.value : e.value;
    const auto after = w.processor.currentValues();
    // Going through the full table also catches an edit that reaches a neighbouring step or
    // another lane.
    for (size_t row = 0; row < after.size(); ++row)
        EXPECT_NEAR (after[row], wanted[row], 1.0e-5f) << "row " << row;

    // An edit has to leave nothing open: no host gesture, no stroke and no readout text.
    EXPECT_TRUE (w.gestures.allEnded());
    EXPECT_FALSE (w.view.isLaneGestureOn());
    EXPECT_TRUE (w.view.getDragReadout().isEmpty());

    // With no undo step expected, the label on top of the history must be the one from before, and
    // not even an empty gesture may have been sent to the host.
    if (c.label == nullptr)
    {
        EXPECT_EQ (w.processor.undoManager.getUndoDescription(), labelBefore);
        EXPECT_EQ (w.gestures.begun, begunBefore);
        return;
    }

    EXPECT_GT (w.gestures.begun, begunBefore);
    EXPECT_EQ (w.undoLabel(), c.label);
    // One undo has to be enough, also for the 64 writes of EVERY STEP. If they were spread over
    // several transactions, some rows would still differ below.
    ASSERT_TRUE (w.processor.undoManager.undo());
    const auto undone = w.processor.currentValues();
    for (size_t row = 0; row < undone.size(); ++row)
        EXPECT_NEAR (undone[row], before[row], 1.0e-5f) << "row " << row << " after undo";
}

INSTANTIATE_TEST_SUITE_P (WheelEdit, Edits, ::testing::ValuesIn (edits), editName);

//==============================================================================
TEST (WheelEdit, TheShapeMenuListsTheEngineShapesAndTicksTheStepOne)
{
    // Holds plain copies of what is checked, so the list stays usable after the menu it was read
    // from is gone.
    struct Item
    {
        int id;
        juce::String text;
        bool ticked, header, separator;
        bool sub;
    };
    // The iterator does not go into submenus unless asked to, so EVERY STEP counts as one item
    // here and its contents are read separately below.
    const auto itemsOf = [] (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& i = it.getItem();
            items.push_back ({ i.itemID, i.text, i.isTicked, i.isSectionHeader, i.isSeparator, i.subMenu != nullptr });
        }
        return items;
    };

    // The row counts steps from 1 and shapeMenu takes a column from 0, so shapeRow (7) and
    // shapeMenu (6) mean the same step.
    WheelRig w;
    w.set (shapeRow (7), 6);
    const auto torve = itemsOf (w.view.shapeMenu (6));
    // One header, five shapes, a separator, five more shapes, a separator and the submenu make 14.
    ASSERT_EQ (torve.size(), 14u);
    EXPECT_TRUE (torve[0].header);
    EXPECT_EQ (torve[0].text, "STEP 7");
    const char* names[] = { "HONE", "POINT", "BLADE", "STROP", "NICK" };
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ (torve[(size_t) k + 1].id, k + 1);
        EXPECT_EQ (torve[(size_t) k + 1].text, names[k]);
        EXPECT_FALSE (torve[(size_t) k + 1].ticked);
    }
    EXPECT_TRUE (torve[6].separator);
    // The separator at index 6 moves the later shapes by one: shape k sits at k + 1 up to 4 and at
    // k + 2 from 5 on. Shape 6, the one set above, is therefore at index 8.
    EXPECT_EQ (torve[8].text, "E");
    EXPECT_TRUE (torve[8].ticked);
    EXPECT_EQ (torve[11].text, "U");
    EXPECT_TRUE (torve[12].separator);
    EXPECT_EQ (torve[13].text, "EVERY STEP");
    EXPECT_TRUE (torve[13].sub);

    juce::PopupMenu every;
    // The menu is kept in a variable because the iterator reads from it during the loop; a
    // temporary would be gone after the loop's first statement.
    const auto menu = w.view.shapeMenu (6);
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu != nullptr)
            every = *it.getItem().subMenu;
    const auto subItems = itemsOf (every);
    ASSERT_EQ (subItems.size(), 10u);
    // Shape k has the id 101 + k, clear of the ids for a single step. Nothing is ticked, since
    // these items stand for all steps and not for one value.
    for (int k = 0; k < 10; ++k)
    {
        EXPECT_EQ (subItems[(size_t) k].id, 101 + k);
        EXPECT_FALSE (subItems[(size_t) k].ticked);
    }

    // The wording comes from the last record given to the view, so a frame is needed before the
    // menu is asked for again. The item positions stay as they were.
    auto glass = quietRecord();
    glass.engineMix = 1.0f;
    w.view.frame (glass);
    const auto shards = itemsOf (w.view.shapeMenu (6));
    EXPECT_EQ (shards[0].text, "SHARD 7");
    EXPECT_EQ (shards[4].text, "NOTCH");
    EXPECT_EQ (shards[5].text, "PEAK");
}

// The menu's callback can come long after the click, and even after the view is gone. The view is
// built by hand here so that it can be destroyed while the processor lives on to be checked.
TEST (WheelEdit, ADismissedMenuOrAViewGoneChangesNothing)
{
    tolm::test::ProcessorRig rig;
    auto view = std::make_unique<WheelView> (*rig.processor);
    view->setBounds (0, 0, 576, 262);
    std::function<void (int)> done;
    // Takes the place of the real popup: the menu is dropped and the callback kept, to be called
    // when the test chooses.
    view->showMenu = [&] (juce::PopupMenu, std::function<void (int)> callback) { done = std::move (callback); };

    // At x 100 the press is (100 - 10) / 34.75 = 2.6 columns in, so it opens the menu of column 2.
    juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), { 100, shapeRowY },
                            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0, 0, 0, 0, view.get(),
                            view.get(), juce::Time::getCurrentTime(), { 100, shapeRowY }, juce::Time::getCurrentTime(), 1, false);
    view->mouseDown (press);
    ASSERT_TRUE (done != nullptr);

    const auto before = rig.processor->currentValues();
    // JUCE reports 0 when a menu is closed without a choice.
    done (0);
    EXPECT_EQ (rig.processor->currentValues(), before);

    view.reset();
    // With the view alive, 105 would write shape 4 to all steps. With the view gone the callback
    // must touch neither the view nor the values.
    done (105);
    EXPECT_EQ (rig.processor->currentValues(), before);
}

TEST (WheelEdit, TheDragReadoutSaysWhatTheDragSets)
{
    WheelRig w;
    // Column 4 is step 5 in the text, while the hover index below stays the column counted from 0.
    w.press ({ w.columnX (4), edgeY (0.73f) });
    EXPECT_EQ (w.view.getDragReadout(), "EDGE 5  73%");
    EXPECT_EQ (w.view.getPane().laneReadout, "EDGE 5  73%");
    EXPECT_EQ (w.view.getHoverIndex(), 4);
    w.drag ({ w.columnX (7), edgeY (0.125f) });
    // The y for 0.125 is exactly 216, so the percentage is a true tie at 12.5 and not a rounding
    // accident of the coordinates.
    EXPECT_EQ (w.view.getDragReadout(), "EDGE 8  12%") << "12.5 rounds to the even 12";
    w.release ({ w.columnX (7), edgeY (0.125f) });
    EXPECT_TRUE (w.view.getPane().laneReadout.isEmpty());

    // Value 1 lies at y 225, the row's upper border, which still belongs to BITE.
    w.press ({ w.columnX (0), biteY (1.0f) });
    EXPECT_EQ (w.view.getDragReadout(), "BITE 1  100%");
    w.release ({ w.columnX (0), biteY (1.0f) });

    // With 16 steps the length mark stands at 10 + 16 * 34.75 = 566, the right end of the content.
    // Five columns from the left is x 183.75.
    w.press ({ 566, edgeY (0.5f) });
    w.drag ({ 10 + 5 * 34.75f, edgeY (0.5f) });
    EXPECT_EQ (w.view.getDragReadout(), "EDGE LENGTH  5");
    w.release ({ 10 + 5 * 34.75f, edgeY (0.5f) });
}

// The press decides which lane a stroke belongs to. After that the mouse may go anywhere: its
// height is held to 0..1 and its column to the shown sixteen, so the row below and the next page
// are never written.
TEST (WheelEdit, AStrokeOutsideTheLaneWritesItsEdgesAndNeverChangesPage)
{
    WheelRig w;
    w.press ({ w.columnX (3), edgeY (0.5f) });
    w.drag ({ w.columnX (3), 20.0f });          // above the lane, into the drawing
    EXPECT_FLOAT_EQ (w.value (edgeRow (4)), 1.0f);
    w.drag ({ w.columnX (3), 261.0f });         // below it
    EXPECT_FLOAT_EQ (w.value (edgeRow (4)), 0.0f);
    w.drag ({ -40.0f, 261.0f });                // left of the content: column 0
    EXPECT_FLOAT_EQ (w.value (edgeRow (1)), 0.0f);
    w.drag ({ 900.0f, edgeY (1.0f) });          // right of it: column 15
    EXPECT_FLOAT_EQ (w.value (edgeRow (16)), 1.0f);
    w.release ({ 900.0f, edgeY (1.0f) });
    EXPECT_EQ (w.view.getPage(), 0);
    EXPECT_TRUE (w.gestures.allEnded());
}

TEST (WheelEdit, TheShownPageStaysWhileAStrokeIsUnderWay)
{
    WheelRig w;
    // With the whole lane at zero, a value written to the wrong page stands out in the check
    // below.
    for (int s = 1; s <= 64; ++s)
        w.set (edgeRow (s), 0.0f);

    // Step index 15 is the last one of page 0, so the next move of the clock crosses to page 1.
    auto playing = quietRecord();
    playing.clockRunning = true;
    playing.steps[0] = 15;
    w.view.frame (playing);
    ASSERT_TRUE (w.view.isFollowing());
    ASSERT_EQ (w.view.getPage(), 0);

    w.press ({ w.columnX (2), edgeY (1.0f) });
    playing.steps[0] = 20;                       // the playing step moves to page 1
    playing.stepCounter = 20;
    w.view.frame (playing);
    EXPECT_EQ (w.view.getPage(), 0) << "the page waits for the stroke to end";
    w.drag ({ w.columnX (5), edgeY (1.0f) });
    w.release ({ w.columnX (5), edgeY (1.0f) });

    // Columns 2 to 5 are steps 3 to 6 on page 0. Had the page turned during the stroke, the drag
    // would have written to steps from 17 on.
    for (int s = 1; s <= 64; ++s)
        EXPECT_FLOAT_EQ (w.value (edgeRow (s)), s >= 3 && s <= 6 ? 1.0f : 0.0f) << "step " << s;

    // The same record is enough: the page is worked out anew in each frame and needs no further
    // step of the clock.
    w.view.frame (playing);
    EXPECT_EQ (w.view.getPage(), 1) << "following resumes once the stroke ended";
}

namespace
{
// Another transaction begun straight after the edit, as the editor's gesture naming
// begins one on the next press, with a change of its own recorded into it.
void anotherStep (WheelRig& w)
{
    w.processor.undoManager.beginNewTransaction();
    w.set (rows::swing, 0.4f);
    w.processor.recordChanges();
}
} // namespace

// Two undos take the history apart: the first may remove only the swing change, the second only
// the click. If the click were recorded late, it would slip into the swing transaction and both
// would vanish together.
TEST (WheelEdit, AStrikesClickFollowedAtOnceByAnotherStepKeepsItsOwn)
{
    WheelRig w;
    // Records whatever is still pending, so that it cannot count as part of the click's step.
    w.processor.recordChanges();
    const float swing = w.value (rows::swing);

    w.click ({ w.columnX (0), strikesRowY });
    // A plain click goes up by one, here from 1 to 2, and from 4 back to 1; shift goes the other
    // way. The label below names the step first and then its new value.
    ASSERT_FLOAT_EQ (w.value (strikesRow (1)), 2.0f);
    anotherStep (w);

    ASSERT_TRUE (w.processor.undoManager.undo());
    EXPECT_FLOAT_EQ (w.value (rows::swing), swing);
    EXPECT_FLOAT_EQ (w.value (strikesRow (1)), 2.0f) << "the click is a step of its own";
    EXPECT_EQ (w.undoLabel(), "STRIKES 1  2");
    ASSERT_TRUE (w.processor.undoManager.undo());
    EXPECT_FLOAT_EQ (w.value (strikesRow (1)), 1.0f);
}

TEST (WheelEdit, AStrokeFollowedAtOnceByAnotherStepKeepsItsOwn)
{
    WheelRig w;
    // Gives the step a known value to come back to, recorded before the stroke so that it is not
    // part of it.
    w.set (edgeRow (2), 0.1f);
    w.processor.recordChanges();

    // Press and release without a drag between them: the press alone writes the value, and the
    // release has to close the step before the next transaction begins.
    w.press ({ w.columnX (1), edgeY (0.9f) });
    w.release ({ w.columnX (1), edgeY (0.9f) });
    anotherStep (w);

    ASSERT_TRUE (w.processor.undoManager.undo());
    EXPECT_NEAR (w.value (edgeRow (2)), 0.9f, 1.0e-6f);
    EXPECT_EQ (w.undoLabel(), "STEPS  EDGE");
    ASSERT_TRUE (w.processor.undoManager.undo());
    EXPECT_NEAR (w.value (edgeRow (2)), 0.1f, 1.0e-6f);
}

TEST (WheelEdit, APopupClickBelowTheDrawingIsLeftToTheEditor)
{
    WheelRig w;
    const auto before = w.processor.currentValues();
    const auto label = w.processor.undoManager.getUndoDescription();

    // The right button, and the left one with ctrl held.
    for (const int mods : { (int) right, left | ctrl })
    {
        const auto send = [&] (juce::Point<float> at, juce::Point<float> to)
        {
            // These calls go straight to the view and not through the rig's press, so the press
            // position is set by hand.
            w.downAt = at;
            w.view.mouseDown (w.event (at, juce::ModifierKeys (mods)));
            w.view.mouseDrag (w.event (to, juce::ModifierKeys (mods)));
            // Takes the button bits out for the release but leaves ctrl held.
            w.view.mouseUp (w.event (to, juce::ModifierKeys (mods & ~(int) (left | right))));
        };
        // One try for each thing a left press could start: a stroke, a strikes change, a drag of
        // the length mark and the shape menu.
        send ({ w.columnX (2), edgeY (0.9f) }, { w.columnX (6), edgeY (0.1f) });
        send ({ w.columnX (2), strikesRowY }, { w.columnX (2), strikesRowY });
        send ({ 566, edgeY (0.5f) }, { 100, edgeY (0.5f) });
        send ({ w.columnX (2), shapeRowY }, { w.columnX (2), shapeRowY });
    }
    EXPECT_EQ (w.processor.currentValues(), before);
    EXPECT_EQ (w.processor.undoManager.getUndoDescription(), label);
    EXPECT_EQ (w.gestures.begun, 0);
    EXPECT_TRUE (w.menuDone == nullptr);
}

// Whether a lane gesture starts is decided at the press. Dragging down into the EDGE lane
// afterwards, with the button still held, must not turn into a stroke.
TEST (WheelEdit, APressInTheDrawingStartsNoLaneGesture)
{
    WheelRig w;
    const auto before = w.processor.currentValues();
    w.press ({ 200, 60 });
    EXPECT_FALSE (w.view.isLaneGestureOn());
    w.drag ({ 200, edgeY (0.5f) });
    w.release ({ 200, edgeY (0.5f) });
    EXPECT_EQ (w.processor.currentValues(), before);
    EXPECT_EQ (w.gestures.begun, 0);
}

TEST (WheelEdit, HoverFollowsTheMouseBelowTheDrawingOnly)
{
    WheelRig w;
    w.move ({ w.columnX (3), edgeY (0.5f) });
    EXPECT_EQ (w.view.getHoverZone(), Zone::EdgeLane);
    EXPECT_EQ (w.view.getHoverIndex(), 3);
    EXPECT_EQ (w.view.getPane().hint, w.view.hint (Zone::EdgeLane)) << "the lanes speak from EdgeLane on";
    EXPECT_EQ (w.view.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));

    // The mark of a 16 step length stands here and takes the mouse before the lane under it does.
    w.move ({ 566, edgeY (0.5f) });
    EXPECT_EQ (w.view.getHoverZone(), Zone::EdgeLength);
    EXPECT_EQ (w.view.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));

    w.move ({ 200, 60 });
    EXPECT_EQ (w.view.getHoverZone(), Zone::None);
    EXPECT_EQ (w.view.getHoverIndex(), -1);
    EXPECT_TRUE (w.view.getPane().hint.isEmpty());

    w.move ({ 350, tabY });
    EXPECT_EQ (w.view.getHoverZone(), Zone::PageTab);
    // The point lies outside the 576 x 262 view, as when the mouse has left it.
    w.view.mouseExit (w.event ({ 700, 300 }, {}));
    EXPECT_EQ (w.view.getHoverZone(), Zone::None);

    // While a stroke is under way the hover stays and the help is silent.
    w.press ({ w.columnX (1), edgeY (0.5f) });
    EXPECT_TRUE (w.view.getPane().hint.isEmpty());
    // Leaving the view does not end a stroke, so the zone must stay. It is cleared by the release,
    // which comes outside the view.
    w.view.mouseExit (w.event ({ 700, 300 }, {}));
    EXPECT_EQ (w.view.getHoverZone(), Zone::EdgeLane);
    w.release ({ 700, 300 });
    EXPECT_EQ (w.view.getHoverZone(), Zone::None);
}

// A margin of 10 on both sides leaves a 20 wide view no content, so a column is 0 wide. Working
// out a column by dividing by that width would give an infinite or undefined index.
TEST (WheelEdit, AViewWithoutColumnsWritesColumnZeroAndNothingUndefined)
{
    WheelRig w (20, 200);
    for (int s = 1; s <= 16; ++s)
        w.set (edgeRow (s), 0.0f);

    // The EDGE lane spans y 132..161 at any x; the length mark stands at x 10.
    w.press ({ 19, 140 });
    w.drag ({ 2, 140 });
    w.release ({ 2, 140 });
    // The lane is 161 - 132 = 29 units tall and y 140 is 21 units above its bottom.
    EXPECT_NEAR (w.value (edgeRow (1)), 21.0f / 29.0f, 1.0e-5f);
    for (int s = 2; s <= 16; ++s)
        EXPECT_FLOAT_EQ (w.value (edgeRow (s)), 0.0f) << s;
    EXPECT_TRUE (std::isfinite (w.value (edgeRow (1))));

    // One unit from the mark this press takes hold of the length, while the press at x 19 above
    // drew a stroke. With no width to measure, the length comes out at its lowest value, 1.
    w.press ({ 11, 140 });
    w.drag ({ 15, 140 });
    EXPECT_EQ (w.view.getDragReadout(), "EDGE LENGTH  1");
    w.release ({ 15, 140 });
    EXPECT_FLOAT_EQ (w.value (rows::edgeLength), 1.0f);
    EXPECT_TRUE (w.gestures.allEnded());
}

// Hosts expect an end for each begun gesture, so the view has to send it from its destructor when
// no mouse up ever comes.
TEST (WheelEdit, AViewDestroyedMidStrokeEndsItsGestures)
{
    tolm::test::ProcessorRig rig;
    GestureWatch gestures;
    rig.processor->addListener (&gestures);
    {
        WheelView view (*rig.processor);
        view.setBounds (0, 0, 576, 262);
        const juce::Point<float> p (50, edgeY (0.5f));
        view.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                          juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0, 0, 0, 0,
                                          &view, &view, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false));
        ASSERT_GT (gestures.begun, 0);
        EXPECT_FALSE (gestures.allEnded());
    }
    // The inner scope has destroyed the view by now, without a release. The processor and the
    // listener are declared outside it so that the end can still be delivered and counted.
    EXPECT_TRUE (gestures.allEnded());
    // The watch is declared after the rig and so is destroyed first; it must be off the listener
    // list before that.
    rig.processor->removeListener (&gestures);
}

// The wording switches at an engine mix of exactly 0.5: 0.49 still gives the first set of words,
// 0.5 the second.
TEST (WheelEdit, TheViewWordsItsHelpByTheRecordEngine)
{
    WheelRig rig;
    auto record = quietRecord();
    record.engineMix = 0.49f;
    rig.view.frame (record);
    EXPECT_EQ (rig.view.hint (Zone::EdgeLane), tolm::vorlanix::ui::wheel::hint (Zone::EdgeLane, false));
    record.engineMix = 0.5f;
    rig.view.frame (record);
    EXPECT_EQ (rig.view.hint (Zone::EdgeLane), tolm::vorlanix::ui::wheel::hint (Zone::EdgeLane, true));
}
