#include "midi/MidiMap.h"

#include <cmath>

// The map's work on the audio thread: no allocation, no waiting. The link tables are
// read through findCc / findNrpn, which skip a link whose layer a writer touched while
// it was being read; parameters are moved with the host-notifying setter, which runs the
// parameter's listeners on this thread.

namespace tolm
{

// A knob that is not caught takes its value only within this distance of the control.
static constexpr float pickupWindow = 0.03f;

juce::RangedAudioParameter* MidiMap::parameterOf (int target) const noexcept
{
    if (target < 0 || target >= kActionBase || target >= (int) params.size())
        return nullptr;

    return params[(size_t) target];
}

bool MidiMap::isSwitch (const juce::RangedAudioParameter& p) noexcept
{
    return p.isBoolean() || p.getNumSteps() == 2;
}

void MidiMap::toggle (juce::RangedAudioParameter& p) noexcept
{
    p.setValueNotifyingHost (p.getValue() >= 0.5f ? 0.0f : 1.0f);
}

void MidiMap::applyValue (juce::RangedAudioParameter& p, float out, bool pickup, uint8_t& caught, float& sent) noexcept
{
    if (! pickup || caught != 0)
    {
        sent = out;
        p.setValueNotifyingHost (out);
        return;
    }

    // Soft takeover: the control catches when it comes near the parameter's value, or
    // when it has crossed or touched it since its previous message.
    const float current = p.getValue();
    const float last = sent;
    sent = out;

    if (std::abs (out - current) <= pickupWindow || (last >= 0.0f && (last - current) * (out - current) <= 0.0f))
    {
        caught = 1;
        p.setValueNotifyingHost (out);
    }
}

void MidiMap::resetPickup() noexcept
{
    ccCaught.fill (0);
    ccSent.fill (-1.0f);
    nrpnCaught.fill (0);
    nrpnSent.fill (-1.0f);
}

//==============================================================================
MidiMap::Lookup MidiMap::findCc (int index, Found& out) const noexcept
{
    for (const Layer* layer : { &user, &controller })
    {
        const uint32_t before = layer->writes.load();

        if ((before & 1u) != 0)
            return Lookup::torn;

        const int32_t entry = layer->cc[(size_t) index].load();

        if (entry <= 0)
            continue;

        const int32_t flags = layer->ccFlags[(size_t) index].load();

        if (layer->cc[(size_t) index].load() != entry || layer->writes.load() != before)
            return Lookup::torn;

        out.target = entry - 1;
        out.flags = flags;
        out.state = index;
        return Lookup::found;
    }

    return Lookup::none;
}

MidiMap::Lookup MidiMap::findNrpn (int key, Found& out) const noexcept
{
    int stateBase = 0;

    for (const Layer* layer : { &user, &controller })
    {
        const uint32_t before = layer->writes.load();

        if ((before & 1u) != 0)
            return Lookup::torn;

        for (int s = 0; s < kNumNrpnSlots; ++s)
        {
            const auto& slot = layer->nrpn[(size_t) s];

            if (slot.key.load() != key)
                continue;

            const int32_t target = slot.target.load();
            const int32_t flags = slot.flags.load();

            if (slot.key.load() != key || layer->writes.load() != before)
                return Lookup::torn;

            out.target = target - 1;
            out.flags = flags;
            out.state = stateBase + s;
            return Lookup::found;
        }

        stateBase += kNumNrpnSlots;
    }

    return Lookup::none;
}

//==============================================================================
void MidiMap::writeUserLink (Source source, int channel, int number, int target) noexcept
{
    const LayerWrite userWrite (user);
    const LayerWrite controllerWrite (controller);

    removeLinksTo (user, target);
    removeLinksTo (controller, target);

    const int index = (channel - 1) * 128 + (number & 127);

    if (source == noteSource)
    {
        user.note[(size_t) index].store (target + 1);
    }
    else
    {
        storeCc (user, index, target, encodeLinkFlags (LinkFlags {}));
        // The controller map's link on this CC stops answering; its flag word may stay.
        controller.cc[(size_t) index].store (0);
    }

    recountNrpnSlots();
}

bool MidiMap::linkUser (Source source, int channel, int number, int target) noexcept
{
    if (source == nrpnSource || channel < 1 || channel > 16 || number < 0)
        return false;

    const juce::SpinLock::ScopedTryLockType lock (writeLock);

    if (! lock.isLocked())
        return false;

    writeUserLink (source, channel, number, target);
    return true;
}

MidiMap::Learn MidiMap::learnFrom (Source source, int channel, int number) noexcept
{
    int target = learnTarget.load();

    if (target < 0)
        return Learn::idle;

    // A key can only drive what it can toggle or fire.
    const auto keyCanDrive = [this] (int t)
    {
        if (t >= kActionBase)
            return true;

        const auto* p = parameterOf (t);
        return p != nullptr && isSwitch (*p);
    };

    if (source == noteSource && ! keyCanDrive (target))
        return Learn::unsuitable;

    const juce::SpinLock::ScopedTryLockType lock (writeLock);

    if (! lock.isLocked())
        return Learn::busy;

    // Claim the target: a re-arm or a cancel made meanwhile on the message thread wins
    // over this event, and the loop then decides again for what is armed now.
    while (! learnTarget.compare_exchange_strong (target, -1))
    {
        if (target < 0)
            return Learn::idle;

        if (source == noteSource && ! keyCanDrive (target))
            return Learn::unsuitable;
    }

    writeUserLink (source, channel, number, target);
    const int index = (channel - 1) * 128 + number;
    learnedLink.exchange ((source << 16) | (index + 1));
    return Learn::learned;
}

//==============================================================================
void MidiMap::handleMidi (const juce::MidiBuffer& midi, MidiFilter filter) noexcept
{
    if (const int generation = valueGeneration.load(); generation != seenGeneration)
    {
        seenGeneration = generation;
        resetPickup();
    }

    bool counted = false;

    for (const auto event : midi)
    {
        if (! filter.passes (event.data, event.numBytes))
            continue;

        if (! counted)
        {
            ++midiBlocks;
            counted = true;
        }

        handleEvent (event.data, event.numBytes);
    }
}

void MidiMap::handleEvent (const uint8_t* data, int numBytes) noexcept
{
    // Bytes from a device or a host are outside input: an event too short for its kind
    // is dropped, and data bytes are masked to 7 bits before they index anything.
    const int status = data[0];
    const int kind = status & 0xF0;
    const int channel = (status & 0x0F) + 1;

    if (kind == 0xC0)
    {
        if (numBytes >= 2)
            pendingProgram.exchange (data[1] & 0x7F);
    }
    else if (kind == 0x90)
    {
        if (numBytes >= 3 && (data[2] & 0x7F) > 0)
            handleNoteOn (channel, data[1] & 0x7F);
    }
    else if (kind == 0xB0)
    {
        if (numBytes >= 3)
            handleControlChange (channel, data[1] & 0x7F, data[2] & 0x7F);
    }
}

void MidiMap::handleNoteOn (int channel, int noteNumber) noexcept
{
    const int index = (channel - 1) * 128 + noteNumber;

    switch (learnFrom (noteSource, channel, noteNumber))
    {
        case Learn::learned:
        case Learn::busy:
            return;
        case Learn::unsuitable:
            ++keysWhileLearning;
            break;
        case Learn::idle:
            break;
    }

    int entry = user.note[(size_t) index].load();

    if (entry <= 0)
        entry = controller.note[(size_t) index].load();

    if (entry <= 0)
        return;

    const int target = entry - 1;

    if (target >= kActionBase)
        pendingAction.exchange (target - kActionBase);
    else if (auto* p = parameterOf (target))
        toggle (*p);
}

void MidiMap::handleControlChange (int channel, int number, int value) noexcept
{
    const int index = (channel - 1) * 128 + number;
    const int ch = channel - 1;
    const int previous = lastCc[(size_t) index];
    lastCc[(size_t) index] = (uint8_t) value;

    int& selected = nrpnNumber[(size_t) ch];

    if (number == 99)
    {
        selected = (value << 7) | (selected == noNrpn ? 0 : (selected & 127));
    }
    else if (number == 98)
    {
        selected = (selected == noNrpn ? 0 : (selected & (127 << 7))) | value;
    }
    else if (number == 101 || number == 100)
    {
        // An RPN select: the data entry that follows (a pitch-bend range, say) is not
        // meant for any NRPN.
        selected = noNrpn;
    }
    else if ((number == 6 || number == 38) && usedNrpnSlots.load() > 0)
    {
        int data;

        if (number == 6)
        {
            data = value * 128;
            nrpnDataMsb[(size_t) ch] = (uint8_t) value;
        }
        else
        {
            data = nrpnDataMsb[(size_t) ch] * 128 + value;
        }

        if (selected != noNrpn)
        {
            Found link;

            switch (findNrpn (((channel << 14) | selected) + 1, link))
            {
                case Lookup::found:
                    handleNrpn (link, data);
                    return;
                case Lookup::torn:
                    return;
                case Lookup::none:
                    break;
            }
        }
    }

    if (const auto learn = learnFrom (ccSource, channel, number); learn == Learn::learned || learn == Learn::busy)
        return;

    Found link;

    if (number >= 32 && number < 64)
    {
        // The LSB of a 14-bit pair completes the value its MSB started.
        switch (findCc (index - 32, link))
        {
            case Lookup::torn:
                return;
            case Lookup::found:
                if (const LinkFlags f = decodeLinkFlags (link.flags); f.mode == modeFourteenBit)
                {
                    auto* p = parameterOf (link.target);

                    // A switch moved on its MSB's edge; its LSB must not set it back.
                    if (p != nullptr && ! isSwitch (*p))
                    {
                        float x = (float) (lastCc[(size_t) (index - 32)] * 128 + value) / 16383.0f;

                        if (f.invert)
                            x = 1.0f - x;

                        applyValue (*p, f.min + (f.max - f.min) * x, f.pickup, ccCaught[(size_t) (index - 32)],
                                    ccSent[(size_t) (index - 32)]);
                    }

                    return;
                }
                break;
            case Lookup::none:
                break;
        }
    }

    if (findCc (index, link) != Lookup::found)
        return;

    const LinkFlags f = decodeLinkFlags (link.flags);
    const bool isAction = link.target >= kActionBase;
    auto* p = parameterOf (link.target);

    if (! isAction && p == nullptr)
        return;

    if (f.mode >= modeRelativeTwos && f.mode <= modeRelativeSignBit)
    {
        int delta;

        if (f.mode == modeRelativeTwos)
            delta = value < 64 ? value : value - 128;
        else if (f.mode == modeRelativeOffset)
            delta = value - 64;
        else
            delta = (value & 64) != 0 ? -(value & 63) : (value & 63);

        if (delta == 0)
            return;

        if (isAction)
        {
            pendingAction.exchange (link.target - kActionBase);
        }
        else if (isSwitch (*p))
        {
            toggle (*p);
        }
        else
        {
            const float lo = juce::jmin (f.min, f.max);
            const float hi = juce::jmax (f.min, f.max);
            const float step = (hi - lo) / 128.0f * (f.invert ? -1.0f : 1.0f);
            p->setValueNotifyingHost (juce::jlimit (lo, hi, p->getValue() + (float) delta * step));
        }

        return;
    }

    if (isAction || isSwitch (*p))
    {
        if (value >= 64 && previous < 64)
        {
            if (isAction)
                pendingAction.exchange (link.target - kActionBase);
            else
                toggle (*p);
        }

        return;
    }

    // Absolute or 14-bit: a 14-bit link moves on its MSB alone until the LSB follows.
    float x = f.mode == modeFourteenBit ? (float) (value * 128) / 16383.0f : (float) value / 127.0f;

    if (f.invert)
        x = 1.0f - x;

    applyValue (*p, f.min + (f.max - f.min) * x, f.pickup, ccCaught[(size_t) index], ccSent[(size_t) index]);
}

void MidiMap::handleNrpn (const Found& link, int data) noexcept
{
    // NRPN values are always absolute, whatever the mode bits say.
    const LinkFlags f = decodeLinkFlags (link.flags);
    float x = (float) data / 16383.0f;
    const auto state = (size_t) link.state;

    if (link.target >= kActionBase)
    {
        const float last = nrpnSent[state];
        nrpnSent[state] = x;

        if (x >= 0.5f && last < 0.5f)
            pendingAction.exchange (link.target - kActionBase);

        return;
    }

    auto* p = parameterOf (link.target);

    if (p == nullptr)
        return;

    if (isSwitch (*p))
    {
        const float last = nrpnSent[state];
        nrpnSent[state] = x;

        if (x >= 0.5f && last < 0.5f)
            toggle (*p);

        return;
    }

    if (f.invert)
        x = 1.0f - x;

    applyValue (*p, f.min + (f.max - f.min) * x, f.pickup, nrpnCaught[state], nrpnSent[state]);
}

} // namespace tolm
