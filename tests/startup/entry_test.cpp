// The entry routine on the headless desktop: the screen check's outcomes, the windows it
// creates and their order, and a second instance that only hands over.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "platform/os/services.h"
#include "platform/timer.h"
#include "startup/entry.h"
#include "startup/screen_error_window.h"
#include "text/texts.h"
#include "window/main_window.h"
#include "window/settings_place.h"

namespace {

using startup::Outcome;

// A guard name of the test's own, so the tests run beside each other and beside a real game.
std::string uniqueName()
{
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_'); // parameterised names carry a slash
    return "kalotta-test-" + std::to_string(std::random_device{}()) + "-" + test;
}

class Entry : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / uniqueName();
        std::filesystem::create_directories(folder);
        window::setSettingsFolder(folder.string() + "/");
    }
    void TearDown() override
    {
        window::setSettingsFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }

    struct FormSeen {
        std::string caption;
        int width, height;
    };

    // Runs the entry routine on a screen of this size; Escape is released at `escapeAt`. While
    // it runs, the forms of the application are noted in their order of creation.
    Outcome run(platform::Size screen, std::uint32_t escapeAt = 3000, const std::string& screenMessage = {})
    {
        host.setScreenSize(screen);
        platform::Application app(host);
        assets::registerAll();
        host.keyUp(platform::keyEscape, 0, escapeAt);
        platform::Timer look;
        look.onTimer = [&] {
            look.setInterval(0);
            for (const platform::Form* f : app.forms()) {
                forms.push_back({f->caption(), f->clientWidth(), f->clientHeight()});
                if (auto* y = dynamic_cast<const startup::TFormy*>(f)) errorText = y->Label2->caption();
            }
        };
        look.setInterval(escapeAt / 2);
        return startup::Kalo(host, {}, name, screenMessage);
    }

    std::vector<const platform::HeadlessHost::WindowRecord*> windows() const
    {
        std::vector<const platform::HeadlessHost::WindowRecord*> w;
        for (auto id : host.windowIds()) w.push_back(host.window(id));
        return w;
    }

    platform::HeadlessHost host;
    std::vector<FormSeen> forms;
    std::string errorText; // what the start-up error window said
    std::string name = uniqueName();
    std::filesystem::path folder;
};

struct ScreenCase {
    int width, height;
    Outcome outcome;
};

// Test listings name the case, not the bytes of the table row.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }
class ScreenCheck : public Entry, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenCheck, Outcome)
{
    const ScreenCase c = GetParam();
    EXPECT_EQ(run({c.width, c.height}), c.outcome);
    const auto w = windows();
    ASSERT_FALSE(w.empty());
    if (c.outcome == Outcome::screenTooSmall) {
        // Only the start-up error window, centred and shaped.
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0]->bounds.width(), 422);
        EXPECT_EQ(w[0]->bounds.height(), 231);
        EXPECT_EQ(w[0]->bounds.left, (c.width - 422) / 2);
        EXPECT_EQ(w[0]->bounds.top, (c.height - 231) / 2);
        EXPECT_EQ(w[0]->shapeKey, std::optional<platform::Color>(0x0000FFFFu));
        // Task switchers show its caption; a second instance looks for the main window's only.
        EXPECT_EQ(w[0]->caption, "Kalotta");
    } else {
        // The main window first, then the level-done, info-error, time-up, results and help windows.
        EXPECT_EQ(w[0]->caption, std::string(window::MyCaption));
        EXPECT_EQ(w[0]->bounds.width(), 993);
        EXPECT_EQ(w[0]->bounds.height(), 981);
        ASSERT_EQ(forms.size(), 6u);
        EXPECT_EQ(forms[0].caption, std::string(window::MyCaption));
        const int widths[] = {993, 495, 630, 521, 780, 760};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(forms[i].width, widths[i]) << i;
            if (i > 0) {
                EXPECT_EQ(forms[i].caption, "Kalotta") << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ScreenCheck,
                         ::testing::Values(ScreenCase{993, 981, Outcome::played},
                                           ScreenCase{1920, 1080, Outcome::played},
                                           ScreenCase{992, 1080, Outcome::screenTooSmall},
                                           ScreenCase{1920, 980, Outcome::screenTooSmall}),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

TEST_F(Entry, TheErrorWindowNamesAZoomThatDoesNotFit)
{
    // The entry routine is told what to say for a factor the player asked for.
    const std::string zoom = startup::TFormy::zoomTooLargeText(200, 1986, 1962);
    EXPECT_EQ(zoom, "Zoom 200 %: Die Aufl\xC3\xB6sung muss\rmindestens 1986 x 1962 betragen.");
    EXPECT_EQ(run({960, 540}, 3000, zoom), Outcome::screenTooSmall);
    EXPECT_EQ(errorText, zoom);
}

TEST_F(Entry, WithoutAZoomTheErrorWindowNamesTheSmallestScreen)
{
    EXPECT_EQ(run({960, 540}), Outcome::screenTooSmall);
    EXPECT_EQ(errorText, startup::TFormy::screenTooSmallText());
}

TEST_F(Entry, MainWindowCentredAndCaptionedAfterItsCreation)
{
    EXPECT_EQ(run({1920, 1080}), Outcome::played);
    const auto* w = host.window(host.windowIds().front());
    EXPECT_EQ(w->bounds.left, 463);
    EXPECT_EQ(w->bounds.top, 49);
    // It was first shown with its caption already set.
    for (const auto& s : host.showLog())
        if (s.id == w->id && s.visible) {
            EXPECT_EQ(s.caption, std::string(window::MyCaption));
            break;
        }
}

TEST_F(Entry, SecondInstanceShowsNothing)
{
    platform::SingleInstance first(name);
    ASSERT_EQ(first.result(), platform::SingleInstance::Result::First);
    std::mutex m;
    std::vector<std::string> asked;
    first.onRaiseRequest([&](std::string caption) {
        std::lock_guard<std::mutex> lock(m);
        asked.push_back(std::move(caption));
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({1920, 1080}), Outcome::alreadyRunning);
    [[maybe_unused]] const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.windowIds().empty());
    EXPECT_TRUE(host.soundNames().empty());
    std::lock_guard<std::mutex> lock(m);
#ifdef _WIN32
    // The second instance looks for the first's window by its caption itself: nothing is asked
    // (and this first instance, without a real window, has none to be found and raised).
    EXPECT_TRUE(asked.empty());
#else
    EXPECT_EQ(said, "") << "a request handed over is no news";
    // The first instance is asked for its main window by the caption only that window carries.
    EXPECT_EQ(asked, std::vector<std::string>{std::string(window::MyCaption)});
#endif
}

// A first instance that does not take the request (here: it never listens): the second start
// still shows nothing and ends, but says on stderr that it could not hand over.
TEST_F(Entry, SecondInstanceThatCannotHandOverSaysSo)
{
    platform::SingleInstance first(name);
    ASSERT_EQ(first.result(), platform::SingleInstance::Result::First);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({1920, 1080}), Outcome::alreadyRunning);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.windowIds().empty());
    EXPECT_EQ(said.rfind("kalotta: ", 0), 0u) << said;
    EXPECT_EQ(said, text::get(text::Id::raiseNotTaken)) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
