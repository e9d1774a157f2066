// What the main window needs of the three small message windows (level done, info error,
// time up): show over the board, hide without the close effects, hand over the focus.
// The windows themselves live in startup/ and implement these interfaces.
#pragma once

namespace window {

class MessageWindow {
public:
    virtual ~MessageWindow() = default;
    // Places the window anew over the main window's board and shows it, not modal.
    virtual void showOverBoard() = 0;
    // Hides the window; its close effects do not run.
    virtual void hideWindow() = 0;
    virtual bool isShown() const = 0;
    // Gives the window the input focus (the main window passes it on when activated).
    virtual void takeFocus() = 0;
};

class LevelDoneWindow : public MessageWindow {
public:
    // Sets the level line and the colour of the front "Gratulation" for the level just cleared.
    virtual void prepare(int level) = 0;
};

} // namespace window
