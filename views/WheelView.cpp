/*
 * Joins the wheel view to the processor: it answers layout and zone questions through the wheel
 * functions, reads the values to show, and writes edits back as host gestures. An edit runs in a
 * fixed order: beginStep names the undo step, set writes any number of rows and opens a gesture
 * for each on first touch, and endGestures closes them and records the result. The shape menu
 * follows the same path once its answer arrives.
 */
#include "views/WheelView.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "processor/TolmVorlanixProcessor.h"
#include "views/OnScreen.h"

#include <cmath>

namespace tolm::vorlanix::ui
{

WheelView::WheelView (TolmVorlanixProcessor& p)
    : processor (p), pane (p, *this)
{
    // Promises JUCE that painting covers the whole area, since nothing is drawn behind an opaque
    // component.
    setOpaque (true);
    // readoutProvider is looked up at each call, so it may be set after construction; until then
    // the readout is empty.
    pane.readoutProvider = [this] { return readoutProvider ? readoutProvider() : juce::String(); };
    pane.hiResClock = [this] { return hiResClock(); };
    showing = [onScreen = OnScreen (*this)]() mutable { return onScreen(); };
    repaintArea = [this] (juce::Rectangle<int> area) { repaint (area); };
    showMenu = [this] (juce::PopupMenu menu, std::function<void (int)> done)
    {
        // Returns at once. done runs later with the chosen id, or with 0 when the menu is
        // dismissed.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(), std::move (done));
    };
}

WheelView::~WheelView()
{
    // A host must never see a gesture begin that does not end.
    endGestures();
}

wheel::Geometry WheelView::geometry() const noexcept
{
    return wheel::Geometry::of ((float) getWidth(), (float) getHeight());
}

WheelView::Zone WheelView::zoneAt (juce::Point<float> p, int& index) const noexcept
{
    return wheel::zoneAt (geometry(), page, wheel::lengthsOf (record), p, index);
}

juce::String WheelView::hint (Zone zone) const
{
    return wheel::hint (zone, record.engineMix >= 0.5f);
}

void WheelView::resized()
{
    pane.area = geometry().drawing();
}

// The engine's values count as current up to and including 399 ms after the last block. After
// that, shownValue falls back to the parameters, so edits still show when no audio runs.
bool WheelView::heardIsFresh() const noexcept
{
    return millisecondClock() - processor.lastBlockMs.load (std::memory_order_relaxed) <= 399u;
}

float WheelView::shownValue (int row) const noexcept
{
    return valueOf (row, heardIsFresh());
}

// fresh is passed in so that a caller reading many rows can ask the clock once and take them all
// from one source. A row out of range reads the nearest one, whereas set() ignores it.
float WheelView::valueOf (int row, bool fresh) const noexcept
{
    row = juce::jlimit (0, kNumParams - 1, row);
    return fresh ? processor.heardValues[(size_t) row].load (std::memory_order_relaxed)
                 : processor.rawValues[(size_t) row]->load();
}

void WheelView::handPane()
{
    pane.area = geometry().drawing();
    // The comparison relies on None and Wheel being the lowest zones, which have no hint. During a
    // lane gesture the hint is dropped.
    pane.hint = hoverZone >= Zone::PageTab && ! laneGesture ? hint (hoverZone) : juce::String();
    pane.laneReadout = dragReadout;
}

//==============================================================================
void WheelView::beginStep (const juce::String& label)
{
    processor.beginStep (label);
}

// value is in the parameter's own units and is converted to 0..1 for the host. Call beginStep
// first, so the change lands in its named step, and endGestures afterwards.
void WheelView::set (int row, float value)
{
    if (row < 0 || row >= kNumParams || ! std::isfinite (value))
        return;

    auto* parameter = processor.tableParams[(size_t) row];
    // One gesture per row, however often a drag returns to it; opening it twice would leave the
    // begin and end calls unpaired.
    if (! openGestures.contains (row))
    {
        openGestures.add (row);
        parameter->beginChangeGesture();
    }
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void WheelView::endGestures()
{
    // Makes a second call harmless, such as the destructor's after a finished edit.
    if (openGestures.isEmpty())
        return;

    for (const int row : openGestures)
        processor.tableParams[(size_t) row]->endChangeGesture();
    openGestures.clearQuick();

    // The parameter state mirrors changes into its tree (and so into the undo step) on a
    // timer that backs off to 500 ms; recorded now, they cannot slip into the next step.
    processor.recordChanges();
}

//==============================================================================
juce::StringArray WheelView::shapeNames() const
{
    // The order is the stored value: the item at index k is written to the parameter as k, so
    // names must not be reordered.
    if (record.engineMix >= 0.5f)
        return { "LP", "BP", "HP", "NOTCH", "PEAK", "A", "E", "I", "O", "U" };
    return { "HONE", "POINT", "BLADE", "STROP", "NICK", "A", "E", "I", "O", "U" };
}

juce::PopupMenu WheelView::shapeMenu (int step) const
{
    step = juce::jlimit (0, kMaxSteps - 1, step);
    const auto names = shapeNames();
    // rows::step counts steps from 1, while step here counts from 0.
    const int current = (int) processor.rawValues[(size_t) rows::step (laneShape, step + 1)]->load();

    juce::PopupMenu menu;
    menu.addSectionHeader ((record.engineMix >= 0.5f ? "SHARD " : "STEP ") + juce::String (step + 1));
    for (int k = 0; k < names.size(); ++k)
    {
        if (k == 5)
            menu.addSeparator();
        // Ids start at 1 because 0 is the answer of a dismissed menu. The EVERY STEP submenu uses
        // 101 to 110 for the same ten shapes.
        menu.addItem (k + 1, names[k], true, current == k);
    }

    juce::PopupMenu every;
    for (int k = 0; k < names.size(); ++k)
        every.addItem (101 + k, names[k]);
    menu.addSeparator();
    menu.addSubMenu ("EVERY STEP", every);
    return menu;
}

void WheelView::showShapeMenu (int step)
{
    juce::Component::SafePointer<WheelView> safe (this);
    // The names are kept from the moment of opening, so the undo label matches the words picked
    // even if the engine changes meanwhile. The safe pointer covers a view deleted while the menu
    // is open.
    showMenu (shapeMenu (step), [safe, step, names = shapeNames()] (int result)
    {
        if (auto* view = safe.getComponent())
            view->applyShape (step, result, names);
    });
}

void WheelView::applyShape (int step, int result, const juce::StringArray& names)
{
    // 3 and 103 both give k = 2, for one step and for every step. A dismissed menu gives -1, and
    // ids 11 to 100 give 10 or more; the next test rejects both.
    const int k = result > 100 ? result - 101 : result - 1;
    if (result <= 0 || step < 0 || step >= kMaxSteps || k < 0 || k >= juce::jmin (10, names.size()))
        return;

    if (result > 100)
    {
        // Begun once before the loop, so all the steps are undone together.
        beginStep ("EVERY STEP  " + names[k]);
        for (int s = 1; s <= kMaxSteps; ++s)
            set (rows::step (laneShape, s), (float) k);
    }
    else
    {
        beginStep ("SHAPE " + juce::String (step + 1) + "  " + names[k]);
        set (rows::step (laneShape, step + 1), (float) k);
    }
    // A menu choice has no mouse release to close its gestures, so they end here.
    endGestures();
    repaint();
}

} // namespace tolm::vorlanix::ui
