// TFormy: the small start-up error window shown when the screen cannot hold the main window.
// A rounded plate whose yellow corners are cut away, a close button, and three lines of text.
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"

namespace startup {

class TFormy : public platform::Form {
public:
    // The key colour of the window's shape, also its background.
    static constexpr platform::Color keyColour = 0x0000FFFF;

    // The message in the two lines of Label2 (a carriage return between them); by default the
    // smallest screen the game starts on.
    explicit TFormy(std::string message = screenTooSmallText());
    // The default message.
    static std::string screenTooSmallText();
    // The message for a zoom the player asked for at which the main window needs `width` x
    // `height` screen pixels.
    static std::string zoomTooLargeText(int percent, int width, int height);
    ~TFormy() override;

    // Components, bottom to top.
    std::unique_ptr<platform::Image> schild; // the plate
    std::unique_ptr<platform::Image> fehler; // close button
    std::unique_ptr<platform::Label> Label2; // the two-line message
    std::unique_ptr<platform::Label> Label1; // "Kalotta"
    std::unique_ptr<platform::Label> Label3; // "Das Programm wird abgebrochen"

    void FormCreate();
    std::string message;
    void FormShow();
    void FormKeyUp(int Key, platform::ShiftState Shift);
    void FormMouseDown(platform::MouseButton Button);
    void fehlerMouseDown(platform::MouseButton Button);
    void fehlerMouseUp(platform::MouseButton Button);
};

} // namespace startup
