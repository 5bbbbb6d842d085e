#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{

// The GLASS base itself: a 12 dB low-pass walking the 16-step cut pattern.
Presets glassInit()
{
    return { GlassBuilder ("The Black Glass", "GLASS INIT") };
}

} // namespace tolm::vorlanix::factory
