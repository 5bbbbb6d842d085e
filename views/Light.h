#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace tolm::anima
{

// The light buffer the scene's glowing lines and strands add up in: four floats a pixel
// (red, green and blue light, and coverage), turned into a premultiplied image once per
// paint. Reused from paint to paint: only the rows lit last time are zeroed and only
// the rows lit now are converted, so a small glow costs little on a large drawing.
// Message thread only (inside paints).
class Light
{
public:
    std::vector<float> buffer;        // rows of `width` pixels, four accumulators each
    juce::Image image;                // software ARGB, width x height
    juce::Rectangle<float> area;      // the local rectangle the image covers
    int width = 0, height = 0;        // buffer pixels
    int dirtyTop = 0, dirtyBottom = -1;   // rows written since the last clear (empty: top > bottom)
    int shownTop = 0, shownBottom = -1;   // rows that hold light on the image now

    // A per-column limit while lines are added: a pixel is lit only when its row is less
    // than its column's value. Null lights every row.
    const float* mask = nullptr;

    // Readies the buffer for a paint of (0, 0, w, h) at `scale` buffer pixels a unit:
    // the same size keeps the image and zeroes only the rows written last time; another
    // makes both anew. Ends with nothing written and no mask.
    void prepare (float w, float h, float scale);

    // Adds an anti-aliased line between two points in buffer pixels with the colour
    // (r, g, b) and coverage a, each pixel weighted by the slope correction
    // sqrt (1 + m^2). The ends are not weighted apart; coincident ends add nothing.
    void line (float x0, float y0, float x1, float y1, float r, float g, float b, float a) noexcept;

    // One way to draw a polyline: its points moved by (dx, 0) and lit with (r, g, b, a).
    struct Pass
    {
        float dx, r, g, b, a;
    };

    // Adds the segments between consecutive points, each point times `scale`, exactly as
    // line() called for each segment and each pass would: segment by segment, a segment's
    // passes in their order. The setups of all segments (slope, weight) come first, so
    // that they do not wait on one another.
    void polyline (const juce::Point<float>* points, size_t count, float scale, const Pass* passes, int passCount);

    // Writes the rows lit now into the image and clears those lit only before. On a dark
    // ground (lightFlag false) the light adds: alpha is the brightest channel; on a light
    // ground it covers: alpha is the coverage and the colour its average. `crack` paints
    // the light in `back` instead. Coverage of 0.002 or less stays transparent. Leaves
    // the buffer zeroed and nothing written.
    void convert (bool lightFlag, bool crack, juce::Colour back);

private:
    // A line as it is walked: ends ordered along its major axis, its slope and weight.
    struct Segment
    {
        float x0, y0, x1, y1, m, k;
        bool xMajor, drawn;
    };

    static Segment segmentOf (float x0, float y0, float x1, float y1) noexcept;
    void walk (const Segment& s, float r, float g, float b, float a) noexcept;
    void clearRows (int top, int bottom);

    // A pass of a polyline that gives light: its index and its light.
    struct LitPass
    {
        int pass;
        float r, g, b, a;
    };

    std::vector<Segment> segments;   // polyline's setups, reused
    std::vector<LitPass> lit;        // polyline's passes that give light, reused
};

} // namespace tolm::anima
