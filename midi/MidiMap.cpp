/*
 * Keeps the tables that link MIDI controls to targets, in two layers: the user's own links and
 * those of a loaded controller map. An entry holds target + 1, so 0 means no link. The editing
 * methods here take writeLock, save the current state in mapUndo, change a layer inside a
 * LayerWrite scope, then recount the NRPN slots and call writeDefault. The store and remove
 * helpers take no lock themselves and rely on their caller for it.
 */
#include "midi/MidiMap.h"

namespace tolm
{

MidiMap::Layer::Layer() noexcept
{
    for (int i = 0; i < kNumControls; ++i)
    {
        cc[(size_t) i].store (0);
        note[(size_t) i].store (0);
        ccFlags[(size_t) i].store (0);
    }
}

bool MidiMap::Layer::hasLinks() const noexcept
{
    for (int i = 0; i < kNumControls; ++i)
        if (cc[(size_t) i].load() > 0 || note[(size_t) i].load() > 0)
            return true;

    return countNrpnSlots() > 0;
}

int MidiMap::Layer::countNrpnSlots() const noexcept
{
    int used = 0;

    for (const auto& slot : nrpn)
        if (slot.key.load() > 0)
            ++used;

    return used;
}

// Bumps the generation on entering a scope and again on leaving it, so both ends of a change are
// marked. loadControllerMap keeps one alive around its LayerWrite, which puts the second bump
// after the tables are complete.
MidiMap::ValueJump::ValueJump (MidiMap& m) noexcept : map (m)
{
    map.bumpValueGeneration();
}

MidiMap::ValueJump::~ValueJump()
{
    map.bumpValueGeneration();
}

MidiMap::MidiMap (std::vector<juce::RangedAudioParameter*> targetParams, juce::String product)
    : params (std::move (targetParams)), productName (std::move (product))
{
    nrpnNumber.fill (noNrpn);
    ccSent.fill (-1.0f);
    nrpnSent.fill (-1.0f);
}

//==============================================================================
void MidiMap::storeCc (Layer& layer, int index, int target, int32_t flags) noexcept
{
    // Flags go in before the entry that switches the link on, so on an empty control a reader that
    // sees the target also finds its flags. removeCc goes the other way round and clears the entry
    // first.
    layer.ccFlags[(size_t) index].store (flags);
    layer.cc[(size_t) index].store (target + 1);
}

void MidiMap::removeCc (Layer& layer, int index) noexcept
{
    layer.cc[(size_t) index].store (0);
    layer.ccFlags[(size_t) index].store (0);
}

// A slot already holding the key is reused, so one NRPN control never takes two; otherwise the
// first empty slot is taken. Returns false, with the layer unchanged, when there is neither.
bool MidiMap::storeNrpn (Layer& layer, int key, int target, int32_t flags) noexcept
{
    NrpnSlot* chosen = nullptr;

    for (auto& slot : layer.nrpn)
        if (slot.key.load() == key)
        {
            chosen = &slot;
            break;
        }

    if (chosen == nullptr)
        for (auto& slot : layer.nrpn)
            if (slot.key.load() <= 0)
            {
                chosen = &slot;
                break;
            }

    if (chosen == nullptr)
        return false;

    // The key is cleared first and set last: while target and flags change, the slot reads as
    // empty, and the old key is not paired with the new target.
    chosen->key.store (0);
    chosen->target.store (target + 1);
    chosen->flags.store (flags);
    chosen->key.store (key);
    return true;
}

void MidiMap::removeLinksTo (Layer& layer, int target) noexcept
{
    for (int i = 0; i < kNumControls; ++i)
    {
        if (layer.cc[(size_t) i].load() - 1 == target)
            removeCc (layer, i);

        if (layer.note[(size_t) i].load() - 1 == target)
            layer.note[(size_t) i].store (0);
    }

    // Clearing the key is enough to free a slot. The old target and flags stay behind unread until
    // storeNrpn overwrites them.
    for (auto& slot : layer.nrpn)
        if (slot.key.load() > 0 && slot.target.load() - 1 == target)
            slot.key.store (0);
}

void MidiMap::clearLayer (Layer& layer) noexcept
{
    for (int i = 0; i < kNumControls; ++i)
    {
        layer.cc[(size_t) i].store (0);
        layer.note[(size_t) i].store (0);
        layer.ccFlags[(size_t) i].store (0);
    }

    for (auto& slot : layer.nrpn)
    {
        slot.key.store (0);
        slot.target.store (0);
        slot.flags.store (0);
    }
}

// The total is stored, not worked out on demand, so it must be refreshed after each edit that may
// add or free an NRPN slot in either layer.
void MidiMap::recountNrpnSlots() noexcept
{
    usedNrpnSlots.store (user.countNrpnSlots() + controller.countNrpnSlots());
}

//==============================================================================
static MidiMap::Link decodedLink (int channel, int number, int target, int source, int32_t flags, bool fromMap)
{
    const LinkFlags f = decodeLinkFlags (flags);
    MidiMap::Link link;
    link.channel = channel;
    link.number = number;
    link.target = target;
    link.source = source;
    link.mode = f.mode;
    link.min = f.min;
    link.max = f.max;
    link.invert = f.invert;
    link.pickup = f.pickup;
    link.fromMap = fromMap;
    return link;
}

std::vector<MidiMap::Link> MidiMap::listLinks() const
{
    std::vector<Link> links;

    for (const Layer* layer : { &user, &controller })
    {
        const bool fromMap = layer == &controller;

        // The index packs channel and number: CC 74 on channel 3 sits at 2 * 128 + 74 = 330, and
        // 330 / 128 + 1 and 330 % 128 give 3 and 74 back.
        for (int i = 0; i < kNumControls; ++i)
            if (const int entry = layer->cc[(size_t) i].load(); entry > 0)
                links.push_back (decodedLink (i / 128 + 1, i % 128, entry - 1, ccSource, layer->ccFlags[(size_t) i].load(), fromMap));

        // Notes have no flag table; the 0 passed here decodes as an absolute link over 0..1.
        for (int i = 0; i < kNumControls; ++i)
            if (const int entry = layer->note[(size_t) i].load(); entry > 0)
                links.push_back (decodedLink (i / 128 + 1, i % 128, entry - 1, noteSource, 0, fromMap));

        // Unlike the CC index, the key keeps the channel 1-based: channel 1, number 5 is stored as
        // 16390, and 16389 >> 14 gives channel 1 again, with 5 left in the low bits.
        for (const auto& slot : layer->nrpn)
            if (const int key = slot.key.load(); key > 0)
                links.push_back (decodedLink ((key - 1) >> 14, (key - 1) & kMaxNrpnNumber, slot.target.load() - 1, nrpnSource,
                                              slot.flags.load(), fromMap));
    }

    return links;
}

std::vector<MidiMap::Link> MidiMap::getLinks() const
{
    // juce::SpinLock is not re-entrant, so code already holding writeLock must call listLinks
    // directly.
    const juce::SpinLock::ScopedLockType lock (writeLock);
    return listLinks();
}

void MidiMap::forget (int target)
{
    const juce::SpinLock::ScopedLockType lock (writeLock);
    // The snapshot has to come before the first removal, or undo would bring back a state without
    // these links.
    mapUndo = buildTree();

    for (Layer* layer : { &user, &controller })
    {
        const LayerWrite write (*layer);
        removeLinksTo (*layer, target);
    }

    recountNrpnSlots();
    writeDefault();
}

juce::String MidiMap::describeControl (const Link& link)
{
    const juce::String channel = "  ch " + juce::String (link.channel);

    // The 3 is the octave given to middle C, so note 60 reads C3.
    if (link.source == noteSource)
        return "NOTE " + juce::MidiMessage::getMidiNoteName (link.number, true, true, 3) + channel;

    if (link.source == nrpnSource)
        return "NRPN " + juce::String (link.number) + channel;

    juce::String text = "CC " + juce::String (link.number) + channel;

    // Relies on the three endless modes being consecutive in LinkMode.
    if (link.mode >= modeRelativeTwos && link.mode <= modeRelativeSignBit)
        text << "  ENDLESS";
    else if (link.mode == modeFourteenBit)
        text << "  14-BIT";

    return text;
}

//==============================================================================
void MidiMap::armLearn (int target)
{
    learnStartMs = juce::Time::getMillisecondCounter();
    midiBlocksAtArm = midiBlocks.load();
    keysAtArm = keysWhileLearning.load();
    timeoutReported = false;
    keyReported = false;
    // Set last, so that a thread which sees learning begin finds the start time and the counts at
    // arming in place.
    learnTarget.exchange (target);
}

int MidiMap::cancelLearn() noexcept
{
    // Reading and disarming are one step, so two callers cannot both receive the same armed
    // target; -1 means nothing was armed.
    return learnTarget.exchange (-1);
}

void MidiMap::clearControllerMap()
{
    const juce::SpinLock::ScopedLockType lock (writeLock);
    mapUndo = buildTree();

    {
        // Only the controller layer is emptied; the user's own links stay.
        const LayerWrite write (controller);
        clearLayer (controller);
    }

    controllerMapName = {};
    recountNrpnSlots();
    writeDefault();
}

void MidiMap::forgetAll()
{
    const juce::SpinLock::ScopedLockType lock (writeLock);
    mapUndo = buildTree();

    for (Layer* layer : { &user, &controller })
    {
        const LayerWrite write (*layer);
        clearLayer (*layer);
    }

    controllerMapName = {};
    recountNrpnSlots();
    writeDefault();
}

bool MidiMap::undoMapChange()
{
    // There is one level of undo: each edit overwrites the same snapshot, and this call empties it
    // before restoring from the copy.
    if (! mapUndo.isValid())
        return false;

    const auto before = mapUndo.createCopy();
    mapUndo = {};
    fromTree (before, true);
    return true;
}

int MidiMap::targetOfParameter (const juce::String& id) const
{
    // The position in params is the target number, so null entries are passed over but still
    // counted. Ids must match exactly, including case.
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i] != nullptr && params[i]->getParameterID() == id)
            return (int) i;
    return -1;
}

} // namespace tolm
