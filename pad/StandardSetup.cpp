#include "pad/StandardSetup.h"

#include "engine/ParamTable.h"
#include "pad/EligibleTargets.h"
#include "pad/FactoryTemplates.h"
#include "pad/TargetGroups.h"
#include "pad/TemplatesFile.h"

namespace tolm::pad
{

Engine::Setup standardSetup (juce::AudioProcessorValueTreeState& state)
{
    Engine::Setup setup;

    // The parameter list and the row list stay paired by position, which is what the
    // group namer needs; a row whose parameter is missing is left out of both.
    std::vector<int> rows;
    for (const int row : eligibleTargetRows())
    {
        if (auto* p = state.getParameter (vorlanix::getParamSpec (row).id))
        {
            setup.targets.push_back (p);
            rows.push_back (row);
        }
    }

    setup.groupOf = makeGroupNamer (std::move (rows));
    setup.templates = factoryTemplates();
    setup.userFile = defaultTemplatesFile();
    setup.allowRandom = true;
    setup.prefix = "pad";
    return setup;
}

} // namespace tolm::pad
