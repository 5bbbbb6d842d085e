#include "views/Light.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolm::anima
{

namespace
{
// ceil (v) held to 0..limit: the first column or row a line reaches from v, or the end of
// its run.
int ceilIn (float v, int limit) noexcept
{
    if (! (v > 0.0f))
        return 0;
    if (! (v < (float) limit))
        return limit;
    const int whole = (int) v;   // v is positive: the cast floors it
    return std::min ((float) whole < v ? whole + 1 : whole, limit);
}

bool finite (float a, float b, float c, float d) noexcept
{
    return std::isfinite (a) && std::isfinite (b) && std::isfinite (c) && std::isfinite (d);
}

juce::uint8 byteOf (float unit) noexcept
{
    return (juce::uint8) (std::clamp (unit, 0.0f, 1.0f) * 255.0f);
}
} // namespace

void Light::prepare (float w, float h, float scale)
{
    area = { 0.0f, 0.0f, w, h };
    const int newWidth = std::max (1, (int) std::lround (w * scale));
    const int newHeight = std::max (1, (int) std::lround (h * scale));

    if (image.isValid() && image.getWidth() == newWidth && image.getHeight() == newHeight
        && buffer.size() == (size_t) newWidth * (size_t) newHeight * 4u)
    {
        if (dirtyTop <= dirtyBottom)
            std::fill (buffer.begin() + (std::ptrdiff_t) dirtyTop * newWidth * 4,
                       buffer.begin() + (std::ptrdiff_t) (dirtyBottom + 1) * newWidth * 4, 0.0f);
    }
    else
    {
        width = newWidth;
        height = newHeight;
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        buffer.assign ((size_t) width * (size_t) height * 4u, 0.0f);
        shownTop = height;
        shownBottom = -1;
    }

    dirtyTop = height;
    dirtyBottom = -1;
    mask = nullptr;
}

void Light::line (float x0, float y0, float x1, float y1, float r, float g, float b, float a) noexcept
{
    if (! finite (x0, y0, x1, y1) || ! finite (r, g, b, a) || buffer.empty())
        return;

    const bool xMajor = std::abs (x1 - x0) >= std::abs (y1 - y0);
    if (xMajor ? x1 < x0 : y1 < y0)
    {
        std::swap (x0, x1);
        std::swap (y0, y1);
    }

    // Walks the major axis one whole pixel at a time; each step lights the two pixels
    // the line passes between across the minor axis.
    float* const data = buffer.data();
    const int w = width, h = height;
    const float colour[4] { r, g, b, a };
    int top = dirtyTop, bottom = dirtyBottom;

    const auto add = [&colour] (float* pixel, float weight) noexcept
    {
        for (int c = 0; c < 4; ++c)
            pixel[c] += weight * colour[c];
    };
    // Whether a row of a column takes light: inside the buffer and above the mask.
    const auto lit = [this, h] (int column, int row) noexcept
    {
        return row >= 0 && row < h && (mask == nullptr || (float) row < mask[column]);
    };
    const auto at = [data, w] (int column, int row) noexcept
    {
        return data + ((size_t) row * (size_t) w + (size_t) column) * 4u;
    };
    const auto floorOf = [] (float v) noexcept
    {
        const int whole = (int) v;
        return (float) whole > v ? whole - 1 : whole;
    };

    if (xMajor)
    {
        const float m = x1 != x0 ? (y1 - y0) / (x1 - x0) : 0.0f;
        const float k = std::sqrt (1.0f + m * m);
        for (int n = ceilIn (x0, w), end = ceilIn (x1, w); n < end; ++n)
        {
            const float y = y0 + ((float) n - x0) * m;
            if (! (y >= -1.0f && y < (float) h))
                continue;
            const int row = floorOf (y);
            const float f = y - (float) row;
            if (lit (n, row))
            {
                add (at (n, row), (1.0f - f) * k);
                top = std::min (top, row);
                bottom = std::max (bottom, row);
            }
            if (lit (n, row + 1))
            {
                add (at (n, row + 1), f * k);
                top = std::min (top, row + 1);
                bottom = std::max (bottom, row + 1);
            }
        }
    }
    else
    {
        const float m = (x1 - x0) / (y1 - y0);
        const float k = std::sqrt (1.0f + m * m);
        for (int n = ceilIn (y0, h), end = ceilIn (y1, h); n < end; ++n)
        {
            const float x = x0 + ((float) n - y0) * m;
            if (! (x >= -1.0f && x < (float) w))
                continue;
            const int column = floorOf (x);
            const float f = x - (float) column;
            bool written = false;
            if (column >= 0 && lit (column, n))
            {
                add (at (column, n), (1.0f - f) * k);
                written = true;
            }
            if (column + 1 < w && lit (column + 1, n))
            {
                add (at (column + 1, n), f * k);
                written = true;
            }
            if (written)
            {
                top = std::min (top, n);
                bottom = std::max (bottom, n);
            }
        }
    }
    dirtyTop = top;
    dirtyBottom = bottom;
}

void Light::clearRows (int top, int bottom)
{
    top = std::max (top, 0);
    bottom = std::min (bottom, height - 1);
    if (top > bottom)
        return;

    const juce::Image::BitmapData data (image, 0, top, width, bottom - top + 1, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y <= bottom - top; ++y)
        std::memset (data.getLinePointer (y), 0, (size_t) (width * data.pixelStride));
}

void Light::convert (bool lightFlag, bool crack, juce::Colour back)
{
    if (! image.isValid())
        return;

    // Rows that held light and hold none now go back to transparent.
    if (dirtyTop > dirtyBottom)
        clearRows (shownTop, shownBottom);
    else
    {
        clearRows (shownTop, std::min (shownBottom, dirtyTop - 1));
        clearRows (std::max (shownTop, dirtyBottom + 1), shownBottom);
    }
    shownTop = dirtyTop;
    shownBottom = dirtyBottom;
    if (dirtyTop > dirtyBottom)
        return;

    const float backR = back.getFloatRed(), backG = back.getFloatGreen(), backB = back.getFloatBlue();
    const juce::Image::BitmapData data (image, 0, dirtyTop, width, dirtyBottom - dirtyTop + 1,
                                        juce::Image::BitmapData::writeOnly);

    // Each pixel read is zeroed on the way, so the next paint starts from an empty buffer.
    for (int row = dirtyTop; row <= dirtyBottom; ++row)
    {
        auto* line = data.getLinePointer (row - dirtyTop);
        float* px = buffer.data() + (size_t) row * (size_t) width * 4u;

        for (int x = 0; x < width; ++x, px += 4)
        {
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (line + x * data.pixelStride);
            // Colour never exceeds coverage, so a pixel without coverage holds nothing.
            if (px[3] == 0.0f)
            {
                pixel->setARGB (0, 0, 0, 0);
                continue;
            }
            const float R = px[0], G = px[1], B = px[2], A = px[3];
            px[0] = px[1] = px[2] = px[3] = 0.0f;
            if (! (A > 0.002f))
            {
                pixel->setARGB (0, 0, 0, 0);
                continue;
            }

            float alpha, r, g, b;
            if (! lightFlag)
            {
                r = std::clamp (R, 0.0f, 1.0f);
                g = std::clamp (G, 0.0f, 1.0f);
                b = std::clamp (B, 0.0f, 1.0f);
                alpha = std::max ({ r, g, b });
                if (! (alpha > 0.002f))
                {
                    pixel->setARGB (0, 0, 0, 0);
                    continue;
                }
            }
            else
            {
                alpha = std::min (A, 1.0f);
                const float f = A <= 0.0001f ? 10000.0f : 1.0f / A;
                r = std::clamp (R * f, 0.0f, 1.0f) * alpha;
                g = std::clamp (G * f, 0.0f, 1.0f) * alpha;
                b = std::clamp (B * f, 0.0f, 1.0f) * alpha;
            }

            if (crack)
            {
                r = backR * alpha;
                g = backG * alpha;
                b = backB * alpha;
            }
            pixel->setARGB (byteOf (alpha), byteOf (r), byteOf (g), byteOf (b));
        }
    }
    dirtyTop = height;
    dirtyBottom = -1;
}

} // namespace tolm::anima
