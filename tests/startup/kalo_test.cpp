// The entry routine on the headless desktop: the screen check's outcomes, the windows it
// creates and their order, and a second instance that only hands over.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/headless/headless_host.h"
#include "platform/services.h"
#include "startup/kalo.h"
#include "window/form1.h"
#include "window/settings_place.h"

namespace {

using startup::Outcome;

// A guard name of the test's own, so the tests run beside each other and beside a real game.
std::string uniqueName()
{
    return "kalotta-test-" + std::to_string(std::random_device{}()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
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

    // Runs the entry routine on a screen of this size; Escape is released at `escapeAt`.
    Outcome run(platform::Size screen, std::uint32_t escapeAt = 3000)
    {
        host.setScreenSize(screen);
        platform::Application app(host);
        assets::registerAll();
        host.keyUp(platform::keyEscape, 0, escapeAt);
        return startup::Kalo(host, {}, name);
    }

    std::vector<const platform::HeadlessHost::WindowRecord*> windows() const
    {
        std::vector<const platform::HeadlessHost::WindowRecord*> w;
        for (auto id : host.windowIds()) w.push_back(host.window(id));
        return w;
    }

    platform::HeadlessHost host;
    std::string name = uniqueName();
    std::filesystem::path folder;
};

struct ScreenCase {
    int width, height;
    Outcome outcome;
};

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
        EXPECT_NE(w[0]->caption, std::string(window::MyCaption));
    } else {
        // The main window first, then the level-done, info-error and time-up windows.
        ASSERT_EQ(w.size(), 4u);
        EXPECT_EQ(w[0]->caption, std::string(window::MyCaption));
        EXPECT_EQ(w[0]->bounds.width(), 993);
        EXPECT_EQ(w[0]->bounds.height(), 981);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(w[std::size_t(i)]->caption, "Kalotta");
        EXPECT_EQ(w[1]->bounds.width(), 495);
        EXPECT_EQ(w[2]->bounds.width(), 630);
        EXPECT_EQ(w[3]->bounds.width(), 521);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ScreenCheck,
                         ::testing::Values(ScreenCase{993, 981, Outcome::played},
                                           ScreenCase{1920, 1080, Outcome::played},
                                           ScreenCase{992, 1080, Outcome::screenTooSmall},
                                           ScreenCase{1920, 980, Outcome::screenTooSmall}));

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
    EXPECT_EQ(run({1920, 1080}), Outcome::alreadyRunning);
    EXPECT_TRUE(host.windowIds().empty());
    EXPECT_TRUE(host.soundNames().empty());
}

} // namespace
