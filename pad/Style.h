#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace tolm::pad
{

// How the pad panel looks: its title, six colours, and the font and header painters it
// draws with. Plain data handed to the panel by value; the defaults stand on their own,
// the editor fills it from the current skin (pad/SkinStyle.h).
struct Style
{
    juce::String title { "PAD" };
    juce::Colour background { 0xff1b1c1a };   // the panel's body and the OFF veil
    juce::Colour pad { 0xff111210 };          // the pad square's fill
    juce::Colour ink { 0xffe8e4d8 };          // title, labels, the dot, gauges, readout
    juce::Colour dim { 0xff8a877d };          // hints, the SIZE label, axis labels
    juce::Colour accent { 0xffd9a441 };       // trail, DRIVE path, corner lines, the held dot
    juce::Colour line { 0xff3a3a36 };         // outlines and grid

    std::function<juce::Font (float height)> font;
    std::function<void (juce::Graphics&, juce::Rectangle<float> area, const juce::String& title)> header;

    // The font callback's font at that height, or a plain font when there is none.
    juce::Font makeFont (float height) const;
};

} // namespace tolm::pad
