#pragma once

#include "pad/Axes.h"
#include "pad/Style.h"
#include "pad/Template.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tolm::pad
{

class Engine;

// The pad's window inside the editor: a header with the title and CLOSE, a column of
// keys (the four targets and their corner signs, ON, AXES, HOLD, RESET, TEMPLATES,
// RANDOM), the pad square, and a column for DRIVE (on/off, shape, rate, size).
//
// It only shows and drives the processor's pad engine, which works on without it. Every
// setting it changes goes through the engine's undoable writers. It never deletes
// itself: CLOSE and Esc call `onClose`, and whoever owns the panel decides. Nothing it
// opens outlives it: its menus act only while it exists, and it owns the save dialog.
// Message thread only.
class Panel : public juce::Component,
              public juce::Timer
{
public:
    // Asks for a MIDI learn menu of pad axes (0 X .. 3 W) under a title, shown at a
    // component.
    using Learn = std::function<void (const std::vector<int>& axes, const juce::String& title, juce::Component* at)>;
    // Puts a text on the status line.
    using Say = std::function<void (const juce::String&)>;

    // Any callback may be empty: without `learn` there is no MIDI learn, without `say`
    // no status text.
    Panel (Engine& engine, Style style, Learn learn, Say say);
    ~Panel() override;

    // The close request of CLOSE and Esc; without it both do nothing.
    std::function<void()> onClose;

    // Brings the keys up to date with the engine's settings and repaints.
    void refresh();

    void paint (juce::Graphics&) override;
    void resized() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // Every 33 ms: the dot's trail, the keys when a setting changed, the pad square.
    void timerCallback() override;

    //==============================================================================
    // The menus, each shown below the key that opens it. The show calls return at once;
    // the menu's choice arrives later and is acted on only while the panel exists.
    // What a menu holds and what its choice does are public too, so they can be read
    // and chosen by id.

    static constexpr int midiLearnId = 90000, nothingId = 90001;
    static constexpr int firstUserId = 1000, firstDeleteId = 2000, saveId = 3000;
    // Ids of factory templates end below 1000, of user templates below 2000: only this
    // many of each are listed (the file keeps all).
    static constexpr int maxListed = 1000;

    // What slot n (axis or corner, by the mode) moves: MIDI LEARN (AXES mode),
    // NOTHING, then the eligible targets by module group, target index + 1 each.
    void showTargetMenu (int slot);
    juce::PopupMenu targetMenu (int slot) const;
    void targetChosen (int slot, int result);

    // A small chooser: items 1..count named by `names` (0-based), the current one ticked;
    // a choice calls `chosen` with its 0-based index, then refreshes.
    void showChoice (juce::Button& key, const juce::String& title, int count, int current,
                     std::function<juce::String (int)> names, std::function<void (int)> chosen);
    static juce::PopupMenu choiceMenu (const juce::String& title, int count, int current,
                                       const std::function<juce::String (int)>& names);
    void shapeChosen (int shape);
    void rateChosen (int rate);

    // Factory templates (i + 1), the user's (1000 + i) and their deletion (2000 + i) from
    // `yours`, and saving (3000). A choice indexes only the list its menu was made from.
    void showTemplates();
    juce::PopupMenu templatesMenu (const std::vector<Template>& yours) const;
    void templateChosen (int result, const std::vector<Template>& yours);

    // The save dialog: a name for the pad as it stands. The panel owns it; deleting the
    // panel takes it away unanswered.
    void askTemplateName();
    juce::AlertWindow* getTemplateDialog() const noexcept { return dialog.get(); }
    // Saves the pad under a typed name, trimmed and in upper case, over any template of
    // that name; an empty name saves nothing.
    void saveTemplate (const juce::String& typed);

    // Four new targets at random for the four slots (and, in CORNERS mode, random signs).
    void randomTargets();
    juce::Random& getRandom() noexcept { return random; }

    //==============================================================================
    enum class Key
    {
        on, axes, hold, reset, templates, random, close, drive, shape, rate
    };

    juce::TextButton& getKey (Key key) noexcept;
    juce::TextButton& getTargetKey (int slot) noexcept { return targetKeys[(size_t) juce::jlimit (0, kNumAxes - 1, slot)]; }
    juce::TextButton& getSignKey (int corner) noexcept { return signKeys[(size_t) juce::jlimit (0, kNumAxes - 1, corner)]; }
    juce::Slider& getSizeSlider() noexcept { return sizeSlider; }
    juce::Rectangle<int> getPadSquare() const noexcept { return padSquare; }

private:
    // One of the dot's recent positions (pad units) and how far it has faded (1: gone).
    struct TrailPoint
    {
        float x = 0.0f, y = 0.0f, age = 1.0f;
    };
    static constexpr int trailLength = 32;

    // The pad square less its margin of 8, where the pad's 0..1 lies.
    juce::Rectangle<float> innerArea() const;
    juce::Point<float> pointOf (float u, float v) const;
    juce::Point<float> padPointAt (juce::Point<float> position) const;
    juce::Point<float> dot() const;
    juce::Rectangle<float> labelBox() const;

    // The upper-case name of a target index, "-" for none.
    juce::String targetName (int index) const;
    juce::String slotLetter (int slot) const;

    // Shows a menu below a key; a choice above 0 reaches `chosen` only while the panel
    // exists.
    void showBelow (juce::PopupMenu menu, juce::Component& key, std::function<void (Panel&, int)> chosen);
    // Runs something that may open a menu and keeps the menu it opened, if any.
    void keepMenuOpenedBy (const std::function<void()>& show);
    void askLearn (const std::vector<int>& axes, const juce::String& title, juce::Component* at);

    void keyClicked (Key key);
    void signClicked (int corner);
    void resetClicked();
    void writeSlot (int slot, const juce::String& id);
    void tell (const juce::String& text) const;

    void release();
    void setAxis (int n, float value);

    void paintPad (juce::Graphics&);
    void paintCorners (juce::Graphics&);
    void paintAxes (juce::Graphics&);
    void paintGauge (juce::Graphics&, float value, float start, float sweep, const juce::String& letter);

    void templateNamed (int result);

    Engine& engine;
    const Style style;
    const Learn learn;
    const Say say;

    std::array<juce::TextButton, kNumAxes> targetKeys;
    std::array<juce::TextButton, kNumAxes> signKeys;
    juce::TextButton onKey { "ON" }, axesKey { "AXES" }, holdKey { "HOLD" }, resetKey { "RESET" },
                     templatesKey { "TEMPLATES" }, randomKey { "RANDOM" }, closeKey { "CLOSE" },
                     driveKey { "DRIVE" }, shapeKey, rateKey;
    juce::Slider sizeSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };

    juce::Rectangle<int> padSquare;
    juce::Random random;

    int dragAxis = -1;       // -1: a drag moves X and Y; 2 or 3: it moves Z or W
    int dragStartY = 0;
    float dragBase = 0.0f;

    int lastChangeCount = -1;
    bool laidOutCorners = false;

    std::array<TrailPoint, trailLength> trail {};
    int trailHead = 0;
    juce::Point<float> lastTrailPoint { -1.0f, -1.0f };

    std::unique_ptr<juce::AlertWindow> dialog;
    // The menu last opened from the panel, while it is open: JUCE keeps a menu open when
    // the component it was shown at is deleted, so the panel closes it as it goes.
    juce::Component::SafePointer<juce::Component> openMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};

} // namespace tolm::pad
