#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolm::vorlanix::ui
{

// A stroke's outline kept from one paint to the next, made again only when the path, the
// stroke or the accuracy it is flattened at changed. Filled with the accuracy at the
// context's physical pixel scale, the outline draws exactly what Graphics::strokePath
// draws. Message thread only.
class KeptStroke
{
public:
    const juce::Path& outline (const juce::Path& path, const juce::PathStrokeType& type, float accuracy)
    {
        if (! (made && accuracy == madeAccuracy && type == madeType && path == madePath))
        {
            type.createStrokedPath (madeOutline, path, {}, accuracy);
            madePath = path;
            madeType = type;
            madeAccuracy = accuracy;
            made = true;
        }
        return madeOutline;
    }

private:
    juce::Path madePath, madeOutline;
    juce::PathStrokeType madeType { 1.0f };
    float madeAccuracy = 0.0f;
    bool made = false;
};

} // namespace tolm::vorlanix::ui
