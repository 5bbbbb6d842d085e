/*
 * Tests how an editor takes up the stored view settings and how its window, content and controls
 * are set up from them. Each test begins with no settings file, may write one, and then opens an
 * editor that reads it. Skin and deciphering are process-wide, so the fixture saves and restores
 * them around each test. Expected sizes go through the same fitting rule as the editor, so they
 * hold on a small display too.
 */
#include "EditorRig.h"

#include "editor/WindowFit.h"
#include "look/Descifre.h"
#include "look/Skin.h"

#include <gtest/gtest.h>

using tolm::test::EditorRig;
using tolm::vorlanix::Skin;

namespace
{
void store (const char* key, const char* value)
{
    const auto file = tolm::vorlanix::ui::viewSettingsFile();
    // The file's existing values are loaded first, so a second call adds its key and keeps the
    // earlier one.
    juce::PropertiesFile settings (file, tolm::vorlanix::ui::viewSettingsOptions());
    settings.setValue (key, juce::var (juce::String (value)));
    ASSERT_TRUE (settings.saveIfNeeded());
}

// The process-wide skin and deciphering switch, put back after each test.
struct EditorOpening : ::testing::Test
{
    void SetUp() override { tolm::vorlanix::ui::viewSettingsFile().deleteFile(); }
    // The derived fixture's members go after this has run, so the saved values are still there to
    // put back.
    void TearDown() override
    {
        SetUp();
        tolm::vorlanix::currentSkin() = skin;
        tolm::descifre::enabled() = descifre;
    }

    // Initialised when the fixture is constructed, before SetUp and the test body, so these hold
    // the values from before the test.
    int skin = tolm::vorlanix::currentSkin();
    bool descifre = tolm::descifre::enabled();
};

// What the size rule gives for a stored scale on the display the editor opens on.
juce::Point<int> expectedSize (float scale)
{
    return tolm::fit::sizeAtScale (tolm::fit::fittedScale (scale, tolm::fit::freeArea (nullptr)));
}
} // namespace

TEST_F (EditorOpening, WithoutViewSettingsItOpensInNocheAtFullSizeWithNamesDeciphering)
{
    // Both switches start at the opposite of the expected defaults, so the checks pass only if
    // opening the editor sets them.
    tolm::vorlanix::currentSkin() = (int) Skin::tolm;
    tolm::descifre::enabled() = false;

    EditorRig rig;
    auto& editor = *rig.editor;
    EXPECT_EQ (tolm::vorlanix::currentSkin(), (int) Skin::noche);
    EXPECT_TRUE (tolm::descifre::enabled());
    EXPECT_EQ (rig.wheelView().getPane().getRate(), 0);
    EXPECT_EQ (editor.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
               tolm::vorlanix::getPalette (Skin::noche)[0]);

    const auto area = tolm::fit::freeArea (nullptr);
    // On a smaller display the editor would open below 100 % and the fixed 1000 x 864 below would
    // not apply, so the test stops here.
    ASSERT_GE (area.getWidth(), 1016) << "the test display is large enough for 100 %";
    ASSERT_GE (area.getHeight(), 928);
    EXPECT_EQ (editor.getWidth(), 1000);
    EXPECT_EQ (editor.getHeight(), 864);
}

TEST_F (EditorOpening, TheStoredChoicesTakeEffect)
{
    struct Case
    {
        const char* key;
        const char* value;
        Skin skin;
        float scale;
        int rate;
        bool decipher;
    };
    // Each row gives the stored text and the values expected after reading it. Scales are held to
    // 0.5 to 1.75, so "2.0" gives 1.75 and "0.3" gives 0.5, while "nan" gives 1.0. Skin 7 falls
    // back to NOCHE. Rate 2 turns deciphering off even though "descifre" is stored as 1; rate 1
    // leaves it on.
    const Case cases[] = {
        { "skin", "0", Skin::tolm, 1.0f, 0, true },
        { "skin", "7", Skin::noche, 1.0f, 0, true },
        { "scale", "2.0", Skin::noche, 1.75f, 0, true },
        { "scale", "0.3", Skin::noche, 0.5f, 0, true },
        { "scale", "nan", Skin::noche, 1.0f, 0, true },
        { "scale", "0.7", Skin::noche, 0.7f, 0, true },
        { "animaRate", "2", Skin::noche, 1.0f, 2, false },
        { "animaRate", "1", Skin::noche, 1.0f, 1, true },
        { "descifre", "0", Skin::noche, 1.0f, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " " + c.value);
        // Removes the previous row's file, so each row is read with only its own key and
        // "descifre" stored.
        SetUp();
        store (c.key, c.value);
        // Only the "descifre" row keeps its own value here; the others store 1, so a false result
        // in them comes from the rate.
        store ("descifre", std::string (c.key) == "descifre" ? c.value : "1");

        // The argument keeps the file just written; the default would delete it before opening.
        EditorRig rig (true);
        auto& editor = *rig.editor;
        EXPECT_EQ (tolm::vorlanix::currentSkin(), (int) c.skin);
        EXPECT_EQ (editor.getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                   tolm::vorlanix::getPalette (c.skin)[0]);
        const auto size = expectedSize (c.scale);
        EXPECT_EQ (editor.getWidth(), size.x);
        EXPECT_EQ (editor.getHeight(), size.y);
        EXPECT_EQ (rig.wheelView().getPane().getRate(), c.rate);
        EXPECT_EQ (tolm::descifre::enabled(), c.decipher);
    }
}

TEST_F (EditorOpening, TheWindowResizesAtItsAspectAndTheContentIsScaledIntoIt)
{
    EditorRig rig;
    auto& editor = *rig.editor;

    EXPECT_TRUE (editor.isResizable());
    const auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits are the 1000 x 864 design at the smallest and largest scale: half gives 500 x
    // 432, and 1.75 times gives 1750 x 1512.
    EXPECT_EQ (constrainer->getMinimumWidth(), 500);
    EXPECT_EQ (constrainer->getMinimumHeight(), 432);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1750);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1512);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1000.0 / 864.0);

    const auto* corner = [&]() -> juce::Component* {
        for (auto* child : editor.getChildren())
            if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
                return child;
        return nullptr;
    }();
    ASSERT_NE (corner, nullptr) << "the resize corner";
    EXPECT_EQ (corner->getBottom(), editor.getHeight());
    EXPECT_EQ (corner->getRight(), editor.getWidth());

    EXPECT_TRUE (editor.getWantsKeyboardFocus());
    EXPECT_TRUE (editor.isTimerRunning());
    EXPECT_EQ (editor.getTimerInterval(), 33);

    // The content keeps its design size and is scaled and centred on whole pixels.
    struct Case
    {
        int w, h;
        float scale, dx, dy;
    };
    // The smaller of the two ratios wins and the spare room is halved: 1200 x 864 scales by 1 and
    // leaves 200, so 100 on the left; 1000 x 1000 leaves 136, so 68 on top. At zero height the
    // scale stays 1 instead of collapsing to 0, and centring gives (0 - 864) / 2 = -432.
    const Case cases[] = { { 500, 432, 0.5f, 0.0f, 0.0f },
                           { 1200, 864, 1.0f, 100.0f, 0.0f },
                           { 1000, 1000, 1.0f, 0.0f, 68.0f },
                           { 1000, 0, 1.0f, 0.0f, -432.0f } };
    auto& content = rig.content();
    for (const auto& c : cases)
    {
        // setSize bypasses the constrainer, so sizes outside the limits and off the aspect reach
        // the layout.
        editor.setSize (c.w, c.h);
        EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1000, 864));
        const auto t = content.getTransform();
        EXPECT_FLOAT_EQ (t.mat00, c.scale) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ (t.mat11, c.scale);
        EXPECT_FLOAT_EQ (t.mat02, c.dx);
        EXPECT_FLOAT_EQ (t.mat12, c.dy);
    }
}

TEST_F (EditorOpening, EveryControlIsAChildOfTheContentAndDrawsThroughTheEditorsLook)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    auto& content = rig.content();

    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.getLookAndFeel());
    EXPECT_NE (dynamic_cast<tolm::vorlanix::LookAndFeel*> (&editor.getLookAndFeel()), nullptr);

    for (auto* child : content.getChildren())
    {
        // PAD X and PAD Y show only with VAIVÉN PAD on.
        const auto target = child->getProperties()["midiTarget"];
        const bool padAxis = ! target.isVoid() && ((int) target == 317 || (int) target == 318);
        EXPECT_EQ (child->isVisible(), ! padAxis);
        // A component without a look of its own takes its parent's, so this fails for a control
        // that was given a different one.
        EXPECT_EQ (&child->getLookAndFeel(), &editor.getLookAndFeel());
    }

    // Children of the editor itself: the content, the tooltip window and the resize corner.
    int tooltipWindows = 0;
    for (auto* child : editor.getChildren())
        if (dynamic_cast<juce::TooltipWindow*> (child) != nullptr)
            ++tooltipWindows;
    EXPECT_EQ (tooltipWindows, 1);
    EXPECT_EQ (editor.getNumChildComponents(), 3);
}
