// TFormy: the small start-up error window shown when the screen cannot hold the main window.
// A rounded plate whose yellow corners are cut away, a close button, and three lines of text.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"

namespace startup {

class TFormy : public platform::Form {
public:
    // The key colour of the window's shape, also its background.
    static constexpr platform::Color keyColour = 0x0000FFFF;

    TFormy();
    ~TFormy() override;

    // Components, bottom to top.
    std::unique_ptr<platform::Image> schild; // the plate
    std::unique_ptr<platform::Image> fehler; // close button
    std::unique_ptr<platform::Label> Label2; // the two-line message
    std::unique_ptr<platform::Label> Label1; // "Kalotta"
    std::unique_ptr<platform::Label> Label3; // "Das Programm wird abgebrochen"

    void FormCreate();
    void FormShow();
    void FormKeyUp(int Key, platform::ShiftState Shift);
    void FormMouseDown(platform::MouseButton Button);
    void fehlerMouseDown(platform::MouseButton Button);
    void fehlerMouseUp(platform::MouseButton Button);
};

} // namespace startup
