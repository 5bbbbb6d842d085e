/*
 * In the standalone app, loosens the editor's size limits and moves its window into the free
 * screen area the first time that window is found on the desktop. It can be called again and
 * again: each step first checks whether its work is still to be done. In a plugin host it returns
 * at once, since the window there is the host's. With the environment variable set, it also prints
 * the rectangles to stdout.
 */
#include "editor/WindowFit.h"

#include "views/OnScreen.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>

namespace tolm::fit
{

namespace
{
// Marks a window that has been fitted, so that it is fitted once however many editors it
// shows in turn.
const juce::Identifier fittedMark { "tolmWindowFitted" };

// The editor's screen rectangle as the diagnostics last printed it, for the whole program.
juce::Rectangle<int> lastEditorRect;

// Read on every tick, so the diagnostics can be switched on for a running program's next editor.
bool checking()
{
    // Any non-empty value switches the diagnostics on, even "0".
    return juce::SystemStats::getEnvironmentVariable ("TOLM_WINDOW_CHECK", {}).isNotEmpty();
}

void printLine (const juce::String& line)
{
    std::fputs ((line + "\n").toRawUTF8(), stdout);
    // Flushed at once, because stdout is usually buffered when it goes to a pipe or a file.
    std::fflush (stdout);
}

const char* yesNo (bool yes)
{
    return yes ? "yes" : "no";
}

void freeShape (juce::AudioProcessorEditor& editor)
{
    auto* constrainer = editor.getConstrainer();
    if (! editor.isResizable() || constrainer == nullptr)
        return;

    // A maximum of 16384 passes this test, so the next call leaves the constrainer alone.
    if (constrainer->getFixedAspectRatio() != 0.0 || constrainer->getMaximumWidth() <= 16383)
    {
        constrainer->setFixedAspectRatio (0.0);
        // A minimum above 16384 wins, so the maximum is never below the minimum.
        constrainer->setMaximumSize (juce::jmax (constrainer->getMinimumWidth(), 16384),
                                     juce::jmax (constrainer->getMinimumHeight(), 16384));
    }
}

void reportEditor (const juce::AudioProcessorEditor& editor)
{
    const auto* window = editor.getTopLevelComponent();
    if (window == &editor || ! tolm::vorlanix::ui::visibleOnDesktop (editor))
        return;

    const auto editorRect = editor.getScreenBounds();
    // Without this every call would print. Only the editor's rectangle is compared, so a window
    // that changes around an unmoved editor prints nothing.
    if (editorRect == lastEditorRect)
        return;

    lastEditorRect = editorRect;
    const auto windowRect = window->getScreenBounds();
    printLine ("TOLM FIT  window " + windowRect.toString() + "  editor " + editorRect.toString() + "  inside "
               + (windowRect.contains (editorRect) ? "yes" : "NO"));
}

void fitIntoScreen (juce::AudioProcessorEditor& editor)
{
    auto* window = dynamic_cast<juce::DocumentWindow*> (editor.getTopLevelComponent());
    // A window not yet on the desktop stays unmarked, so a later call tries it again.
    if (window == nullptr || window->getProperties().contains (fittedMark) || ! window->isOnDesktop())
        return;

    // Marked before setBounds, which runs resize callbacks: one leading back here finds the mark
    // and returns.
    window->getProperties().set (fittedMark, true);

    const auto target = fitIntoArea (window->getScreenBounds(), freeArea (window));
    window->setBounds (target);

    if (auto* peer = window->getPeer(); peer != nullptr && checking())
    {
        const int style = peer->getStyleFlags();
        printLine (juce::String ("TOLM WINDOW  native ") + yesNo (window->isUsingNativeTitleBar())
                   + "  close " + yesNo ((style & juce::ComponentPeer::windowHasCloseButton) != 0)
                   + "  minimise " + yesNo ((style & juce::ComponentPeer::windowHasMinimiseButton) != 0)
                   + "  zoom " + yesNo ((style & juce::ComponentPeer::windowHasMaximiseButton) != 0)
                   + "  edges resize " + yesNo ((style & juce::ComponentPeer::windowIsResizable) != 0)
                   + "  bounds " + target.toString());
    }
}
} // namespace

void fitWindow (juce::AudioProcessorEditor& editor)
{
    if (! juce::JUCEApplicationBase::isStandaloneApp())
        return;

    freeShape (editor);

    if (checking())
        reportEditor (editor);

    fitIntoScreen (editor);
}

} // namespace tolm::fit
