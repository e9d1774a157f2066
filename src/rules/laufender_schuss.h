// Marks a shot (or a refused release) as running and tells whether the level was reset
// under it while it let window events run.
#pragma once

#include <cstdint>

#include "rules/spielstand.h"

namespace rules {

class LaufenderSchuss {
public:
    explicit LaufenderSchuss(Spielstand& s) : s_(s), runde_(s.runde) { ++s_.schuesse; }
    ~LaufenderSchuss() { --s_.schuesse; }
    LaufenderSchuss(const LaufenderSchuss&) = delete;
    LaufenderSchuss& operator=(const LaufenderSchuss&) = delete;
    bool aufgegeben() const { return s_.runde != runde_; }

private:
    Spielstand& s_;
    std::uint32_t runde_;
};

} // namespace rules
