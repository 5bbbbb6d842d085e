/*
 * Builds a processor and checks the parameter list a host receives: the table's rows in table
 * order, followed by the four pad axes. Identifiers, names and defaults are compared with the
 * table itself, while centres and value texts are compared with figures written out here, so a
 * changed table row can fail the second kind of test.
 */
#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "support/TestProcessor.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;

TEST (ParameterLayout, TableRowsThenThePadAxes)
{
    tolm::test::TestProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), 340);

    for (int i = 0; i < kNumParams; ++i)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), getParamSpec (i).id);
        EXPECT_EQ (ranged->getName (100), getParamSpec (i).name);
        // The host default is normalised, so it is converted back to a real value first. The
        // tolerance scales with size: a default of 1800 may be off by about 0.018.
        EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getDefaultValue()), getParamSpec (i).defaultValue,
                     1e-5f * (1.0f + std::abs (getParamSpec (i).defaultValue)))
            << getParamSpec (i).id;
    }

    const char* axes[] = { "padX", "padY", "padZ", "padW" };
    const float defaults[] = { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int a = 0; a < 4; ++a)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[kNumParams + a]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), axes[a]);
        // The axis name takes the last letter of its identifier, so padX reads as WXYZ X.
        EXPECT_EQ (ranged->getName (100), "WXYZ " + juce::String (axes[a]).getLastCharacters (1));
        EXPECT_FLOAT_EQ (ranged->getDefaultValue(), defaults[a]);
    }
}

TEST (ParameterLayout, SkewedRowsSitAtTheirCentreAtMidTravel)
{
    tolm::test::TestProcessor p;
    struct Case { const char* id; float centre; };
    const Case cases[] = { { "edge", 1200.0f }, { "output", 0.0f }, { "tempo", 110.0f }, { "keep", 120.0f },
                           { "lowCut", 150.0f }, { "highCut", 6000.0f }, { "followAttack", 15.0f },
                           { "followRelease", 200.0f }, { "fineOffset", 0.0f }, { "mix", 0.5f } };
    // Half travel has to give the centre, within about 1.2 Hz for a centre of 1200.
    for (const auto& c : cases)
        EXPECT_NEAR (p.param (c.id)->convertFrom0to1 (0.5f), c.centre, 1e-3f * (1.0f + std::abs (c.centre))) << c.id;
}

TEST (ParameterLayout, RealRowsShowTheirValueText)
{
    tolm::test::TestProcessor p;
    auto* edge = p.param ("edge");
    EXPECT_EQ (edge->getCurrentValueAsText(), "1.80 kHz");
    EXPECT_EQ (edge->getLabel(), "Hz");
    // getText takes a normalised value, so the 12 dB is converted before asking for its text.
    EXPECT_EQ (p.param ("output")->getText (p.param ("output")->convertTo0to1 (12.0f), 0), "+12.0 dB");
    EXPECT_EQ (p.param ("freno")->getCurrentValueAsText(), "Off");
    EXPECT_EQ (p.param ("rate")->getCurrentValueAsText(), "1/16");
}
