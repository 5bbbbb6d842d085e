#include "fuzz/FuzzChecks.h"

#include <gtest/gtest.h>

namespace tolm::fuzz
{
namespace
{

// Every seed and every fixed fault's input of every fuzz target, run through the same
// check the fuzzer runs, on every test run.
class CorpusReplayTest : public ::testing::TestWithParam<Target>
{
protected:
    static void SetUpTestSuite() { rig = std::make_unique<FuzzRig>(); }
    static void TearDownTestSuite() { rig.reset(); }

    static std::unique_ptr<FuzzRig> rig;
};

std::unique_ptr<FuzzRig> CorpusReplayTest::rig;

TEST_P (CorpusReplayTest, EveryInputOfTheCorpusPassesItsChecks)
{
    const auto folder = juce::File (TOLM_SOURCE_DIR).getChildFile ("tests/fuzz/corpus").getChildFile (GetParam().name);
    const auto files = folder.findChildFiles (juce::File::findFiles, false);
    ASSERT_GE (files.size(), 3) << "a corpus of a few seeds in " << folder.getFullPathName();

    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
        const auto fault = GetParam().run (*rig, static_cast<const uint8_t*> (bytes.getData()), bytes.getSize());
        EXPECT_TRUE (fault.isEmpty()) << file.getFileName() << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P (FuzzTargets, CorpusReplayTest, ::testing::ValuesIn (allTargets()),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace tolm::fuzz
