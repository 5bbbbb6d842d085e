/*
 * Holds the factory preset list against a table written out by hand, so that a preset moved,
 * renamed, added or dropped shows up as a failure. runs() gives the expected names and groups, and
 * the first test walks it with a running program number. The other tests read the list alone: they
 * count groups and names, compare the engine row on both sides of program number 111, where GLASS
 * starts, and ask for the list from several threads at once.
 */
#include "engine/ParamTable.h"
#include "presets/Preset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace tolm::vorlanix;

namespace
{
    // The program order: each run is one group's presets standing together, from its
    // first program number on.
    struct Run
    {
        // Follows from the sizes of the runs before it, yet is written out so that a name added to
        // or lost from a run is caught at the next one: EDGE starts at 5 with eight names, so the
        // run after it must start at 13.
        int first;
        const char* group;
        // In program order, so entry n counted from 0 has program number first + n: "Polished",
        // entry 5 of EDGE, is number 10.
        std::vector<const char*> names;
    };

    // A group can have two runs: HYPNO stands at 1 and again from 13, and ZAP, DRIFT and SLOW
    // likewise come back after a single preset near the front.
    const std::vector<Run>& runs()
    {
        // Built on the first call and kept until the program ends, so the reference handed out
        // stays valid.
        static const std::vector<Run> list {
        { 0, "INIT", { "INIT" } },
        { 1, "HYPNO", { "Sixty-Four Turns" } },
        { 2, "ZAP", { "Knock That Keeps Changing" } },
        { 3, "DRIFT", { "Thirty-Two Against Twenty-Seven" } },
        { 4, "SLOW", { "Four Bars Up The Stone" } },
        { 5, "EDGE", { "Through The Wall", "Presence On The Beat", "Fresh Edge", "Forward Without Louder",
              "Steel In The Mids", "Polished", "Every Hat Shines", "The Snare Steps Up" } },
        { 13, "HYPNO", { "Swerve Of Steel", "Hypnotic Band", "Seven Bands Turning", "Machine Room",
              "Night Shift", "Loop That Thinks", "Triplet Engine", "Long Corridor", "Gears In The Dark",
              "Five Against Sixteen" } },
        { 23, "ZAP", { "Zap Knock", "Knocking On Steel", "Wood And Wire", "Laser Hats", "Morphing Knock",
              "Zapped Toms", "Seven Knocks", "Electric Fence" } },
        { 31, "STAB", { "Struck Steel", "Short Cuts", "Hammer And Anvil", "Ratchet Wheel",
              "Morse From The Bench", "Plucked Steel", "Swelling Blades", "Falling Kick" } },
        { 39, "BLADE", { "Radio From The Shop", "Phone In The Next Room", "Band Of Light", "Narrow Door",
              "Dub Blade", "Sliver", "Two Bands Arguing", "Old Speaker" } },
        { 47, "CARVE", { "Room For The Voice", "Notch Walk", "Leather Strop", "Closed Then Open",
              "Under The Blanket", "Shapes On The Bench", "Hollow Steel", "Scooped" } },
        { 55, "WHISTLE", { "The Vorlanix Whistle", "Singing Stone", "Kettle On The Cart", "Wire Song",
              "Sirens Down The Block", "Hot Wheel Sings", "Tuned Grind", "Whistle When Touched" } },
        { 63, "FINE", { "Coarse And Fine", "Call And Answer", "Two Stones One Edge", "Echo On The Stone",
              "A Fifth Up", "Narrow Gorge", "Wide Workshop", "Twin Whistles" } },
        { 71, "DRIFT", { "Seven Against Five", "Lanes That Never Meet", "Dice On The Bench", "Staggering Home",
              "Missing Teeth", "Back And Forth", "Loose Belt", "Every Two Bars It Remembers" } },
        { 79, "FOLLOW", { "Opens When You Hit It", "Ducks When You Hit It", "Envelope On The Edge",
              "Wah On The Wheel", "Slow Hand", "Drum Pushes The Blade", "Bass Remembers",
              "Harder Is Brighter" } },
        { 87, "SPARKS", { "White Sparks", "Red Wheel", "Grinder", "Broken Calculator", "Glass Dust",
              "Hot Mids", "Fire Off The Rim", "Burnt Circuit" } },
        { 95, "SLOW", { "Long Grind", "Tide On The Stone", "Sun On The Blade", "Deep Sweep", "Evening Light",
              "Moving Light On Black", "Long Whistle", "Notch Tide" } },
        { 103, "VOICE", { "The Wheel Says Hello", "Tin Mouth", "Counting In Another Tongue", "Yes No Yes No",
              "The Giant Grinding", "Vowels On The Beat", "Talking Drum Machine", "Metal Choir" } },
        { 111, "GLASS INIT", { "The Black Glass" } },
        { 112, "GLASS VOICE", { "The Machine Says Hello", "Tin Mouth (Glass)", "Choir Of Wires",
              "Speak Backwards", "Visitor From Below", "The Giant In The Mine", "Radio Priest",
              "Mouth Full Of Glass", "Counting In Another Tongue (Glass)", "Drunk Robot Talking",
              "Whisper Under Steel", "Yes No Yes No (Glass)" } },
        { 124, "GLASS BLADE", { "Black Glass Sixteenths", "Knapped Edge", "Stairway In Basalt",
              "Falling Shards", "Band Of Light (Glass)", "High Window", "Hole In The Pane", "Ringing Point",
              "Every Kind Of Cut", "Low Room Pump", "Swung Obsidian", "Accent On Four", "Eighth Note Gleam" } },
        { 137, "GLASS SCREAM", { "Machine Scream", "Whistling Furnace", "Bank Of Burning Filters",
              "Scream When Touched", "Red Wire", "Oscillator Made Of Glass", "Sirens In The Quarry", "Snarl",
              "Kettle On The Stove", "Howl In The Tunnel" } },
        { 147, "GLASS CHOP", { "Morse From The Rocks", "Shutter", "Machine Breathing", "Dripping Pistons",
              "Gate Of Black Glass", "Talking Gate", "Triplets On Tin", "Half Open Door" } },
        { 155, "GLASS PLUCK", { "Plucked Shards", "Bubble Machine", "Rubber Mallet", "Falling Pluck",
              "Ratchet Pluck", "Wet Obsidian", "Talking Pluck", "Clockwork Insect" } },
        { 163, "GLASS TWIN", { "Two Mirrors", "Call And Answer (Glass)", "Two Blades One Cut",
              "Echo In The Glass", "Two Robots Arguing", "Shadow A Fifth Up", "Narrow Gorge (Glass)",
              "Twin Screams" } },
        { 171, "GLASS DRIFT", { "Seven Against Five (Glass)", "Lanes That Never Meet (Glass)",
              "Dice In The Engine", "Staggering Home (Glass)", "Missing Teeth (Glass)",
              "Back And Forth (Glass)", "Loose Wiring", "Fortune Teller Machine",
              "Every Two Bars It Remembers (Glass)" } },
        { 180, "GLASS FOLLOW", { "Opens When You Hit It (Glass)", "Closes When You Hit It",
              "Envelope In The Glass", "Wah Of The Machine", "Slow Hand On The Glass", "Drum Mouth",
              "Bass Remembers (Glass)" } },
        { 187, "GLASS CRUSH", { "Broken Calculator (Glass)", "Old Arcade Robot", "Phone Line To Mars",
              "Glass Dust (Glass)", "Toy Computer Speaks", "Burnt Circuit (Glass)" } },
        { 193, "GLASS SLOW", { "Glacier Through Glass", "Tide In The Mirror", "Cathedral Of Wires",
              "Deep Water Sweep", "Slow Robot Prayer", "Moving Light On Black (Glass)",
              "Long Whistle (Glass)" } },
        { 200, "GLASS RATCHET", { "Ratchet Wheel (Glass)", "Machine Gun Glass", "Stutter Speech",
              "Rolls Before The Cut", "Cog Teeth", "Woodpecker In The Wire" } },
        };
        return list;
    }
} // namespace

TEST (FactoryList, HoldsTheNamesAndGroupsInProgramOrder)
{
    const auto& presets = getFactoryPresets();
    // Ends the test on a wrong size, because the lines below index the list up to 205 without a
    // bounds check.
    ASSERT_EQ (presets.size(), 206u);

    // Counts the names walked so far, which makes it the program number of the next one. After the
    // last run it must equal the size of the list, or the table is too short.
    int next = 0;
    for (const auto& run : runs())
    {
        ASSERT_EQ (run.first, next) << run.group;
        for (const char* name : run.names)
        {
            SCOPED_TRACE (next);
            EXPECT_EQ (presets[(size_t) next].name, juce::String (name));
            EXPECT_EQ (presets[(size_t) next].group, juce::String (run.group));
            ++next;
        }
    }
    EXPECT_EQ (next, 206);

    // Fixed numbers around the change of engine and at the end. They still fail when a preset is
    // inserted both in the list and, with its starts shifted, in the table.
    EXPECT_EQ (presets[110].name, "Metal Choir");
    EXPECT_EQ (presets[110].group, "VOICE");
    EXPECT_EQ (presets[111].name, "The Black Glass");
    EXPECT_EQ (presets[111].group, "GLASS INIT");
    EXPECT_EQ (presets[205].name, "Woodpecker In The Wire");
}

TEST (FactoryList, HasTwentySixGroupsAndOneInitEach)
{
    // Sets drop duplicates: a group with two runs counts once, and names reaches 206 only if no
    // two presets share a name. That is why a GLASS preset named like a TORVE one carries
    // "(Glass)".
    std::set<juce::String> torve, glass, names;
    int inits = 0, glassInits = 0;
    for (size_t i = 0; i < getFactoryPresets().size(); ++i)
    {
        const auto& p = getFactoryPresets()[i];
        (i < 111 ? torve : glass).insert (p.group);
        names.insert (p.name);
        inits += p.group == "INIT" ? 1 : 0;
        glassInits += p.group == "GLASS INIT" ? 1 : 0;
        // Holds in both directions: a GLASS group before 111 fails just as a group without the
        // prefix from 111 on.
        EXPECT_EQ (p.group.startsWith ("GLASS "), i >= 111) << i;
    }
    EXPECT_EQ (torve.size(), 14u);
    EXPECT_EQ (glass.size(), 12u);
    EXPECT_EQ (names.size(), 206u);
    EXPECT_EQ (inits, 1);
    EXPECT_EQ (glassInits, 1);
    EXPECT_EQ (getFactoryPresets()[0].group, "INIT");
}

TEST (FactoryList, IsOneListBuiltOnceEvenWhenManyThreadsAskFirst)
{
    std::vector<std::thread> threads;
    std::atomic<const std::vector<Preset>*> seen[8] {};
    // s refers to the array element itself, so each thread writes the address it got into a slot
    // of its own, and the slots outlive the threads.
    for (auto& s : seen)
        threads.emplace_back ([&s] { s = &getFactoryPresets(); });
    // Joining comes before the slots are read, since an unfinished thread could leave its slot
    // null; a std::thread destroyed while still joinable would also end the program.
    for (auto& t : threads)
        t.join();
    // Addresses are compared, not contents: a second list with equal presets would fail here.
    for (auto& s : seen)
        EXPECT_EQ (s.load(), &getFactoryPresets());
    EXPECT_EQ (getFactoryPresets().size(), 206u);
}

TEST (FactoryList, EngineIsTorveThenGlass)
{
    const auto& presets = getFactoryPresets();
    for (size_t i = 0; i < presets.size(); ++i)
        EXPECT_EQ (presets[i].values[335], i < 111 ? 0.0f : 1.0f) << i;
}
