// The text table: whole sentences, placeholders filled in their place, the exact bytes the
// other programs and the player's eyes depend on.
#include "text/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::Id;

TEST(Texts, EveryIdHasAText)
{
    for (const text::Entry& e : text::table) EXPECT_FALSE(e.text.empty()) << static_cast<int>(e.id);
}

TEST(Texts, FillPutsEachArgumentInItsPlace)
{
    struct Case {
        Id id;
        std::vector<std::string_view> args;
        std::string expected;
    };
    const Case cases[] = {
        {Id::levelCleared, {"2"}, "Level 2 geschafft"}, // no full stop
        {Id::versionCaption, {"1.4"}, "Version 1.4"},
        {Id::versionCaption, {"X.X"}, "Version X.X"},
        {Id::zoomOutOfRange,
         {"50", "400", "7"},
         "--zoom erwartet eine Prozentzahl von 50 bis 400 oder \"fit\", nicht \"7\""},
        {Id::zoomTooLarge,
         {"200", "1986", "1962"},
         "Zoom 200 %: Die Aufl\u00f6sung muss\rmindestens 1986 x 1962 betragen."},
        {Id::unknownOption,
         {"{1}"}, // an argument is not filled again
         "unbekannte Option \"{1}\"; es gibt --zoom=PROZENT, --zoom=fit, --zoom PROZENT, --help und --version"},
        {Id::levelCleared, {}, "Level {1} geschafft"}, // nothing to fill in: the placeholder stays
        {Id::congratulation, {"x"}, "Gratulation"},    // no placeholder: arguments are ignored
    };
    for (const Case& c : cases) {
        std::string got;
        switch (c.args.size()) {
        case 0: got = text::fill(c.id, {}); break;
        case 1: got = text::fill(c.id, {c.args[0]}); break;
        default: got = text::fill(c.id, {c.args[0], c.args[1], c.args[2]}); break;
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(Texts, TheTextsOtherProgramsAndFontsMeetAreExact)
{
    // A second instance finds the first by this caption: the title and one no-break space.
    EXPECT_EQ(text::get(Id::mainCaption), "Kalotta\xC2\xA0");
    EXPECT_EQ(text::get(Id::infoError), "Fehler beim \xC3\x96"
                                        "ffnen der INFO-Datei");
    EXPECT_EQ(text::get(Id::difficultyLow), " N "); // the spaces are part of the captions' width
    EXPECT_EQ(text::get(Id::screenTooSmall), "Die Bildschirmaufl\xC3\xB6sung muss\rmindestens 995 x 985 betragen.");
}

} // namespace
