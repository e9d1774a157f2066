// The results window: the best results of every variant, difficulty, level and time mode the
// player has cleared (fewest shots and shortest time, each with its date), in the style of the
// message windows. Opened from the main window's results button or key B while no level runs.
#pragma once

#include <array>
#include <memory>

#include "messages/message_form.h"

namespace messages {

class TForm2;

class ResultsWindow : public MessageForm {
public:
    // Rows per column of the table; two columns hold every combination.
    static constexpr int rowsPerColumn = 27;

    ResultsWindow(window::MessageHost& host, TForm2& form2);
    // Filled anew from the main window's results each time it is shown.
    void showOverBoard() override;

    std::unique_ptr<platform::Label> Title1, Title2; // back and front of the heading
    std::unique_ptr<platform::Label> none;           // when nothing has been cleared yet
    // Per column of the table: the game, the shots with their date, the time with its date
    // (one line per result, under a heading line).
    struct Column {
        std::unique_ptr<platform::Label> game, shots, time;
    };
    std::array<Column, 2> columns;

protected:
    void closeEffects() override;

private:
    void fill();
};

} // namespace messages
