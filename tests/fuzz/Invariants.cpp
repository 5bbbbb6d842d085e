/*
 * Checks a processor, its MIDI links, an audio buffer or a pair of snapshots, and words the first
 * problem found as text. processorFault joins the four checks on live state. stateChanged and
 * linksChanged compare a before with an after, and layerLinks narrows a link list to one layer for
 * such a comparison. An empty string means no problem throughout, so callers test the result with
 * isNotEmpty.
 */
#include "fuzz/Invariants.h"

#include "engine/ParamTable.h"
#include "presets/Preset.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tolm::fuzz
{

namespace
{
    juce::String linkText (const MidiMap::Link& l)
    {
        return juce::String (l.fromMap ? "controller " : "user ") + MidiMap::describeControl (l) + " -> "
             + juce::String (l.target) + " mode " + juce::String (l.mode) + " min " + juce::String (l.min)
             + " max " + juce::String (l.max) + (l.invert ? " invert" : "") + (l.pickup ? " pickup" : "");
    }

    // Used both for sorting and for equality, so the two agree. A field left out here could change
    // without linksChanged noticing.
    auto linkKey (const MidiMap::Link& l)
    {
        return std::make_tuple (l.fromMap, l.source, l.channel, l.number, l.target, l.mode, l.min, l.max, l.invert, l.pickup);
    }
} // namespace

Fault parameterFault (TolmVorlanixProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // Parameters that are not ranged have no range to check against and are passed over.
        if (ranged == nullptr)
            continue;

        const auto& id = ranged->getParameterID();
        const float normalised = ranged->getValue();
        // The isfinite test is needed because both comparisons are false for NaN, which would let
        // it through.
        if (! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
            return "parameter " + id + " normalised to " + juce::String (normalised);

        // Read from the raw atomic and not worked out from `normalised`, so a bad value stored
        // straight into the atomic is seen even while the parameter's own value is fine.
        const float value = processor.paramState.getRawParameterValue (id)->load();
        const auto& range = ranged->getNormalisableRange();
        if (! std::isfinite (value) || value < range.start || value > range.end)
            return "parameter " + id + " holds " + juce::String (value) + " outside " + juce::String (range.start)
                 + ".." + juce::String (range.end);
    }
    return {};
}

Fault shoreFault (const TolmVorlanixProcessor& processor)
{
    for (size_t slot = 0; slot < processor.shores.size(); ++slot)
    {
        const auto& shore = processor.shores[slot];
        // An empty slot is valid and holds nothing to check.
        if (! shore)
            continue;

        for (int row = 0; row < vorlanix::kNumParams; ++row)
        {
            const float v = shore->values[(size_t) row];
            // A value fits its row when limiting it changes nothing. The comparison is exact, so a
            // value that limiting would move even slightly is a fault.
            if (! std::isfinite (v) || vorlanix::limitToRow (row, v) != v)
                return "shore " + juce::String ((int) slot) + " holds " + juce::String (v) + " in row "
                     + vorlanix::getParamSpec (row).id;
        }
    }
    return {};
}

// Channel 0 passes for listening but not for output. The factory index must be below the list's
// size, so an index equal to the size is already a fault.
Fault settingsFault (const TolmVorlanixProcessor& processor)
{
    if (const int c = processor.midiChannel.load(); c < 0 || c > 16)
        return "listen channel " + juce::String (c);
    if (const int c = processor.outChannel.load(); c < 1 || c > 16)
        return "output channel " + juce::String (c);
    if (const int f = processor.factory; f < 0 || f >= (int) vorlanix::getFactoryPresets().size())
        return "factory index " + juce::String (f);
    return {};
}

Fault linkFault (const MidiMap& map)
{
    int nrpnLinks = 0;

    for (const auto& l : map.getLinks())
    {
        // NRPN numbers have a larger limit of their own; CC and note numbers are 7-bit, 0 to 127.
        const int largest = l.source == MidiMap::nrpnSource ? MidiMap::kMaxNrpnNumber : 127;
        // The source and mode tests rely on the order of their constants, with ccSource lowest,
        // nrpnSource highest and modeFourteenBit the last mode. A constant added beyond those ends
        // would be reported as malformed until this test is widened.
        const bool wellFormed = l.source >= MidiMap::ccSource && l.source <= MidiMap::nrpnSource
                             && l.channel >= 1 && l.channel <= 16 && l.number >= 0 && l.number <= largest
                             && l.mode >= 0 && l.mode <= modeFourteenBit && std::isfinite (l.min) && std::isfinite (l.max)
                             && l.min >= 0.0f && l.min <= 1.0f && l.max >= 0.0f && l.max <= 1.0f;
        // A note link must carry the plain settings exactly: absolute mode, the full 0 to 1 range,
        // no invert and no pickup. Links of the other sources pass here whatever their settings.
        const bool plainNote = l.source != MidiMap::noteSource
                            || (l.mode == modeAbsolute && l.min == 0.0f && l.max == 1.0f && ! l.invert && ! l.pickup);
        if (! wellFormed || ! plainNote)
            return "malformed link " + linkText (l);

        nrpnLinks += l.source == MidiMap::nrpnSource ? 1 : 0;
    }

    // Compared after the loop, so a malformed link is reported ahead of a wrong count. The count
    // covers the links of both layers.
    if (map.usedNrpnSlots.load() != nrpnLinks)
        return "NRPN slots counted " + juce::String (map.usedNrpnSlots.load()) + ", listed " + juce::String (nrpnLinks);
    return {};
}

Fault processorFault (TolmVorlanixProcessor& processor)
{
    // All four checks run while the list is built, and the first fault in this order is returned.
    for (const auto& fault : { parameterFault (processor), shoreFault (processor), settingsFault (processor),
                               linkFault (*processor.midiMap) })
        if (fault.isNotEmpty())
            return fault;
    return {};
}

Fault audioFault (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return "sample " + juce::String (i) + " of channel " + juce::String (ch) + " is "
                     + juce::String (buffer.getSample (ch, i));
    return {};
}

Fault stateChanged (const juce::MemoryBlock& before, const juce::MemoryBlock& after, const juce::String& what)
{
    if (before == after)
        return {};

    const auto* a = static_cast<const char*> (before.getData());
    const auto* b = static_cast<const char*> (after.getData());
    // When one block is the start of the other, the loop stops at the shorter one's end and that
    // is the byte reported.
    const size_t common = std::min (before.getSize(), after.getSize());
    size_t at = 0;
    while (at < common && a[at] == b[at])
        ++at;

    // Shows up to 160 bytes, starting 60 before the difference. Blocks that part at byte 200 are
    // shown from byte 140 to 299. `from` never passes the end of either block, so the length below
    // cannot go negative.
    const size_t from = at > 60 ? at - 60 : 0;
    const auto around = [from] (const char* bytes, size_t size)
    {
        return juce::String::fromUTF8 (bytes + from, (int) (std::min (size, from + 160) - from));
    };
    return what + " changed the state at byte " + juce::String ((juce::int64) at) + ":\n  before: "
         + around (a, before.getSize()) + "\n  after:  " + around (b, after.getSize());
}

Fault linksChanged (std::vector<MidiMap::Link> before, std::vector<MidiMap::Link> after, const juce::String& what)
{
    const auto byKey = [] (const MidiMap::Link& x, const MidiMap::Link& y) { return linkKey (x) < linkKey (y); };
    // The lists are taken by value, so sorting leaves the caller's order alone. Duplicates stay,
    // so a link listed twice instead of once is still a change.
    std::sort (before.begin(), before.end(), byKey);
    std::sort (after.begin(), after.end(), byKey);

    for (size_t i = 0; i < std::max (before.size(), after.size()); ++i)
    {
        if (i >= before.size())
            return what + " added " + linkText (after[i]);
        if (i >= after.size())
            return what + " lost " + linkText (before[i]);
        // Reports the first mismatch in sorted order, so a lost link can read as a changed one:
        // with A and B before and only B after, the text says A turned into B.
        if (linkKey (before[i]) != linkKey (after[i]))
            return what + " turned " + linkText (before[i]) + " into " + linkText (after[i]);
    }
    return {};
}

std::vector<MidiMap::Link> layerLinks (const MidiMap& map, bool fromMap)
{
    std::vector<MidiMap::Link> found;
    for (const auto& l : map.getLinks())
        if (l.fromMap == fromMap)
            found.push_back (l);
    return found;
}

} // namespace tolm::fuzz
