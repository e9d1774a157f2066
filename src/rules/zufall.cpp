// The generator: a linear congruential step, scaled into 0 .. n - 1 by the upper half of a
// 64-bit product.
#include "rules/zufall.h"

namespace rules {

std::int32_t Random(std::int32_t& RandSeed, std::int32_t n)
{
    const std::uint32_t next = static_cast<std::uint32_t>(RandSeed) * 134775813u + 1u;
    RandSeed = static_cast<std::int32_t>(next);
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(next) * static_cast<std::uint32_t>(n)) >> 32);
}

void fuerseed(GameState& s)
{
    switch (s.level) {
    case 1: s.RandSeed = s.zuf + 3; break;
    case 2: s.RandSeed = s.zuf + 13; break;
    default: s.RandSeed = s.zuf + 87; break;
    }
}

std::int32_t zufall(GameState& s)
{
    return Random(s, 3 + static_cast<std::int32_t>(s.level) + static_cast<std::int32_t>(s.grad));
}

} // namespace rules
