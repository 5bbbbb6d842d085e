#pragma once

// The wheel view on a real processor, with its clocks, its showing test and its SHAPE
// menu in the test's hands, and the mouse driven by synthetic events.

#include "engine/Rows.h"
#include "panels/HistoryPanel.h"
#include "support/ProcessorRig.h"
#include "views/WheelView.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace tolm::viewtest
{

namespace rows = tolm::vorlanix::rows;
using tolm::vorlanix::EngineView;
using tolm::vorlanix::ui::WheelView;
using Zone = WheelView::Zone;

constexpr auto left = juce::ModifierKeys::leftButtonModifier;
constexpr auto alt = juce::ModifierKeys::altModifier;
constexpr auto shift = juce::ModifierKeys::shiftModifier;
constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
constexpr auto right = juce::ModifierKeys::rightButtonModifier;

inline int edgeRow (int step)    { return rows::step (vorlanix::laneEdge, step); }
inline int biteRow (int step)    { return rows::step (vorlanix::laneBite, step); }
inline int shapeRow (int step)   { return rows::step (vorlanix::laneShape, step); }
inline int strikesRow (int step) { return rows::step (vorlanix::laneStrikes, step); }

// Counts every host gesture of the processor's parameters, so a test can tell that each
// one that began also ended.
struct GestureWatch : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        ++open[index];
        ++begun;
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { --open[index]; }

    // Whether every gesture that began has ended.
    bool allEnded() const
    {
        for (const auto& [index, count] : open)
            if (count != 0)
                return false;
        return true;
    }

    std::map<int, int> open;
    int begun = 0;
};

// A record with the clock stopped, the lengths given and every lane's step away from
// the shown page, so no column draws as playing.
inline EngineView quietRecord (int edge = 16, int bite = 16, int shape = 16, int strikes = 16)
{
    EngineView r;
    r.laneLengths[0] = edge;
    r.laneLengths[1] = bite;
    r.laneLengths[2] = shape;
    r.laneLengths[3] = strikes;
    for (auto& s : r.steps)
        s = 63;
    for (auto& s : r.laggedSteps)
        s = 63;
    return r;
}

struct WheelRig
{
    explicit WheelRig (int width = 576, int height = 262) : rig (false), processor (*rig.processor), view (processor)
    {
        view.setBounds (0, 0, width, height);
        view.millisecondClock = [this] { return ms; };
        view.hiResClock = [this] { return hiRes; };
        view.showing = [this] { return shown; };
        view.showMenu = [this] (juce::PopupMenu menu, std::function<void (int)> done)
        {
            lastMenu = std::move (menu);
            menuDone = std::move (done);
        };
        processor.addListener (&gestures);
    }

    ~WheelRig() { processor.removeListener (&gestures); }

    juce::MouseEvent event (juce::Point<float> p, juce::ModifierKeys mods, int clicks = 1) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 const_cast<WheelView*> (&view), const_cast<WheelView*> (&view), now, downAt, now, clicks, false);
    }

    void press (juce::Point<float> p, int mods = 0)
    {
        downAt = p;
        view.mouseDown (event (p, juce::ModifierKeys (left | mods)));
    }
    void drag (juce::Point<float> p, int mods = 0)    { view.mouseDrag (event (p, juce::ModifierKeys (left | mods))); }
    void release (juce::Point<float> p, int mods = 0) { view.mouseUp (event (p, juce::ModifierKeys (mods))); }
    void click (juce::Point<float> p, int mods = 0)
    {
        press (p, mods);
        release (p, mods);
    }
    void doubleClick (juce::Point<float> p)
    {
        click (p);
        press (p);
        view.mouseDoubleClick (event (p, juce::ModifierKeys (left), 2));
        release (p);
    }
    void move (juce::Point<float> p) { view.mouseMove (event (p, {})); }
    void wheel (juce::Point<float> p, float deltaY, int mods = 0)
    {
        juce::MouseWheelDetails details {};
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        view.mouseWheelMove (event (p, juce::ModifierKeys (mods)), details);
    }

    // The centre of step column c (0..15) at height y.
    float columnX (int c) const { return 10.0f + ((float) c + 0.5f) * view.geometry().colW; }

    void set (int row, float value) { rig.set (row, value); }
    float value (int row) const { return rig.value (row); }

    // The label of the step undo would take back.
    juce::String undoLabel() const
    {
        return tolm::vorlanix::ui::HistoryPanel::labelOf (processor.undoManager.getUndoDescription());
    }

    tolm::test::ProcessorRig rig;
    TolmVorlanixProcessor& processor;
    WheelView view;
    GestureWatch gestures;

    juce::uint32 ms = 100000;
    double hiRes = 100000.0;
    bool shown = true;
    juce::Point<float> downAt;

    juce::PopupMenu lastMenu;
    std::function<void (int)> menuDone;
};

} // namespace tolm::viewtest
