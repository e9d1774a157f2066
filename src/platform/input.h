// Mouse buttons, held-button and modifier state, key codes.
#pragma once

namespace platform {

enum class MouseButton { Left, Right, Middle };

// Held modifier keys and mouse buttons, as bits.
using ShiftState = unsigned;
constexpr ShiftState ssShift = 1u << 0;
constexpr ShiftState ssAlt = 1u << 1;
constexpr ShiftState ssCtrl = 1u << 2;
constexpr ShiftState ssLeft = 1u << 3;
constexpr ShiftState ssRight = 1u << 4;
constexpr ShiftState ssMiddle = 1u << 5;

constexpr ShiftState buttonBit(MouseButton b)
{
    return b == MouseButton::Left ? ssLeft : b == MouseButton::Right ? ssRight : ssMiddle;
}

// Key codes of the classic desktop virtual-key numbering (letters are their upper-case ASCII).
constexpr int keyEscape = 27;
constexpr int keyReturn = 13;
constexpr int keySpace = 32;
constexpr int keyTab = 9;
constexpr int keyShift = 16;
constexpr int keyControl = 17;
constexpr int keyAlt = 18;
constexpr int keyEnd = 35;
constexpr int keyHome = 36;
constexpr int keyLeft = 37;
constexpr int keyUp = 38;
constexpr int keyRight = 39;
constexpr int keyDown = 40;
constexpr int keyPause = 19;
constexpr int keyNumpad0 = 96;
constexpr int keyAdd = 107;      // on the keypad
constexpr int keySubtract = 109; // on the keypad
constexpr int keyOemPlus = 187;  // "+" (and "=" on keyboards where "+" shares its key)
constexpr int keyOemMinus = 189; // "-"
constexpr int keyF1 = 112;       // F2 to F12 follow on
constexpr int keyF2 = keyF1 + 1;

// Pointer shape numbers: 0 the default (a control with 0 shows its parent's shape, a form
// with 0 the system arrow), -1 hidden; others are registered with the application.
constexpr int cursorDefault = 0;
constexpr int cursorNone = -1;

} // namespace platform
