#include "views/Scene.h"

#include "views/SceneHash.h"
#include "views/SceneNoise.h"
#include "views/Tints.h"

#include <algorithm>
#include <cmath>

namespace tolm::anima
{

using vorlanix::ui::atAlphaOf;

namespace
{
int pixels (float units, float scale) noexcept
{
    return std::max (1, (int) std::lround (units * scale));
}

// Draws an image stretched over (0, 0, w, h), composited only over the rows from top to
// bottom (units) that can hold anything of it.
void drawRows (juce::Graphics& g, const juce::Image& image, float w, float h, float top, float bottom)
{
    top = std::max (std::floor (top), 0.0f);
    bottom = std::min (std::ceil (bottom), std::ceil (h));
    if (! image.isValid() || ! (bottom > top))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (juce::Rectangle<int> (0, (int) top, (int) std::ceil (w), (int) (bottom - top)));
    g.drawImage (image, { 0.0f, 0.0f, w, h });
}
} // namespace

bool Scene::renew (juce::Image& image, Key& kept, const Key& key, juce::Image::PixelFormat format, juce::Colour ground)
{
    if (image.isValid() && kept == key)
        return false;

    // An image of the same size is drawn again, not made again.
    if (! (image.isValid() && image.getWidth() == key.width && image.getHeight() == key.height && image.getFormat() == format))
        image = juce::Image (format, key.width, key.height, false);
    image.clear (image.getBounds(), ground);
    kept = key;
    return true;
}

void Scene::paint (juce::Graphics& g, juce::Rectangle<float> target, const Ink& ink, float glow, const Overlay& overlay)
{
    settleFigure();
    const float w = target.getWidth(), h = target.getHeight();
    if (! (w > 0.0f && h > 0.0f))
        return;
    glow = std::isfinite (glow) ? glow : 0.0f;

    // Ground and lines swap while the crack lasts. The cached sky and ridge take the
    // level in twelfths, so a level that moves every frame draws them again at most once
    // a twelfth.
    const bool cracked = crack > 0.5f;
    const auto blend = ink.ink.interpolatedWith (ink.light, 0.35f * level);
    const auto back = cracked ? blend : ink.ground;
    const auto fore = cracked ? ink.ground : blend;
    const float q = std::round (12.0f * level) / 12.0f;
    const auto blendQ = ink.ink.interpolatedWith (ink.light, 0.35f * q);
    const auto backQ = cracked ? blendQ : ink.ground;
    const auto foreQ = cracked ? ink.ground : blendQ;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (juce::Rectangle<int>::leftTopRightBottom ((int) std::round (target.getX()), (int) std::round (target.getY()),
                                                                  (int) std::round (target.getRight()),
                                                                  (int) std::round (target.getBottom())));
    g.setOrigin ((int) target.getX(), (int) target.getY());

    // The sky is opaque down to the horizon and laid on this same ground, so the ground
    // is filled from just above the horizon down.
    // (The last column is filled whole, for a width that ends inside a pixel.)
    const float fillTop = horizon > 1.0f ? std::min (std::floor (horizon) - 1.0f, h) : 0.0f;
    const float lastColumn = std::max (std::floor (w) - 1.0f, 0.0f);
    g.setColour (back);
    g.fillRect (juce::Rectangle<float> (0.0f, fillTop, w, h - fillTop));
    g.fillRect (juce::Rectangle<float> (lastColumn, 0.0f, w - lastColumn, fillTop));

    const float scale = std::clamp (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f, 2.0f);

    paintSky (g, w, h, scale, foreQ, backQ, q);
    paintDisc (g, h, ink, back);
    paintRidge (g, w, h, scale, foreQ, backQ);
    paintLight (g, w, h, scale, ink, glow, fore, back);

    g.setColour (fore.withAlpha ((juce::uint8) 89));
    g.fillRect (juce::Rectangle<float> (0.0f, horizon, w, 0.6f));

   
    if (overlay)
        overlay (g, { 0.0f, 0.0f, w, h });
   
    paintTears (g, w, h, ink);
    paintScanLines (g, w, h, ink.lightFlag);
   
}

void Scene::paintSky (juce::Graphics& g, float w, float h, float scale, juce::Colour fore, juce::Colour back, float q)
{
    const Key key { fore.getARGB(), back.getARGB(), horizon, q, pixels (w, scale), pixels (h, scale), true };
    // The sky is opaque: it is drawn on the ground it would be laid over anyway, so that
    // laying it down is a copy, not a blend.
    if (renew (skyImage, skyKey, key, juce::Image::RGB, back))
    {
        ++skyBuildCount;
        if (horizon > 0.0f)
        {
            juce::Graphics sky (skyImage);
            sky.addTransform (juce::AffineTransform::scale (scale));
            sky.setGradientFill (juce::ColourGradient (back, 0.0f, 0.0f, back.interpolatedWith (fore, 0.1f + 0.1f * q),
                                                       0.0f, horizon, false));
            sky.fillRect (juce::Rectangle<float> (w, std::min (horizon, h)));
        }
    }
    drawRows (g, skyImage, w, h, 0.0f, horizon + 1.0f);
}

void Scene::paintDisc (juce::Graphics& g, float h, const Ink& ink, juce::Colour back) const
{
    const float radius = h * discAt * (0.85f + 0.3f * level);
    if (! (radius > 0.0f) || ! std::isfinite (radius))
        return;

    const float cx = discCentre.x, cy = discCentre.y;
    const auto tone = ink.light.interpolatedWith (ink.roll, 0.25f);

    juce::Graphics::ScopedSaveState saved (g);
    juce::Path pie;
    pie.addPieSegment (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius, -juce::MathConstants<float>::halfPi,
                       juce::MathConstants<float>::halfPi, 0.0f);
    g.reduceClipRegion (pie);

    g.setGradientFill (juce::ColourGradient (tone.withAlpha ((juce::uint8) (crack > 0.5f ? 128 : 224)), 0.0f, cy - radius,
                                             tone.withAlpha ((juce::uint8) 64), 0.0f, cy, false));
    g.fillRect (pie.getBounds());

    // Nine bands drift downwards and thicken towards the horizon.
    const float phase = std::fmod (3.0f * time, 0.078f * radius);
    g.setColour (back);
    for (int k = 0; k < 9; ++k)
        g.fillRect (juce::Rectangle<float> (cx - radius, cy - 0.62f * radius + 0.62f * radius * (float) k / 8.0f + phase,
                                            2.0f * radius, 0.8f + (float) k * radius / 180.0f));
}

void Scene::paintRidge (juce::Graphics& g, float w, float h, float scale, juce::Colour fore, juce::Colour back)
{
    const Key key { fore.getARGB(), back.getARGB(), horizon, 0.0f, pixels (w, scale), pixels (h, scale), true };
    if (renew (ridgeImage, ridgeKey, key, juce::Image::ARGB, juce::Colours::transparentBlack))
    {
        ++ridgeBuildCount;
        {
            // The drawing ends with this block, before its bands are read off the image.
            juce::Graphics ridge (ridgeImage);
            ridge.addTransform (juce::AffineTransform::scale (scale));

            // The ridge is highest towards both sides.
            juce::Path land, crest;
            land.startNewSubPath (0.0f, horizon);
            ridgeTop = horizon;
            for (float x = 0.0f; x <= w + 4.0f; x += 4.0f)
            {
                const float u = x / w;
                const float n = fbm (4, 6.0f * u, 9.0f, 1.0f);
                const float y = horizon - 0.32f * h * std::pow (n, 1.4f) * (0.3f + 0.9f * std::abs (2.0f * u - 1.0f));
                land.lineTo (x, y);
                ridgeTop = std::min (ridgeTop, y);
                if (crest.isEmpty())
                    crest.startNewSubPath (x, y);
                else
                    crest.lineTo (x, y);
            }
            land.lineTo (w, horizon);
            land.closeSubPath();

            ridge.setColour (back);
            ridge.fillPath (land);
            {
                juce::Graphics::ScopedSaveState haze (ridge);
                ridge.reduceClipRegion (land);
                const float depth = 0.4f * h;
                for (float y = horizon - depth; y < horizon; y += 2.0f)
                {
                    ridge.setColour (atAlphaOf (fore, 0.16f + 0.3f * (1.0f - (horizon - y) / depth)));
                    ridge.fillRect (juce::Rectangle<float> (0.0f, y, w, 0.5f));
                }
            }
            ridge.setColour (fore.withAlpha ((juce::uint8) 153));
            ridge.strokePath (crest, juce::PathStrokeType (0.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }
        noteRidgeBands (h);
    }

    // Laid down pixel for pixel, the ridge is composited only from each band's first drawn
    // row down: a clear pixel leaves what lies below it as it was. (Stretched, a pixel's
    // neighbours are mixed in and the rows are kept whole.)
    const bool oneToOne = g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f
                       && (float) ridgeImage.getWidth() == w && (float) ridgeImage.getHeight() == h;
    if (! oneToOne || ! ridgeBandsRead)
    {
        drawRows (g, ridgeImage, w, h, ridgeTop - 1.0f, horizon + 1.0f);
        return;
    }
    for (const auto& band : ridgeBands)
        g.drawImageAt (band.image, band.at.x, band.at.y);
}

void Scene::noteRidgeBands (float h)
{
    // The rows drawRows would lay down, each band cut to those from its first drawn row.
    ridgeBands.clear();
    const int width = ridgeImage.getWidth(), height = ridgeImage.getHeight();
    const int top = (int) std::max (std::floor (ridgeTop - 1.0f), 0.0f);
    const int bottom = std::min ((int) std::min (std::ceil (horizon + 1.0f), std::ceil (h)), height);
    const juce::Image::BitmapData data (ridgeImage, juce::Image::BitmapData::readOnly);
    ridgeBandsRead = data.pixelStride == 4;
    if (! ridgeBandsRead)
        return;

    for (int x0 = 0; x0 < width; x0 += kRidgeBand)
    {
        const int x1 = std::min (x0 + kRidgeBand, width);
        int first = top;
        for (bool clear = true; clear && first < bottom; first += clear ? 1 : 0)
        {
            const auto* pixel = data.getPixelPointer (x0, first);
            for (int x = x0; x < x1 && clear; ++x, pixel += 4)
                clear = (pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0;
        }
        if (first < bottom)
            ridgeBands.push_back ({ ridgeImage.getClippedImage ({ x0, first, x1 - x0, bottom - first }), { x0, first } });
    }
}

void Scene::lowerTo (std::vector<float>& limit, const std::vector<juce::Point<float>>& polyline, float scale)
{
    const int columns = (int) limit.size();
    for (size_t i = 1; i < polyline.size(); ++i)
    {
        const float x0 = polyline[i - 1].x * scale, y0 = polyline[i - 1].y * scale;
        const float x1 = polyline[i].x * scale, y1 = polyline[i].y * scale;
        if (! (x0 < x1) || ! std::isfinite (x0) || ! std::isfinite (x1) || ! std::isfinite (y0) || ! std::isfinite (y1))
            continue;

        const int first = x0 > 0.0f ? (int) std::min (std::ceil (x0), (float) columns) : 0;
        const int last = std::min ((int) std::min (x1, (float) columns), columns - 1);
        for (int n = first; n <= last; ++n)
            limit[(size_t) n] = std::min (limit[(size_t) n], y0 + ((float) n - x0) * (y1 - y0) / (x1 - x0));
    }
}

void Scene::paintLight (juce::Graphics& g, float w, float h, float scale, const Ink& ink, float glow, juce::Colour fore,
                        juce::Colour back)
{
    light.prepare (w, h, scale);
    const int columns = light.width;
    const float below = (float) light.height + 1.0f;

    // The ground rises to the strands' upper edge and hides the disc, ridge and sky
    // below it; the glow lines are hidden there too.
    envelope.assign ((size_t) columns, below);
    if (! strands.empty())
    {
        for (const auto& strand : strands)
            lowerTo (envelope, strand.points, scale);

        scratch.clear();
        scratch.startNewSubPath (0.0f, h + 40.0f);
        for (int n = 0; n < columns; n += 2)
            scratch.lineTo ((float) n / scale, std::min (envelope[(size_t) n] / scale + 0.5f, h + 40.0f));
        scratch.lineTo (w, h + 40.0f);
        scratch.closeSubPath();
        g.setColour (back);
        g.fillPath (scratch);
        light.mask = envelope.data();
    }

    const float fr = fore.getFloatRed(), fg = fore.getFloatGreen(), fb = fore.getFloatBlue();
    const float k = 0.55f * glow;
    const float d = scale * (2.0f + 3.0f * flash);
    for (const auto& glowLine : lines)
    {
        if (glowLine.count < 2 || glowLine.first < 0 || (size_t) glowLine.first + (size_t) glowLine.count > points.size())
            continue;
        const float I = glowLine.intensity * glow * 0.85f;
        // A torn line is drawn with a hot fringe to its left and a cool one to its right.
        const Light::Pass passes[] { { 0.0f, I * fr, I * fg, I * fb, I },
                                     { -d, k * ink.hot.getFloatRed(), k * ink.hot.getFloatGreen(), k * ink.hot.getFloatBlue(), k },
                                     { d, k * ink.cool.getFloatRed(), k * ink.cool.getFloatGreen(), k * ink.cool.getFloatBlue(), k } };
        light.polyline (points.data() + glowLine.first, (size_t) glowLine.count, scale, passes, glowLine.fringe ? 3 : 1);
    }

    // Nearest first: each strand is hidden below those drawn before it, its rungs below
    // itself.
    if (! strands.empty())
    {
        strandMask.assign ((size_t) columns, below);
        light.mask = strandMask.data();
        for (int i = (int) strands.size() - 1; i >= 0; --i)
        {
            const auto& strand = strands[(size_t) i].points;
            const float b = (0.3f + 0.7f * (float) i / 24.0f) * (0.6f + 0.4f * glow);
            const Light::Pass pass { 0.0f, b * fr, b * fg, b * fb, b };
            light.polyline (strand.data(), strand.size(), scale, &pass, 1);
            lowerTo (strandMask, strand, scale);

            if (i >= 1)
            {
                const auto& farther = strands[(size_t) i - 1].points;
                const float rung = 0.8f * b;
                for (size_t j = 0; j < strand.size() && j < farther.size(); j += 3)
                {
                    const auto p0 = strand[j] * scale, p1 = farther[j] * scale;
                    light.line (p0.x, p0.y, p1.x, p1.y, rung * fr, rung * fg, rung * fb, rung);
                }
            }
        }
    }

    light.mask = nullptr;
    light.convert (ink.lightFlag, crack > 0.5f, back);
   
    if (light.shownTop <= light.shownBottom)
        drawRows (g, light.image, w, h, (float) light.shownTop / scale - 1.0f, (float) (light.shownBottom + 1) / scale + 1.0f);
}

void Scene::paintTears (juce::Graphics& g, float w, float h, const Ink& ink) const
{
    if (! (flash > 0.6f))
        return;

    // The tears jump every third frame.
    const auto seed = (std::uint32_t) (frame / 3);
    const float alpha = std::clamp (0.45f * flash, 0.0f, 1.0f);
    for (std::uint32_t k = 0; k < 3; ++k)
    {
        const float y = std::round (hash (seed * 668265263u + 2918798773u + k * 374761393u) * h);
        g.setColour (atAlphaOf (ink.hot, alpha));
        g.fillRect (juce::Rectangle<float> (0.0f, y - 1.0f, w, 0.8f));
        g.setColour (atAlphaOf (ink.cool, alpha));
        g.fillRect (juce::Rectangle<float> (0.0f, y + 1.0f, w, 0.8f));
    }
}

void Scene::paintScanLines (juce::Graphics& g, float w, float h, bool lightGround)
{
    g.setColour (lightGround ? juce::Colours::white.withAlpha ((juce::uint8) 28) : juce::Colours::black.withAlpha ((juce::uint8) 56));
    for (float y = 0.0f; y < h; y += 2.0f)
        g.fillRect (juce::Rectangle<float> (0.0f, y, w, 1.0f));
}

} // namespace tolm::anima
