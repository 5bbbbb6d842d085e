#pragma once

#include "midi/LinkFlags.h"
#include "midi/MidiFilter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace tolm
{

// Everything the program knows about MIDI control: which CC, note or NRPN drives which
// target, in two layers (the user's learned links, then a loaded controller map's),
// the state of an armed learn, and the mailboxes through which the audio thread hands
// learned links, actions and program changes to the message thread.
//
// Threads. The audio thread reads the link tables without waiting (handleMidi) and owns
// the pickup and NRPN state. Every word the two threads share is a 32-bit atomic. Only
// one writer changes the tables at a time: the message-thread operations hold
// `writeLock`; the audio thread's learn only tries it and, when it is busy, stays armed
// for the next event. Each layer counts its writes (odd while one is under way), so a
// reader that saw the count move skips the link instead of applying words of two links.
//
// MIDI targets: 0-335 table rows, 336-339 the pad axes X, Y, Z, W, kActionBase + n the
// seven actions; anything else names nothing and drives nothing.
class MidiMap
{
public:
    static constexpr int kNumControls = 16 * 128; // CC or note index: (channel - 1) x 128 + number
    static constexpr int kNumNrpnSlots = 128;     // per layer; a 129th NRPN link is dropped
    static constexpr int kNumTargets = 340;
    static constexpr int kActionBase = 100000;
    static constexpr int kNumActions = 7;
    static constexpr int kMaxNrpnNumber = 16383;
    static constexpr int noNrpn = -1;             // nrpnNumber before any NRPN select, and after an RPN select

    enum Source : int
    {
        ccSource = 0,
        noteSource = 1,
        nrpnSource = 2
    };

    // One link as the map lists it.
    struct Link
    {
        int channel = 1;     // 1-16
        int number = 0;      // CC or note 0-127, NRPN 0-16383
        int target = -1;     // MIDI target
        int source = ccSource;
        int mode = modeAbsolute; // always absolute for notes
        float min = 0.0f;
        float max = 1.0f;
        bool invert = false;
        bool pickup = false;
        bool fromMap = false; // the link belongs to the controller layer
    };

    // An NRPN link. key = ((channel << 14) | number) + 1; 0 marks a free slot.
    struct NrpnSlot
    {
        std::atomic<int32_t> key { 0 };
        std::atomic<int32_t> target { 0 }; // MIDI target + 1
        std::atomic<int32_t> flags { 0 };
    };

    // One layer of links; every entry 0 when empty. CC and note entries hold MIDI
    // target + 1, indexed by control index.
    struct Layer
    {
        Layer() noexcept;

        std::array<std::atomic<int32_t>, kNumControls> cc;
        std::array<std::atomic<int32_t>, kNumControls> note;
        std::array<std::atomic<int32_t>, kNumControls> ccFlags;
        std::array<NrpnSlot, kNumNrpnSlots> nrpn;

        // Raised once when a writer starts changing the layer and once when it is done.
        std::atomic<uint32_t> writes { 0 };

        bool hasLinks() const noexcept;
        int countNrpnSlots() const noexcept;

        JUCE_DECLARE_NON_COPYABLE (Layer)
    };

    // A named role a controller map may assign, such as "MAIN 1".
    struct Job
    {
        juce::String name;
        int target = -1;
    };

    // Raises valueGeneration when made and again when it goes. Wrap every change of many
    // parameter values in one: the audio thread then drops its pickup state both before
    // the new values land (a control caught earlier cannot keep writing over them) and
    // after (nothing caught halfway through survives).
    class ValueJump
    {
    public:
        explicit ValueJump (MidiMap& map) noexcept;
        ~ValueJump();

    private:
        MidiMap& map;
        JUCE_DECLARE_NON_COPYABLE (ValueJump)
    };

    // `targetParams`: the parameter of each MIDI target 0-339 (not owned; an entry may be
    // null). `product`: the folder name of the default file and the product controller
    // maps are matched against.
    MidiMap (std::vector<juce::RangedAudioParameter*> targetParams, juce::String product);

    //==============================================================================
    // Message thread.

    // Every link of both layers: user layer first, then the controller layer; within a
    // layer CCs by control index, then notes, then NRPN slots in slot order.
    std::vector<Link> getLinks() const;

    // Removes every link to `target` from both layers, keeps the map as it was in
    // mapUndo and saves the default file.
    void forget (int target);

    // "CC 20  ch 2  ENDLESS", "NOTE C#3  ch 3", "NRPN 300  ch 5".
    static juce::String describeControl (const Link& link);

    // Music folder / "Marrowfen" / productName / "MIDI Map.xml".
    juce::File defaultFile() const;

    // Writes the map to the default file (folder made first); failures are silent. A
    // default file that could not be read at start is moved aside first, never written
    // over.
    void saveDefault() const;

    // Reads the default file into the map without saving it back. A missing file, one
    // that does not parse or whose root is not MIDI_MAP leaves the map as it is.
    bool loadDefault();

    // The MIDI_MAP tree, and one LINK element of it.
    juce::ValueTree toTree() const;
    juce::ValueTree linkTree (const Link& link) const;

    // Replaces both layers and the controller-map name from a MIDI_MAP tree; a tree of
    // another type changes nothing. With `save` set the default file is written.
    void fromTree (const juce::ValueTree& tree, bool save);

    // Stores one LINK element into `layer` (user or controller); `kind` is the source
    // its place implies.
    void readLink (const juce::ValueTree& node, Layer& layer, Source kind);

    // The mode of a mode word ("relative", "offset", "14bit", ...); 0 for anything else.
    static int parseMode (const juce::String& text);

    // MIDI learn, as the menus arm and cancel it. cancelLearn returns the target that was
    // armed, -1 when none was.
    void armLearn (int target);
    int cancelLearn() noexcept;

    // The MIDI menu's controller-map clear: keeps the map in mapUndo, empties the
    // controller layer and its name, saves. valueGeneration is left alone.
    void clearControllerMap();

    // The MIDI menu's forget all: as clearControllerMap, but both layers are emptied,
    // the user's first.
    void forgetAll();

    // The MIDI menu's map undo: applies and empties mapUndo; false when it was empty.
    bool undoMapChange();

    void bumpValueGeneration() noexcept { ++valueGeneration; }

    //==============================================================================
    // Controller maps, jobs and the product description. Message thread.

    // What a controller-map load did. `placed`: distinct MIDI sources in the controller
    // layer afterwards; `skipped`: assignments of the applied templates whose control or
    // target names nothing. `message` is the status text.
    struct LoadResult
    {
        bool ok = false;
        int placed = 0;
        int skipped = 0;
        juce::String name;
        juce::String message;
    };

    // Music folder / "Marrowfen" / "Controllers". Nothing is created.
    static juce::File controllersFolder();

    // A controller-map file as parsed JSON. Refused, with a message in capitals and
    // `parsed` void: anything but a regular file, a file over 1 MiB, text nesting deeper
    // than 64 levels or holding a number the JSON reader cannot take safely; otherwise
    // the JSON parser's own error.
    static juce::Result readControllerMap (const juce::File& file, juce::var& parsed);

    // A listed controller-map file and the name it is shown under: its "name", or its
    // file name without extension when that is blank, as a load of it names the map.
    struct FoundMap
    {
        juce::File file;
        juce::String name;
    };

    // Every "*.tolmmap" under the controllers folder, at any depth, that fits this
    // product, sorted by name without extension in natural order ignoring case. Linked
    // folders are walked without cycles; each file is listed once and read once. Reads
    // every file again on each call.
    std::vector<FoundMap> findControllerMaps() const;

    // The name a controller map is known by: its "name" as text, `fallbackName` when that
    // is blank, "CONTROLLER MAP" when both are.
    static juce::String nameOfMap (const juce::var& map, const juce::String& fallbackName);

    // A map of format 1 or later with at least one template for this product or for all.
    bool fitsProduct (const juce::var& map) const;

    // A template's "product" value: 0 not for this product, 1 for every product, 2 for
    // this one. Arrays score their best element.
    int matchesProduct (const juce::var& product) const;

    // Replaces the controller layer with the map's assignments for this product (generic
    // templates first, then this product's), keeps the map as it was in mapUndo and saves
    // the default file. The user's layer is never touched. A map that is no map, is too
    // new or has nothing for this product changes nothing. A blank "name" counts as
    // missing: the map is named `fallbackName`.
    LoadResult loadControllerMap (const juce::var& map, const juce::String& fallbackName);

    // readControllerMap, then loadControllerMap under the file's name without extension;
    // a file that cannot be read gives "NOT A TOLM MAP: " and the reason, and changes
    // nothing.
    LoadResult loadControllerMapFile (const juce::File& file);

    // Replaces `jobs`, each name trimmed and in capitals (accented letters too).
    void setJobs (std::vector<Job> named);

    // The target of the first job named `name` (trimmed, in capitals); -1 when none.
    int jobTarget (const juce::String& name) const;

    // Controllers / "Products" / productName + ".json", for controller-map authors: every
    // MIDI-targetable parameter with its id, name and kind, and every job.
    juce::File productDescriptionFile() const;
    juce::String productDescription() const;

    // Writes the description when the file is missing or its bytes differ; failures are
    // silent and an unchanged file is not touched.
    void writeProductDescription() const;

    //==============================================================================
    // Audio thread. Neither allocates; neither waits.

    // The map's work on one block's MIDI: pickup reset after a value jump, the listen
    // filter, learn, CC, note and NRPN links, and the mailboxes.
    void handleMidi (const juce::MidiBuffer& midi, MidiFilter filter) noexcept;

    // Makes a user link by learning: drops every other link to `target` in both layers
    // and the controller's link on the same CC. false when another writer holds the
    // tables (nothing is written then).
    bool linkUser (Source source, int channel, int number, int target) noexcept;

    //==============================================================================
    std::vector<juce::RangedAudioParameter*> params;
    juce::String productName;
    juce::String controllerMapName;                 // empty when no controller map is loaded
    std::vector<Job> jobs;
    Layer user;
    Layer controller;
    juce::ValueTree mapUndo;                        // the map before the last forget, load or clear

    // Owned by the audio thread.
    std::array<uint8_t, kNumControls> lastCc {};    // last 7-bit value of every CC, never reset
    std::array<uint8_t, kNumControls> ccCaught {};
    std::array<float, kNumControls> ccSent {};      // last normalised value a CC link produced, -1 none
    std::array<uint8_t, 2 * kNumNrpnSlots> nrpnCaught {}; // user slots, then controller slots
    std::array<float, 2 * kNumNrpnSlots> nrpnSent {};
    std::array<int32_t, 16> nrpnNumber {};          // by channel; noNrpn until CC 99 / 98
    std::array<uint8_t, 16> nrpnDataMsb {};
    int32_t seenGeneration = -1;
    std::atomic<int32_t> midiBlocks { 0 };          // blocks in which MIDI reached the map
    std::atomic<int32_t> keysWhileLearning { 0 };   // note-ons while learning a target a key cannot drive

    // Owned by the message thread: the learn watchdog's view of the current arming.
    uint32_t learnStartMs = 0;
    int32_t midiBlocksAtArm = 0;
    int32_t keysAtArm = 0;
    uint32_t learnTimeoutMs = 4000;
    bool timeoutReported = false;
    bool keyReported = false;

    std::atomic<int32_t> learnTarget { -1 };        // -1 while learn is idle
    std::atomic<int32_t> learnedLink { 0 };         // mailbox: (source << 16) | (control index + 1); 0 empty
    std::atomic<int32_t> pendingAction { -1 };      // mailbox: action number; -1 empty
    std::atomic<int32_t> pendingProgram { -1 };     // mailbox: program 0-127; -1 empty
    std::atomic<int32_t> usedNrpnSlots { 0 };       // slots in use in both layers
    std::atomic<int32_t> valueGeneration { 0 };     // raised whenever values or the map change at a stroke

    // The one writer's lock of the link tables (see the class comment).
    mutable juce::SpinLock writeLock;

private:
    // A change of one layer; keeps its write count odd while it lasts. Hold writeLock.
    class LayerWrite
    {
    public:
        explicit LayerWrite (Layer& l) noexcept : layer (l) { layer.writes.fetch_add (1); }
        ~LayerWrite() { layer.writes.fetch_add (1); }

    private:
        Layer& layer;
        JUCE_DECLARE_NON_COPYABLE (LayerWrite)
    };

    // What an audio-thread lookup found. `torn`: a writer changed the layer while it
    // was read; the event is skipped.
    enum class Lookup
    {
        none,
        found,
        torn
    };

    struct Found
    {
        int target = -1;
        int32_t flags = 0;
        int state = 0; // control index of the link, or NRPN state index (controller slots from 128)
    };

    enum class Learn
    {
        idle,       // nothing armed
        unsuitable, // a key came for a target a key cannot drive
        busy,       // another writer holds the tables; still armed
        learned
    };

    // Writers; the caller holds writeLock and has a LayerWrite open on the layer.
    static void storeCc (Layer& layer, int index, int target, int32_t flags) noexcept;
    static void removeCc (Layer& layer, int index) noexcept;
    static bool storeNrpn (Layer& layer, int key, int target, int32_t flags) noexcept;
    static void removeLinksTo (Layer& layer, int target) noexcept;
    static void clearLayer (Layer& layer) noexcept;
    void writeUserLink (Source source, int channel, int number, int target) noexcept;
    void recountNrpnSlots() noexcept;

    // The unlocked halves of the public operations; the caller holds writeLock.
    std::vector<Link> listLinks() const;
    juce::ValueTree buildTree() const;
    void readLinkInto (const juce::ValueTree& node, Layer& layer, Source kind);
    void writeDefault() const;

    // Audio thread.
    void resetPickup() noexcept;
    void handleEvent (const uint8_t* data, int numBytes) noexcept;
    void handleNoteOn (int channel, int noteNumber) noexcept;
    void handleControlChange (int channel, int number, int value) noexcept;
    void handleNrpn (const Found& link, int data) noexcept;
    Learn learnFrom (Source source, int channel, int number) noexcept;
    Lookup findCc (int index, Found& out) const noexcept;
    Lookup findNrpn (int key, Found& out) const noexcept;
    juce::RangedAudioParameter* parameterOf (int target) const noexcept;

    // The MIDI target of the parameter with this id, or -1.
    int targetOfParameter (const juce::String& id) const;
    static bool isSwitch (const juce::RangedAudioParameter& p) noexcept;
    static void toggle (juce::RangedAudioParameter& p) noexcept;
    static void applyValue (juce::RangedAudioParameter& p, float out, bool pickup, uint8_t& caught, float& sent) noexcept;

    // Set when the default file could not be read at start, so the first save keeps it.
    mutable bool keepUnreadableDefault = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMap)
};

} // namespace tolm
