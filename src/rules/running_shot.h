// Marks a shot (or a refused release) as running and tells whether the level was reset
// under it while it let window events run.
#pragma once

#include <cstdint>

#include "rules/game_state.h"

namespace rules {

class RunningShot {
public:
    explicit RunningShot(GameState& s) : s_(s), setups_(s.setups) { ++s_.shotsRunning; }
    ~RunningShot() { --s_.shotsRunning; }
    RunningShot(const RunningShot&) = delete;
    RunningShot& operator=(const RunningShot&) = delete;
    bool abandoned() const { return s_.setups != setups_; }

private:
    GameState& s_;
    std::uint32_t setups_;
};

} // namespace rules
