#pragma once

#include "MidiMapFixture.h"

#include "engine/ParamTable.h"
#include "midi/Jobs.h"

namespace tolm::test
{

// The MIDI map of MidiMapFixture with this product's jobs, plus the controllers folder
// and JSON maps written as text, the way map authors write them.
class ControllerMapFixture : public MidiMapFixture
{
protected:
    ControllerMapFixture() { map->setJobs (vorlanix::namedJobs()); }

    static juce::var json (const juce::String& text)
    {
        juce::var parsed;
        const auto result = juce::JSON::parse (text, parsed);
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage() << "\n" << text;
        return parsed;
    }

    MidiMap::LoadResult load (const juce::String& text, const juce::String& fallbackName = "Desk File")
    {
        return map->loadControllerMap (json (text), fallbackName);
    }

    // A format-1 map named "Desk" on channel 1 with one template; `controls`,
    // `assignments` and `product` are JSON text.
    static juce::String deskMap (const juce::String& controls, const juce::String& assignments,
                                 const juce::String& product = "\"VORLANIX\"")
    {
        return R"({ "tolmmap": 1, "name": "Desk", "controller": { "channel": 1, "controls": [ )" + controls
             + R"( ] }, "templates": [ { "product": )" + product + R"(, "assign": [ )" + assignments + " ] } ] }";
    }

    static juce::File controllers() { return MidiMap::controllersFolder(); }

    static juce::File writeFile (const juce::String& relativePath, const juce::String& text)
    {
        const auto file = controllers().getChildFile (relativePath);
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr)); // the bytes as given
        return file;
    }

    // The links of one layer, in getLinks order.
    std::vector<MidiMap::Link> linksOf (bool fromMap) const
    {
        std::vector<MidiMap::Link> found;
        for (const auto& l : map->getLinks())
            if (l.fromMap == fromMap)
                found.push_back (l);
        return found;
    }

    static int targetOf (const char* id)
    {
        const int row = vorlanix::rowOfId (id);
        EXPECT_GE (row, 0) << id;
        return row;
    }
};

} // namespace tolm::test
