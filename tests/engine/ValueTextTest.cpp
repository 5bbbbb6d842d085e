/*
 * Pins the text that valueToText gives for a parameter value. The first test looks up each row's
 * spec with getParamSpec and compares exact strings, many of them at points where a unit changes
 * form or rounding tips over. The second passes NaN and requires only that neither "nan" nor "inf"
 * reaches the text.
 */
#include "engine/ParamTable.h"
#include "engine/Rows.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;

TEST (ValueText, EveryUnitFormAndItsRoundingEdges)
{
    struct Case { int row; float value; const char* text; };
    // The form is chosen from the unrounded value: 9999 Hz is below 10 kHz, so 9.999 gets two
    // decimals and reads 10.00 kHz, and 999.6 stays in whole Hz as 1000 Hz. Halves go to the even
    // neighbour in Hz and percent too: 120.5 Hz gives 120, 12.5% gives 12 and 37.5% gives 38. A
    // negative value that rounds to zero loses its minus sign, as -0.01 dB does. For sharp, 0.45 *
    // 9^0.55 is about 1.507, hence Q 1.51, and 3.0 is held at 1.0.
    const Case cases[] = {
        // Hz: kHz with two decimals below 10 kHz, one from 10 kHz on; whole Hz from 10 Hz
        { rows::edge, 1800.0f, "1.80 kHz" },   { rows::edge, 12000.0f, "12.0 kHz" },
        { rows::edge, 999.6f, "1000 Hz" },     { rows::edge, 60.0f, "60 Hz" },
        { rows::edge, 1000.0f, "1.00 kHz" },   { rows::edge, 9999.0f, "10.00 kHz" },
        { rows::edge, 10000.0f, "10.0 kHz" },  { rows::edge, 120.5f, "120 Hz" },
        { rows::edge, 9.5f, "9.50 Hz" },       { rows::edge, 10.0f, "10 Hz" },
        { rows::highCut, 20000.0f, "20.0 kHz" }, { rows::keep, 120.0f, "120 Hz" },
        // bite: 18 dB over the range, clamped
        { rows::bite, 0.5f, "+9.0 dB" },       { rows::bite, 0.0f, "+0.0 dB" },
        { rows::bite, 1.0f, "+18.0 dB" },      { rows::bite, -0.5f, "+0.0 dB" },
        { rows::bite, 2.0f, "+18.0 dB" },
        // q: 0.45 times 9 to the power of the value
        { rows::sharp, 0.55f, "Q 1.51" },      { rows::sharp, 0.0f, "Q 0.45" },
        { rows::sharp, 1.0f, "Q 4.05" },       { rows::sharp, 3.0f, "Q 4.05" },
        // dB: a plus sign only above 0
        { rows::output, 0.0f, "0.0 dB" },      { rows::output, -6.0f, "-6.0 dB" },
        { rows::output, 12.0f, "+12.0 dB" },   { rows::output, 3.0f, "+3.0 dB" },
        { rows::output, -24.0f, "-24.0 dB" },  { rows::output, -0.01f, "0.0 dB" },
        // ms: whole, halves to even
        { rows::followAttack, 0.5f, "0 ms" },  { rows::followAttack, 2.5f, "2 ms" },
        { rows::followAttack, 5.0f, "5 ms" },  { rows::followRelease, 180.0f, "180 ms" },
        { rows::followAttack, 3.5f, "4 ms" },
        // BPM: one decimal
        { rows::tempo, 110.0f, "110.0 BPM" },  { rows::tempo, 99.96f, "100.0 BPM" },
        // ranges above 2: bare numbers with two decimals
        { rows::range, 3.0f, "3.00" },         { rows::fineOffset, -1.5f, "-1.50" },
        // ranges up to 2: whole percentages
        { rows::voiceSize, -1.0f, "-100%" },   { rows::width, 2.0f, "200%" },
        { rows::swing, 0.75f, "75%" },         { rows::glide, 0.5f, "50%" },
        { rows::followAmount, -0.3f, "-30%" }, { rows::followAmount, -0.001f, "0%" },
        { rows::step (laneEdge, 3), 0.45f, "45%" }, { rows::step (laneBite, 1), 1.0f, "100%" },
        { rows::mix, 0.125f, "12%" },          { rows::mix, 0.375f, "38%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (valueToText (getParamSpec (c.row), c.value), c.text)
            << getParamSpec (c.row).id << " " << c.value;
}

TEST (ValueText, NonFiniteValuesGiveFiniteText)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These six rows have six different display forms. Ordered comparisons with NaN are false, so
    // a range check or clamp can let it through to the formatting.
    for (int row : { rows::edge, rows::output, rows::tempo, rows::range, rows::mix, rows::followAttack })
    {
        const auto text = valueToText (getParamSpec (row), nan);
        EXPECT_FALSE (text.containsIgnoreCase ("nan")) << text;
        EXPECT_FALSE (text.containsIgnoreCase ("inf")) << text;
    }
}
