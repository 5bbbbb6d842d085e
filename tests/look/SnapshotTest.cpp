// Real controls painted through the look and feel by JUCE's own paint path, without
// a window.

#include "look/LookAndFeel.h"
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;

namespace
{
// An opaque ground in the window background colour, holding one control.
struct Ground : juce::Component
{
    // Reads the palette of the current skin, so translucent inks on the controls blend over slot 0
    // and their expected result can be computed with over().
    void paint (juce::Graphics& g) override   { g.fillAll (tolm::vorlanix::getPalette()[0]); }
};

class Snapshot : public ::testing::TestWithParam<Skin>
{
protected:
    Snapshot() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam()))
    {
        // Child components without a look and feel of their own inherit this one from the ground,
        // so add() has no need to set it on each control.
        ground.setLookAndFeel (&lf);
        ground.setBounds (0, 0, 200, 120);
    }

    ~Snapshot() override
    {
        // A JUCE parent does not own its children, so the controls made with new are deleted here.
        // The look and feel is detached while it still exists.
        ground.deleteAllChildren();
        ground.setLookAndFeel (nullptr);
    }

    // Takes over a control made with new; the fixture's destructor deletes it. The returned
    // reference is good until then.
    template <typename Control>
    Control& add (Control* control, juce::Rectangle<int> bounds)
    {
        ground.addAndMakeVisible (control);
        control->setBounds (bounds);
        return *control;
    }

    // Drawn at four pixels per unit so that lines of a unit cover whole pixels.
    struct Shot
    {
        juce::Image image;
        juce::Colour at (float u, float v) const
        {
            // Converts units to pixels: 100.5 becomes pixel 402, which lies inside the unit from
            // 400 to 403.
            return image.getPixelAt ((int) std::floor (4.0f * u), (int) std::floor (4.0f * v));
        }
    };

    Shot shot()   { return { ground.createComponentSnapshot (ground.getLocalBounds(), true, 4.0f) }; }

    // Members are built in this order, so the skin is in place before the look and feel picks its
    // colours. The ground comes last and is destroyed first.
    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::vorlanix::LookAndFeel lf;
    Ground ground;
};
} // namespace

TEST_P (Snapshot, ALitKeyAgainstAnUnlitOne)
{
    auto& lit = add (new juce::TextButton ("ON"), { 10, 10, 60, 24 });
    lit.setToggleState (true, juce::dontSendNotification);
    add (new juce::TextButton ("OFF"), { 100, 10, 60, 24 });

    const auto image = shot();
    // The samples lie three units inside the left edge, away from the centred text; 100.5 falls on
    // the outline of the unlit key.
    EXPECT_TRUE (near (image.at (13.0f, 22.0f), over (p[0], p[8].withAlpha ((juce::uint8) 0xd9))));
    EXPECT_TRUE (near (image.at (103.0f, 22.0f), p[3]));
    EXPECT_TRUE (near (image.at (100.5f, 22.0f), p[2]));
}

TEST_P (Snapshot, AKnobShowsItsNeedleAndTheHeardMarker)
{
    auto& knob = add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
                      { 0, 0, 100, 100 });
    knob.setRange (0.0, 1.0);
    // The ends are at -2 and 2 radians, so value 1 puts the needle at 2 and heard 0.5 puts the
    // marker at 0, straight up.
    knob.setRotaryParameters (-2.0f, 2.0f, true);
    knob.setValue (1.0, juce::dontSendNotification);
    knob.getProperties().set ("heard", 0.5);

    const auto image = shot();
    const auto at = [&image] (float angle, float radius) {
        return image.at (50.0f + radius * std::sin (angle), 50.0f - radius * std::cos (angle));
    };
    // Ticks sit in the middle of their steps. With 28 steps over 4 radians a step is about 0.143,
    // so the first tick is at about -1.929.
    const float firstTick = -2.0f + 0.5f * 4.0f / 28.0f, lastTick = 2.0f - 0.5f * 4.0f / 28.0f;
    EXPECT_TRUE (near (at (2.0f, 0.6f * 39.0f), over (p[3], p[8].withAlpha ((juce::uint8) 0xf2))));
    EXPECT_TRUE (near (at (0.0f, 48.5f), p[10]));
    EXPECT_TRUE (near (at (firstTick, 43.25f), over (p[0], p[8].withAlpha ((juce::uint8) 0xcc))));   // lit
    // At this radius a lit tick has ink but a shorter unlit one has already ended, so the ground
    // shows through.
    EXPECT_TRUE (near (at (lastTick, 43.25f), p[0]));                                                // unlit
}

TEST_P (Snapshot, AComboBoxHeardOtherwiseIsOutlined)
{
    auto& box = add (new juce::ComboBox(), { 20, 40, 120, 24 });
    box.addItem ("SOFT", 1);
    box.addItem ("HARD", 2);
    box.setSelectedId (1, juce::dontSendNotification);
    // For a combo box the property is a flag, not a position as on the knob.
    box.getProperties().set ("heard", true);

    const auto image = shot();
    EXPECT_TRUE (near (image.at (21.0f, 52.0f), p[10]));
    EXPECT_TRUE (near (image.at (22.0f, 52.0f), p[3]));
}

INSTANTIATE_TEST_SUITE_P (Skins, Snapshot, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
