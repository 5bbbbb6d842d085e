#include "PadFixture.h"

#include "pad/Corners.h"

using namespace tolm::test;

namespace
{
// Dot positions and the weights of corners W (top-left), X (top-right), Y (bottom-left)
// and Z (bottom-right), worked out by hand.
const struct
{
    float x, y;
    float w[4];
} weightCases[] = {
    { 0.5f, 0.5f, { 0.25f, 0.25f, 0.25f, 0.25f } },
    { 0.0f, 1.0f, { 1.0f, 0.0f, 0.0f, 0.0f } },
    { 1.0f, 1.0f, { 0.0f, 1.0f, 0.0f, 0.0f } },
    { 0.0f, 0.0f, { 0.0f, 0.0f, 1.0f, 0.0f } },
    { 1.0f, 0.0f, { 0.0f, 0.0f, 0.0f, 1.0f } },
    { 0.25f, 0.75f, { 0.5625f, 0.1875f, 0.1875f, 0.0625f } },
    { 0.9f, 0.2f, { 0.02f, 0.18f, 0.08f, 0.72f } },
    { 0.5f, 1.0f, { 0.5f, 0.5f, 0.0f, 0.0f } },
};
} // namespace

TEST (PadCorners, WeightsOfTheDot)
{
    for (const auto& c : weightCases)
    {
        const auto w = tolm::pad::cornerWeights (c.x, c.y);
        for (size_t n = 0; n < 4; ++n)
            EXPECT_NEAR (w[n], c.w[n], 1e-6f) << "(" << c.x << ", " << c.y << ") corner " << n;
    }
}

class PadCornersEngine : public PadFixture
{
protected:
    // Four different corner targets, all pulling up except as `down` says.
    void useCorners (const char* const ids[4], const bool down[4])
    {
        tolm::pad::Template t;
        t.name = "TEST";
        t.corners = true;
        for (size_t n = 0; n < 4; ++n)
        {
            t.c[n] = ids[n];
            t.d[n] = down[n];
        }
        engine->applyTemplate (t, false);
    }
};

TEST_F (PadCornersEngine, FourTargetsBlendByTheDotFromTheirValuesAtTheTouch)
{
    const char* const ids[4] = { "bite", "sparks", "spin", "keep" };
    const bool down[4] = { false, true, false, true };

    for (const auto& c : weightCases)
    {
        SCOPED_TRACE (testing::Message() << "(" << c.x << ", " << c.y << ")");
        useCorners (ids, down);

        const float bases[4] = { 0.2f, 0.6f, 0.9f, 0.4f };
        for (size_t n = 0; n < 4; ++n)
            setValue (ids[n], bases[n]);

        // Move to a neighbour first, then to the case: the blend must start from the
        // values at the touch, not from the values the first move left.
        moveAxis (0, c.x > 0.5f ? 0.1f : 0.9f);
        moveAxis (1, c.y > 0.5f ? 0.1f : 0.9f);
        tickAfter (16);
        moveAxis (0, c.x);
        moveAxis (1, c.y);
        tickAfter (16);

        for (size_t n = 0; n < 4; ++n)
        {
            const float goal = down[n] ? 0.0f : 1.0f;
            EXPECT_NEAR (value (ids[n]), bases[n] + c.w[n] * (goal - bases[n]), 1e-5f) << ids[n];
        }

        tickAfter (500); // closes the touch, so the next case starts afresh
        ASSERT_FALSE (engine->isTouchOpen());
    }
}

TEST_F (PadCornersEngine, OneTargetInTwoCornersGetsBothPulls)
{
    tolm::pad::Template t;
    t.corners = true;
    t.c[0] = "bite";            // W, top-left, up
    t.c[3] = "bite";            // Z, bottom-right, down
    t.d[3] = true;
    engine->applyTemplate (t, false);

    const float base = 0.3f;
    const struct
    {
        float x, y, expected;
    } cases[] = {
        { 0.0f, 1.0f, 1.0f },
        { 1.0f, 0.0f, 0.0f },
        { 0.5f, 0.5f, base + 0.25f * (1.0f - base) + 0.25f * (0.0f - base) },
        { 1.0f, 1.0f, base },   // corner X holds nothing: bite keeps its value
    };

    for (const auto& c : cases)
    {
        setValue ("bite", base);
        moveAxis (0, c.x);
        moveAxis (1, c.y);
        tickAfter (16);
        EXPECT_NEAR (value ("bite"), c.expected, 1e-5f) << "(" << c.x << ", " << c.y << ")";
        tickAfter (500);
    }
}

TEST_F (PadCornersEngine, AMoveOfZOnlyOpensATouchAndChangesNothing)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    const float before[4] = { value ("bite"), value ("sparks"), value ("edge"), value ("spin") };

    moveAxis (2, 0.8f);
    tickAfter (16);

    EXPECT_TRUE (engine->isTouchOpen());
    EXPECT_EQ (gestures.open (indexOfParam ("bite")), 1);
    EXPECT_FLOAT_EQ (value ("bite"), before[0]);
    EXPECT_FLOAT_EQ (value ("sparks"), before[1]);
    EXPECT_FLOAT_EQ (value ("edge"), before[2]);
    EXPECT_FLOAT_EQ (value ("spin"), before[3]);
}

TEST_F (PadCornersEngine, TheDotOnACornerGivesThatCornersTargetItsGoal)
{
    engine->applyTemplate (factory ("INTO THE DARK"), false);   // edge down, highCut down, bite, keep

    moveAxis (0, 0.0f);
    moveAxis (1, 1.0f);   // corner W: edge, down
    tickAfter (16);
    EXPECT_NEAR (value ("edge"), 0.0f, 1e-6f);

    moveAxis (0, 1.0f);
    moveAxis (1, 0.0f);   // corner Z: keep, up
    tickAfter (16);
    EXPECT_NEAR (value ("keep"), 1.0f, 1e-6f);
}
