// The attention pulse of the level digit: four times growing for 16 ticks and shrinking for
// 16, after which the digit is back at its resting size and place.
#pragma once

namespace flow {

constexpr int pulseTickMs = 10; // ms per tick of the pulse

struct Pulse {
    int zhl = 0;     // ticks of this pulse
    bool grs = true; // growing

    void restart()
    {
        zhl = 0;
        grs = true;
    }

    struct Step {
        int a;     // +1 grow, -1 shrink: Left -= a, Width += 2a, Height += 2a
        bool done; // the pulse is over: stop its timer
    };
    Step tick()
    {
        const int a = grs ? 1 : -1;
        ++zhl;
        bool done = false;
        if (zhl > 127)
            done = true;
        else if (zhl % 16 == 0)
            grs = !grs;
        return {a, done};
    }
};

} // namespace flow
