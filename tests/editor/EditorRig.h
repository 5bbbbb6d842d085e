#pragma once

#include "editor/TolmVorlanixEditor.h"
#include "editor/ViewSettings.h"
#include "support/ProcessorRig.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <stdexcept>

namespace tolm::test
{

// The real editor on the real processor, as the processor's createEditor makes it,
// without view settings unless the test stored some first.
struct EditorRig
{
    explicit EditorRig (bool storedViewSettings = false)
    {
        if (! storedViewSettings)
            vorlanix::ui::viewSettingsFile().deleteFile();
        open();
    }

    void open()   { editor.reset (dynamic_cast<TolmVorlanixEditor*> (rig.processor->createEditor())); }
    void close()  { editor.reset(); }

    // The content: the editor's child that carries the controls.
    juce::Component& content() const
    {
        for (auto* child : editor->getChildren())
            if (auto* found = dynamic_cast<TolmVorlanixEditor::Content*> (child))
                return *found;
        throw std::logic_error ("the editor has no content");
    }

    // The content's wheel view and its shores strip.
    vorlanix::ui::WheelView& wheelView() const { return only<vorlanix::ui::WheelView>(); }
    vorlanix::ui::VaivenStrip& shoresStrip() const { return only<vorlanix::ui::VaivenStrip>(); }

    // The content's one child of a kind.
    template <typename View>
    View& only() const
    {
        View* found = nullptr;
        for (auto* child : content().getChildren())
            if (auto* view = dynamic_cast<View*> (child))
            {
                if (found != nullptr)
                    throw std::logic_error ("the content holds two");
                found = view;
            }
        if (found == nullptr)
            throw std::logic_error ("the content holds none");
        return *found;
    }

    // The first control of the content whose "midiTarget" is `target`.
    template <typename Control = juce::Component>
    Control* find (int target) const
    {
        for (auto* child : content().getChildren())
        {
            const auto& property = child->getProperties()["midiTarget"];
            if (! property.isVoid() && (int) property == target)
                return dynamic_cast<Control*> (child);
        }
        return nullptr;
    }

    ProcessorRig rig;
    std::unique_ptr<TolmVorlanixEditor> editor;
};

// A mouse event on a component, as JUCE would deliver it: a press at `at`, or a drag or
// release there after a press at `downAt`.
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> at, juce::ModifierKeys mods,
                                 juce::Point<float> downAt, int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downAt, now, clicks, dragged);
}

inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> at, juce::ModifierKeys mods)
{
    return mouseAt (component, at, mods, at);
}

// Counts the host gestures of one parameter.
struct GestureCount : juce::AudioProcessorParameter::Listener
{
    explicit GestureCount (juce::AudioProcessorParameter& watched) : parameter (watched) { parameter.addListener (this); }
    ~GestureCount() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }

    juce::AudioProcessorParameter& parameter;
    int begun = 0, ended = 0;
};

} // namespace tolm::test
