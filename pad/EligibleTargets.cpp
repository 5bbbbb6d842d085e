/*
 * Filters the parameter table by kind and row range on the first call, then hands every caller the
 * same list by reference.
 */
#include "pad/EligibleTargets.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"

namespace tolm::pad
{
namespace
{
    bool isEligible (int row)
    {
        namespace rows = vorlanix::rows;

        if (vorlanix::getParamSpec (row).kind != vorlanix::kindReal)
            return false;
        if (row >= rows::firstStep && row <= rows::lastStep)
            return false;
        if (row >= rows::vaivenOn && row <= rows::mixLock)
            return false;
        // LFO rows come in groups of five, and the last of each group passes: offsets 4, 9 and 14
        // from firstLfo.
        if (row >= rows::firstLfo && row <= rows::lastLfo)
            return (row - rows::firstLfo) % 5 == 4;
        return true;
    }
} // namespace

const std::vector<int>& eligibleTargetRows()
{
    static const std::vector<int> list = []
    {
        std::vector<int> rows;
        for (int row = 0; row < vorlanix::kNumParams; ++row)
            if (isEligible (row))
                rows.push_back (row);
        return rows;
    }();
    return list;
}

} // namespace tolm::pad
