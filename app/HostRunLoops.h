#pragma once

// Compiled into JUCE 7.0.5's VST3 wrapper alone (CMakeLists.txt forces it in there).
//
// The wrapper keeps one entry in a std::multiset per open editor view for the host run
// loop the view was given, and serves the plug-in's timers and X events from the first
// run loop left in it. When a view is removed it erases its run loop by key, which takes
// away every entry of that run loop at once. A host that gives all its views one run loop
// (JUCE's own hosts do) is then left with none while other editors of the plug-in are
// still open, and those editors no longer repaint or answer the mouse. With this set,
// erasing a run loop by key takes away the one entry of the view that goes.

#include <functional>
#include <set>

namespace Steinberg::Linux
{
class IRunLoop;
}

namespace tolm::vst3
{
// std::less's order, under a name of its own, so the set below can be built on a
// multiset that is not itself.
struct RunLoopOrder
{
    bool operator() (const Steinberg::Linux::IRunLoop* a, const Steinberg::Linux::IRunLoop* b) const noexcept
    {
        return std::less<const Steinberg::Linux::IRunLoop*>() (a, b);
    }
};
} // namespace tolm::vst3

namespace std
{
template <>
class multiset<Steinberg::Linux::IRunLoop*> : public multiset<Steinberg::Linux::IRunLoop*, tolm::vst3::RunLoopOrder>
{
    using Entries = multiset<Steinberg::Linux::IRunLoop*, tolm::vst3::RunLoopOrder>;

public:
    using Entries::erase;

    size_type erase (Steinberg::Linux::IRunLoop* const& loop)
    {
        const auto entry = find (loop);
        if (entry == end())
            return 0;

        Entries::erase (entry);
        return 1;
    }
};
} // namespace std
