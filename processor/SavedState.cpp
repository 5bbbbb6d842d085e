/*
 * Packs the processor's state into the host's binary chunk and unpacks it again. Saving takes the
 * parameter tree with its names and version, appends the MIDI map, the MIDI settings and the
 * filled shores as children, and writes the XML behind an eight-byte header. Restoring takes those
 * children off again, repairs the parameter children and only then replaces the live parameter
 * state; the shores follow through putShores. The saved version decides whether PRESS is
 * converted, in the parameters and in the shores alike.
 */
#include "processor/SavedState.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "presets/Preset.h"
#include "files/FileNumbers.h"
#include "processor/HostCallLock.h"
#include "files/SafeXml.h"
#include "processor/TolmVorlanixProcessor.h"

using namespace tolm::vorlanix;

namespace
{
    const juce::Identifier idPresetName ("presetName"), idFactory ("factory"), idVersion ("version"),
        idSoundName ("soundName"), idSequenceName ("sequenceName"), idId ("id"), idValue ("value"),
        idChannel ("channel"), idProgramChange ("programChange"), idThru ("thru"), idOutChannel ("outChannel"),
        idIndex ("index"), idName ("name"), idValues ("values");

    const juce::Identifier typeParam ("PARAM"), typeMidiMap ("MIDI_MAP"), typeMidiSettings ("MIDI_SETTINGS"),
        typeVaiven ("VAIVEN"), typeShore ("SHORE");

    constexpr juce::uint32 kMagic = 0x21324356; // "VC2!" little-endian

    // The returned handle keeps the child alive after it leaves the tree. When there is no such
    // child the handle is invalid, and reading a property from it gives the caller's default.
    juce::ValueTree takeChild (juce::ValueTree& tree, const juce::Identifier& type)
    {
        auto child = tree.getChildWithName (type);
        if (child.isValid())
            tree.removeChild (child, nullptr);
        return child;
    }
} // namespace

juce::ValueTree TolmVorlanixProcessor::makeStateTree()
{
    // copyState first mirrors pending parameter changes into the tree, then hands out a deep copy,
    // so the properties set below do not touch the live state and need no undo manager.
    auto tree = paramState.copyState();
    tree.setProperty (idPresetName, presetName, nullptr);
    tree.setProperty (idFactory, factory, nullptr);
    tree.setProperty (idVersion, kStateVersion, nullptr);
    tree.setProperty (idSoundName, soundName, nullptr);
    tree.setProperty (idSequenceName, sequenceName, nullptr);
    return tree;
}

void TolmVorlanixProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    const HostCallLock hostCall;
    auto tree = makeStateTree();
    tree.appendChild (midiMap->toTree(), nullptr);

    juce::ValueTree settings (typeMidiSettings);
    settings.setProperty (idChannel, midiChannel.load(), nullptr);
    settings.setProperty (idProgramChange, programChange.load(), nullptr);
    settings.setProperty (idThru, thru.load(), nullptr);
    settings.setProperty (idOutChannel, outChannel.load(), nullptr);
    tree.appendChild (settings, nullptr);

    juce::ValueTree vaiven (typeVaiven);
    // Empty slots leave no node, so each node carries its slot number: with slots 1 and 4 filled,
    // two nodes are written, with index 1 and 4.
    for (int slot = 1; slot < tolm::vaiven::kNumShores; ++slot)
    {
        const auto& shore = shores[(size_t) slot];
        if (! shore)
            continue;
        juce::ValueTree node (typeShore);
        node.setProperty (idIndex, slot, nullptr);
        node.setProperty (idName, shore->name, nullptr);
        node.setProperty (idValues, shoreValuesText (shore->values), nullptr);
        vaiven.appendChild (node, nullptr);
    }
    tree.appendChild (vaiven, nullptr);

    if (const auto xml = tree.createXml())
        copyXmlToBinary (*xml, destination);
}

void TolmVorlanixProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Eight header bytes plus at least one byte of text. The unsigned subtraction of 8 further
    // down relies on this check.
    if (data == nullptr || sizeInBytes < 9)
        return;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != kMagic)
        return;
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return;

    const HostCallLock hostCall;
    // The length in the header is only a claim, so the bytes that really arrived cap it: a header
    // saying 500 in a chunk of 108 bytes gives 100 bytes of text.
    const auto textBytes = juce::jmin ((size_t) length, (size_t) sizeInBytes - 8);
    auto xml = tolm::parseXml (reinterpret_cast<const char*> (bytes + 8), textBytes);
    if (xml == nullptr)
        return;

    auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.isValid())
        return;

    // Taken off before the parameter state is replaced; left in the live tree, they would be
    // copied into the next save beside the fresh ones appended there.
    const auto map = takeChild (tree, typeMidiMap);
    const auto settings = takeChild (tree, typeMidiSettings);
    const auto vaiven = takeChild (tree, typeVaiven);

    // A state without MIDI settings puts these four back to the defaults given here instead of
    // leaving the present ones.
    midiChannel.store (juce::jlimit (0, 16, tolm::intOr (settings.getProperty (idChannel, 0), 0)));
    programChange.store (tolm::boolOr (settings.getProperty (idProgramChange, true), true));
    thru.store (tolm::boolOr (settings.getProperty (idThru, false), false));
    outChannel.store (juce::jlimit (1, 16, tolm::intOr (settings.getProperty (idOutChannel, 1), 1)));

    const bool migrate = savedBeforePressCurve (tree.getProperty (idVersion).toString());

    if (tree.hasType (paramState.state.getType()))
    {
        prepareRestoredParameters (tree, migrate);

        const auto factories = (int) getFactoryPresets().size();
        setNames ({ tree.getProperty (idPresetName, "INIT").toString(),
                    juce::jlimit (0, factories - 1, tolm::intOr (tree.getProperty (idFactory, 0), 0)),
                    tree.getProperty (idSoundName).toString(),
                    tree.getProperty (idSequenceName).toString() });

        {
            // The restored axes come with the targets they once moved; the pad leaves those
            // targets as restored. The parameters follow the new tree at once; the pad's
            // next tick sees the tree was replaced and forgets any move seen since.
            const tolm::pad::Engine::QuietAxes quiet (*padEngine);
            paramState.replaceState (tree);
        }
        hostNews.valuesReplaced();
        endRandomComparison();
    }

    // Without a saved map the current one stays, unlike the MIDI settings and the shores.
    if (map.isValid())
        midiMap->fromTree (map, true);

    // Starts with every slot empty, so a slot that no node names with an index of 1 to 7 ends up
    // empty. Of two nodes with the same index the later one wins.
    Shores restored;
    for (const auto& node : vaiven)
    {
        if (! node.hasType (typeShore))
            continue;
        const int slot = tolm::intOr (node.getProperty (idIndex, 0), 0);
        if (slot < 1 || slot >= tolm::vaiven::kNumShores)
            continue;
        Shore shore { node.getProperty (idName).toString(), shoreValuesFromText (node.getProperty (idValues).toString()) };
        if (migrate)
            shore.values[(size_t) rows::press] = migratedPress (shore.values[(size_t) rows::press]);
        restored[(size_t) slot] = std::move (shore);
    }
    putShores (restored);

    // The recorded steps lead back to values from before the restore, so they are dropped and the
    // restore itself cannot be undone.
    undoManager.clearUndoHistory();
}

void TolmVorlanixProcessor::prepareRestoredParameters (juce::ValueTree& tree, bool migrate)
{
    const auto& pressId = getParamSpec (rows::press).id;

    // Every parameter gets a child holding a value it can take: a missing child would
    // otherwise leave the parameter where it was, and a value that is not finite would
    // reach the engine.
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto& id = ranged->getParameterID();
        auto child = tree.getChildWithProperty (idId, id);
        if (! child.isValid())
        {
            child = juce::ValueTree (typeParam);
            child.setProperty (idId, id, nullptr);
            tree.appendChild (child, nullptr);
        }

        const float fallback = ranged->convertFrom0to1 (ranged->getDefaultValue());
        float value = tolm::floatOr (child.getProperty (idValue, fallback), fallback);
        // Only a value that was really saved is converted, since the default is already in today's
        // terms. A saved 0.25 becomes 0.5.
        if (migrate && id == pressId && child.hasProperty (idValue))
            value = migratedPress (value);
        // Has to come before the snapping, because limiting a NaN to a range leaves it NaN.
        if (! std::isfinite (value))
            value = fallback;
        // Written back as a number, so the parameter state reads it without parsing text.
        child.setProperty (idValue, ranged->getNormalisableRange().snapToLegalValue (value), nullptr);
    }
}
