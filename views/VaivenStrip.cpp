/*
 * Handles the strip's mouse gestures and decides when it needs repainting. A press is routed by
 * strip geometry to a menu, a message or a drag; a drag opens an undo step and host change
 * gestures, moves parameters through moveTo, and is closed by endDrag. The two dragging flags
 * carry the state between these calls, and at most one of them is set.
 */
#include "views/VaivenStrip.h"

#include "engine/Rows.h"
#include "look/PopupClick.h"
#include "panels/MidiMenus.h"
#include "processor/TolmVorlanixProcessor.h"
#include "views/StripGeometry.h"

namespace tolm::vorlanix::ui
{
namespace
{
    const juce::String vaiven = juce::String::fromUTF8 ("VAIVÉN");

    bool isOn (const TolmVorlanixProcessor& p, int row) { return p.rawValues[(size_t) row]->load() > 0.5f; }

    juce::RangedAudioParameter& param (TolmVorlanixProcessor& p, int row) { return *p.tableParams[(size_t) row]; }
} // namespace

VaivenStrip::VaivenStrip (TolmVorlanixProcessor& p) : processor (p)
{
    setTooltip ("THE SHORES. A is always the knobs. Click B .. H to take a preset (or the knobs as they are now) "
                "as a shore. Drag along the line to send the ferry between them: the sound crosses, the knobs "
                "never move. Shores live in the song, not in presets");
}

VaivenStrip::~VaivenStrip()
{
    // A strip destroyed in mid-drag must still close its gestures, or the host would be left with
    // them open.
    endDrag();
}

bool VaivenStrip::refresh()
{
    const auto key = shownKey();
    // The first call repaints whatever the key is, since there is no earlier one to compare it
    // with.
    if (refreshed && key == refreshedKey)
        return false;
    refreshed = true;
    refreshedKey = key;
    repaint();
    return true;
}

void VaivenStrip::tell (const juce::String& text) const
{
    if (say)
        say (text);
}

void VaivenStrip::mouseDown (const juce::MouseEvent& e)
{
    // The pad switch is read at the press only. A drag keeps the kind it began with, even if the
    // switch changes before the release.
    const bool padOn = isOn (processor, rows::vaivenPad);
    const auto press = strip::routePress (e.position.x, e.position.y, (float) getWidth(), (float) getHeight(),
                                          padOn, isPopupClick (e));
    switch (press.kind)
    {
        case strip::Press::midiMenu:
            showMidiMenuFor (processor, { rows::vaivenPadX, rows::vaivenPadY }, "THE PAD", this, say);
            break;
        case strip::Press::puckDrag:
            beginDrag (true, e.position);
            break;
        case strip::Press::ferryDrag:
            beginDrag (false, e.position);
            break;
        case strip::Press::knobsShore:
            tell (padOn ? "CORNER W  |  ALWAYS THE KNOBS  |  TURN A KNOB AND W CHANGES"
                        : "SHORE A  |  ALWAYS THE KNOBS  |  TURN A KNOB AND SHORE A CHANGES");
            break;
        case strip::Press::shoreMenu:
            showShoreMenu (press.shore);
            break;
        case strip::Press::nothing:
            break;
    }
}

void VaivenStrip::mouseDrag (const juce::MouseEvent& e)
{
    if (draggingPuck || draggingFerry)
        moveTo (e.position);
}

void VaivenStrip::mouseUp (const juce::MouseEvent&)
{
    // Copied before endDrag clears them, as the message below depends on which drag has ended.
    const bool puck = draggingPuck, ferry = draggingFerry;
    endDrag();

    if ((puck || ferry) && ! isOn (processor, rows::vaivenOn))
        tell (vaiven + (puck ? " IS OFF  |  TURN IT ON TO HEAR THE PAD" : " IS OFF  |  TURN IT ON TO HEAR THE CROSSING"));
}

void VaivenStrip::beginDrag (bool puck, juce::Point<float> at)
{
    // The step begins once what came before it is recorded, so no earlier change joins it.
    processor.beginStep (vaiven + (puck ? "  THE PUCK" : "  THE FERRY"));
    // The flags are set before moveTo, which chooses its parameters by them. The gestures are
    // opened before it too, so the jump to the pressed point belongs to the drag.
    draggingPuck = puck;
    draggingFerry = ! puck;

    if (puck)
    {
        param (processor, rows::vaivenPadX).beginChangeGesture();
        param (processor, rows::vaivenPadY).beginChangeGesture();
    }
    else
    {
        param (processor, rows::vaivenPos).beginChangeGesture();
    }
    moveTo (at);
}

// POSITION, PAD X and PAD Y run 0..1, so their real and normalised values agree.
void VaivenStrip::moveTo (juce::Point<float> at)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (draggingPuck)
    {
        // Drags may leave the strip; the geometry holds the result to 0..1, so the puck stops at
        // the edge.
        const auto p = strip::padPointFrom (at.x, at.y, strip::padSide (h));
        param (processor, rows::vaivenPadX).setValueNotifyingHost (p.x);
        param (processor, rows::vaivenPadY).setValueNotifyingHost (p.y);
    }
    else if (draggingFerry)
    {
        // The route is read on each move, so a change of its length takes effect during the drag.
        const int shores = strip::routeShores (processor.rawValues[(size_t) rows::vaivenRoute]->load());
        param (processor, rows::vaivenPos).setValueNotifyingHost (strip::positionFromX (at.x, w, shores));
    }
    repaint();
}

// Closes the gestures that beginDrag opened. With no drag under way it returns before recording,
// so a second call, such as the destructor's after a normal release, does nothing.
void VaivenStrip::endDrag()
{
    if (draggingPuck)
    {
        draggingPuck = false;
        param (processor, rows::vaivenPadX).endChangeGesture();
        param (processor, rows::vaivenPadY).endChangeGesture();
    }
    else if (draggingFerry)
    {
        draggingFerry = false;
        param (processor, rows::vaivenPos).endChangeGesture();
    }
    else
    {
        return;
    }

    // The drag's last moves are recorded into its own step, not the next one.
    processor.recordChanges();
}

} // namespace tolm::vorlanix::ui
