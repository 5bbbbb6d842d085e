/*
 * One-sample forms of the inline blade templates: a coefficient call advances `now` in place, then
 * computes from the moved values.
 */
#include "engine/BladeCoefficients.h"

namespace tolm::vorlanix
{

bool glideParams (TorveParams& now, const TorveParams& target, const BladeContext& ctx) noexcept
{
    return detail::glide (now, target, ctx);
}

bool glideParams (GlassParams& now, const GlassParams& target, const BladeContext& ctx) noexcept
{
    return detail::glide (now, target, ctx);
}

float torveCoefficients (TorveParams& now, const TorveParams& target, const BladeContext& ctx, float e, float eb,
                         Coef& c) noexcept
{
    // Result ignored: e, eb or the damping can change the coefficients while the parameters stand
    // still.
    glideParams (now, target, ctx);
    return computeTorve (now, ctx, e, eb, c);
}

// Returns the cutoff in Hz; e = 1 doubles it within 16 Hz .. ctx.maxF.
float glassCoefficients (GlassParams& now, const GlassParams& target, const BladeContext& ctx, float e,
                         GlassCoef& c) noexcept
{
    glideParams (now, target, ctx);
    return computeGlass (now, ctx, e, c);
}


} // namespace tolm::vorlanix
