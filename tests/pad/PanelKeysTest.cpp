/*
 * Presses the pad panel's keys and moves its size slider, then reads the result from the engine,
 * the stored pad settings, the key texts or the component bounds. A click travels through the
 * message loop to the panel and on to the engine, while a setting written straight into the engine
 * reaches the key texts when timerCallback() runs. All the tests work on the fixture's one
 * processor, engine and panel, so the order inside a test matters: an undo transaction has to
 * begin before the click that undo() is to take back.
 */
#include "PanelFixture.h"

#include "pad/Corners.h"

using namespace tolm::test;
using Key = tolm::pad::Panel::Key;

class PadPanelKeys : public PanelFixture
{
protected:
    // A click as the button gives it: posted, then delivered by the message loop.
    void click (juce::Button& button)
    {
        button.triggerClick();
        // triggerClick() just posts a message, so without this run the button's handler would not
        // have been called when the test reads its result. The 5 is in milliseconds.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    juce::String text (Key key) { return panel->getKey (key).getButtonText(); }
    juce::String targetText (int slot) { return panel->getTargetKey (slot).getButtonText(); }
};

TEST_F (PadPanelKeys, TheLayoutAtTheEditorsSize)
{
    // The component is held by pointer because juce::Component cannot be copied; the panel keeps
    // owning it.
    struct Place
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    // The target keys repeat every 28 units: 24 high and 4 apart, so 44, 72, 100, 128. The small
    // switches are 47 wide and 2 apart, and TEMPLATES spans two of them: 47 + 2 + 47 = 96. RANDOM
    // ends at 111 + 96 = 207, flush with RESET at 160 + 47.
    const Place places[] = {
        { &panel->getKey (Key::close), { 624, 13, 64, 22 } },
        { &panel->getTargetKey (0), { 12, 44, 196, 24 } },
        { &panel->getTargetKey (1), { 12, 72, 196, 24 } },
        { &panel->getTargetKey (2), { 12, 100, 196, 24 } },
        { &panel->getTargetKey (3), { 12, 128, 196, 24 } },
        { &panel->getKey (Key::on), { 13, 164, 47, 22 } },
        { &panel->getKey (Key::axes), { 62, 164, 47, 22 } },
        { &panel->getKey (Key::hold), { 111, 164, 47, 22 } },
        { &panel->getKey (Key::reset), { 160, 164, 47, 22 } },
        { &panel->getKey (Key::templates), { 13, 190, 96, 22 } },
        { &panel->getKey (Key::random), { 111, 190, 96, 22 } },
        { &panel->getKey (Key::drive), { 560, 42, 128, 30 } },
        { &panel->getKey (Key::shape), { 560, 78, 128, 24 } },
        { &panel->getKey (Key::rate), { 560, 106, 128, 24 } },
        { &panel->getSizeSlider(), { 560, 152, 128, 22 } },
    };
    for (const auto& place : places)
    {
        EXPECT_EQ (place.component->getBounds(), place.bounds) << place.component->getBounds().toString();
        EXPECT_TRUE (place.component->isVisible());
    }
    // The square runs from x 218 to 550, which leaves 10 units to the target keys (12 + 196 = 208)
    // and 10 to the drive column at 560.
    EXPECT_EQ (panel->getPadSquare(), juce::Rectangle<int> (218, 42, 332, 246));
    for (int n = 0; n < 4; ++n)
        EXPECT_FALSE (panel->getSignKey (n).isVisible()) << n;
}

TEST_F (PadPanelKeys, CornersShowTheSignKeysBesideNarrowerTargetKeys)
{
    click (panel->getKey (Key::axes));
    // A failed switch ends the test here, since none of the corner expectations below would mean
    // anything in axes mode.
    ASSERT_TRUE (engine->isCorners());
    EXPECT_EQ (text (Key::axes), "CORNERS");

    for (int n = 0; n < 4; ++n)
    {
        EXPECT_TRUE (panel->getSignKey (n).isVisible()) << n;
        // The sign keys are as high as the row step, so they touch each other: 42, 70, 98, 126.
        // Each ends at 183 + 25 = 208, the right edge the wide target keys have in axes mode, and
        // stands centred on its target key, which begins 2 units lower and is 4 less high.
        EXPECT_EQ (panel->getSignKey (n).getBounds(), juce::Rectangle<int> (183, 42 + 28 * n, 25, 28)) << n;
        EXPECT_EQ (panel->getTargetKey (n).getBounds(), juce::Rectangle<int> (12, 44 + 28 * n, 168, 24)) << n;
        EXPECT_EQ (panel->getSignKey (n).getButtonText(), "+");
        EXPECT_TRUE (targetText (n).startsWith (tolm::pad::cornerLetter (n) + "   ")) << targetText (n);
    }

    click (panel->getKey (Key::axes));
    EXPECT_EQ (text (Key::axes), "AXES");
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_FALSE (panel->getSignKey (n).isVisible()) << n;
        EXPECT_EQ (panel->getTargetKey (n).getWidth(), 196) << n;
    }
}

TEST_F (PadPanelKeys, TheKeysShowTheSettings)
{
    // This is the pad before any setting is touched: the axis letter, three spaces, then the
    // target's name.
    const char* const edge[] = { "X   EDGE", "Y   BITE", "Z   SHARP", "W   RANGE" };
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ (targetText (n), edge[n]);
    EXPECT_EQ (panel->getTargetKey (2).getTooltip(), "What Z moves (click to choose; MIDI LEARN is in the same menu)");
    EXPECT_EQ (text (Key::on), "ON");
    EXPECT_TRUE (panel->getKey (Key::on).getToggleState());
    EXPECT_EQ (text (Key::drive), "DRIVE");
    EXPECT_EQ (text (Key::shape), "CIRCLE");
    EXPECT_EQ (text (Key::rate), "1 BAR");
    EXPECT_NEAR (panel->getSizeSlider().getValue(), 0.7, 1e-6);

    // Settings changed elsewhere (undo, MIDI, a restored state) reach the keys on the
    // panel's next tick.
    engine->applyTemplate (factory ("INTO THE DARK"), false);
    // The template has corners on, so clearing the axis slot t1 leaves the second key at X HIGH
    // CUT. The empty slot shows further down, once corners are switched off.
    engine->set ("t1", "");
    engine->set ("on", false);
    engine->set ("hold", true);
    engine->setDrive (true);
    // Six shapes are numbered 0 to 5, so 9 is past the end and the key has to show the last one.
    engine->set ("shape", 9);
    engine->set ("rate", 4);
    engine->set ("size", 0.35);
    panel->timerCallback();

    const char* const dark[] = { "W   EDGE", "X   HIGH CUT", "Y   BITE", "Z   KEEP" };
    const char* const signs[] = { "-", "-", "+", "+" };
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ (targetText (n), dark[n]);
        EXPECT_EQ (panel->getSignKey (n).getButtonText(), signs[n]);
    }
    EXPECT_EQ (text (Key::on), "OFF");
    EXPECT_FALSE (panel->getKey (Key::on).getToggleState());
    EXPECT_TRUE (panel->getKey (Key::hold).getToggleState());
    EXPECT_EQ (text (Key::drive), "DRIVE ON");
    EXPECT_TRUE (panel->getKey (Key::drive).getToggleState());
    EXPECT_EQ (text (Key::shape), "DRIFT") << "a shape out of range shows clamped";
    EXPECT_EQ (text (Key::rate), "4 BARS");
    EXPECT_NEAR (panel->getSizeSlider().getValue(), 0.35, 1e-6);

    // Leaving corners mode puts the t slots back on the keys, among them the t1 emptied above.
    engine->set ("corners", false);
    panel->timerCallback();
    EXPECT_EQ (targetText (1), "Y   -") << "a slot without target";
}

TEST_F (PadPanelKeys, SwitchesFlipTheirSettingAsUndoSteps)
{
    // The setting is a function because it is read three times for each key: before the click,
    // after it and after the undo.
    struct Case
    {
        Key key;
        std::function<bool()> setting;
    };
    const Case cases[] = {
        { Key::on, [this] { return engine->isOn(); } },
        { Key::axes, [this] { return engine->isCorners(); } },
        { Key::hold, [this] { return engine->isHold(); } },
        { Key::drive, [this] { return engine->isDriveOn(); } },
    };
    for (const auto& c : cases)
    {
        const bool before = c.setting();
        // A transaction of its own holds this click alone, so undo() does not also take back the
        // changes made before it.
        proc.undoManager.beginNewTransaction();
        click (panel->getKey (c.key));
        EXPECT_NE (c.setting(), before) << text (c.key);
        proc.undoManager.undo();
        EXPECT_EQ (c.setting(), before) << text (c.key);
    }
}

TEST_F (PadPanelKeys, ASignKeyFlipsItsCornerAndForgetsTheTemplate)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    panel->timerCallback();
    click (panel->getSignKey (2));
    EXPECT_TRUE (engine->cornerDown (2));
    // Once a sign differs, the pad is no longer what the template describes, so its name is
    // cleared.
    EXPECT_EQ (engine->templateName(), "");
    EXPECT_EQ (panel->getSignKey (2).getButtonText(), "-");
    click (panel->getSignKey (2));
    EXPECT_FALSE (engine->cornerDown (2));
}

TEST_F (PadPanelKeys, ResetPutsTheDotInTheMiddleAndZAndWAtZero)
{
    // Each start value differs from its reset value, such as 0.8 against 0.5 or 0.6 against 0, so
    // an axis that RESET missed would show.
    const float start[4] = { 0.8f, 0.2f, 0.7f, 0.6f };
    for (int n = 0; n < 4; ++n)
        moveAxis (n, start[n]);
    tickAfter (16);
    tickAfter (500);
    engine->setDrive (true);
    tickAfter (16);
    // copyState() flushes the parameters' current values into the state tree. The moves so far are
    // thereby recorded before the RESET transaction begins and stay out of it.
    proc.state.copyState();
    // These are read back instead of being taken as 0.8 and 0.7, because the drive has run for a
    // tick and may have moved the dot.
    const float edge = value ("edge"), sharp = value ("sharp");

    proc.undoManager.beginNewTransaction ("RESET");
    click (panel->getKey (Key::reset));
    EXPECT_FALSE (engine->isDriveOn());
    const float reset[4] = { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int n = 0; n < 4; ++n)
        EXPECT_FLOAT_EQ (engine->axisValue (n), reset[n]) << n;
    EXPECT_EQ (lastSaid(), "PAD  |  RESET  |  THE DOT IN THE MIDDLE, Z / W AT 0, DRIVE OFF");
    EXPECT_EQ (text (Key::drive), "DRIVE");

    // The axes hold their reset values right after the click; the target parameters are compared
    // after the engine has had a tick.
    tickAfter (16);
    const char* const targets[] = { "edge", "bite", "sharp", "range" };
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR (value (targets[n]), reset[n], 1e-5f) << targets[n];

    // The same flush, now inside the RESET transaction, so that undo() finds the parameter changes
    // as well as the drive switch.
    proc.state.copyState();
    proc.undoManager.undo();
    EXPECT_NEAR (value ("edge"), edge, 1e-5f);
    EXPECT_NEAR (value ("sharp"), sharp, 1e-5f);
    EXPECT_TRUE (engine->isDriveOn());
}

TEST_F (PadPanelKeys, TheSizeSliderStoresOnlySizesFromATenthToOne)
{
    auto& slider = panel->getSizeSlider();
    for (const double typed : { 0.0, 0.05, 0.55, 1.0, 3.0 })
    {
        // The synchronous notification calls the slider's listeners before setValue() returns, so
        // the engine can be asked on the next line without running the message loop.
        slider.setValue (typed, juce::sendNotificationSync);
        EXPECT_GE (engine->driveSize(), 0.1f) << typed;
        EXPECT_LE (engine->driveSize(), 1.0f) << typed;
    }
    slider.setValue (0.55, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (engine->driveSize(), 0.55f);
    // The size has to be stored as a number of type double, not as text.
    EXPECT_TRUE (padTree()["size"].isDouble());
}

TEST_F (PadPanelKeys, CloseAndEscapeAskToCloseAndNothingElse)
{
    click (panel->getKey (Key::close));
    EXPECT_EQ (closeRequests, 1);

    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (closeRequests, 2);

    // Escape counts when pressed alone. With Shift, Ctrl or Alt the panel returns false, which
    // lets JUCE offer the key to other components.
    for (const int held : { (int) juce::ModifierKeys::shiftModifier, (int) juce::ModifierKeys::ctrlModifier,
                            (int) juce::ModifierKeys::altModifier })
        EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys (held), 0)));
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress ('x')));
    EXPECT_EQ (closeRequests, 2);

    // With nobody to ask, Escape is left unconsumed, and a click on CLOSE has to cope with the
    // empty callback.
    panel->onClose = nullptr;
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    click (panel->getKey (Key::close));
    ASSERT_NE (panel, nullptr) << "the panel never deletes itself";
}

TEST_F (PadPanelKeys, WithoutRandomTemplatesTakesTheWholeRow)
{
    auto setup = tolm::pad::standardSetup (proc.state);
    setup.allowRandom = false;
    // The old panel goes first, because the assignment below destroys the engine it was working
    // with. The changed setup is handed over when the new engine is constructed.
    panel.reset();
    engine = std::make_unique<tolm::pad::Engine> (proc.state, std::move (setup), time.clock());
    makePanel (tolm::pad::Style());

    EXPECT_FALSE (panel->getKey (Key::random).isVisible());
    // TEMPLATES reaches x 13 + 194 = 207, where RANDOM would otherwise end.
    EXPECT_EQ (panel->getKey (Key::templates).getBounds(), juce::Rectangle<int> (13, 190, 194, 22));

    const auto t0 = padTree()["t0"];
    // The handler is called directly because the key is hidden. It has to refuse by itself and not
    // rely on being out of sight.
    panel->getKey (Key::random).onClick();
    EXPECT_EQ (padTree()["t0"], t0) << "RANDOM is not allowed";
}
