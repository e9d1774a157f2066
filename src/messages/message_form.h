// What the message windows share: a borderless window with a two-band frame, a
// background picture inside it, a title picture to drag it by, an emblem, a close button,
// and its placement over the main window's board each time it is shown. Each one is on the main
// window's list of message windows while it exists.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "window/message_host.h"
#include "window/message_windows.h"

namespace messages {

// The colours of the windows made to be read (help, best results): a pale even ground, near
// black text far above 4.5:1 on it, a heading in two greens, buttons in a dark green of the game's.
inline constexpr platform::Color readingGround = 0x00E8F4F4;
inline constexpr platform::Color readingInk = 0x00202020;
inline constexpr platform::Color readingDarkGreen = 0x00004000;
inline constexpr platform::Color readingPaleGreen = 0x00B0E0B0;

class MessageForm : public platform::Form, public window::MessageWindow {
public:
    ~MessageForm() override; // off the main window's list

    window::Message which() const override { return which_; }
    // Placed anew over the board, then shown.
    void showOverBoard() override;
    void hideWindow() override { hide(); }
    bool isShown() const override { return visible(); }
    void takeFocus() override { setFocus(); }

    platform::Image& Image2() { return *Image2_; } // background
    platform::Image& aus() { return *aus_; }       // close button
    platform::Image& Image1() { return *Image1_; } // title picture, drag handle
    platform::Image& Image3() { return *Image3_; } // emblem
    const platform::Image& Image2() const { return *Image2_; }
    const platform::Image& Image1() const { return *Image1_; }

    // Return (also the keypad's Enter), Space and Escape are the close button: pressed at the
    // key's press, released (and so closing the window) at its release. A release without its
    // press here (the key that fired the shot that opened the window) does nothing.
    bool closeKey(int key, bool down) override;

protected:
    struct FrameColours {
        platform::Color light;
        platform::Color shadow;
    };
    MessageForm(window::MessageHost& host, window::Message which, int width, int height, FrameColours frame);

    // The controls are made by each window in its own paint order; these make one.
    std::unique_ptr<platform::Image> makeImage(std::string_view resource, bool transparent);
    std::unique_ptr<platform::Label> makeText(std::string caption, int height, platform::Color colour);
    // The info-error and time-up windows have no pictures of their own: they make their
    // background as a tinted copy of the level-done window's, and copy its title picture.
    void tintedCopy(const MessageForm& model, platform::Color tint);
    // A background of one even colour, for windows that are mostly text to be read.
    void plainGround(platform::Color colour);
    // A window to be read begins with its ground, close button, the title picture of `model`
    // (the level-done window) and the heading `title`, back and front, in this paint order ...
    void makeReadingTop(const MessageForm& model, std::string title, std::unique_ptr<platform::Label>& back,
                        std::unique_ptr<platform::Label>& front);
    // ... has buttons of white text on the dark green, pressed while held, `released` told the
    // button let go ...
    std::unique_ptr<platform::Label> makeReadingButton(std::string caption, int height, std::string hint,
                                                       std::function<void(platform::MouseButton)> released);
    // ... and ends with its emblem, everything arranged, the heading centred 72 px down.
    void finishReading(platform::Label& back, platform::Label& front);

    // Once the controls exist: background, close button and title picture in their places,
    // pointer shapes and mouse handlers.
    void arrange(int titleTop, int titleShift);

    // Run when the window is closed (its close button, or the desktop), after it was hidden.
    virtual void closeEffects() = 0;
    // The close button's own last step before the window closes.
    virtual void beforeClose() {}

    window::MessageHost& host_;
    std::unique_ptr<platform::Image> Image2_, aus_, Image1_, Image3_;

private:
    void closeButtonReleased();
    window::Message which_;
    FrameColours frame_;
    bool closing_ = false;
    int closeKey_ = 0; // the key holding the close button down
};

// Puts `target` d pixels right of and below `reference` (left of and above with a negative d).
void offsetCopy(platform::Label& target, const platform::Label& reference, int d);

} // namespace messages
