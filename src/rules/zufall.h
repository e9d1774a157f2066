// The game's only source of chance and how a level seeds it: the same variant, level and
// shots always give the same game.
#pragma once

#include <cstdint>

#include "rules/game_state.h"

namespace rules {

// One step of the generator, then a value 0 to n - 1 (n > 0).
std::int32_t Random(std::int32_t& RandSeed, std::int32_t n);
inline std::int32_t Random(GameState& s, std::int32_t n) { return Random(s.RandSeed, n); }

// Seeds the generator for the current variant and level.
void fuerseed(GameState& s);

// A ball colour for the current level and difficulty: 0 to 2 + level + grad.
std::int32_t zufall(GameState& s);

} // namespace rules
