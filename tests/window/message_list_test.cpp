// The main window's list of message windows: asked by kind, the first one up counts, a
// window that goes is off the list, and what is meant for one window reaches that one only.
#include "window/message_windows.h"

#include <gtest/gtest.h>

namespace {

using window::Message;

class FakeWindow : public window::MessageWindow {
public:
    explicit FakeWindow(Message m) : m_(m) {}
    Message which() const override { return m_; }
    void showOverBoard() override { shown = true; }
    void hideWindow() override { shown = false; }
    bool isShown() const override { return shown; }
    void takeFocus() override { ++focused; }
    void prepare(int level) override { prepared = level; }

    bool shown = false;
    int focused = 0;
    int prepared = 0;

private:
    Message m_;
};

TEST(MessageList, AskedByKindTheFirstShownCountsAndAGoneWindowIsOff)
{
    FakeWindow done(Message::levelDone), info(Message::infoError), up(Message::timeUp);
    window::MessageWindows list;
    EXPECT_EQ(list.find(Message::infoError), nullptr);
    list.showOverBoard(Message::infoError); // nothing made yet: nothing happens
    for (FakeWindow* w : {&done, &info, &up}) list.add(*w);

    EXPECT_EQ(list.shown(), nullptr);
    list.showOverBoard(Message::timeUp);
    list.showOverBoard(Message::infoError);
    EXPECT_EQ(list.shown(), &info) << "the order of the list, not of showing";
    list.focusShown();
    EXPECT_EQ(info.focused, 1);
    EXPECT_EQ(up.focused, 0);

    list.prepare(Message::levelDone, 3);
    EXPECT_EQ(done.prepared, 3);
    EXPECT_EQ(info.prepared, 0);

    list.hide(Message::infoError);
    EXPECT_EQ(list.shown(), &up);
    list.remove(up);
    EXPECT_EQ(list.find(Message::timeUp), nullptr);
    EXPECT_EQ(list.shown(), nullptr);
    list.focusShown(); // none up: nobody takes the focus
    EXPECT_EQ(up.focused, 0);
}

} // namespace
