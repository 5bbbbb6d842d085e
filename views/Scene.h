#pragma once

#include "views/AnimaInk.h"
#include "views/Light.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolm::anima
{

// The ÁNIMA scene under the blades' curves: a sky, a banded half-disc on the horizon, a
// noise ridge with its haze, glowing lines and furrowed strands added up in a light
// buffer, the horizon line, tears and scan lines. The wheel view's frame makes the figure
// (`advance`); its paint draws it (`paint`), calling the overlay back between the horizon
// and the tears so that they fall over the curves too. Geometry is in the drawing's local
// units, origin at its top-left corner. A plain member of the drawing pane; message
// thread only.
class Scene
{
public:
    struct GlowLine
    {
        int first = 0;            // index of its first vertex in `points`
        int count = 0;            // its number of vertices
        float intensity = 0.0f;
        bool fringe = false;      // torn far enough sideways to draw its colour fringes
    };

    struct Strand
    {
        std::vector<juce::Point<float>> points;   // left to right
    };

    // What one frame is made from, as the wheel view reads it.
    struct Cues
    {
        float dt = 0.0f;                  // s, the pane's time step
        float width = 0.0f, height = 0.0f;
        std::array<float, 16> targets {}; // the playing page's step levels to ease towards
        float bite = 0.0f;                // the record's coarse bite amount
        float pulse = 0.0f;               // the pane's step pulse
        float peak = 0.0f;                // the record's output peak
        float cutoff = 1000.0f;           // Hz, the coarse blade's
        int stone = 0;                    // STONE / POLES index
        bool glass = false;
        bool held = false;                // the brake holds: the figure freezes
    };

    using Overlay = std::function<void (juce::Graphics&, juce::Rectangle<float>)>;

    //==============================================================================
    float horizonAt = 0.58f;      // the horizon's share of the height; 0.72 once framed
    float discAt = 0.24f;         // the disc's radius as a share of the height
    float glassBright = 0.5f;
    float glassBrightFrame = 0.5f;
    float flash = 0.0f;           // a strike's flash, decaying
    float crack = 0.0f;           // above 0.5 ground and lines swap colours
    float peak = 0.0f;            // the eased peak a flash rises from
    int countdown = 0;            // frames the figure still stutters
    int frame = 0;
    std::uint64_t rng = 7;        // the frame's generator state
    std::array<float, 16> levels {};
    float time = 0.0f;            // s, stands while the brake holds
    float level = 0.0f;           // 0..1, swells the disc and tints sky and lines
    juce::Rectangle<float> area;
    float horizon = 0.0f;
    juce::Point<float> discCentre;
    std::vector<GlowLine> lines;
    std::vector<juce::Point<float>> points;
    std::vector<Strand> strands;  // 24 of 64 points, 0 nearest the horizon

    //==============================================================================
    // The 16 puffs (x, y, size), one per step of the playing page: where and how wide each
    // step's cloud of lines stands. i is held to 0..15.
    struct Puff { float x, y, size; };
    static Puff puff (int i) noexcept;

    // One frame: eases the levels, runs the clock, the flash and the crack, and, unless
    // the figure is held or stutters, makes the glow lines and strands anew. Allocates
    // nothing once the vectors have grown. A frame that will not be painted
    // (`painted` false) only notes what its figure is made from: the figure is made at
    // the next paint or settleFigure(), from the last frame that made one, exactly as
    // that frame would have made it.
    void advance (const Cues& cues, bool painted = true) noexcept;

    // Makes the figure a frame left owed, if any; paint() calls it first.
    void settleFigure() noexcept;
    bool isFigureOwed() const noexcept { return owed.has_value(); }

    // The sideways tear of a height y: most rows keep 0, a torn row jumps by up to
    // 50 D + 6 units (D the flash and glass brightness), deciding for two frames and
    // moving every frame.
    float rowShift (float y) const noexcept;

    // Paints the scene into `area` of g and leaves g as it found it. `glow` scales lines
    // and strands; `overlay`, when set, is called once with g (origin at the area's top
    // left) and (0, 0, w, h).
    void paint (juce::Graphics& g, juce::Rectangle<float> area, const Ink& ink, float glow, const Overlay& overlay);

    // How often the cached sky and ridge were drawn, and the images they are drawn in.
    int skyBuilds() const noexcept   { return skyBuildCount; }
    int ridgeBuilds() const noexcept { return ridgeBuildCount; }
    const juce::Image& skyCache() const noexcept   { return skyImage; }
    const juce::Image& ridgeCache() const noexcept { return ridgeImage; }

private:
    // What a cached image was drawn for: it is drawn again when any of it changes.
    struct Key
    {
        juce::uint32 fore = 0, back = 0;
        float horizon = 0.0f, q = 0.0f;
        int width = 0, height = 0;
        bool valid = false;
        bool operator== (const Key& o) const noexcept
        {
            return valid && o.valid && fore == o.fore && back == o.back && horizon == o.horizon && q == o.q
                && width == o.width && height == o.height;
        }
    };

    // What a frame's figure is made from.
    struct Moment
    {
        std::array<float, 16> levels {};
        float time = 0.0f, level = 0.0f, horizon = 0.0f, bright = 0.0f, flash = 0.0f;
        int frame = 0;
        juce::Rectangle<float> area;
    };
    Moment moment() const noexcept;

    // The lines and strands of a moment, in place of the figure there was.
    void makeFigure (const Moment& m);
    void makeLines (const Moment& m);
    void makeStrands (const Moment& m);

    // The ridge noise of a ground row at each strand point to the power 1.6, kept while
    // the row is in sight.
    static constexpr int kStrandPoints = 64;
    struct RidgeRow
    {
        std::int32_t groundRow = 0;
        bool made = false;
        std::array<float, kStrandPoints> heights {};
    };
    std::array<RidgeRow, 32> ridgeRows {};
    const std::array<float, kStrandPoints>& ridgeNoise (std::int32_t groundRow) noexcept;

    // rowShift at a moment.
    static float shiftAt (const Moment& m, float y) noexcept;

    // Readies a cached image for `key`: false when it already shows it; else cleared to
    // `ground`, or made so when its size changed, and the key kept.
    static bool renew (juce::Image& image, Key& kept, const Key& key, juce::Image::PixelFormat format, juce::Colour ground);
    void paintSky (juce::Graphics& g, float w, float h, float scale, juce::Colour fore, juce::Colour back, float q);
    void paintRidge (juce::Graphics& g, float w, float h, float scale, juce::Colour fore, juce::Colour back);
    void paintDisc (juce::Graphics& g, float h, const Ink& ink, juce::Colour back) const;
    void paintLight (juce::Graphics& g, float w, float h, float scale, const Ink& ink, float glow, juce::Colour fore,
                     juce::Colour back);
    void paintTears (juce::Graphics& g, float w, float h, const Ink& ink) const;
    static void paintScanLines (juce::Graphics& g, float w, float h, bool lightGround);

    // Lowers a per-column limit (buffer pixels) to a polyline's upper edge, for every
    // segment whose x strictly increases.
    static void lowerTo (std::vector<float>& limit, const std::vector<juce::Point<float>>& polyline, float scale);

    std::optional<Moment> owed;   // the figure of the last frame that made one, not made yet
    std::vector<float> strandMask, envelope;
    Light light;
    juce::Image skyImage, ridgeImage;
    Key skyKey, ridgeKey;
    juce::Path scratch;
    float ridgeTop = 0.0f;        // the highest point of the cached ridge
    // The cached ridge in bands of kRidgeBand pixel columns, each from its first drawn row
    // down to the rows' foot, and where it stands; read when the ridge is drawn.
    struct RidgeBand
    {
        juce::Image image;
        juce::Point<int> at;
    };
    static constexpr int kRidgeBand = 32;
    std::vector<RidgeBand> ridgeBands;
    bool ridgeBandsRead = false;
    void noteRidgeBands (float h);
    int skyBuildCount = 0, ridgeBuildCount = 0;
};

} // namespace tolm::anima
