#include "EditorRig.h"

#include "support/OwnDisplay.h"
#include "support/XWindows.h"

#include <gtest/gtest.h>

// What the window shows of the title once its second word has deciphered: the finished
// word, as a fresh paint of the editor draws it, not the last frame of the letters'
// turning.
TEST (TitleOnScreen, TheDecipheredWordIsWhatStaysOnScreen)
{
    if (! tolm::test::onOwnDisplay())
        return;

    tolm::test::EditorRig rig;
    auto& editor = *rig.editor;
    editor.setTopLeftPosition (60, 60);
    editor.addToDesktop (0);
    editor.setVisible (true);

    // The word deciphers for about 1.2 s; the refresh runs all the while.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (2500);

    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto logs = juce::File::createTempFile ("title-on-screen");
    logs.createDirectory();
    const auto windows = tolm::test::XWindows::ofThisProcess (logs);
    const auto shown = windows.capture ("0x" + juce::String::toHexString ((juce::pointer_sized_int) peer->getNativeHandle()));
    logs.deleteRecursively();
    ASSERT_TRUE (shown.isValid());

    const juce::Rectangle<int> subtitle (150, 8, 230, 40);   // the second word, in content units at 100 %
    const auto fresh = editor.createComponentSnapshot (subtitle, false);

    int differing = 0;
    for (int y = 0; y < subtitle.getHeight(); ++y)
        for (int x = 0; x < subtitle.getWidth(); ++x)
        {
            const auto a = shown.getPixelAt (subtitle.getX() + x, subtitle.getY() + y);
            const auto b = fresh.getPixelAt (x, y);
            if (std::abs (a.getRed() - b.getRed()) > 2 || std::abs (a.getGreen() - b.getGreen()) > 2
                || std::abs (a.getBlue() - b.getBlue()) > 2)
                ++differing;
        }

    EXPECT_EQ (differing, 0) << "pixels of the title on screen that a fresh paint draws otherwise";
    editor.removeFromDesktop();
}
