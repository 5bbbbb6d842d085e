/*
 * Moves the animated scene on by one frame and decides when its figure is rebuilt. advance brings
 * the cues into range, eases the stored levels towards them and only then takes a Moment, so the
 * figure sees this frame's state. With painted set the figure is built at once; otherwise the
 * Moment waits in owed, a newer one replacing it, until settleFigure builds it.
 */
#include "views/Scene.h"

#include "views/CutPoint.h"
#include "views/SceneHash.h"
#include "views/SceneRandom.h"
#include "views/Settled.h"

#include <algorithm>
#include <cmath>

namespace tolm::anima
{

void Scene::advance (const Cues& cues, bool painted) noexcept
{
    const float dt = std::isfinite (cues.dt) ? std::clamp (cues.dt, 0.0f, 0.2f) : 0.0f;
    const float w = std::isfinite (cues.width) ? std::max (cues.width, 0.0f) : 0.0f;
    const float h = std::isfinite (cues.height) ? std::max (cues.height, 0.0f) : 0.0f;
    const float bite = settled (cues.bite);
    const float pulse = settled (cues.pulse);

    horizonAt = 0.72f;
    discAt = 0.17f;
    glassBright = cues.glass ? 0.25f + 0.35f * (cues.stone == 2 ? bite : 0.0f) : 0.15f;

    // Levels rise fast and fall slowly.
    for (size_t k = 0; k < levels.size(); ++k)
    {
        const float target = settled (cues.targets[k]);
        const float rate = target > levels[k] ? 12.0f : 2.5f;
        // The step is capped at the whole distance, or a long frame would overshoot: at dt 0.1 a
        // rise takes 12 * 0.1 = 1.2, held to 1, and lands on the target, while a fall covers a
        // quarter of the way.
        levels[k] = settled (levels[k] + std::min (rate * dt, 1.0f) * (target - levels[k]));
    }

    if (! cues.held)
        time += dt;
    level = settled (level + std::min (4.0f * dt, 1.0f) * (std::clamp (0.15f + 0.55f * bite + 0.2f * pulse, 0.0f, 1.0f) - level));

    glassBrightFrame = glassBright;
    area = { 0.0f, 0.0f, w, h };
    horizon = std::round (0.72f * h);
    ++frame;

    // A sudden rise of the peak flashes, and now and then cracks the colours.
    const float a = std::clamp (1.4f * settled (cues.peak), 0.0f, 1.0f);
    // With no time passed a thirtieth of a second stands in, so peak, flash and crack still move.
    const float step = dt > 0.0f ? dt : 1.0f / 30.0f;
    if (frame <= 2)
        peak = a;
    else if (! cues.held && a > 1.9f * peak + 0.06f)
    {
        flash = std::max (flash, std::clamp (1.6f * glassBright, 0.0f, 1.0f) * (0.5f + 0.5f * a));
        if (0.25f * glassBright * (0.5f + 0.5f * a) > draw (rng))
            crack = 1.0f;
    }
    // Moved only after the test above, which needs the peak from before this frame: from 0.2, a
    // must pass 0.44 to flash.
    peak = settled (peak + std::min (3.0f * step, 1.0f) * (a - peak));
    flash = settled (std::max (flash - 2.5f * step, 0.0f));
    crack = settled (std::max (crack - 12.0f * step, 0.0f));

    // The figure is made anew every frame unless it is held or stutters; a held or
    // stuttering drawing still gets one when it has none.
    const bool none = points.empty() && ! owed.has_value();
    bool anew;
    if (cues.held)
        anew = none;
    else if (countdown > 0)
    {
        --countdown;
        anew = none;
    }
    else
    {
        anew = true;
        const float x = 0.08f * glassBright + flash;
        const float chance = x > 1.5f ? 0.075f : x < 0.0f ? 0.0f : 0.05f * x;
        // A draw is taken even at chance 0; a stutter then lasts 2 to 6 frames.
        if (chance > draw (rng))
            countdown = 2 + (int) (5.0 * (double) drawBits (rng) / 4294967296.0);
    }

    if (anew && w >= 4.0f && h >= 4.0f)
    {
        if (painted)
        {
            owed.reset();
            makeFigure (moment());
        }
        else
            owed = moment();
    }

    discCentre = { w * cutPlace (cues.cutoff), 0.72f * h - 3.0f };
}

Scene::Moment Scene::moment() const noexcept
{
    return { levels, time, level, horizon, glassBrightFrame, flash, frame, area };
}

void Scene::settleFigure() noexcept
{
    if (! owed.has_value())
        return;
    // Copied out first, since the reset would leave a reference into owed dangling.
    const auto m = *owed;
    owed.reset();
    makeFigure (m);
}

void Scene::makeFigure (const Moment& m)
{
    lines.clear();
    points.clear();
    makeLines (m);
    makeStrands (m);
}

float Scene::rowShift (float y) const noexcept
{
    Moment m;
    m.area = area;
    m.bright = glassBrightFrame;
    m.flash = flash;
    m.frame = frame;
    return shiftAt (m, y);
}

float Scene::shiftAt (const Moment& m, float y) noexcept
{
    const float along = y / std::max (m.area.getHeight(), 1.0f) * 24.0f;
    const auto row = (std::uint32_t) (along > 0.0f ? std::min (along, 23.0f) : 0.0f);
    const float d = std::clamp (0.08f * m.bright + m.flash, 0.0f, 1.5f);
    // The choice of rows holds for two frames while the shift changes with each. At d = 0 about 2
    // in 100 rows move, by at most 6 units; at 1.5 about 54 in 100, by at most 81.
    if (hash3 (row, (std::uint32_t) (m.frame / 2), 7u) <= 0.35f * d + 0.02f)
        return (50.0f * d + 6.0f) * (2.0f * hash3 (row, (std::uint32_t) m.frame, 3u) - 1.0f);
    return 0.0f;
}

} // namespace tolm::anima
