// The launchers' mouse events, handed to the rules with the launcher's side and column.
#include "window/main_window.h"

namespace window {

namespace {

using Launchers = std::array<std::unique_ptr<platform::Image>, rules::boardColumns>;

// A launcher's tag gives only its column, which both rows share, so the side comes from identity:
// the control is at the bottom only if it is the very object stored in federu at that column.
rules::Side sideOf(const Launchers& federu, const platform::Control& c)
{
    const int col = c.tag();
    // The range test must come first, as the tag indexes the array: -1 or boardColumns stops here
    // and counts as top.
    if (col >= 0 && col < rules::boardColumns && federu[std::size_t(col)].get() == &c) return rules::Side::bottom;
    return rules::Side::top;
}

rules::MouseButton button(platform::MouseButton b)
{
    switch (b) {
    case platform::MouseButton::Left: return rules::MouseButton::left;
    case platform::MouseButton::Right: return rules::MouseButton::right;
    // Whatever is neither left nor right reaches the rules as middle.
    default: return rules::MouseButton::middle;
    }
}

} // namespace

void TForm1::myMouseEnter(platform::Control& Sender) { game.myMouseEnter(sideOf(federu, Sender), Sender.tag()); }

void TForm1::myMouseLeave(platform::Control& Sender) { game.myMouseLeave(sideOf(federu, Sender), Sender.tag()); }

void TForm1::myMouseMove(platform::Control& Sender, platform::ShiftState Shift, int, int)
{
    rules::HeldInput held;
    // Each mask leaves a nonzero value if its bit is set, which becomes true; several can be true
    // at once, such as left with ctrl.
    held.left = Shift & platform::ssLeft;
    held.right = Shift & platform::ssRight;
    held.middle = Shift & platform::ssMiddle;
    held.shift = Shift & platform::ssShift;
    held.ctrl = Shift & platform::ssCtrl;
    held.alt = Shift & platform::ssAlt;
    game.myMouseMove(sideOf(federu, Sender), Sender.tag(), held);
}

void TForm1::MouseDownO(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    // No sideOf here: the choice of handler already settles which rule runs, so column and button
    // are enough.
    game.MouseDownO(Sender.tag(), button(Button));
}

void TForm1::MouseUpO(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    game.MouseUpO(Sender.tag(), button(Button));
}

void TForm1::MouseDownU(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    game.MouseDownU(Sender.tag(), button(Button));
}

void TForm1::MouseUpU(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState, int, int)
{
    game.MouseUpU(Sender.tag(), button(Button));
}

} // namespace window
