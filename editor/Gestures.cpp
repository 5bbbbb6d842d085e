#include "editor/TolmVorlanixEditor.h"

#include "engine/ParamTable.h"
#include "look/PopupClick.h"
#include "panels/HistoryPanel.h"
#include "panels/MidiMenus.h"
#include "panels/RandomDock.h"
#include "panels/UndoSteps.h"
#include "processor/TolmVorlanixProcessor.h"
#include "views/VaivenStrip.h"
#include "views/WheelView.h"

#include <cmath>

using tolm::vorlanix::ui::HistoryPanel;

namespace
{
using namespace tolm::vorlanix;

// Closer than this counts as unchanged.
constexpr float sameValue = 0.000001f;

// The release names the transaction again this long after it: the parameter state
// records changes on its own timer, and a double-click's reset comes after the release.
constexpr int lateNamingMs = 300;

// Parts that make and name their own undo steps: the RANDOM and RESET docks (a press
// anywhere inside one), THE SHORES strip and the wheel view with its drawing (a press on
// the strip or the view itself).
bool makesItsOwnSteps (const juce::Component* pressed)
{
    if (pressed == nullptr)
        return true;

    for (auto* parent = pressed->getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (dynamic_cast<const ui::RandomDock*> (parent) != nullptr)
            return true;

    return dynamic_cast<const ui::VaivenStrip*> (pressed) != nullptr
        || dynamic_cast<const ui::WheelView*> (pressed) != nullptr;
}

// The "midiTarget" of the pressed component or its nearest parent that has one; -1 when
// none has, or when the first one found is negative.
int midiTargetOf (const juce::Component* pressed)
{
    for (auto* c = pressed; c != nullptr; c = c->getParentComponent())
    {
        const auto& property = c->getProperties()["midiTarget"];
        if (! property.isVoid())
            return (int) property;
    }
    return -1;
}

float realValue (const juce::RangedAudioParameter& p)
{
    return p.convertFrom0to1 (p.getValue());
}

// A value as its parameter writes it, at most 24 characters, trimmed.
juce::String valueText (const juce::RangedAudioParameter& p, float real)
{
    return p.getText (p.convertTo0to1 (real), 24).trim();
}
} // namespace

void TolmVorlanixEditor::controlPressed (const juce::MouseEvent& event)
{
    handledPressComponent = event.originalComponent;
    handledPressTime = event.eventTime;
    press (event);
}

void TolmVorlanixEditor::mouseDown (const juce::MouseEvent& event)
{
    // The same press again: a learnable control showed it first, or a press on the editor
    // itself, which listens to itself as well.
    if (event.originalComponent == handledPressComponent && event.eventTime == handledPressTime)
    {
        handledPressComponent = nullptr;
        return;
    }

    handledPressComponent = event.originalComponent;
    handledPressTime = event.eventTime;
    press (event);
}

void TolmVorlanixEditor::press (const juce::MouseEvent& event)
{
    auto* pressed = event.originalComponent;
    if (makesItsOwnSteps (pressed))
        return;

    lastPressed = pressed;

    if (tolm::vorlanix::ui::isPopupClick (event))
    {
        const int target = midiTargetOf (pressed);
        if (target >= 0)
        {
            tolm::vorlanix::ui::showMidiMenu (processor, target, pressed, statusCallback());
            return;
        }

        // A popup press on an empty spot of a module zone opens the zone's module menu and
        // no transaction.
        if (pressed == &content)
        {
            const auto at = event.getEventRelativeTo (&content).position;
            const juce::Point<int> unit ((int) std::floor (at.x), (int) std::floor (at.y));
            for (const auto& zone : moduleZones())
                if (zone.area.contains (unit))
                {
                    showModuleMenu (zone);
                    return;
                }
        }
    }

    // What is still unrecorded belongs to the step before this one.
    processor.recordChanges();

    for (int row = 0; row < kNumParams; ++row)
        gestureSnapshot[(size_t) row] = realValue (*processor.tableParams[(size_t) row]);

    ++gestureCounter;
    processor.undoManager.beginNewTransaction();
}

void TolmVorlanixEditor::mouseUp (const juce::MouseEvent& event)
{
    if (makesItsOwnSteps (event.originalComponent))
        return;

    nameGesture();

    lateNaming.counter = gestureCounter;
    lateNaming.startTimer (lateNamingMs);
}

void TolmVorlanixEditor::LateNaming::timerCallback()
{
    stopTimer();

    // A newer press began a transaction of its own: this gesture keeps what it was named.
    if (editor.gestureCounter == counter)
        editor.nameGesture();
}

void TolmVorlanixEditor::nameGesture()
{
    processor.recordChanges();

    auto& undo = processor.undoManager;
    if (! tolm::vorlanix::ui::isNameable (undo))
        return;

    int first = -1, changed = 0;
    for (int row = 0; row < kNumParams; ++row)
    {
        const float now = realValue (*processor.tableParams[(size_t) row]);
        if (std::abs (now - gestureSnapshot[(size_t) row]) > sameValue)
        {
            if (first < 0)
                first = row;
            ++changed;
        }
    }

    juce::String label ("CHANGE");
    if (changed == 1)
    {
        const auto& p = *processor.tableParams[(size_t) first];
        label = getParamSpec (first).name + "  " + valueText (p, gestureSnapshot[(size_t) first]) + " > "
              + valueText (p, realValue (p));
    }
    else if (changed > 1)
    {
        label = getParamSpec (first).name + " + " + juce::String (changed - 1) + " MORE";
    }

    undo.setCurrentTransactionName (HistoryPanel::name (label));
}
