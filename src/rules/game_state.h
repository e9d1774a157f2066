// The board, its cell values and the state the rules play on, with their start values. One
// GameState is one game; whoever runs the game owns it. What only the window and the flow keep
// (the level's run, the clock, the board variant chosen, the sound switch) is theirs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rules {

constexpr int bmw = 61;     // width of a cell in pixels
constexpr int bmh = 59;     // height of a cell in pixels
constexpr int azr = 11;     // index of the last row (bottom feed row)
constexpr int maxlevel = 3; // number of levels

constexpr int boardRows = azr + 1; // rows of the board: top feed row, ten field rows, bottom feed row
constexpr int boardColumns = 13;   // columns of the board

// Board picture `hig` in the main window; the window lays it out from these too.
constexpr int boardLeft = 13;                       // left edge
constexpr int boardTop = 162;                       // top edge
constexpr int boardWidth = boardColumns * bmw;      // 793
constexpr int boardHeight = boardRows * bmh;        // 708
constexpr int boardRight = boardLeft + boardWidth;  // 806, right edge
constexpr int boardBottom = boardTop + boardHeight; // 870, bottom edge
constexpr int pressedLauncherDrop = 33;             // a pressed launcher below sits this far lower

// Cell values.
constexpr std::int32_t emptyCell = -1; // empty
constexpr std::int32_t blackBall = 8;  // black ball: never dealt, never explodes

// Picture names of the balls, indexed by cell value 0 to 8.
constexpr std::array<std::string_view, 9> ball = {"rot",  "blau",    "gruen", "braun",  "cyan",
                                                  "gelb", "magenta", "org",   "schwarz"};

// Pointer shapes that show whether a launcher is armed.
constexpr int pointerFinger = 100; // armed
constexpr int pointerDefault = 0;  // not armed
constexpr int pointerHidden = -1;

// An array indexed by the int rows, columns and sides the rules count in; an index outside it
// is the caller's fault, as with std::array.
template <class T, std::size_t N>
struct Cells : std::array<T, N> {
    constexpr T& operator[](int i) { return std::array<T, N>::operator[](static_cast<std::size_t>(i)); }
    constexpr const T& operator[](int i) const { return std::array<T, N>::operator[](static_cast<std::size_t>(i)); }
    constexpr T& operator[](std::size_t i) { return std::array<T, N>::operator[](i); }
    constexpr const T& operator[](std::size_t i) const { return std::array<T, N>::operator[](i); }
};

using Grid = Cells<Cells<std::int32_t, boardColumns>, boardRows>;

constexpr Grid emptyGrid()
{
    Grid g{};
    for (auto& row : g) row.fill(emptyCell);
    return g;
}

struct GameState {
    Grid gitter = emptyGrid(); // [row][column], row 0 top feed row, row azr bottom feed row
    std::uint8_t level = 1;    // current level 1 to maxlevel (the settings set it)
    std::uint8_t grad = 0;     // difficulty 0 low, 1 middle, 2 high
    std::int32_t zuf = 1350;   // seed base of the variant
    std::int32_t pkt = 0;      // points still to clear, never below 0
    bool frei = false;         // the launchers may fire
    bool drine = false;        // an explosion is being shown
    bool unt = false;          // the running shot came from below
    bool oben = false;         // a press on an armed launcher above is held
    bool unten = false;        // a press on an armed launcher below is held
    std::int32_t mu = -1;      // last ball dealt into the bottom feed row
    std::int32_t RandSeed = 0; // state of the random generator

    // Launchers armed by the pointer's last entry: [0] above, [1] below the board, by column.
    // Only the hover sets it (a press or release reads it), so a launcher armed before a shot
    // or a reset stays armed until the pointer enters or moves over it again.
    Cells<Cells<bool, boardColumns>, 2> armed{};

    // Bumped by every board set-up. A shot remembers it and gives up after a wait in which
    // the level was reset under it, so it never deals onto an idle board.
    std::uint32_t setups = 0;
    // Shots fired in the level since its board was set up; a refused release is no shot.
    std::int32_t shots = 0;
    // Shots currently on the call stack (a shot waits by running events, so one given up
    // may still be waiting below a new one).
    int shotsRunning = 0;
};

// What a shot changes and what the next one depends on: the board with its feed rows, the
// points, the shots counted, the last ball dealt below and the random generator. A level at
// rest is wholly this, with its choices (level, grad, zuf) and frei.
struct Position {
    Grid gitter = emptyGrid();
    std::int32_t pkt = 0;
    std::int32_t shots = 0;
    std::int32_t mu = -1;
    std::int32_t RandSeed = 0;
    bool operator==(const Position&) const = default;
};

} // namespace rules
