// The hint for learners (key F3): one launcher whose shot explodes, found by the rules
// (rules/hint.h), marked by a frame until the next shot; a level played with it is aided and
// sets no record (flow::LevelRun::aided). Where no shot explodes it says so in the hint line's
// place.
#pragma once

#include <memory>
#include <optional>

#include "flow/clock.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "rules/game.h"
#include "rules/hint.h"
#include "window/board.h"
#include "window/hint_line.h"
#include "window/sound.h"

namespace window {

class ShotHint {
public:
    struct Parts {
        Board& board;
        SoundVolume& sounds;
        HintLine& hint;
    };
    ShotHint(const rules::Game& game, flow::LevelRun& run, Parts parts) : game_(game), run_(run), parts_(parts) {}

    // The frame (hidden) on the window.
    void createFrame(platform::Form& window);
    // The key: marks a shot that explodes while a level is in play between shots; "no" else.
    void show();
    // The mark goes with the next shot and with the level (run before every repaint).
    void update();

    std::optional<rules::LauncherAt> marked() const { return marked_; }
    const platform::Image* frame() const { return frame_.get(); }

private:
    const rules::Game& game_;
    flow::LevelRun& run_;
    Parts parts_;
    std::unique_ptr<platform::Image> frame_;
    std::optional<rules::LauncherAt> marked_;
    int shotsAtMark_ = 0;
};

} // namespace window
