/*
 * Checks both directions of the link between an editor control and its parameter. A test finds a
 * control by its row, sets the parameter through the rig and reads the control, then works the
 * control with made-up mouse events or a selection and reads the parameter. A gesture counter
 * watches the user's half of the exchange, because a host records one edit per begin and end pair.
 */
#include "EditorRig.h"

#include "engine/Rows.h"

#include <gtest/gtest.h>

using tolm::test::EditorRig;
using tolm::test::GestureCount;
using tolm::test::mouseAt;
namespace rows = tolm::vorlanix::rows;

namespace
{
const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };

struct Binding : ::testing::Test
{
    EditorRig rig;

    juce::RangedAudioParameter& parameter (int row) { return *rig.rig.processor->tableParams[(size_t) row]; }
    float value (int row) { return rig.rig.value (row); }

    // A press, a drag 60 pixels up and a release.
    static void drag (juce::Component& control, juce::ModifierKeys mods = left)
    {
        const auto from = control.getLocalBounds().getCentre().toFloat();
        control.mouseDown (mouseAt (control, from, mods));
        // The drag and the release carry the press position as well, since a slider works out its
        // movement from where the press began.
        control.mouseDrag (mouseAt (control, from.translated (0.0f, -60.0f), mods, from, 1, true));
        control.mouseUp (mouseAt (control, from.translated (0.0f, -60.0f), mods, from, 1, true));
    }

    static void click (juce::Component& control, juce::ModifierKeys mods = left)
    {
        const auto at = control.getLocalBounds().getCentre().toFloat();
        control.mouseDown (mouseAt (control, at, mods));
        control.mouseUp (mouseAt (control, at, mods));
    }
};
} // namespace

TEST_F (Binding, KnobsAndFadersFollowTheirParameterAndMoveItInOneGesture)
{
    for (const int row : { rows::edge, rows::coarse, rows::lfo (2, 4) })
    {
        SCOPED_TRACE (row);
        auto* slider = rig.find<juce::Slider> (row);
        ASSERT_NE (slider, nullptr);

        // Starting at the row's minimum leaves the upward drag room to raise the value, whatever
        // the default is.
        rig.rig.set (row, tolm::vorlanix::getParamSpec (row).minValue);
        EXPECT_DOUBLE_EQ (slider->getValue(), tolm::vorlanix::getParamSpec (row).minValue);

        // Made after the parameter was set from outside, so the counts cover the drag alone.
        GestureCount gestures (parameter (row));
        drag (*slider);
        EXPECT_GT (value (row), tolm::vorlanix::getParamSpec (row).minValue);
        EXPECT_DOUBLE_EQ (slider->getValue(), value (row));
        EXPECT_EQ (gestures.begun, 1);
        EXPECT_EQ (gestures.ended, 1);
    }
}

TEST_F (Binding, SwitchesFollowTheirParameterAndFlipItInOneGesture)
{
    for (const int row : { rows::freno, rows::dryOn, rows::vaivenTide, rows::lfo (3, 0) })
    {
        SCOPED_TRACE (row);
        auto* button = rig.find<juce::Button> (row);
        ASSERT_NE (button, nullptr);

        // On first, then off: both states are seen whatever the default, and the first click below
        // starts from off.
        rig.rig.set (row, 1.0f);
        EXPECT_TRUE (button->getToggleState());
        rig.rig.set (row, 0.0f);
        EXPECT_FALSE (button->getToggleState());

        GestureCount gestures (parameter (row));
        click (*button);
        EXPECT_EQ (value (row), 1.0f);
        EXPECT_TRUE (button->getToggleState());
        click (*button);
        EXPECT_EQ (value (row), 0.0f);
        EXPECT_EQ (gestures.begun, 2);
        EXPECT_EQ (gestures.ended, 2);
    }
}

TEST_F (Binding, ComboBoxesShowTheChoiceAndChooseItInOneGesture)
{
    for (const int row : { rows::rate, rows::stone, rows::vaivenRoute, rows::lfo (1, 3) })
    {
        SCOPED_TRACE (row);
        auto* box = rig.find<juce::ComboBox> (row);
        ASSERT_NE (box, nullptr);

        rig.rig.set (row, 2.0f);
        // Item ids are the choice index plus one, because a JUCE combo box uses id 0 for no
        // selection. Value 2 therefore shows as id 3, and choosing id 2 below gives value 1.
        EXPECT_EQ (box->getSelectedId(), 3);

        GestureCount gestures (parameter (row));
        // The synchronous notification runs the listeners before the call returns, so the
        // parameter can be read on the next line.
        box->setSelectedId (2, juce::sendNotificationSync);
        EXPECT_EQ (value (row), 1.0f);
        EXPECT_EQ (gestures.begun, 1);
        EXPECT_EQ (gestures.ended, 1);
    }
}

TEST_F (Binding, DoubleClickAndAltClickGiveTheRowsDefault)
{
    struct Case
    {
        int row;
        float moved, expected;
    };
    const Case cases[] = { { rows::edge, 500.0f, 1800.0f }, { rows::coarse, 0.2f, 0.8f }, { rows::fine, 0.1f, 0.8f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        auto* slider = rig.find<juce::Slider> (c.row);
        ASSERT_NE (slider, nullptr);
        const auto at = slider->getLocalBounds().getCentre().toFloat();
        // This counter also spans the two set calls, so a total of 2 means that each reset made
        // one gesture and that set made none.
        GestureCount gestures (parameter (c.row));

        rig.rig.set (c.row, c.moved);
        slider->mouseDoubleClick (mouseAt (*slider, at, left, at, 2));
        // The tolerance is a thousandth of the default: 1.8 for EDGE at 1800, 0.0008 for a fader
        // at 0.8.
        EXPECT_NEAR (value (c.row), c.expected, 0.001f * c.expected);

        // Moved away again, or the alt-click would find the default already in place and prove
        // nothing.
        rig.rig.set (c.row, c.moved);
        const juce::ModifierKeys altLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
        slider->mouseDown (mouseAt (*slider, at, altLeft));
        slider->mouseUp (mouseAt (*slider, at, altLeft));
        EXPECT_NEAR (value (c.row), c.expected, 0.001f * c.expected);

        EXPECT_EQ (gestures.begun, 2);
        EXPECT_EQ (gestures.ended, 2);
    }
}
