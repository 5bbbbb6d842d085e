#pragma once

#include "PadFixture.h"

#include "look/LookAndFeel.h"
#include "pad/Panel.h"
#include "pad/SkinStyle.h"

#include <memory>
#include <vector>

namespace tolm::test
{

// The pad panel at the editor's 700 x 300 on a pad engine with a hand-moved clock, drawn
// through the program's look and feel, its callbacks recorded.
class PanelFixture : public PadFixture
{
protected:
    struct LearnCall
    {
        std::vector<int> axes;
        juce::String title;
        juce::Component* at;
    };

    vorlanix::LookAndFeel lookAndFeel;
    juce::StringArray said;
    std::vector<LearnCall> learned;
    int closeRequests = 0;
    std::unique_ptr<pad::Panel> panel;

    void SetUp() override
    {
        PadFixture::SetUp();
        makePanel (pad::skinStyle());
    }

    void TearDown() override
    {
        panel.reset();
        PadFixture::TearDown();
    }

    void makePanel (pad::Style style)
    {
        panel.reset();
        panel = std::make_unique<pad::Panel> (
            *engine, std::move (style),
            [this] (const std::vector<int>& axes, const juce::String& title, juce::Component* at) {
                learned.push_back ({ axes, title, at });
            },
            [this] (const juce::String& text) { said.add (text); });
        panel->setLookAndFeel (&lookAndFeel);
        panel->setBounds (0, 0, 700, 300);
        panel->onClose = [this] { ++closeRequests; };
    }

    juce::String lastSaid() const { return said.isEmpty() ? juce::String() : said[said.size() - 1]; }

    // Where the pad point (u, v) lies in the panel: the inner area is (226, 50, 316, 230).
    static juce::Point<float> padAt (float u, float v) { return { 226.0f + u * 316.0f, 280.0f - v * 230.0f }; }

    // A mouse event of the desktop's main mouse source on the panel.
    juce::MouseEvent mouseEvent (juce::Point<float> at, juce::ModifierKeys mods, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, panel.get(), panel.get(), now, pressedAt, now, 1, dragged };
    }

    static juce::ModifierKeys left (int extra = 0) { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra); }

    void press (juce::Point<float> at, juce::ModifierKeys mods = left())
    {
        pressedAt = at;
        panel->mouseDown (mouseEvent (at, mods));
    }

    void drag (juce::Point<float> at, juce::ModifierKeys mods = left()) { panel->mouseDrag (mouseEvent (at, mods, true)); }

    void release (juce::Point<float> at, juce::ModifierKeys mods = {}) { panel->mouseUp (mouseEvent (at, mods, true)); }

    juce::Point<float> pressedAt;
};

} // namespace tolm::test
