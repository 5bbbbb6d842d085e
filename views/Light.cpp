#include "views/Light.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined (__SSE2__)
 #include <emmintrin.h>
 #include <xmmintrin.h>
#endif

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

// floor (v) for a v that fits an integer, without a library call.
forcedinline int floorOf (float v) noexcept
{
    const int whole = (int) v;
    return (float) whole > v ? whole - 1 : whole;
}

forcedinline void accumulate (float* pixel, float weight, float r, float g, float b, float a) noexcept
{
    pixel[0] += weight * r;
    pixel[1] += weight * g;
    pixel[2] += weight * b;
    pixel[3] += weight * a;
}

// A share of 0..1 as a byte, truncated.
juce::uint8 byteOf (float unit) noexcept
{
    return (juce::uint8) (int) (unit * 255.0f);
}

// One row of accumulators (all at least 0) into premultiplied pixels, zeroing each on the
// way so the next paint starts from an empty buffer. Without branches on the pixel's
// value: about half the pixels of a busy drawing hold light, which no predictor guesses.
template <bool lightGround, bool cracked>
void convertRow (float* px, juce::uint8* line, int width, int stride, const float* ground) noexcept
{
    for (int x = 0; x < width; ++x, px += 4, line += stride)
    {
        const float R = px[0], G = px[1], B = px[2], A = px[3];
        px[0] = px[1] = px[2] = px[3] = 0.0f;

        float alpha, r, g, b;
        if constexpr (lightGround)
        {
            // The light covers: its coverage is the alpha, its average the colour.
            alpha = std::min (A, 1.0f);
            const float f = 1.0f / std::max (A, 0.0001f);
            r = std::min (R * f, 1.0f) * alpha;
            g = std::min (G * f, 1.0f) * alpha;
            b = std::min (B * f, 1.0f) * alpha;
        }
        else
        {
            // The light adds: the brightest channel is the alpha.
            r = std::min (R, 1.0f);
            g = std::min (G, 1.0f);
            b = std::min (B, 1.0f);
            alpha = std::max (r, std::max (g, b));
        }
        if constexpr (cracked)
        {
            r = ground[0] * alpha;
            g = ground[1] * alpha;
            b = ground[2] * alpha;
        }

        const bool lit = A > 0.002f && (lightGround || alpha > 0.002f);
        const juce::PixelARGB pixel (byteOf (alpha), byteOf (r), byteOf (g), byteOf (b));
        *reinterpret_cast<juce::PixelARGB*> (line) = lit ? pixel : juce::PixelARGB (0, 0, 0, 0);
    }
}

// The dark ground's row as convertRow<false, false> converts it, four pixels at a time:
// the same operations on each pixel, lane by lane, so the same bytes. The accumulators
// are never negative nor a NaN, where the vector minimum would differ from std::min.
void convertDarkRow (float* px, juce::uint8* line, int width) noexcept
{
    int x = 0;
   #if defined (__SSE2__)
    const __m128 one = _mm_set1_ps (1.0f), full = _mm_set1_ps (255.0f), least = _mm_set1_ps (0.002f);
    const __m128 zero = _mm_setzero_ps();
    for (; x + 4 <= width; x += 4, px += 16, line += 16)
    {
        __m128 R = _mm_loadu_ps (px), G = _mm_loadu_ps (px + 4), B = _mm_loadu_ps (px + 8), A = _mm_loadu_ps (px + 12);
        _mm_storeu_ps (px, zero);
        _mm_storeu_ps (px + 4, zero);
        _mm_storeu_ps (px + 8, zero);
        _mm_storeu_ps (px + 12, zero);
        _MM_TRANSPOSE4_PS (R, G, B, A);

        const __m128 r = _mm_min_ps (R, one), g = _mm_min_ps (G, one), b = _mm_min_ps (B, one);
        const __m128 alpha = _mm_max_ps (r, _mm_max_ps (g, b));
        const __m128 lit = _mm_and_ps (_mm_cmpgt_ps (A, least), _mm_cmpgt_ps (alpha, least));

        const auto byte = [full] (__m128 unit) { return _mm_cvttps_epi32 (_mm_mul_ps (unit, full)); };
        const __m128i argb = _mm_or_si128 (_mm_or_si128 (_mm_slli_epi32 (byte (alpha), 24), _mm_slli_epi32 (byte (r), 16)),
                                           _mm_or_si128 (_mm_slli_epi32 (byte (g), 8), byte (b)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (line), _mm_and_si128 (argb, _mm_castps_si128 (lit)));
    }
   #endif
    convertRow<false, false> (px, line, width - x, 4, nullptr);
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

Light::Segment Light::segmentOf (float x0, float y0, float x1, float y1) noexcept
{
    Segment s {};
    if (! finite (x0, y0, x1, y1))
        return s;

    s.drawn = true;
    s.xMajor = std::abs (x1 - x0) >= std::abs (y1 - y0);
    if (s.xMajor ? x1 < x0 : y1 < y0)
    {
        std::swap (x0, x1);
        std::swap (y0, y1);
    }
    s.x0 = x0;
    s.y0 = y0;
    s.x1 = x1;
    s.y1 = y1;
    if (s.xMajor)
        s.m = x1 != x0 ? (y1 - y0) / (x1 - x0) : 0.0f;
    else
        s.m = (x1 - x0) / (y1 - y0);
    s.k = std::sqrt (1.0f + s.m * s.m);
    return s;
}

void Light::line (float x0, float y0, float x1, float y1, float r, float g, float b, float a) noexcept
{
    if (! finite (r, g, b, a) || buffer.empty())
        return;
    // Light is never negative; the converter relies on it.
    walk (segmentOf (x0, y0, x1, y1), std::max (r, 0.0f), std::max (g, 0.0f), std::max (b, 0.0f), std::max (a, 0.0f));
}

void Light::polyline (const juce::Point<float>* points, size_t count, float scale, const Pass* passes, int passCount)
{
    if (points == nullptr || count < 2 || passes == nullptr || passCount < 1 || buffer.empty())
        return;

    segments.resize ((count - 1) * (size_t) passCount);
    auto* setup = segments.data();
    for (size_t i = 1; i < count; ++i)
    {
        const auto p0 = points[i - 1] * scale, p1 = points[i] * scale;
        for (int n = 0; n < passCount; ++n)
            *setup++ = segmentOf (p0.x + passes[n].dx, p0.y, p1.x + passes[n].dx, p1.y);
    }

    // The passes that give light, as line() takes it: none when not a number, never
    // negative.
    lit.clear();
    for (int n = 0; n < passCount; ++n)
        if (const auto& p = passes[n]; finite (p.r, p.g, p.b, p.a))
            lit.push_back ({ n, std::max (p.r, 0.0f), std::max (p.g, 0.0f), std::max (p.b, 0.0f), std::max (p.a, 0.0f) });

    for (size_t i = 0; i + 1 < count; ++i)
        for (const auto& pass : lit)
            walk (segments[i * (size_t) passCount + (size_t) pass.pass], pass.r, pass.g, pass.b, pass.a);
}

// Walks the major axis one whole pixel at a time; each step lights the two pixels the
// line passes between across the minor axis. A pixel takes light inside the buffer and
// above its column's mask.
void Light::walk (const Segment& s, float r, float g, float b, float a) noexcept
{
    if (! s.drawn)
        return;

    float* const data = buffer.data();
    const float* const limits = mask;
    const int w = width, h = height;
    const float x0 = s.x0, y0 = s.y0, x1 = s.x1, y1 = s.y1, m = s.m, k = s.k;
    int top = dirtyTop, bottom = dirtyBottom;

    if (s.xMajor)
    {
        for (int n = ceilIn (x0, w), end = ceilIn (x1, w); n < end; ++n)
        {
            const float y = y0 + ((float) n - x0) * m;
            if (! (y >= -1.0f && y < (float) h))
                continue;
            const int row = floorOf (y);
            const float f = y - (float) row;
            const float limit = limits != nullptr ? limits[n] : (float) h;
            if (row >= 0 && (float) row < limit)
            {
                accumulate (data + ((std::ptrdiff_t) row * w + n) * 4, (1.0f - f) * k, r, g, b, a);
                top = std::min (top, row);
                bottom = std::max (bottom, row);
            }
            if (row + 1 < h && (float) (row + 1) < limit)
            {
                accumulate (data + ((std::ptrdiff_t) (row + 1) * w + n) * 4, f * k, r, g, b, a);
                top = std::min (top, row + 1);
                bottom = std::max (bottom, row + 1);
            }
        }
    }
    else
    {
        for (int n = ceilIn (y0, h), end = ceilIn (y1, h); n < end; ++n)
        {
            const float x = x0 + ((float) n - y0) * m;
            if (! (x >= -1.0f && x < (float) w))
                continue;
            const int column = floorOf (x);
            const float f = x - (float) column;
            bool written = false;
            if (column >= 0 && (limits == nullptr || (float) n < limits[column]))
            {
                accumulate (data + ((std::ptrdiff_t) n * w + column) * 4, (1.0f - f) * k, r, g, b, a);
                written = true;
            }
            if (column + 1 < w && (limits == nullptr || (float) n < limits[column + 1]))
            {
                accumulate (data + ((std::ptrdiff_t) n * w + column + 1) * 4, f * k, r, g, b, a);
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

    const juce::Image::BitmapData data (image, 0, dirtyTop, width, dirtyBottom - dirtyTop + 1,
                                        juce::Image::BitmapData::writeOnly);
    const auto rowConverter = lightFlag ? (crack ? &convertRow<true, true> : &convertRow<true, false>)
                                        : (crack ? &convertRow<false, true> : &convertRow<false, false>);
    const float ground[3] { back.getFloatRed(), back.getFloatGreen(), back.getFloatBlue() };
    // A software ARGB image holds each pixel as one 32-bit word, alpha in the top byte.
    const bool packed = data.pixelStride == 4 && data.pixelFormat == juce::Image::ARGB && ! lightFlag && ! crack;
    for (int row = dirtyTop; row <= dirtyBottom; ++row)
        if (packed)
            convertDarkRow (buffer.data() + (size_t) row * (size_t) width * 4u, data.getLinePointer (row - dirtyTop), width);
        else
            rowConverter (buffer.data() + (size_t) row * (size_t) width * 4u, data.getLinePointer (row - dirtyTop), width,
                      data.pixelStride, ground);

    dirtyTop = height;
    dirtyBottom = -1;
}

} // namespace tolm::anima
