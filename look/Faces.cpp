/*
 * Turns embedded font data into typefaces through one checked loader and shares each result by
 * reference.
 */
#include "look/Faces.h"

#include "TolmResources.h"

namespace tolm::vorlanix::faces
{

juce::Typeface::Ptr fromData (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    auto typeface = juce::Typeface::createSystemTypefaceFor (data, size);
    // A nameless typeface is treated as a failed load, so callers need to test only for null.
    if (typeface == nullptr || typeface->getName().isEmpty())
        return {};

    return typeface;
}

const juce::Typeface::Ptr& interfaceFace()
{
    // A failed load is stored as well: the face then stays null and is not tried again.
    static const juce::Typeface::Ptr face = fromData (TolmResources::SairaCondensedSemiBold_ttf,
                                                      (size_t) TolmResources::SairaCondensedSemiBold_ttfSize);
    return face;
}

const juce::Typeface::Ptr& headingFace()
{
    static const juce::Typeface::Ptr face = fromData (TolmResources::SyncopateBold_ttf,
                                                      (size_t) TolmResources::SyncopateBold_ttfSize);
    return face;
}

} // namespace tolm::vorlanix::faces
