// The pad panel's keys: what they are, where they sit, what a click does, and how they
// follow the engine's settings.

#include "pad/Panel.h"

#include "engine/UpperCase.h"
#include "pad/Corners.h"
#include "pad/Drive.h"
#include "pad/Engine.h"
#include "pad/PadProperties.h"

namespace tolm::pad
{
namespace
{
    constexpr int timerMs = 33;
    // DRIVE reaches half the size to either side of its anchor: with DRIFT, 1.0 lets the dot
    // wander up to 0.5 away and 0.1 only 0.05.
    constexpr double smallestSize = 0.1, largestSize = 1.0;

    const char* const signTip = "+ pulls this corner's control up as the dot comes near, - pulls it down";
} // namespace

// Wires every key to its handler, then takes all texts and states from the engine. The engine is
// held by reference and is used again in the destructor, so it must outlive the panel.
Panel::Panel (Engine& engineToUse, Style styleToUse, Learn learnToUse, Say sayToUse)
    : engine (engineToUse), style (std::move (styleToUse)), learn (std::move (learnToUse)), say (std::move (sayToUse))
{
    for (int n = 0; n < kNumAxes; ++n)
    {
        auto& target = targetKeys[(size_t) n];
        target.onClick = [this, n] { showTargetMenu (n); };
        addAndMakeVisible (target);

        auto& sign = signKeys[(size_t) n];
        sign.onClick = [this, n] { signClicked (n); };
        sign.setTooltip (signTip);
        // Added hidden, unlike the target key: `refresh()` shows the signs only in CORNERS mode.
        addChildComponent (sign);
    }

    struct KeyText
    {
        Key key;
        const char* tip;
    };
    static const KeyText keys[] = {
        { Key::on, "The pad ON / OFF (OFF: moving it changes nothing; every setting stays)" },
        { Key::axes, "AXES: X, Y, Z and W each move one control.  CORNERS: W X Y Z are four corners; the dot blends them" },
        { Key::hold, "HOLD off: let go and the controls spring back.  On: they stay where you leave them" },
        { Key::reset, "RESET: the dot back to the middle, Z and W to 0, DRIVE off (the targets stay; UNDO takes it back)" },
        { Key::templates, "TEMPLATES: ready-made pad setups, and yours (SAVE THIS PAD AS A TEMPLATE)" },
        { Key::random, "RANDOM: four new targets for the pad (UNDO takes them back)" },
        { Key::close, "Close the pad (ESC). It keeps working: MIDI and the DAW still move it" },
        { Key::drive, "DRIVE: the dot moves by itself in a shape, in time with the song. Touch the pad: your hand "
                      "takes over; let go and the drive carries on from there" },
        { Key::shape, "The shape the dot draws: CIRCLE, FIGURE 8, SWEEP, BOUNCE, SQUARE (corner to corner), DRIFT (wanders)" },
        { Key::rate, "How long one turn of the shape takes, in time with the tempo: 1/4 note .. 8 bars" },
    };
    for (const auto& k : keys)
    {
        auto& key = getKey (k.key);
        key.setTooltip (k.tip);
        key.onClick = [this, which = k.key] { keyClicked (which); };
        // A RANDOM key that is not allowed still gets its tip and handler but is never added, so
        // it cannot be seen or clicked.
        if (k.key != Key::random || engine.getSetup().allowRandom)
            addAndMakeVisible (key);
    }

    sizeSlider.setRange (smallestSize, largestSize, 0.0);
    sizeSlider.setTooltip ("DRIVE SIZE: how far the shape reaches from where the dot was");
    // Runs for the user's changes only, since `refresh()` sets the slider without notification.
    sizeSlider.onValueChange = [this] {
        engine.set (padProperties().size, juce::jlimit (smallestSize, largestSize, sizeSlider.getValue()));
        repaint();
    };
    addAndMakeVisible (sizeSlider);

    setWantsKeyboardFocus (true);

    refresh();
    startTimer (timerMs);
}

Panel::~Panel()
{
    stopTimer();

    // A hand still on the pad would leave DRIVE paused and every gesture open.
    if (engine.isHandOn())
        release();

    // Taken away unanswered: their callbacks find the panel gone. Menus are modal, so the
    // panel's own is the only one that can be open.
    if (openMenu != nullptr && openMenu->isCurrentlyModal())
        juce::PopupMenu::dismissAllActiveMenus();
    if (dialog != nullptr)
        dialog->exitModalState (0);
    dialog.reset();
}

// There is no default case, so a compiler can warn when a new `Key` is not handled; `rate` leaves
// the switch to give every path a return value.
juce::TextButton& Panel::getKey (Key key) noexcept
{
    switch (key)
    {
        case Key::on:        return onKey;
        case Key::axes:      return axesKey;
        case Key::hold:      return holdKey;
        case Key::reset:     return resetKey;
        case Key::templates: return templatesKey;
        case Key::random:    return randomKey;
        case Key::close:     return closeKey;
        case Key::drive:     return driveKey;
        case Key::shape:     return shapeKey;
        case Key::rate:      break;
    }
    return rateKey;
}

void Panel::keyClicked (Key key)
{
    switch (key)
    {
        case Key::on:
            // Closes the gestures of an open touch before the pad's switch changes, so none is
            // carried over into the new state.
            engine.endTouch();
            engine.set (padProperties().on, ! engine.isOn());
            refresh();
            break;
        case Key::axes:
            // The touch must end before the mode changes. It holds the old mode's targets, and
            // `beginTouch()` does nothing while one is open, so the new targets would get neither
            // a gesture nor a recorded base value.
            engine.endTouch();
            engine.set (padProperties().corners, ! engine.isCorners());
            refresh();
            break;
        case Key::hold:
            // HOLD does not change which targets are touched, so an open touch can go on.
            engine.set (padProperties().hold, ! engine.isHold());
            refresh();
            break;
        case Key::reset:
            resetClicked();
            break;
        case Key::templates:
            showTemplates();
            break;
        case Key::random:
            if (engine.getSetup().allowRandom)
                randomTargets();
            else
                refresh();
            break;
        case Key::close:
            if (onClose)
                onClose();
            break;
        case Key::drive:
            // `setDrive` does more than write the property: switching on first anchors the shape
            // at the dot's present place, and switching off ends the touch.
            engine.setDrive (! engine.isDriveOn());
            refresh();
            break;
        case Key::shape:
            showChoice (shapeKey, "DRIVE SHAPE", kNumDriveShapes, engine.driveShape(), driveShapeName,
                        [this] (int k) { shapeChosen (k); });
            break;
        case Key::rate:
            showChoice (rateKey, "ONE TURN TAKES", kNumDriveRates, engine.driveRate(), driveRateName,
                        [this] (int k) { rateChosen (k); });
            break;
    }
}

// Flips one corner's direction, stored under "d" and its number, such as "d2" for corner 2. Ending
// the touch first makes the next one start from the targets' present values instead of blending
// towards the new goal from old ones. The template name is emptied because the pad no longer
// matches the template it came from.
void Panel::signClicked (int corner)
{
    engine.endTouch();
    engine.set (juce::Identifier ("d" + juce::String (corner)), ! engine.cornerDown (corner));
    engine.set (padProperties().templateName, juce::String());
    refresh();
}

void Panel::resetClicked()
{
    // DRIVE goes off first, or its next step would write X and Y again. `setDrive` returns early
    // when DRIVE is already off, without ending a touch, hence the separate `endTouch()`.
    engine.setDrive (false);
    engine.endTouch();

    // Moves like any other: on its next tick the engine moves the targets after them.
    const float values[kNumAxes] = { 0.5f, 0.5f, 0.0f, 0.0f };
    // An axis already at its value causes no move. In AXES mode the targets of Z and W follow them
    // to 0; in CORNERS mode only X and Y have an effect, blending the corners for the middle.
    for (int n = 0; n < kNumAxes; ++n)
        setAxis (n, values[n]);

    engine.endTouch();
    tell ("PAD  |  RESET  |  THE DOT IN THE MIDDLE, Z / W AT 0, DRIVE OFF");
    refresh();
}

// Writes through the host notification, so the change reaches the engine as a move of that axis. A
// missing axis is skipped.
void Panel::setAxis (int n, float value)
{
    if (auto* a = engine.axis (n))
        a->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
}

void Panel::tell (const juce::String& text) const
{
    if (say)
        say (text);
}

// The name is cut to 40 characters; a slot without a target, index -1, reads "-".
juce::String Panel::targetName (int index) const
{
    if (auto* p = engine.targetParameter (index))
        return upperCase (p->getName (40));
    return "-";
}

// The same slot number has a different letter in each mode: slot 0 is X among the axes but W among
// the corners.
juce::String Panel::slotLetter (int slot) const
{
    return engine.isCorners() ? cornerLetter (slot) : axisLetter (slot);
}

// Rewrites all keys from the engine's settings, so the panel keeps no copy that could go stale.
// Handlers call it after their change.
void Panel::refresh()
{
    const bool corners = engine.isCorners();

    for (int n = 0; n < kNumAxes; ++n)
    {
        const auto letter = slotLetter (n);
        auto& target = targetKeys[(size_t) n];
        target.setButtonText (letter + "   " + targetName (engine.target (n)));
        target.setTooltip ("What " + letter + " moves (click to choose; MIDI LEARN is in the same menu)");

        auto& sign = signKeys[(size_t) n];
        sign.setVisible (corners);
        sign.setButtonText (engine.cornerDown (n) ? "-" : "+");
    }

    const bool on = engine.isOn();
    onKey.setButtonText (on ? "ON" : "OFF");
    // Without `dontSendNotification` the new state would count as a click and run the handler,
    // which flips the setting again.
    onKey.setToggleState (on, juce::dontSendNotification);
    axesKey.setButtonText (corners ? "CORNERS" : "AXES");
    holdKey.setToggleState (engine.isHold(), juce::dontSendNotification);

    const bool drive = engine.isDriveOn();
    driveKey.setButtonText (drive ? "DRIVE ON" : "DRIVE");
    driveKey.setToggleState (drive, juce::dontSendNotification);
    shapeKey.setButtonText (driveShapeName (engine.driveShape()));
    rateKey.setButtonText (driveRateName (engine.driveRate()));
    // A stored size outside 0.1 to 1.0 is shown at the nearest end, and as nothing is notified,
    // the stored value stays as it is.
    sizeSlider.setValue (engine.driveSize(), juce::dontSendNotification);

    // Bounds depend on the mode only through the sign keys, so a new layout is needed only when it
    // flips. The flag is set first because `resized()` reads it.
    if (corners != laidOutCorners)
    {
        laidOutCorners = corners;
        resized();
    }
    repaint();
}

// Cuts the panel into a header, a left column, a right column and the pad between them. At 600 by
// 400 the margins leave 576 by 376, the header and its gap take 30 in height, the columns take 196
// and 128 in width, and `padSquare` becomes 232 by 346 at (218, 42). In a panel too small for
// this, the cuts run out and give empty bounds, never negative ones.
void Panel::resized()
{
    const int width = juce::jmax (0, getWidth() - 24);
    const int height = juce::jmax (0, getHeight() - 24);
    juce::Rectangle<int> area (12, 12, width, height);

    auto header = area.removeFromTop (24);
    closeKey.setBounds (header.removeFromRight (64).reduced (0, 1));
    area.removeFromTop (6);

    auto left = area.removeFromLeft (196);
    auto right = area.removeFromRight (128);
    padSquare = area.reduced (10, 0);

    for (int n = 0; n < kNumAxes; ++n)
    {
        auto row = left.removeFromTop (28);
        // The sign takes 28 of the row's 196, 3 of them as a gap, and leaves 168 for the target
        // key, which has the full width in AXES mode.
        if (laidOutCorners)
            signKeys[(size_t) n].setBounds (row.removeFromRight (28).withTrimmedLeft (3));
        targetKeys[(size_t) n].setBounds (row.reduced (0, 2));
    }
    left.removeFromTop (8);

    auto switches = left.removeFromTop (26);
    // Four keys of 49 fill the column's 196 exactly, so a fifth would get no width.
    for (auto* key : { &onKey, &axesKey, &holdKey, &resetKey })
        key->setBounds (switches.removeFromLeft (49).reduced (1, 2));

    auto lists = left.removeFromTop (26);
    if (engine.getSetup().allowRandom)
    {
        templatesKey.setBounds (lists.removeFromLeft (lists.getWidth() / 2).reduced (1, 2));
        randomKey.setBounds (lists.reduced (1, 2));
    }
    else
    {
        // Without RANDOM, TEMPLATES takes the whole row instead of leaving a hole.
        templatesKey.setBounds (lists.reduced (1, 2));
    }

    // The right column is filled from the top and uses 132 of its height, gaps included.
    driveKey.setBounds (right.removeFromTop (30));
    right.removeFromTop (6);
    shapeKey.setBounds (right.removeFromTop (24));
    right.removeFromTop (4);
    rateKey.setBounds (right.removeFromTop (24));
    right.removeFromTop (22);
    sizeSlider.setBounds (right.removeFromTop (22));
}

} // namespace tolm::pad
