/*
 * Turns the MIDI map into a value tree and back, and reads and writes the default XML file. Saving
 * runs from listLinks through buildTree, which sorts the links into groups, and linkTree, which
 * leaves out settings at their defaults. Loading runs through fromTree, which clears both layers
 * and hands the link nodes to readLinkInto, where numbers are clamped and links without a usable
 * target are dropped. writeLock guards the layers, the map name and keepUnreadableDefault. It is a
 * spin lock that one thread cannot take twice, so buildTree, readLinkInto and writeDefault take no
 * lock and expect the caller to hold it.
 */
#include "midi/MidiMap.h"

#include "files/FileNumbers.h"
#include "files/SafeXml.h"
#include "files/SetAside.h"

#include <cmath>
#include <cstring>
#include <limits>

// The map's one persistent form: a MIDI_MAP value tree, written as "MIDI Map.xml", kept
// inside the plug-in state and as the map undo.

namespace tolm
{

namespace
{
    // These names are the file format: fromTree skips a child whose type it does not know, so
    // renaming one loses the links stored under the old name.
    const juce::Identifier midiMapType ("MIDI_MAP");
    const juce::Identifier linkType ("LINK");
    const juce::Identifier notesType ("NOTES");
    const juce::Identifier nrpnsType ("NRPNS");
    const juce::Identifier controllerMapType ("CONTROLLER_MAP");

    constexpr int formatVersion = 2;

    // A real map is at most three elements deep and well under a megabyte.
    constexpr juce::int64 largestMapFile = 16 * 1024 * 1024;

    // Each word written here must be one that parseMode accepts, or a saved link comes back as
    // absolute.
    const char* modeWord (int mode)
    {
        switch (mode)
        {
            case modeRelativeTwos: return "relative-twos";
            case modeRelativeOffset: return "relative-offset";
            case modeRelativeSignBit: return "relative-signbit";
            case modeFourteenBit: return "14bit";
            default: return "absolute";
        }
    }

    std::unique_ptr<juce::XmlElement> readMapXml (const juce::File& file)
    {
        return parseXmlFile (file, largestMapFile);
    }
} // namespace

// Case and outer blanks are ignored, so " 14-Bit " gives modeFourteenBit. A bare "relative" means
// the twos form, and an empty or unknown word falls back to absolute instead of dropping the link.
int MidiMap::parseMode (const juce::String& text)
{
    const auto word = text.trim().toLowerCase();

    if (word == "relative" || word == "relative-twos" || word == "twos")
        return modeRelativeTwos;

    if (word == "relative-offset" || word == "offset" || word == "binoffset")
        return modeRelativeOffset;

    if (word == "relative-signbit" || word == "signbit" || word == "signed")
        return modeRelativeSignBit;

    if (word == "14bit" || word == "14-bit" || word == "fine")
        return modeFourteenBit;

    return modeAbsolute;
}

//==============================================================================
juce::ValueTree MidiMap::linkTree (const Link& link) const
{
    juce::ValueTree tree (linkType);
    tree.setProperty ("channel", link.channel, nullptr);
    tree.setProperty ("cc", link.number, nullptr);

    // A target that is no parameter is written as an action number, negative below the
    // actions, so that a link naming nothing is kept like one naming an unknown action.
    if (auto* p = juce::isPositiveAndBelow (link.target, (int) params.size()) ? params[(size_t) link.target] : nullptr)
        tree.setProperty ("param", p->getParameterID(), nullptr);
    else
        tree.setProperty ("action", link.target - kActionBase, nullptr);

    // From here on a setting is written only when it differs from what readLinkInto assumes for a
    // missing property: absolute, 0, 1, false and false.
    if (link.mode != modeAbsolute)
        tree.setProperty ("mode", modeWord (link.mode), nullptr);

    if (link.min > 0.0f)
        tree.setProperty ("min", (double) link.min, nullptr);

    if (link.max < 1.0f)
        tree.setProperty ("max", (double) link.max, nullptr);

    if (link.invert)
        tree.setProperty ("invert", true, nullptr);

    if (link.pickup)
        tree.setProperty ("pickup", true, nullptr);

    // User links get their source from the NOTES or NRPNS group around them. Controller links
    // share one group, so a note or NRPN link there must carry its own.
    if (link.fromMap && link.source != ccSource)
        tree.setProperty ("source", link.source == noteSource ? "note" : "nrpn", nullptr);

    return tree;
}

juce::ValueTree MidiMap::buildTree() const
{
    juce::ValueTree map (midiMapType);
    map.setProperty ("version", formatVersion, nullptr);

    juce::ValueTree notes (notesType);
    juce::ValueTree nrpns (nrpnsType);
    juce::ValueTree fromController (controllerMapType);
    fromController.setProperty ("name", controllerMapName, nullptr);

    for (const auto& link : listLinks())
    {
        // fromMap is tested first, so that a controller's note and NRPN links stay in its own
        // group and do not become user links on the next load.
        if (link.fromMap)
            fromController.appendChild (linkTree (link), nullptr);
        else if (link.source == nrpnSource)
            nrpns.appendChild (linkTree (link), nullptr);
        else if (link.source == noteSource)
            notes.appendChild (linkTree (link), nullptr);
        else
            map.appendChild (linkTree (link), nullptr);
    }

    if (notes.getNumChildren() > 0)
        map.appendChild (notes, nullptr);

    if (nrpns.getNumChildren() > 0)
        map.appendChild (nrpns, nullptr);

    // Controller links are kept only under a name: a nameless map is not saved.
    if (controllerMapName.isNotEmpty())
        map.appendChild (fromController, nullptr);

    return map;
}

juce::ValueTree MidiMap::toTree() const
{
    const juce::SpinLock::ScopedLockType lock (writeLock);
    return buildTree();
}

//==============================================================================
void MidiMap::readLinkInto (const juce::ValueTree& node, Layer& layer, Source kind)
{
    if (! node.hasType (linkType))
        return;

    // A source property overrides the kind implied by the group. It is settled before the number
    // is clamped, because the upper limit depends on it.
    if (const auto source = node["source"].toString(); source == "note")
        kind = noteSource;
    else if (source == "nrpn")
        kind = nrpnSource;

    // Numbers out of range are pulled in, not refused: channel 0 becomes 1, channel 20 becomes 16,
    // and CC 200 becomes 127.
    const int channel = juce::jlimit (1, 16, intOr (node.getProperty ("channel", 1), 1));
    const int number = juce::jlimit (0, kind == nrpnSource ? kMaxNrpnNumber : 127, intOr (node.getProperty ("cc", 0), 0));

    int target = -1;

    // An action wins over a param when a node has both.
    if (node.hasProperty ("action"))
    {
        // Larger action numbers are kept as they are (they drive nothing), as long as
        // the stored target + 1 still fits its 32-bit word.
        const double action = std::trunc (finiteOr (node["action"], -(double) kActionBase - 1.0));
        // Undoes the subtraction in linkTree: action 2 becomes kActionBase + 2, and a null
        // parameter row 5, written as 5 - kActionBase, becomes 5 again. The fallback for an
        // unreadable number gives -1 here, which the next test rejects.
        const double stored = action + kActionBase;

        if (stored < 0.0 || stored >= (double) std::numeric_limits<int32_t>::max())
            return;

        target = (int) stored;
    }
    else
    {
        if (! node.hasProperty ("param"))
            return;

        // Unlike an unknown action, a parameter ID for which no target is found drops the link.
        target = targetOfParameter (node["param"].toString());

        if (target < 0)
            return;
    }

    LinkFlags flags;
    flags.mode = parseMode (node.getProperty ("mode", "absolute").toString());
    flags.min = (float) juce::jlimit (0.0, 1.0, finiteOr (node.getProperty ("min", 0.0), 0.0));
    flags.max = (float) juce::jlimit (0.0, 1.0, finiteOr (node.getProperty ("max", 1.0), 1.0));
    flags.invert = boolOr (node.getProperty ("invert", false), false);
    flags.pickup = boolOr (node.getProperty ("pickup", false), false);

    // 128 entries for each channel, counted from zero: channel 2, number 7 gives 128 + 7 = 135.
    // NRPN links do not use this index.
    const int index = (channel - 1) * 128 + number;

    // A note keeps its target alone, without the flags. The NRPN key packs channel and number and
    // adds one: channel 1, number 5 gives 16384 + 5 + 1 = 16390.
    if (kind == ccSource)
        storeCc (layer, index, target, encodeLinkFlags (flags));
    else if (kind == noteSource)
        layer.note[(size_t) index].store (target + 1);
    else
        storeNrpn (layer, ((channel << 14) | number) + 1, target, encodeLinkFlags (flags));
}

void MidiMap::readLink (const juce::ValueTree& node, Layer& layer, Source kind)
{
    const juce::SpinLock::ScopedLockType lock (writeLock);

    {
        const LayerWrite write (layer);
        readLinkInto (node, layer, kind);
    }

    // The LayerWrite has ended with its scope, but writeLock is still held, so no other holder of
    // the lock can change links during the recount.
    recountNrpnSlots();
}

// An invalid tree or one of another type leaves the current map as it is, while a MIDI_MAP without
// children empties both layers.
void MidiMap::fromTree (const juce::ValueTree& tree, bool save)
{
    if (! tree.isValid() || ! tree.hasType (midiMapType))
        return;

    const juce::SpinLock::ScopedLockType lock (writeLock);

    {
        const LayerWrite userWrite (user);
        const LayerWrite controllerWrite (controller);

        clearLayer (user);
        clearLayer (controller);
        controllerMapName = {};

        for (const auto& child : tree)
        {
            if (child.hasType (linkType))
            {
                readLinkInto (child, user, ccSource);
            }
            else if (child.hasType (notesType) || child.hasType (nrpnsType))
            {
                const Source kind = child.hasType (notesType) ? noteSource : nrpnSource;

                for (const auto& link : child)
                    readLinkInto (link, user, kind);
            }
            else if (child.hasType (controllerMapType))
            {
                controllerMapName = child["name"].toString();

                for (const auto& link : child)
                    readLinkInto (link, controller, ccSource);
            }
        }

        // A controller map of which no link could be read gives up its name too, so that buildTree
        // does not write an empty group for it.
        if (! controller.hasLinks())
            controllerMapName = {};
    }

    recountNrpnSlots();
    bumpValueGeneration();

    // saveDefault would wait forever here for the lock this method already holds.
    if (save)
        writeDefault();
}

//==============================================================================
juce::File MidiMap::defaultFile() const
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Marrowfen")
        .getChildFile (productName)
        .getChildFile ("MIDI Map.xml");
}

void MidiMap::writeDefault() const
{
    const auto file = defaultFile();

    if (! file.getParentDirectory().createDirectory().wasOk())
        return;

    // The file that could not be read is the user's; it goes aside, not under.
    if (keepUnreadableDefault && ! setAside (file, "MIDI Map (unreadable).xml"))
        return;

    // Reached only when there was nothing to keep or the old file has been set aside. After a
    // failed attempt the flag stays set, so the next save tries again before it writes.
    keepUnreadableDefault = false;

    if (const auto xml = buildTree().createXml())
        xml->writeTo (file); // through a temporary file, so a failed write leaves the old one
}

void MidiMap::saveDefault() const
{
    const juce::SpinLock::ScopedLockType lock (writeLock);
    writeDefault();
}

bool MidiMap::loadDefault()
{
    const auto file = defaultFile();

    if (const auto xml = readMapXml (file); xml != nullptr && xml->hasTagName (midiMapType.toString()))
    {
        // fromTree takes writeLock itself, so the lock is taken here only after it returns. Saving
        // is off, since the file already holds this map.
        fromTree (juce::ValueTree::fromXml (*xml), false);
        const juce::SpinLock::ScopedLockType lock (writeLock);
        keepUnreadableDefault = false;
        return true;
    }

    const juce::SpinLock::ScopedLockType lock (writeLock);
    // A file with content that did not load as a MIDI_MAP is marked, so that the next writeDefault
    // sets it aside first. A missing or empty file holds nothing to keep. The map in memory stays
    // as it was.
    keepUnreadableDefault = file.existsAsFile() && file.getSize() > 0;
    return false;
}

} // namespace tolm
