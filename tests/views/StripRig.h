#pragma once

// The shores strip on a real processor, with the program's look and feel as the
// desktop's default (so its fonts are the embedded faces), driven by synthetic mouse
// events and drawn without a window.

#include "engine/Rows.h"
#include "look/LookAndFeel.h"
#include "panels/HistoryPanel.h"
#include "support/ProcessorRig.h"
#include "views/VaivenStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tolm::test
{

namespace rows = tolm::vorlanix::rows;

struct StripRig
{
    // The two layouts the editor gives the strip: 312 x 52 with PAD off, 312 x 132 with it on.
    static constexpr int width = 312, lineHeight = 52, padHeight = 132;

    StripRig()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        juce::Typeface::clearTypefaceCache();
        strip = std::make_unique<tolm::vorlanix::ui::VaivenStrip> (processor);
        strip->say = [this] (const juce::String& text) { said.add (text); };
        layOut (false);
    }

    ~StripRig()
    {
        strip.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    // PAD on or off, with the size the editor lays the strip out at for it.
    void layOut (bool padOn, int height = -1)
    {
        processors.set (rows::vaivenPad, padOn ? 1.0f : 0.0f);
        strip->setBounds (0, 0, width, height > 0 ? height : (padOn ? padHeight : lineHeight));
    }

    void set (int row, float value) { processors.set (row, value); }
    float value (int row) const { return processors.value (row); }

    // A mouse event on the strip at (x, y) in strip units.
    juce::MouseEvent event (float x, float y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier) const
    {
        const juce::Point<float> at (x, y);
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 strip.get(), strip.get(), juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false };
    }

    void press (float x, float y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        strip->mouseDown (event (x, y, mods));
    }

    void drag (float x, float y) { strip->mouseDrag (event (x, y)); }
    void release (float x, float y) { strip->mouseUp (event (x, y, {})); }

    // The label of the last undo step, as HISTORY shows it.
    juce::String lastStep() const
    {
        return tolm::vorlanix::ui::HistoryPanel::labelOf (processor.undoManager.getUndoDescription());
    }

    // The strip drawn at four pixels per unit.
    juce::Image shot() const { return strip->createComponentSnapshot (strip->getLocalBounds(), true, 4.0f); }

    tolm::vorlanix::LookAndFeel lookAndFeel;
    ProcessorRig processors;
    TolmVorlanixProcessor& processor = *processors.processor;
    std::unique_ptr<tolm::vorlanix::ui::VaivenStrip> strip;
    juce::StringArray said;
};

} // namespace tolm::test
