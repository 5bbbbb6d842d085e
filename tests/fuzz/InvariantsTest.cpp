/*
 * Damages a processor in known ways and expects the invariant checks to speak up, then expects
 * silence where nothing is wrong. The tests share one rig, and each starts from fresh(), so they
 * do not depend on their order.
 */
#include "fuzz/FuzzRig.h"
#include "fuzz/Invariants.h"

#include "engine/Rows.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolm::fuzz
{
namespace
{

// The checks the fuzz targets rely on see each kind of damage they look for.
class InvariantsTest : public ::testing::Test
{
protected:
    // Built once for the suite and destroyed at its end, not during static destruction.
    static void SetUpTestSuite() { rig = std::make_unique<FuzzRig>(); }
    static void TearDownTestSuite() { rig.reset(); }

    static std::unique_ptr<FuzzRig> rig;
};

std::unique_ptr<FuzzRig> InvariantsTest::rig;

TEST_F (InvariantsTest, TheKnownStateHasNoFaultAndComesBackWhole)
{
    auto& p = rig->fresh();
    EXPECT_EQ (processorFault (p), "");
    // Holds only if loading the known block and saving again gives the same bytes.
    EXPECT_EQ (stateChanged (rig->knownState(), rig->stateBlock(), "fresh"), "");
    EXPECT_FALSE (layerLinks (*p.midiMap, false).empty());
    EXPECT_FALSE (layerLinks (*p.midiMap, true).empty());
    EXPECT_TRUE (p.shores[2].has_value());
}

TEST_F (InvariantsTest, EachKindOfDamageIsReported)
{
    using vorlanix::rows::edge;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // Each case writes straight into a field. The last one packs channel 20 above the 14 bits of
    // number 5 and adds one, giving 327686; 16 is the highest channel linkFault accepts.
    const struct
    {
        const char* damage;
        std::function<void (TolmVorlanixProcessor&)> make;
    } cases[] = {
        { "a parameter outside its range", [] (auto& p) { p.rawValues[(size_t) edge]->store (1.0e6f); } },
        { "a parameter that is not finite", [nan] (auto& p) { p.rawValues[(size_t) edge]->store (nan); } },
        { "a shore value outside its row", [] (auto& p) { p.shores[2]->values[(size_t) edge] = -1.0e6f; } },
        { "a listen channel of 17", [] (auto& p) { p.midiChannel.store (17); } },
        { "an output channel of 0", [] (auto& p) { p.outChannel.store (0); } },
        { "a factory index past the list", [] (auto& p) { p.factory = 100000; } },
        { "an NRPN count that does not match", [] (auto& p) { p.midiMap->usedNrpnSlots.store (99); } },
        { "an NRPN link on channel 20", [] (auto& p) { p.midiMap->user.nrpn[0].key.store (((20 << 14) | 5) + 1); } },
    };

    for (const auto& c : cases)
    {
        // Restored before every case, otherwise the previous damage would make processorFault
        // report and the new case would pass untested.
        auto& p = rig->fresh();
        c.make (p);
        EXPECT_NE (processorFault (p), "") << c.damage;
    }
    rig->fresh();
}

TEST_F (InvariantsTest, ChangesOfStateLinksAndAudioAreReported)
{
    auto& p = rig->fresh();
    const auto before = rig->stateBlock();
    // `auto` makes a copy, so the list stays as it was when forget changes the map.
    const auto links = p.midiMap->getLinks();

    // The known state links CC 7 to this row, so there is a link to lose.
    p.midiMap->forget (vorlanix::rows::edge);
    EXPECT_NE (stateChanged (before, rig->stateBlock(), "forget"), "");
    EXPECT_NE (linksChanged (links, p.midiMap->getLinks(), "forget"), "");
    EXPECT_EQ (linksChanged (links, links, "nothing"), "");

    juce::AudioBuffer<float> buffer (2, 16);
    buffer.clear();
    EXPECT_EQ (audioFault (buffer), "");
    // Neither the first channel nor the first sample, so the check has to walk the buffer to find
    // it.
    buffer.setSample (1, 9, std::numeric_limits<float>::infinity());
    EXPECT_NE (audioFault (buffer), "");
    rig->fresh();
}

} // namespace
} // namespace tolm::fuzz
