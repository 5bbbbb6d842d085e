/*
 * Checks what an editor installs outside itself and must take back when it closes: the processor's
 * status callback, the process-wide default look and feel, and components on the desktop. The
 * processor outlives its editors here, so its callback can be read after a close. Two editors open
 * together share one default look, which makes the closing order matter.
 */
#include "EditorRig.h"

#include <gtest/gtest.h>

using tolm::test::EditorRig;

namespace
{
juce::LookAndFeel* desktopLook()
{
    return &juce::LookAndFeel::getDefaultLookAndFeel();
}

// True for any look that is not the plugin's own class, so it shows that no editor's look is still
// installed, not which other look is.
bool isJucesOwn (juce::LookAndFeel* look)
{
    return dynamic_cast<tolm::vorlanix::LookAndFeel*> (look) == nullptr;
}
} // namespace

TEST (EditorLifetime, TheStatusCallbackLivesAsLongAsTheEditor)
{
    EditorRig rig;
    auto& processor = *rig.rig.processor;
    ASSERT_TRUE ((bool) processor.onStatus);

    // Clock readings before and after bracket the stored time, so no exact millisecond is
    // expected.
    const auto before = juce::Time::getMillisecondCounter();
    processor.onStatus ("PRESET  |  INIT");
    EXPECT_EQ (rig.editor->getStatusText(), "PRESET  |  INIT");
    EXPECT_GE (rig.editor->getStatusTimeMs(), before);
    EXPECT_LE (rig.editor->getStatusTimeMs(), juce::Time::getMillisecondCounter());

    rig.editor->say ({});
    EXPECT_TRUE (rig.editor->getStatusText().isEmpty()) << "an empty text clears the line";

    rig.close();
    EXPECT_FALSE ((bool) processor.onStatus);

    rig.open();
    EXPECT_TRUE ((bool) processor.onStatus) << "a second editor installs it again";
}

TEST (EditorLifetime, ClosingOneOfTwoEditorsLeavesTheDesktopInAnOpenEditorsLookOrJucesOwn)
{
    // Closing the older editor must leave the newer one's look alone; closing the newer may fall
    // back to either the older one's look or JUCE's own.
    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "the first editor closes first" : "the second editor closes first");
        EditorRig first;
        EditorRig second;
        EXPECT_EQ (desktopLook(), &second.editor->getLookAndFeel()) << "the newest editor's look";

        auto& closing = firstClosesFirst ? first : second;
        auto& staying = firstClosesFirst ? second : first;
        closing.close();
        const auto* look = desktopLook();
        EXPECT_TRUE (look == &staying.editor->getLookAndFeel() || isJucesOwn (desktopLook()));
        if (firstClosesFirst)
            EXPECT_EQ (look, &staying.editor->getLookAndFeel()) << "the other editor's menus keep their skin";

        staying.close();
        EXPECT_TRUE (isJucesOwn (desktopLook()));
    }
}

TEST (EditorLifetime, OpeningAndClosingManyTimesLeavesNothingBehind)
{
    tolm::test::ProcessorRig rig;
    const int onDesktop = juce::Desktop::getInstance().getNumComponents();
    for (int i = 0; i < 3; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor->createEditor());
        // Lets timers and queued messages run while the editor is alive; it is destroyed at the
        // end of each pass.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
    EXPECT_FALSE ((bool) rig.processor->onStatus);
    EXPECT_TRUE (isJucesOwn (desktopLook()));
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), onDesktop);
}
