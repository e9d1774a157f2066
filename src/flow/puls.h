// The attention pulse of the level digit: four times growing for 16 ticks and shrinking for
// 16, after which the digit is back at its resting size and place.
#pragma once

namespace flow {

constexpr int pulseTickMs = 10; // ms per tick of the pulse

struct Puls {
    int zhl = 0;     // ticks of this pulse
    bool grs = true; // growing

    void vonVorn() { zhl = 0; grs = true; }

    struct Schritt {
        int a;     // +1 grow, -1 shrink: Left -= a, Width += 2a, Height += 2a
        bool ende; // the pulse is over: stop its timer
    };
    Schritt tick() {
        const int a = grs ? 1 : -1;
        ++zhl;
        bool ende = false;
        if (zhl > 127)
            ende = true;
        else if (zhl % 16 == 0)
            grs = !grs;
        return {a, ende};
    }
};

} // namespace flow
