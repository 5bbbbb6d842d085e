// The light buffer: anti-aliased lines added up with their slope correction, the mask
// that hides what lies below it, the rows it remembers writing, and the conversion of
// its accumulators into premultiplied pixels on a dark and on a light ground.

#include "views/Light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using tolm::anima::Light;

namespace
{
// Red channel and coverage of buffer pixel (x, y).
float red (const Light& light, int x, int y)      { return light.buffer[(size_t) ((y * light.width + x) * 4)]; }
// Pixels lie row by row, four floats each, with the coverage last.
float coverage (const Light& light, int x, int y) { return light.buffer[(size_t) ((y * light.width + x) * 4 + 3)]; }

// The sum of the coverage over the whole buffer but the listed rows.
float coverageOutside (const Light& light, int rowA, int rowB)
{
    // Passing -1 twice matches no row and sums the whole buffer; passing the same row twice leaves
    // out just that one.
    float sum = 0.0f;
    for (int y = 0; y < light.height; ++y)
        if (y != rowA && y != rowB)
            for (int x = 0; x < light.width; ++x)
                sum += coverage (light, x, y);
    return sum;
}

// At a scale of 1 the size asked for is the size in pixels, so coordinates in these tests are
// buffer columns and rows.
Light made (int w, int h)
{
    Light light;
    light.prepare ((float) w, (float) h, 1.0f);
    return light;
}

// The raw premultiplied pixel of the image.
juce::PixelARGB rawPixel (const Light& light, int x, int y)
{
    // A copied juce::Image shares its pixels, so this reads the light's own picture. The copy is
    // there because BitmapData with an access mode wants an image that is not const.
    auto image = light.image;
    const juce::Image::BitmapData data (image, x, y, 1, 1, juce::Image::BitmapData::readOnly);
    // Read raw because Image::getPixelAt would undo the premultiplication, and rounding would blur
    // the exact values the tests compare.
    return *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (0, 0));
}
} // namespace

TEST (Light, AFlatLineSharesItsColourBetweenTheTwoRowsItCrosses)
{
    auto light = made (16, 8);
    // A whole y is the row itself, so 2.25 gives three quarters to row 2 and one quarter to row 3:
    // red 0.6 and 0.2. The whole columns between 0.5 and 10.5 are 1 to 10.
    light.line (0.5f, 2.25f, 10.5f, 2.25f, 0.8f, 0.4f, 0.2f, 1.0f);

    for (int x = 1; x <= 10; ++x)
    {
        EXPECT_NEAR (red (light, x, 2), 0.75f * 0.8f, 1.0e-6f) << "column " << x;
        EXPECT_NEAR (red (light, x, 3), 0.25f * 0.8f, 1.0e-6f) << "column " << x;
        EXPECT_NEAR (coverage (light, x, 2), 0.75f, 1.0e-6f);
        EXPECT_NEAR (coverage (light, x, 3), 0.25f, 1.0e-6f);
    }
    EXPECT_EQ (coverage (light, 0, 2), 0.0f) << "the column before the first whole one";
    EXPECT_EQ (coverage (light, 11, 2), 0.0f) << "the column past the end";
    EXPECT_EQ (coverageOutside (light, 2, 3), 0.0f);
    // Both bounds are inclusive.
    EXPECT_EQ (light.dirtyTop, 2);
    EXPECT_EQ (light.dirtyBottom, 3);
}

TEST (Light, CoincidentEndsAddNothing)
{
    auto light = made (8, 8);
    light.line (3.5f, 3.5f, 3.5f, 3.5f, 1.0f, 1.0f, 1.0f, 1.0f);
    // Here the point sits on a whole column and row, so a span from the first to the last whole
    // column would still hold column 2; equal ends have to add nothing even then.
    light.line (2.0f, 2.0f, 2.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ (coverageOutside (light, -1, -1), 0.0f);
    // An empty range of rows is told by its top lying below its bottom.
    EXPECT_GT (light.dirtyTop, light.dirtyBottom) << "nothing written";
}

TEST (Light, ASteepLineRunsDownTheRowsAndASlopedOneIsCorrected)
{
    auto light = made (8, 8);
    // A steep line is stepped by rows and shares its light between columns: x 3.25 gives 0.75 to
    // column 3 and 0.25 to column 4, on the whole rows 1 to 6.
    light.line (3.25f, 6.5f, 3.25f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f);   // upwards: ordered first
    for (int y = 1; y <= 6; ++y)
    {
        EXPECT_NEAR (coverage (light, 3, y), 0.75f, 1.0e-6f) << "row " << y;
        EXPECT_NEAR (coverage (light, 4, y), 0.25f, 1.0e-6f) << "row " << y;
    }
    EXPECT_EQ (coverage (light, 3, 0), 0.0f);
    EXPECT_EQ (coverage (light, 3, 7), 0.0f);

    // Slope 1/2: every pixel weighs sqrt (1.25); column 2 lies on y = 1 exactly.
    auto sloped = made (16, 16);
    // The correction is the line's length per column, sqrt (1 + 0.5 * 0.5), about 1.118, so a
    // weight of 0.5 becomes 0.559. At column 3 the line is at y = 1.5 and rows 1 and 2 share that
    // amount, which is why their sum is checked.
    sloped.line (0.0f, 0.0f, 10.0f, 5.0f, 1.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_NEAR (coverage (sloped, 2, 1), 0.5f * std::sqrt (1.25f), 1.0e-6f);
    EXPECT_EQ (coverage (sloped, 2, 2), 0.0f);
    EXPECT_NEAR (coverage (sloped, 3, 1) + coverage (sloped, 3, 2), 0.5f * std::sqrt (1.25f), 1.0e-6f);
}

TEST (Light, TheMaskHidesEveryRowFromItsColumnsLimitDown)
{
    auto light = made (8, 8);
    // One limit for each column; 8 is the buffer's height and hides nothing.
    float mask[8] = { 8, 8, 3, 3, 2.5f, 0, 8, 8 };
    light.mask = mask;
    light.line (0.5f, 2.0f, 7.5f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f);

    EXPECT_NEAR (coverage (light, 1, 2), 1.0f, 1.0e-6f);
    EXPECT_NEAR (coverage (light, 3, 2), 1.0f, 1.0e-6f) << "row 2 is above a limit of 3";
    EXPECT_NEAR (coverage (light, 4, 2), 1.0f, 1.0e-6f) << "and above 2.5";
    EXPECT_EQ (coverage (light, 5, 2), 0.0f) << "a limit of 0 hides the whole column";
    EXPECT_NEAR (coverage (light, 6, 2), 1.0f, 1.0e-6f);

    // The light holds a pointer to this array, so the change counts for the next line without
    // setting the mask again, and the array must outlive its use. Column 1 then reaches 2: the
    // accumulators are not held to 1.
    mask[2] = 2.0f;
    light.line (0.5f, 2.0f, 7.5f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR (coverage (light, 2, 2), 1.0f, 1.0e-6f) << "not less than its limit: hidden the second time";
    EXPECT_NEAR (coverage (light, 1, 2), 2.0f, 1.0e-6f);
}

TEST (Light, LinesOffTheBufferOrNotANumberAddNothingOutside)
{
    auto light = made (8, 8);
    // Both ends lie outside, yet each column from 0 to 7 gets its full light: the line is cut to
    // the buffer, not dropped.
    light.line (-20.0f, 3.0f, 30.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    for (int x = 0; x < 8; ++x)
        EXPECT_NEAR (coverage (light, x, 3), 1.0f, 1.0e-6f);
    // The lines from here on aim at rows other than 3 or miss the buffer, so the sum outside row 3
    // catches any of them. One value that is not a number would spoil an accumulator for every
    // later addition.
    light.line (NAN, 1.0f, 4.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    light.line (0.0f, 1.0f, 4.0f, 1.0f, INFINITY, 1.0f, 1.0f, 1.0f);
    light.line (-100.0f, -50.0f, -10.0f, -40.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    light.line (20.0f, 2.0f, 30.0f, 7.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    light.line (0.0f, 5.0f, 8.0f, 5.0f, -1.0f, -1.0f, -1.0f, -1.0f);
    EXPECT_EQ (coverageOutside (light, 3, 3), 0.0f) << "negative light adds nothing";
}

// A polyline adds what line() adds for each segment and pass, in the same order, down to
// the last bit of every accumulator: steep, flat and backwards segments, fringes to both
// sides, a point that is not a number (its two segments add nothing), a mask.
TEST (Light, APolylineAddsWhatItsSegmentsAddOneByOne)
{
    const std::vector<juce::Point<float>> points { { 3.2f, 4.1f }, { 7.9f, 5.3f }, { 9.1f, 13.7f }, { 4.4f, 12.2f },
                                                   { NAN, 8.0f },  { 14.6f, 9.9f }, { 21.3f, 2.2f }, { 21.3f, 2.2f },
                                                   { 30.7f, 18.4f } };
    // Each pass is a sideways shift followed by red, green, blue and coverage. The shift is added
    // after scaling, so 2.5 means buffer pixels at any scale; on the last point it gives 46.05 +
    // 2.5, past the right edge of 48.
    const Light::Pass passes[] { { 0.0f, 0.6f, 0.3f, 0.2f, 0.7f }, { -2.5f, 0.9f, 0.1f, 0.0f, 0.3f }, { 2.5f, -1.0f, 0.2f, 0.9f, 0.3f } };
    const float scale = 1.5f;
    // The limits rise from 6 at column 0 to 29.5 at column 47, so the mask hides some of the
    // figure and leaves the rest.
    float limits[64];
    for (int n = 0; n < 64; ++n)
        limits[n] = 6.0f + 0.5f * (float) n;

    for (int passCount = 1; passCount <= 3; ++passCount)
        for (const bool masked : { false, true })
        {
            auto together = made (48, 32), apart = made (48, 32);
            together.mask = masked ? limits : nullptr;
            apart.mask = together.mask;

            together.polyline (points.data(), points.size(), scale, passes, passCount);
            for (size_t i = 1; i < points.size(); ++i)
            {
                const auto a = points[i - 1] * scale, b = points[i] * scale;
                // The passes run inside the segments because float addition depends on its order;
                // drawing pass after pass could change the last bits.
                for (int n = 0; n < passCount; ++n)
                {
                    const auto& p = passes[n];
                    apart.line (a.x + p.dx, a.y, b.x + p.dx, b.y, p.r, p.g, p.b, p.a);
                }
            }

            EXPECT_EQ (together.dirtyTop, apart.dirtyTop);
            EXPECT_EQ (together.dirtyBottom, apart.dirtyBottom);
            EXPECT_LE (together.dirtyTop, together.dirtyBottom) << "something was drawn";
            // Comparing bytes is stricter than comparing floats: it also tells 0 from -0.
            EXPECT_EQ (0, std::memcmp (together.buffer.data(), apart.buffer.data(), together.buffer.size() * sizeof (float)))
                << passCount << " passes, " << (masked ? "masked" : "no mask");
        }
}

TEST (Light, PreparingAgainZeroesOnlyTheRowsWrittenAndKeepsTheImage)
{
    auto light = made (8, 8);
    // Comparing juce::Images asks whether they share the same pixel data, not whether they look
    // alike. Holding this one also keeps its memory from being reused for a new image.
    const auto before = light.image;
    light.line (0.0f, 5.0f, 8.0f, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    light.convert (false, false, juce::Colours::black);
    EXPECT_EQ (light.shownTop, 5);
    EXPECT_EQ (light.shownBottom, 6) << "row 6 took the line's share of 0";

    light.prepare (8.0f, 8.0f, 1.0f);
    EXPECT_TRUE (light.image == before) << "the same image, not a new one";
    EXPECT_EQ (coverageOutside (light, -1, -1), 0.0f);
    EXPECT_GT (light.dirtyTop, light.dirtyBottom);
    EXPECT_EQ (light.mask, nullptr);

    // Row 5 held light on the image; a conversion with nothing written clears it.
    EXPECT_GT (rawPixel (light, 2, 5).getAlpha(), 0);
    // The rows shown last time have to be converted along with those newly written, or the old
    // line would stay on the image.
    light.convert (false, false, juce::Colours::black);
    EXPECT_EQ (rawPixel (light, 2, 5).getAlpha(), 0);
    EXPECT_GT (light.shownTop, light.shownBottom);

    // The size in pixels is the size times the scale, 4 * 2 by 8 * 2; only the height differs from
    // before, and that is enough for a new image.
    light.prepare (4.0f, 8.0f, 2.0f);
    EXPECT_EQ (light.width, 8);
    EXPECT_EQ (light.height, 16);
    EXPECT_FALSE (light.image == before) << "another size makes it anew";
}

TEST (Light, TheConverterOnBothGroundsAndInTheCrack)
{
    struct Case
    {
        const char* what;
        bool lightGround, crack;
        float r, g, b, a;
        // Channels are cut down, not rounded: 0.5 * 255 = 127.5 gives 127.
        int alpha, red, green, blue;   // the premultiplied pixel
    };
    // On a light ground 0.75 of red under a coverage of 1.5 averages to 0.5 and gives 127. In the
    // crack the ground's 64, 128 and 192 are weighted by the alpha: 0.7 of them gives 44, 89 and
    // 134.
    const Case cases[] = {
        { "dark: the brightest channel is the alpha", false, false, 0.5f, 0.25f, 0.1f, 0.6f, 127, 127, 63, 25 },
        { "dark: channels are held to 1", false, false, 2.0f, 0.5f, 0.1f, 3.0f, 255, 255, 127, 25 },
        { "dark: coverage of 0.002 stays transparent", false, false, 0.9f, 0.9f, 0.9f, 0.002f, 0, 0, 0, 0 },
        { "dark: light too faint stays transparent", false, false, 0.002f, 0.001f, 0.0f, 0.5f, 0, 0, 0, 0 },
        { "dark: the crack paints the ground's colour", false, true, 0.7f, 0.1f, 0.1f, 0.9f, 178, 44, 89, 134 },
        { "light: coverage is the alpha, the colour its average", true, false, 0.2f, 0.1f, 0.05f, 0.4f, 102, 51, 25, 12 },
        { "light: coverage is held to 1", true, false, 0.75f, 0.33f, 0.0f, 1.5f, 255, 127, 56, 0 },
        { "light: coverage of 0.002 stays transparent", true, false, 0.9f, 0.9f, 0.9f, 0.002f, 0, 0, 0, 0 },
        { "light: the crack paints the ground's colour", true, true, 0.3f, 0.3f, 0.3f, 0.7f, 178, 44, 89, 134 },
    };
    // A row of 7: four pixels converted together, then three one by one; the case is
    // set at x 1 and x 5, one in each part.
    const auto back = juce::Colour (0xff4080c0);
    for (const auto& c : cases)
    {
        auto light = made (7, 2);
        for (const int x : { 1, 5 })
        {
            // Seven pixels on from the start is row 1, so row 0 stays unwritten.
            float* px = light.buffer.data() + 4 * (7 + x);
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = c.a;
        }
        // Writing straight into the buffer bypasses line(), which would have noted the row; the
        // conversion goes by these bounds.
        light.dirtyTop = light.dirtyBottom = 1;
        light.convert (c.lightGround, c.crack, back);

        for (const int x : { 1, 5 })
        {
            const auto p = rawPixel (light, x, 1);
            EXPECT_EQ ((int) p.getAlpha(), c.alpha) << c.what << " at x " << x;
            EXPECT_EQ ((int) p.getRed(), c.red) << c.what << " at x " << x;
            EXPECT_EQ ((int) p.getGreen(), c.green) << c.what << " at x " << x;
            EXPECT_EQ ((int) p.getBlue(), c.blue) << c.what << " at x " << x;
        }
        // Columns 0, 2 and 3 share the group of four with a lit pixel, and 4 and 6 stand beside
        // the one converted singly, so light spilling over in either part is caught.
        for (const int x : { 0, 2, 3, 4, 6 })
            EXPECT_EQ (rawPixel (light, x, 1).getNativeARGB(), 0u) << c.what << ": an unlit pixel of the row at x " << x;
        // The next frame adds onto what is here, so anything left behind would show again. ASSERT
        // stops at the first leftover instead of reporting up to 56.
        for (const float v : light.buffer)
            ASSERT_EQ (v, 0.0f) << c.what << ": the buffer is left zeroed";
    }
}
