#pragma once

#include "pad/Style.h"

namespace tolm::pad
{

// The style the editor gives its pad panel: the title "WXYZ", the colours of the current
// skin's palette (the dim text made legible on the dialog background), the look and
// feel's interface font and its panel painter for the frame and title. The panel keeps
// these colours: a change of skin rebuilds it.
Style skinStyle();

} // namespace tolm::pad
