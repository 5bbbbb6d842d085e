#pragma once

// What every recovery test of the drawing asks: that nothing the scene keeps, and no
// vertex it made, is other than a finite number.

#include "views/Scene.h"

#include <cmath>

namespace tolm::viewtest
{

inline bool allFinite (const tolm::anima::Scene& s)
{
    bool ok = std::isfinite (s.level) && std::isfinite (s.peak) && std::isfinite (s.flash) && std::isfinite (s.crack)
           && std::isfinite (s.time) && std::isfinite (s.discCentre.x) && std::isfinite (s.discCentre.y);
    for (const float l : s.levels)
        ok = ok && std::isfinite (l);
    for (const auto& p : s.points)
        ok = ok && std::isfinite (p.x) && std::isfinite (p.y);
    for (const auto& strand : s.strands)
        for (const auto& p : strand.points)
            ok = ok && std::isfinite (p.x) && std::isfinite (p.y);
    return ok;
}

} // namespace tolm::viewtest
