// What the player's choices show: the three board variants, the colours that mark level and
// difficulty, and the level choice's buttons. What they set for the level (time limit, points,
// seed base, next level) is the rules' (rules/tables.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace flow {

// Colours are $00BBGGRR.
constexpr std::uint32_t hell = 0x0038F1DA;             // chosen difficulty, the variant label, the countdown
constexpr std::uint32_t dunkel = 0x0000D500;           // the difficulty labels not chosen
constexpr std::uint32_t labf = 0x00E5FFFF;             // digit of level 3
constexpr std::uint32_t choiceBackground = 0x0000A400; // background of the choice labels and the digit
constexpr std::uint32_t elapsedColour = 0x00449342;    // the elapsed clock
constexpr std::uint32_t coverWhite = 0x00FFFFFF;       // plain grey cover

struct VariantChoice {
    std::string_view caption; // " A ", " B ", " C "
    std::string_view hint;    // "Variante 1" ...
    std::int32_t zuf;         // seed base (rules::seedBase)
};
// Any value other than 0 or 1 is the third variant.
VariantChoice variantChoice(std::int32_t varianz);
// v = 1 next, v = 2 previous (both wrapping), anything else keeps it.
std::int32_t nextVariant(std::int32_t varianz, std::int32_t v);

// The cover tint of a cleared level and the colour of its digit.
std::uint32_t levelTint(int level);
std::uint32_t levelDigitColour(int level);
// The level before, for the level choice's other (down) button; its left (up) button takes
// rules::nextLevel. Before the first comes the last.
int previousLevel(int level);

} // namespace flow
