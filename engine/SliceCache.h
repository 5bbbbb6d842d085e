#pragma once

namespace tolm::vorlanix
{

// Slice constants that cost an exp or a tan, kept from one process call to the next until
// what they come from changes: the smoothers' fixed coefficients (the rate) and the
// prewarped cutoffs of KEEP, the cuts and the exciter (the frequency and the rate).
struct SliceCache
{
    static constexpr int kSmoothers = 11;
    double smootherRate = 0.0;
    float smoothers[kSmoothers] {};

    struct Prewarped
    {
        float hz = -1.0f;
        double rate = 0.0;
        float g = 0.0f;
    };
    Prewarped keep, lowCut, highCut, spark;
};

// tan (pi hz / rate) by `prewarp`, worked out again only when hz or the rate moved.
template <typename Prewarp>
inline float keptPrewarp (SliceCache::Prewarped& kept, float hz, double rate, Prewarp&& prewarp) noexcept
{
    if (kept.hz != hz || kept.rate != rate)
        kept = { hz, rate, prewarp (hz, rate) };
    return kept.g;
}

} // namespace tolm::vorlanix
