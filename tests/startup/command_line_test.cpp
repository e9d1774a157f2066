// The command line and the choice of the zoom factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "startup/command_line.h"

namespace {

using startup::CommandLine;
using startup::ZoomRequest;

TEST(CommandLine, OptionsAndTheirErrors)
{
    struct Case {
        std::vector<std::string> args;
        CommandLine::Action action;
        std::optional<ZoomRequest> zoom;
    };
    const Case cases[] = {
        {{}, CommandLine::Action::Play, std::nullopt},
        {{"--zoom=200"}, CommandLine::Action::Play, ZoomRequest{false, 200}},
        {{"--zoom=75%"}, CommandLine::Action::Play, ZoomRequest{false, 75}},
        {{"--zoom=fit"}, CommandLine::Action::Play, ZoomRequest{true, 100}},
        {{"--zoom=25"}, CommandLine::Action::Play, ZoomRequest{false, 25}},
        {{"--zoom=400"}, CommandLine::Action::Play, ZoomRequest{false, 400}},
        {{"--zoom=24"}, CommandLine::Action::Error, std::nullopt},
        {{"--zoom=401"}, CommandLine::Action::Error, std::nullopt},
        {{"--zoom="}, CommandLine::Action::Error, std::nullopt},
        {{"--zoom=1.5"}, CommandLine::Action::Error, std::nullopt},
        {{"--zoom=-100"}, CommandLine::Action::Error, std::nullopt},
        {{"--zoom"}, CommandLine::Action::Error, std::nullopt},
        {{"--zoom", "150"}, CommandLine::Action::Play, ZoomRequest{false, 150}}, // a separate value
        {{"--zoom", "fit"}, CommandLine::Action::Play, ZoomRequest{true, 100}},
        {{"--zoom", "--help"}, CommandLine::Action::Error, std::nullopt},
        {{"--zoom", "150", "extra"}, CommandLine::Action::Error, std::nullopt},
        {{"--help"}, CommandLine::Action::Help, std::nullopt},
        {{"--zoom=200", "--version"}, CommandLine::Action::Version, std::nullopt},
        {{"--zoom=bad", "--help"}, CommandLine::Action::Error, std::nullopt},
        {{"ktmrk"}, CommandLine::Action::Error, std::nullopt},
    };
    for (const Case& c : cases) {
        const CommandLine got = startup::parseCommandLine(c.args);
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(got.action, c.action) << what;
        if (c.action == CommandLine::Action::Play) {
            EXPECT_EQ(got.zoom, c.zoom) << what;
        }
        if (c.action == CommandLine::Action::Error) {
            EXPECT_FALSE(got.error.empty()) << what;
        }
    }
}

TEST(CommandLine, AnUnknownOptionNamesTheOptionsThereAre)
{
    const std::vector<std::string> args{"--frobnicate"};
    const CommandLine got = startup::parseCommandLine(args);
    ASSERT_EQ(got.action, CommandLine::Action::Error);
    for (const char* o : {"--frobnicate", "--zoom=PROZENT", "--zoom=fit", "--zoom PROZENT", "--help", "--version"})
        EXPECT_NE(got.error.find(o), std::string::npos) << o << " in " << got.error;
}

TEST(CommandLine, HelpIsGermanAndNamesEveryOptionAndKey)
{
    const std::string help = startup::helpText();
    for (const char* o : {"Aufruf:", "--zoom=PROZENT", "--zoom=fit", "--help", "--version", "Zoom", "Tasten:", "F1",
                          "F2", "Pause", "Strg+Plus", "Strg+Minus", "Strg+0", "Bestwerte", "Esc", "Leertaste"})
        EXPECT_NE(help.find(o), std::string::npos) << o;
}

TEST(ChooseZoom, CommandLineThenSettingsThenDesktopScale)
{
    const platform::Size window{993, 981};
    const auto pct = [](int p) { return std::optional<ZoomRequest>(ZoomRequest{false, p}); };
    const std::optional<ZoomRequest> fit = ZoomRequest{true, 100};
    const std::optional<ZoomRequest> none;
    struct Case {
        std::optional<ZoomRequest> option, setting;
        int scale;
        platform::Size workArea;
        int expected;
    };
    const Case cases[] = {
        {none, none, 1, {1920, 1050}, 100},
        {pct(150), pct(200), 2, {3840, 2100}, 150}, // the command line first
        {none, pct(75), 2, {3840, 2100}, 75},       // then the settings
        {none, none, 2, {3840, 2100}, 200},         // then the desktop's scale, where it fits
        {none, none, 2, {1985, 3000}, 100},         // ... and not where it does not
        {none, none, 3, {2979, 2943}, 300},
        {none, none, 9, {9999, 9999}, 100}, // beyond the largest factor
        {fit, none, 1, {1366, 738}, 75},    // 738 / 981
        {fit, none, 1, {1920, 1050}, 107},  // 1050 / 981
        {fit, none, 1, {3840, 2100}, 214},
        {fit, none, 1, {200, 200}, 25}, // at least the smallest factor
        {none, fit, 1, {1440, 870}, 88},
        {fit, none, 1, {1986, 1962}, 200}, // exactly the window at 200 %
        // Nothing asked for on a laptop screen: fitted rather than refused.
        {none, none, 1, {1366, 738}, 75},
        {none, none, 1, {1280, 690}, 70},
        {none, none, 1, {993, 981}, 100}, // exactly the window: 100 %
        {none, none, 2, {1366, 738}, 75}, // a desktop scale that does not fit, nor does 100 %
        // A saved zoom that does not fit: the largest that does.
        {none, pct(400), 1, {1920, 1050}, 107},
        {none, pct(100), 1, {1366, 738}, 75},
        // One asked for on the command line that the screen cannot hold: the largest that fits.
        {pct(200), none, 1, {1920, 1050}, 107},
        {pct(100), none, 1, {1366, 738}, 75},
        {pct(150), none, 1, {2560, 1410}, 143}, // 1490 x 1472 on 2560 x 1440
        {pct(80), none, 1, {1366, 738}, 75},
        {pct(50), none, 1, {1366, 738}, 50}, // a smaller one than fits stays
        // A screen that holds the window at no factor: the error window at 100 %.
        {none, none, 1, {200, 200}, 100},
        {none, pct(150), 1, {200, 200}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startup::chooseZoom(c.option, c.setting, c.scale, c.workArea, window).percent, c.expected)
            << c.workArea.width << "x" << c.workArea.height << " scale " << c.scale;
    // Only a factor named on the command line counts as asked for; one that did not fit is named.
    EXPECT_EQ(startup::chooseZoom(pct(200), none, 1, {3840, 2100}, window), (startup::ZoomChoice{200, true, 0}));
    EXPECT_EQ(startup::chooseZoom(pct(200), none, 1, {1920, 1050}, window), (startup::ZoomChoice{107, false, 200}));
    EXPECT_EQ(startup::chooseZoom(fit, none, 1, {1366, 738}, window), (startup::ZoomChoice{75, false, 0}));
    // Held by the screen though not by its work area (beside a panel): as asked.
    EXPECT_EQ(startup::chooseZoom(pct(100), none, 1, {1920, 970}, window, platform::Size{1920, 1080}),
              (startup::ZoomChoice{100, true, 0}));
    // Where the window fits at no factor the factor stays, and the screen check tells.
    EXPECT_EQ(startup::chooseZoom(pct(100), none, 1, {200, 200}, window), (startup::ZoomChoice{100, true, 0}));
    EXPECT_FALSE(startup::chooseZoom(fit, none, 1, {1920, 1050}, window).explicitPercent);
    EXPECT_FALSE(startup::chooseZoom(none, pct(400), 1, {1920, 1050}, window).explicitPercent);
}

TEST(ZoomSteps, HundredAndTheFittedFactorAmongThem)
{
    struct Case {
        int fitted, from, direction, expected;
    };
    const Case cases[] = {
        {107, 100, +1, 107}, {107, 107, +1, 107},                    // the fitted factor is the top step
        {107, 107, -1, 100}, {107, 100, -1, 90},  {107, 25, -1, 25}, // the smallest stays
        {75, 75, +1, 75},    {75, 75, -1, 67},    {214, 200, +1, 214}, {214, 150, +1, 175},
        {214, 214, -1, 200}, {107, 103, -1, 100}, {107, 103, +1, 107}, // from a factor between steps
    };
    for (const Case& c : cases)
        EXPECT_EQ(flow::nextZoomStep(c.from, c.direction, c.fitted), c.expected)
            << "fitted " << c.fitted << " from " << c.from << " " << c.direction;
    const std::vector<int> steps = flow::zoomSteps(214);
    EXPECT_NE(std::find(steps.begin(), steps.end(), 100), steps.end());
    EXPECT_EQ(steps.back(), 214);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

} // namespace
