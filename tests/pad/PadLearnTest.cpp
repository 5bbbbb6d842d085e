/*
 * Checks the way from pad axes to MIDI learn: axis numbers become MIDI target numbers, these build
 * a popup menu, and the callback given to the panel shows it. The menu tests use a full processor
 * and real windows, counting desktop components and running the message loop to see a menu come or
 * go. A menu that closes without a choice must leave learnTarget at -1.
 */
#include "pad/PadLearn.h"

#include "midi/MidiMap.h"
#include "panels/MidiMenus.h"
#include "pad/Engine.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

TEST (PadLearn, AxesAreTheMidiTargetsAfterTheTableRows)
{
    // Axis n becomes 336 + n, so axis 2 gives 338. Numbers outside 0 to 3 are dropped, so -1 does
    // not turn into 335, which is no axis.
    EXPECT_EQ (tolm::pad::midiTargetsOf ({ 0, 1, 2, 3 }), std::vector<int> ({ 336, 337, 338, 339 }));
    EXPECT_EQ (tolm::pad::midiTargetsOf ({ 2 }), std::vector<int> { 338 });
    EXPECT_TRUE (tolm::pad::midiTargetsOf ({ -1, 4 }).empty());
}

TEST (PadLearn, ThePanelsLearnOpensTheMenuOfThePadAxes)
{
    tolm::test::ProcessorRig rig;
    auto& processor = *rig.processor;
    processor.midiMap->defaultFile().deleteFile();

    // What the menu offers: one learn item per axis, under the panel's title.
    juce::StringArray texts;
    const auto menu = tolm::vorlanix::ui::buildMidiMenuFor (processor, tolm::pad::midiTargetsOf ({ 0, 1, 2, 3 }), "THE PAD");
    // Text from two spaces and a dash onwards is cut off before comparing; an item without it is
    // kept whole.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text.upToFirstOccurrenceOf ("  -", false, false));
    EXPECT_EQ (texts, juce::StringArray ({ "THE PAD  |  MIDI", "MIDI LEARN WXYZ X", "MIDI LEARN WXYZ Y",
                                           "MIDI LEARN WXYZ Z", "MIDI LEARN WXYZ W" }));

    // The callback shows it for real, at the component it is given.
    juce::StringArray said;
    const auto learn = tolm::pad::learnThrough (processor, [&said] (const juce::String& t) { said.add (t); });
    juce::Component at;
    at.setBounds (0, 0, 100, 100);
    // `at` is never put on the desktop, so a rise in this count comes from the menu.
    const int before = juce::Desktop::getInstance().getNumComponents();
    learn ({ 0, 1, 2, 3 }, "THE PAD", &at);
    // Waits in steps of 10 ms, at most 300 of them or about 3 seconds, and stops once the window
    // is there.
    for (int i = 0; i < 300 && juce::Desktop::getInstance().getNumComponents() == before; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_GT (juce::Desktop::getInstance().getNumComponents(), before);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // A dismissed menu reports its result through the message loop, so the loop runs before
    // learnTarget is read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (processor.midiMap->learnTarget.load(), -1) << "dismissed: nothing armed";
}

TEST (PadLearn, APanelDeletedWithItsLearnMenuOpenLeavesNoWindow)
{
    tolm::test::ProcessorRig rig;
    auto& processor = *rig.processor;
    const auto desktop = [] { return juce::Desktop::getInstance().getNumComponents(); };
    const int before = desktop();

    auto panel = std::make_unique<tolm::pad::Panel> (*processor.padEngine, tolm::pad::Style(),
                                                     tolm::pad::learnThrough (processor, {}), nullptr);
    panel->setBounds (0, 0, 700, 300);
    // A right press made by hand at (300, 100), which lies inside the pad square.
    const juce::MouseEvent right (juce::Desktop::getInstance().getMainMouseSource(), { 300.0f, 100.0f },
                                  juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, panel.get(),
                                  panel.get(), juce::Time::getCurrentTime(), { 300.0f, 100.0f },
                                  juce::Time::getCurrentTime(), 1, false);
    panel->mouseDown (right);
    ASSERT_GT (desktop(), before) << "the learn menu opened";

    // The menu is a window of its own and could outlive the panel. It may take some turns of the
    // message loop to close, hence the wait.
    panel.reset();
    for (int i = 0; i < 300 && desktop() > before; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (desktop(), before);
    EXPECT_EQ (processor.midiMap->learnTarget.load(), -1);
}
