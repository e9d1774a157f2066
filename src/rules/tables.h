// What difficulty, level and variant set for a level: its time limit, the points to clear at
// its start, the seed base of the variant, and the level that follows a cleared one.
#pragma once

#include <cstdint>

namespace rules {

// Seconds of the time limit; a difficulty above 1 counts as 2, a level other than 1 or 2 as 3.
std::int32_t timeLimit(int grad, int level);
// Points to clear at the start of a level, by the same rule.
std::int32_t startPoints(int grad, int level);
// The seed base `zuf` of a board variant; any value other than 0 or 1 is the third variant.
std::int32_t seedBase(std::int32_t varianz);
// The level after a cleared one: after the last comes the first.
int nextLevel(int level);

} // namespace rules
