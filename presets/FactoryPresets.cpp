#include "presets/Groups.h"

namespace tolm::vorlanix
{
namespace
{
    using factory::Presets;

    void append (Presets& list, const Presets& group, size_t from = 0)
    {
        for (size_t i = from; i < group.size(); ++i)
            list.push_back (group[i]);
    }

    // The TORVE presets in program order: INIT, then one each of HYPNO, ZAP, DRIFT and
    // SLOW, then the groups one after another, those four meeting again with the rest
    // of their presets.
    void build (Presets& list)
    {
        const auto hypno = factory::torveHypno();
        const auto zap = factory::torveZap();
        const auto drift = factory::torveDrift();
        const auto slow = factory::torveSlow();

        append (list, factory::torveInit());
        list.push_back (hypno.front());
        list.push_back (zap.front());
        list.push_back (drift.front());
        list.push_back (slow.front());
        append (list, factory::torveEdge());
        append (list, hypno, 1);
        append (list, zap, 1);
        append (list, factory::torveStab());
        append (list, factory::torveBlade());
        append (list, factory::torveCarve());
        append (list, factory::torveWhistle());
        append (list, factory::torveFine());
        append (list, drift, 1);
        append (list, factory::torveFollow());
        append (list, factory::torveSparks());
        append (list, slow, 1);
        append (list, factory::torveVoice());
    }

    Presets buildGlass()
    {
        Presets list;
        for (const auto& group : { factory::glassInit(), factory::glassVoice(), factory::glassBlade(),
                                   factory::glassScream(), factory::glassChop(), factory::glassPluck(),
                                   factory::glassTwin(), factory::glassDrift(), factory::glassFollow(),
                                   factory::glassCrush(), factory::glassSlow(), factory::glassRatchet() })
            append (list, group);

        for (auto& preset : list)
            finishGlass (preset.values);
        return list;
    }
} // namespace

const std::vector<Preset>& getFactoryPresets()
{
    // A function-local static: a caller arriving while another thread builds the list
    // waits until it is complete.
    static const std::vector<Preset> list = [] {
        Presets all;
        all.reserve (206);
        build (all);
        for (auto& preset : buildGlass())
            all.push_back (std::move (preset));
        return all;
    }();
    return list;
}

} // namespace tolm::vorlanix
