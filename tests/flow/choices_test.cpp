// What the player's choices set, and the pulse of the level digit.
#include <gtest/gtest.h>

#include "flow/choices.h"
#include "flow/pulse.h"

namespace {

TEST(Choices, VariantsCycleBothWays)
{
    EXPECT_EQ(flow::nextVariant(0, 1), 1);
    EXPECT_EQ(flow::nextVariant(1, 1), 2);
    EXPECT_EQ(flow::nextVariant(2, 1), 0);
    // A step of 2 is the way back in a ring of three: from 0 it lands on 2. A step of -1 is not,
    // and leaves variant 1 where it is.
    EXPECT_EQ(flow::nextVariant(0, 2), 2);
    EXPECT_EQ(flow::nextVariant(1, -1), 1);
    EXPECT_EQ(flow::variantChoice(0).caption, " A ");
    EXPECT_EQ(flow::variantChoice(1).hint, "Variante 2");
    EXPECT_EQ(flow::variantChoice(2).zuf, 155);
    EXPECT_EQ(flow::variantChoice(0).zuf, 1350);
    EXPECT_EQ(flow::variantChoice(1).zuf, 222);
    // An index outside 0 to 2 still gets an entry.
    EXPECT_EQ(flow::variantChoice(-5).caption, " C ");
}

TEST(Choices, LevelsWrapAndCarryTheirColours)
{
    EXPECT_EQ(flow::previousLevel(2), 1);
    EXPECT_EQ(flow::previousLevel(1), 3);
    EXPECT_EQ(flow::levelDigitColour(1), 0x0000FF00u);
    EXPECT_EQ(flow::levelDigitColour(2), 0x0000FFFFu);
    EXPECT_EQ(flow::levelDigitColour(3), 0x00E5FFFFu);
    EXPECT_EQ(flow::levelTint(1), 0x006680FFu);
    EXPECT_EQ(flow::levelTint(2), 0x0080FF66u);
    EXPECT_EQ(flow::levelTint(3), 0x008066FFu);
}

TEST(Pulse, FourBeatsEndExactlyAtRest)
{
    flow::Pulse p;
    int left = 100, width = 32, height = 32, maxWidth = 0, ticks = 0;
    for (;;) {
        const auto s = p.tick();
        ++ticks;
        left -= s.a;
        // Moving left by a and widening by 2a keeps the centre fixed: at the peak left is 84 and
        // width 64, still centred on 116.
        width += 2 * s.a;
        height += 2 * s.a;
        maxWidth = std::max(maxWidth, width);
        // The step that reports done has already been applied here; leaving earlier would miss the
        // 128th tick, the last of four beats of 32.
        if (s.done) break;
        ASSERT_LT(ticks, 1000);
    }
    EXPECT_EQ(ticks, 128);
    EXPECT_EQ(maxWidth, 64);
    EXPECT_EQ(left, 100);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
}

TEST(Pulse, GrowsSixteenTicksFirst)
{
    flow::Pulse p;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.tick().a, 1) << i;
    EXPECT_EQ(p.tick().a, -1);
    // Restarted one tick into shrinking, so growth must begin again from zero.
    p.restart();
    EXPECT_EQ(p.zhl, 0);
    EXPECT_EQ(p.tick().a, 1);
}

} // namespace
