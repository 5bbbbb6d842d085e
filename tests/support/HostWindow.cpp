/*
 * Puts a plug-in's editor into a desktop window and then watches it from outside, through what X
 * reports about the window the plug-in embeds there. The lookups build on each other: the
 * embedding component gives the window id, the id gives the bounds, and the bounds place a content
 * point on the screen. Each lookup starts from scratch, because the embedded window may appear,
 * resize or vanish between two calls. The polling checks pump the message queue between looks,
 * without which the plug-in could not make progress.
 */
#include "support/HostWindow.h"

#include "app/support/Standalone.h"
#include "support/OpenWindows.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace tolm::test
{

HostWindow::HostWindow (juce::AudioPluginInstance& plugin, juce::Point<int> topLeft)
    : documentWindow (std::make_unique<juce::DocumentWindow> ("HOST " + plugin.getName(), juce::Colours::black,
                                                              juce::DocumentWindow::closeButton))
{
    Standalone::stillDrawingWhereSlow (juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    hostEditor = plugin.createEditorIfNeeded();

    // The window takes ownership and sizes itself to the editor, so hostEditor is a plain pointer
    // that is good only as long as documentWindow lives.
    if (hostEditor != nullptr)
        documentWindow->setContentOwned (hostEditor, true);

    documentWindow->setTopLeftPosition (topLeft);
    documentWindow->setVisible (true);
}

juce::String HostWindow::pluginWindow (const XWindows& x) const
{
    if (hostEditor == nullptr)
        return {};

    auto* embedding = findComponent<juce::XEmbedComponent> (*hostEditor);

    if (embedding == nullptr)
        return {};

    // The plug-in's window is looked up as the first child of the embedding component's host
    // window, whose id is written as hexadecimal with a 0x prefix.
    const auto children = x.childrenOf ("0x" + juce::String::toHexString ((juce::int64) embedding->getHostWindowID()));
    return children.isEmpty() ? juce::String() : children[0];
}

std::optional<juce::Rectangle<int>> HostWindow::pluginBounds (const XWindows& x) const
{
    const auto id = pluginWindow (x);
    return id.isEmpty() ? std::nullopt : x.viewableBounds (id);
}

bool HostWindow::pluginWindowFollows (const XWindows& x) const
{
    for (int look = 0; look < 40 && hostEditor != nullptr; ++look)
    {
        const auto bounds = pluginBounds (x);

        if (bounds.has_value() && bounds->getWidth() == hostEditor->getWidth() && bounds->getHeight() == hostEditor->getHeight())
            return true;

        pump (50);
    }

    return false;
}

bool HostWindow::pluginHasPainted (const XWindows& x) const
{
    for (int look = 0; look < 40; ++look)
    {
        const auto image = x.capture (pluginWindow (x));
        int black = 0;

        for (int py = 0; py < image.getHeight(); ++py)
            for (int px = 0; px < image.getWidth(); ++px)
                if (image.getPixelAt (px, py).getARGB() == 0xff000000)
                    ++black;

        // Fewer than half the pixels may be black: a 1000 x 864 capture needs under 432000. An
        // invalid image, as when there is no window yet, just leads to another look.
        if (image.isValid() && black < image.getWidth() * image.getHeight() / 2)
            return true;

        pump (50);
    }

    return false;
}

std::optional<juce::Point<int>> HostWindow::onScreen (const XWindows& x, juce::Point<float> contentUnits) const
{
    const auto bounds = pluginBounds (x);

    if (! bounds.has_value())
        return std::nullopt;

    // The smaller ratio keeps the whole content visible, and the spare room is split evenly. In a
    // 2000 x 864 window the scale is 1 and the content starts 500 pixels in, so content point (10,
    // 20) lands at (510, 20) from the window's corner.
    const auto scale = std::min ((float) bounds->getWidth() / 1000.0f, (float) bounds->getHeight() / 864.0f);
    const auto content = juce::Rectangle<float> (1000.0f * scale, 864.0f * scale).withCentre (bounds->toFloat().getCentre());
    return (content.getTopLeft() + contentUnits * scale).roundToInt();
}

XWindows HostWindow::screen()
{
    auto x = XWindows::ofThisProcess (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("x-tools"));
    // Without this the plug-in, which runs on this same thread, would stand still while a tool is
    // being waited for.
    x.whileWaiting = [] { pump (10); };
    return x;
}

void HostWindow::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

} // namespace tolm::test
