#include "presets/Groups.h"

namespace tolm::vorlanix::factory
{

// The starting point: every row at its table default. The only preset of group "INIT",
// which is why loading it also resets FRENO and VAIVÉN.
Presets torveInit()
{
    return { Builder ("INIT", "INIT") };
}

} // namespace tolm::vorlanix::factory
