#pragma once

#include "engine/EngineView.h"
#include "views/AnimaPane.h"
#include "views/KeptStroke.h"
#include "views/WheelGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// The wheel view: the ÁNIMA drawing on top and, below it, four page tabs and the four
// step lanes of the shown page (16 of the 64 steps). The user draws EDGE and BITE across
// the steps, picks a step's SHAPE, clicks its STRIKES, drags a lane's length and turns
// the mouse wheel over a step; every change is set inside host gestures and is one undo
// step named here, so the editor's own gesture naming leaves presses on this view alone.
//
// The editor's refresh calls frame() on every tick with its fresh copy of engine A's
// record; the view repaints its drawing as the drawing rate and what changed decide, and
// its lanes only when what they draw changed. The view is opaque: it paints its corners
// outside the rounded frame as the content shows them there. The editor calls
// getPane().setupZones() once where it builds the view, so the drawing can be played.
// Message thread only.
class WheelView : public juce::Component
{
public:
    using Zone = wheel::Zone;

    explicit WheelView (TolmVorlanixProcessor& processor);
    ~WheelView() override;

    //==============================================================================
    // Geometry and help, from the current size, page and the record's lane lengths.

    // The zone under p and, in `index`, the tab or the step under it (-1 for none).
    Zone zoneAt (juce::Point<float> p, int& index) const noexcept;
    juce::Rectangle<float> resRow() const noexcept       { return geometry().biteRow(); }
    juce::Rectangle<float> ratchetRow() const noexcept   { return geometry().strikesRow(); }
    wheel::Geometry geometry() const noexcept;

    // The help text of a zone, worded for the engine of the view's record.
    juce::String hint (Zone zone) const;

    //==============================================================================
    // What the editor calls and installs.

    // One frame: the view's step pulse, page following and the hash of what it shows,
    // then the drawing's frame and its scene's, then the repaint by the drawing rate: the
    // drawing's rectangle, and the lanes too when what they draw changed since they were
    // last repainted. Returns whether it repainted.
    bool frame (const EngineView& record);

    // What the scene's frame is made from: the playing page's step levels (0 past the
    // EDGE length, lifted on the playing step) and the record's bite, peak and cut.
    tolm::anima::Scene::Cues sceneCues (const EngineView& record, float dt) const noexcept;

    // What step column `column` (0..15) of the lanes may draw on: the column widened to
    // hold its strikes' dots and strokes, from just above the EDGE lane to the foot; and
    // what the page tabs may draw on.
    static juce::Rectangle<float> columnArea (const wheel::Geometry& geo, int column) noexcept;
    static juce::Rectangle<float> tabsArea (const wheel::Geometry& geo) noexcept;

    // Whether a length mark stands on a side of the column, where a column's repaint
    // alone would cut it.
    bool markBeside (int column) const noexcept;

    // The line of values the drawing shows top left (the editor's readout).
    std::function<juce::String()> readoutProvider;

    // The drawing: its rate (the view setting) and its status callback are the editor's.
    AnimaPane& getPane() noexcept               { return pane; }
    const AnimaPane& getPane() const noexcept   { return pane; }

    // The clocks and the showing test the frame and the painter read; tests replace them.
    std::function<juce::uint32()> millisecondClock { [] { return juce::Time::getMillisecondCounter(); } };
    std::function<double()> hiResClock { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    std::function<bool()> showing;

    // Repaints one rectangle of the view; tests watch what the frame repaints.
    std::function<void (juce::Rectangle<int>)> repaintArea;

    // Shows the SHAPE menu and hands the chosen id to the callback (0 when dismissed);
    // by default asynchronously at the mouse, attached to this view.
    std::function<void (juce::PopupMenu, std::function<void (int)>)> showMenu;

    //==============================================================================
    // The SHAPE menu of one step (0..63): ids 1..10 the step's shape, 101..110 every step's.
    juce::PopupMenu shapeMenu (int step) const;

    // Acts on a SHAPE menu's result for `step`, with the shape names the menu showed.
    void applyShape (int step, int result, const juce::StringArray& names);

    // The ten shape names of the record's engine.
    juce::StringArray shapeNames() const;

    //==============================================================================
    // State, as the painter and tests read it.
    int getPage() const noexcept                      { return page; }
    bool isFollowing() const noexcept                 { return following; }
    Zone getHoverZone() const noexcept                { return hoverZone; }
    int getHoverIndex() const noexcept                { return hoverIndex; }
    bool isLaneGestureOn() const noexcept             { return laneGesture; }
    const juce::String& getDragReadout() const noexcept { return dragReadout; }
    float getPulse() const noexcept                   { return pulse; }
    std::uint64_t getShownHash() const noexcept       { return shownHash; }
    const EngineView& getRecord() const noexcept      { return record; }

    // A step's value as the lanes show it: the value heard in the last block while that
    // block is at most 399 ms old, else the parameter's own.
    float shownValue (int row) const noexcept;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    // Opens the row's host gesture unless it is open, then sets its real value.
    void set (int row, float value);

    // Ends every open gesture in the order they opened and records the changes into the
    // step they belong to, before anything else can begin another.
    void endGestures();

    // Names the undo step the following changes belong to.
    void beginStep (const juce::String& label);

    void showShapeMenu (int step);
    void strokeTo (juce::Point<float> p);
    void dragLength (float x);
    void strike (int step, bool backwards);
    void turnWheel (Zone zone, int step, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);

    // The drawing's rectangle, help and lane readout, as the view stands now.
    void handPane();

    bool heardIsFresh() const noexcept;
    float valueOf (int row, bool fresh) const noexcept;

    std::uint64_t hashShown (const EngineView& record) const noexcept;

    void paintGround (juce::Graphics&, const wheel::Geometry&, juce::Rectangle<float> area);
    void paintCorners (juce::Graphics&, const wheel::Geometry&) const;
    void paintTabs (juce::Graphics&, const wheel::Geometry&, bool fresh) const;
    // The SHAPE and STRIKES colours past the length and inside it, the same for every
    // column: worked out once a paint.
    struct RowInks
    {
        juce::Colour faded, plain;
    };
    void paintColumn (juce::Graphics&, const wheel::Geometry&, int column, bool fresh, const RowInks& inks) const;
    void paintMarks (juce::Graphics&, const wheel::Geometry&) const;

    TolmVorlanixProcessor& processor;
    AnimaPane pane;

    // Lanes and gestures.
    int page = 0;
    bool following = true;
    Zone hoverZone = Zone::None;
    int hoverIndex = -1;
    Zone pressedZone = Zone::None;
    bool laneGesture = false;
    bool biteMode = false;
    bool touchInDrawing = false;
    int lastColumn = -1;
    juce::Array<int> openGestures;
    juce::String dragReadout;

    // The frame.
    std::uint64_t shownHash = 0;
    EngineView record;
    float pulse = 0.0f;
    std::int64_t lastStepCounter = 0;
    juce::uint32 lastFrameMs = 0;
    bool framed = false;

    // Keys of the parts of the lanes: what every part draws from, the tabs, and each step
    // column of the shown page; kept as they were when the lanes were last repainted, so
    // that only the parts whose own key changed are repainted.
    struct LanesParts
    {
        std::uint64_t whole = 0, tabs = 0;
        std::array<std::uint64_t, wheel::kStepsPerPage> columns {};

        bool operator== (const LanesParts& o) const noexcept
        {
            return whole == o.whole && tabs == o.tabs && columns == o.columns;
        }
        bool operator!= (const LanesParts& o) const noexcept { return ! (*this == o); }
    };
    LanesParts lanesParts() const noexcept;
    LanesParts partsRepainted;

    // The view's ground gradient, drawn at the pixel scale, and what it was drawn for.
    struct GroundKey
    {
        juce::uint32 top = 0, bottom = 0;
        int width = 0, height = 0;
        bool operator== (const GroundKey& o) const noexcept
        {
            return top == o.top && bottom == o.bottom && width == o.width && height == o.height;
        }
    };
    juce::Image groundImage;
    GroundKey groundKey;

    // Each column's bar outlines (its stroke and the vowel's), the rounded frame's and
    // each page tab's, as last painted.
    struct BarStrokes
    {
        KeptStroke stroke, vowel;
    };
    mutable std::array<BarStrokes, wheel::kStepsPerPage> barStrokes;
    mutable KeptStroke frameStroke;
    mutable std::array<KeptStroke, wheel::kPages> tabStrokes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelView)
};

} // namespace tolm::vorlanix::ui
