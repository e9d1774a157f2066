// What the player's choices set: the time limit and the points to clear per difficulty and
// level, the three board variants, and the colours that mark level and difficulty.
#pragma once

#include <cstdint>
#include <string_view>

namespace flow {

// Colours are $00BBGGRR.
constexpr std::uint32_t hell = 0x0038F1DA;        // chosen difficulty, the variant label, the countdown
constexpr std::uint32_t dunkel = 0x0000D500;      // the difficulty labels not chosen
constexpr std::uint32_t labf = 0x00E5FFFF;        // digit of level 3
constexpr std::uint32_t wahlGrund = 0x0000A400;   // background of the choice labels and the digit
constexpr std::uint32_t uhrFarbe = 0x00449342;    // the elapsed clock
constexpr std::uint32_t weiss = 0x00FFFFFF;       // plain grey cover

// Seconds of the time limit; a difficulty above 1 counts as 2, a level other than 1 or 2 as 3.
std::int32_t zeitlimit(int grad, int level);
// Points to clear at the start of a level, by the same rule.
std::int32_t startpunkte(int grad, int level);

struct Variante {
    std::string_view caption; // " A ", " B ", " C "
    std::string_view hint;    // "Variante 1" ...
    std::int32_t zuf;         // seed base
};
// Any value other than 0 or 1 is the third variant.
Variante variante(std::int32_t varianz);
// v = 1 next, v = 2 previous (both wrapping), anything else keeps it.
std::int32_t naechsteVarianz(std::int32_t varianz, std::int32_t v);

// The cover tint of a cleared level and the colour of its digit.
std::uint32_t levelTint(int level);
std::uint32_t levelZiffernFarbe(int level);
// Next level after a cleared one (after the last comes the first), and the level choice's
// left (up) and other (down) buttons.
int naechsterLevel(int level);
int vorigerLevel(int level);

} // namespace flow
