/*
 * Builds the set of parameters the host sees from the parameter table. Each row's kind decides
 * which JUCE parameter class it becomes, while its id, name and default come from the row itself.
 * The pad axes are not table rows, so a second loop adds them with ids and names made from their
 * letters.
 */
#include "processor/TolmVorlanixProcessor.h"

#include "engine/ParamTable.h"
#include "engine/Skew.h"
#include "pad/Axes.h"

using namespace tolm::vorlanix;

// One host parameter per table row, in table order, then the four pad axes.
juce::AudioProcessorValueTreeState::ParameterLayout TolmVorlanixProcessor::createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (int i = 0; i < kNumParams; ++i)
    {
        const ParamSpec& p = getParamSpec (i);
        const juce::ParameterID id (p.id, 1);

        switch (p.kind)
        {
            case kindReal:
            {
                // An interval of 0 means no snapping, so a real row is continuous; the skew shapes
                // how slider travel maps onto its values.
                const juce::NormalisableRange<float> range (p.minValue, p.maxValue, 0.0f, skewOf (p));
                // "bite" and "q" only choose the value text ("+9.0 dB", "Q 1.51"); they are
                // no unit a host should print after it.
                const bool marker = p.unit == "bite" || p.unit == "q";
                // The lambda keeps a reference to the row, not a copy, so the rows that
                // getParamSpec returns must outlive the parameters.
                auto attributes = juce::AudioParameterFloatAttributes()
                                      .withLabel (marker ? juce::String() : p.unit)
                                      .withStringFromValueFunction ([&p] (float v, int) { return valueToText (p, v); });
                layout.add (std::make_unique<juce::AudioParameterFloat> (id, p.name, range, p.defaultValue, attributes));
                break;
            }
            case kindInt:
                layout.add (std::make_unique<juce::AudioParameterInt> (id, p.name, (int) p.minValue, (int) p.maxValue,
                                                                       (int) p.defaultValue,
                                                                       juce::AudioParameterIntAttributes().withLabel (p.unit)));
                break;
            case kindBool:
                layout.add (std::make_unique<juce::AudioParameterBool> (id, p.name, p.defaultValue >= 0.5f));
                break;
            // Any remaining kind becomes a choice, whose default is an index into the row's
            // choices.
            default:
                layout.add (std::make_unique<juce::AudioParameterChoice> (id, p.name, p.choices, (int) p.defaultValue));
                break;
        }
    }

    // Two axes start in the middle of their travel and two at the bottom.
    const float axisDefaults[tolm::pad::kNumAxes] = { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int axis = 0; axis < tolm::pad::kNumAxes; ++axis)
    {
        const auto letter = tolm::pad::axisLetter (axis);
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID ("pad" + letter, 1), "WXYZ " + letter,
                                                                 juce::NormalisableRange<float> (0.0f, 1.0f),
                                                                 axisDefaults[axis]));
    }

    return layout;
}
