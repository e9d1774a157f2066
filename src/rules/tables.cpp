// The tables of a level's start.
#include "rules/tables.h"

#include "rules/game_state.h"

namespace rules {

namespace {
// Looks up what a level starts with: difficulty and level are first folded to indices 0 to 2, so
// no argument, negative ones included, can read outside the tables.
int row(int grad) { return grad == 0 ? 0 : grad == 1 ? 1 : 2; }
int column(int level) { return level == 1 ? 0 : level == 2 ? 1 : 2; }

// Rows are difficulties, columns levels: timeLimit(1, 3) reads row 1, column 2, which is 240.
constexpr std::int32_t limits[3][3] = {{120, 150, 210}, {150, 180, 240}, {180, 210, 270}};
constexpr std::int32_t points[3][3] = {{100, 120, 150}, {110, 130, 160}, {120, 150, 200}};
constexpr std::int32_t seedBases[3] = {1350, 222, 155};
} // namespace

std::int32_t timeLimit(int grad, int level) { return limits[row(grad)][column(level)]; }
std::int32_t startPoints(int grad, int level) { return points[row(grad)][column(level)]; }
std::int32_t seedBase(std::int32_t varianz) { return seedBases[varianz == 0 || varianz == 1 ? varianz : 2]; }
int nextLevel(int level) { return level + 1 > maxlevel ? 1 : level + 1; }

} // namespace rules
