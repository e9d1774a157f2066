// Tables of the game's choices.
#include "flow/choices.h"

#include "rules/game_state.h"
#include "rules/tables.h"
#include "text/texts.h"

namespace flow {

VariantChoice variantChoice(std::int32_t varianz)
{
    const std::int32_t zuf = rules::seedBase(varianz);
    switch (varianz) {
    case 0: return {text::get(text::Id::variantA), text::get(text::Id::variantAHint), zuf};
    case 1: return {text::get(text::Id::variantB), text::get(text::Id::variantBHint), zuf};
    default: return {text::get(text::Id::variantC), text::get(text::Id::variantCHint), zuf};
    }
}

std::int32_t nextVariant(std::int32_t varianz, std::int32_t v)
{
    // Both directions wrap within 0 to 2: from 2, next computes 3 and becomes 0; from 0, previous
    // computes -1 and becomes 2.
    if (v == 1) return varianz + 1 > 2 ? 0 : varianz + 1;
    if (v == 2) return varianz - 1 < 0 ? 2 : varianz - 1;
    return varianz;
}

std::uint32_t levelTint(int level) { return level == 1 ? 0x006680FFu : level == 2 ? 0x0080FF66u : 0x008066FFu; }

// In $00BBGGRR order level 1 is pure green and level 2 yellow; every other value falls through to
// labf.
std::uint32_t levelDigitColour(int level) { return level == 1 ? 0x0000FF00u : level == 2 ? 0x0000FFFFu : labf; }

// Level 1 gives 0, which is below 1, so it wraps to rules::maxlevel.
int previousLevel(int level) { return level - 1 < 1 ? rules::maxlevel : level - 1; }

} // namespace flow
