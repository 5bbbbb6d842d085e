/*
 * Turns the job names a controller map may use into target numbers. The fixed table becomes a job
 * list through namedJobs, setJobs stores such a list with its names normalised, and jobTarget
 * searches it by the same normalised form. MidiMap::loadControllerMap makes that search for
 * assignments that carry a job or action key instead of a parameter id.
 */
#include "midi/Jobs.h"

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "engine/UpperCase.h"

#include <array>

namespace tolm::vorlanix
{

namespace
{
    struct JobRow
    {
        const char* name; // UTF-8
        int target;
    };

    // Pad axes are numbered from kNumParams, so PAD W is kNumParams + 3; actions count from
    // kActionBase. Synonyms share one number: HIELO, FREEZE and FRENO are all action 3.
    constexpr int action (int n) { return MidiMap::kActionBase + n; }
    constexpr int padAxis (int n) { return kNumParams + n; }

    // clang-format off
    constexpr std::array<JobRow, 41> jobRows { {
        { "MAIN 1",  rows::edge },         { "MAIN 2",  rows::bite },       { "MAIN 3",  rows::range },
        { "MAIN 4",  rows::sharp },        { "MAIN 5",  rows::glide },      { "MAIN 6",  rows::followAmount },
        { "MAIN 7",  rows::spin },         { "MAIN 8",  rows::mix },        { "MAIN 9",  rows::sparks },
        { "MAIN 10", rows::crush },        { "MAIN 11", rows::pulseDepth }, { "MAIN 12", rows::kick },
        { "MAIN 13", rows::voiceSize },    { "MAIN 14", rows::voiceThroat },{ "MAIN 15", rows::width },
        { "MAIN 16", rows::output },

        { "SWITCH 1", rows::followOn },    { "SWITCH 2", rows::voiceOn },   { "SWITCH 3", rows::sparksOn },
        { "SWITCH 4", rows::strikeOn },    { "SWITCH 5", rows::fineOn },    { "SWITCH 6", rows::pedalOn },
        { "SWITCH 7", rows::dryOn },       { "SWITCH 8", rows::vaivenOn },

        { "PAD X", padAxis (0) },          { "PAD Y", padAxis (1) },        { "PAD Z", padAxis (2) },
        { "PAD W", padAxis (3) },

        { "MIX", rows::mix },              { "LEVEL", rows::output },
        { "VAIVEN", rows::vaivenPos },     { "VAIV\xC3\x89N", rows::vaivenPos },

        { "RANDOM", action (0) },          { "NEXT PRESET", action (1) },   { "PREVIOUS PRESET", action (2) },
        { "HIELO", action (3) },           { "FREEZE", action (3) },        { "FRENO", action (3) },
        { "TIDE", action (4) },            { "UNDO", action (5) },          { "REDO", action (6) },
    } };
    // clang-format on
} // namespace

std::vector<MidiMap::Job> namedJobs()
{
    std::vector<MidiMap::Job> jobs;
    jobs.reserve (jobRows.size());

    // The table holds raw UTF-8 bytes for the accented name, which juce::String's plain const
    // char* constructor, meant for ASCII, would not decode.
    for (const auto& row : jobRows)
        jobs.push_back ({ juce::String::fromUTF8 (row.name), row.target });

    return jobs;
}

} // namespace tolm::vorlanix

namespace tolm
{

void MidiMap::setJobs (std::vector<Job> named)
{
    // jobTarget compares with ==, so stored names must have the form it gives the wanted one: "
    // next preset " finds NEXT PRESET.
    for (auto& job : named)
        job.name = upperCase (job.name.trim());

    jobs = std::move (named);
}

int MidiMap::jobTarget (const juce::String& name) const
{
    const auto wanted = upperCase (name.trim());

    // With duplicate names the first in the list wins. An unknown name gives -1, which the map
    // loader counts as skipped.
    for (const auto& job : jobs)
        if (job.name == wanted)
            return job.target;

    return -1;
}

} // namespace tolm
