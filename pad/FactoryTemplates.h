#pragma once

#include "pad/Template.h"

#include <vector>

namespace tolm::pad
{

// The twelve templates the pad ships with, in menu order: eight AXES templates, then
// four CORNERS templates. The first, "THE EDGE", is what a pad without targets gets.
const std::vector<Template>& factoryTemplates();

} // namespace tolm::pad
