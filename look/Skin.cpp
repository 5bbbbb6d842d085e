/*
 * Holds two colour tables and one process-wide number that says which of them is in use. Each
 * palette is built the first time it is asked for and then lives until the program ends, so a
 * reference to it stays valid. currentSkin() hands out the number itself, and writing through it
 * changes the skin; getPalette() reads it again at each call.
 */
#include "look/Skin.h"

namespace tolm::vorlanix
{

namespace
{
Palette makePalette (const std::array<juce::uint32, Palette::numSlots>& argb, bool headingFace)
{
    Palette palette;
    for (size_t slot = 0; slot < argb.size(); ++slot)
        palette.colours[slot] = juce::Colour (argb[slot]);
    palette.headingFace = headingFace;
    return palette;
}

const Palette& tolmPalette()
{
    static const Palette palette = makePalette ({
        0xff1a1917,   // window background
        0xff1f1e1b,   // dialog background
        0xff35342f,   // outline
        0xff131211,   // field and menu fill
        0xff242320,   // button fill
        0xff504f49,   // muted tone
        0xff2e2d29,   // groove
        0xff77756b,   // dim text
        0xffe4e2da,   // ink
        0xff9fb8bf,   // roll accent
        0xffd2b77a,   // light accent
        0xffc9a35a,   // second accent
    }, false);
    return palette;
}

const Palette& spacePalette()
{
    // Same slot order as in tolmPalette(): the ninth value, 0xffdfe4e8, is slot 8, the ink.
    static const Palette palette = makePalette ({
        0xff151a21,
        0xff1b2129,
        0xff2f3946,
        0xff10141a,
        0xff222a34,
        0xff4b5868,
        0xff2a3340,
        0xff7d8b99,
        0xffdfe4e8,
        0xff9cc4d0,
        0xffdcc58e,
        0xffc7a25e,
    }, true);
    return palette;
}
} // namespace

int& currentSkin()
{
    static int skin = (int) Skin::noche;
    return skin;
}

const Palette& getPalette (Skin skin)
{
    return skin == Skin::noche ? spacePalette() : tolmPalette();
}

const Palette& getPalette()
{
    return getPalette (static_cast<Skin> (currentSkin()));
}

} // namespace tolm::vorlanix
