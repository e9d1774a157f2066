// The small message windows (level done, info error, time up) as the main window keeps them:
// a list in the order they were made, asked by which one they are. Each window adds itself
// when it is made and leaves when it goes; a new message window is a new class and its name in
// Message. The windows themselves live in messages/, beside the main window that hosts them.
#pragma once

#include <vector>

namespace window {

// Which message window.
enum class Message { levelDone, infoError, timeUp, results, help };

class MessageWindow {
public:
    virtual ~MessageWindow() = default;
    virtual Message which() const = 0;
    // Places the window anew over the main window's board and shows it, not modal.
    virtual void showOverBoard() = 0;
    // Hides the window; its close effects do not run.
    virtual void hideWindow() = 0;
    virtual bool isShown() const = 0;
    // Gives the window the input focus (the main window passes it on when activated).
    virtual void takeFocus() = 0;
    // Sets what the window says about the level just cleared; most say nothing about it.
    virtual void prepare(int /*level*/) {}
    // A key pressed or released for the window (its own, or the main window's while it is up):
    // Return, keypad Enter, Space and Escape work its close button. True when the key is one
    // of these.
    virtual bool closeKey(int /*key*/, bool /*down*/) { return false; }
};

class MessageWindows {
public:
    void add(MessageWindow& w) { list_.push_back(&w); }
    void remove(const MessageWindow& w);
    // The window of that kind, none when it was not made (tests build the main window alone).
    MessageWindow* find(Message m) const;
    // The first one in the list that is up, or none. While one is up the main window stays
    // covered and takes no input.
    MessageWindow* shown() const;
    void showOverBoard(Message m);
    void hide(Message m);
    void prepare(Message m, int level);
    // The shown window takes the focus (the main window was activated under it).
    void focusShown() const;

private:
    std::vector<MessageWindow*> list_;
};

} // namespace window
