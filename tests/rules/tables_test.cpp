// What difficulty, level and variant set for a level's start.
#include <gtest/gtest.h>

#include "rules/tables.h"

namespace rules {
namespace {

struct Start {
    int grad, level;
    std::int32_t limit, punkte;
};

TEST(Tables, LimitAndPointsByDifficultyAndLevel)
{
    const Start cases[] = {
        {0, 1, 120, 100},
        {0, 2, 150, 120},
        {0, 3, 210, 150},
        {1, 1, 150, 110},
        {1, 2, 180, 130},
        {1, 3, 240, 160},
        {2, 1, 180, 120},
        {2, 2, 210, 150},
        {2, 3, 270, 200},
        // Out of range: a difficulty above 1 counts as high, a level other than 1 or 2 as 3.
        {7, 0, 270, 200},
        {255, 9, 270, 200},
        {1, -4, 240, 160},
    };
    for (const Start& f : cases) {
        EXPECT_EQ(timeLimit(f.grad, f.level), f.limit) << "grad " << f.grad << " level " << f.level;
        EXPECT_EQ(startPoints(f.grad, f.level), f.punkte) << "grad " << f.grad << " level " << f.level;
    }
}

TEST(Tables, SeedBaseOfEachVariantAndTheLevelAfter)
{
    EXPECT_EQ(seedBase(0), 1350);
    EXPECT_EQ(seedBase(1), 222);
    EXPECT_EQ(seedBase(2), 155);
    EXPECT_EQ(seedBase(-5), 155);
    EXPECT_EQ(nextLevel(1), 2);
    EXPECT_EQ(nextLevel(2), 3);
    EXPECT_EQ(nextLevel(3), 1);
}

} // namespace
} // namespace rules
