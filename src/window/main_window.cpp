// The main window's construction: the controls with their designed properties, then FormCreate, which
// lays everything out from a few anchors, makes the run-time pictures and stacks them.
#include "window/main_window.h"

#include <optional>
#include <string>

#include "flow/choices.h"
#include "flow/pulse.h"
#include "platform/application.h"
#include "platform/os/places.h"
#include "text/texts.h"
#include "window/make_controls.h"
#include "window/paint.h"

namespace window {

using platform::Color;
using rules::bmh;
using rules::bmw;

namespace {

// Frame colours of the main window.
constexpr Color frameLight = 0x0000BB00;
constexpr Color frameShadow = 0x00004400;

constexpr int keyHint = platform::keyF1 + 2; // F3: free, beside F1 (help) and F2 (start)

} // namespace

TForm1::TForm1()
{
    createStoredControls();
    FormCreate();
}

TForm1::~TForm1()
{
    // FormDestroy runs here rather than from the base form's onDestroy: by then the controls
    // it frees would be gone already.
    onBeforeFlush = nullptr; // it reaches the launchers FormDestroy frees
    keepLevelAtEnd();
    FormDestroy();
    if (platform::hasApp()) {
        auto& a = platform::app();
        a.onActivate = nullptr;
        a.onDeactivate = nullptr;
        a.onRestore = nullptr;
        a.onHint = nullptr;
        a.onDocumentFailed = nullptr;
    }
}

void TForm1::placeOverBoard(platform::Form& w) const
{
    w.setLeft(left() + 2 * rand + (board.hig->width() - w.width()) / 2);
    w.setTop(top() + board.hig->top() + (board.hig->height() - w.height()) / 2);
}

void TForm1::paintFrame(platform::Form& w, Color light, Color shadow)
{
    border(w, light, shadow, true, std::uint8_t(rand));
}

// The controls with their stored properties, created in their paint order.
void TForm1::createStoredControls()
{
    setCursor(pointerNorm);
    onPaint = [this](platform::Form&) { FormPaint(); };
    onActivate = [this](platform::Form&) { activation.FormActivate(); };
    // While a message window is up its keys are its own, also where the desktop left the
    // focus here: Escape then closes that window, not the program.
    onKeyDown = [this](platform::Form&, int key, platform::ShiftState s) {
        if (MessageWindow* w = messages.shown(); w && w->closeKey(key, true)) return;
        if (shortcuts.shortcutKeyDown(key, s)) return;
        const bool plain = (s & (platform::ssCtrl | platform::ssAlt)) == 0;
        if (key == platform::keyF1 && plain && showHelp()) return;
        if (key == keyHint && plain) {
            if (!cover.visible()) shotHint.show(); // under a cover no control takes input
            return;
        }
        keyboard.keyDown(key, s);
    };
    onKeyUp = [this](platform::Form&, int key, platform::ShiftState s) {
        MessageWindow* w = messages.shown();
        const bool forMessage = w && w->closeKey(key, false);
        if (shortcuts.shortcutKeyUp(key)) return;
        keyboard.keyUp(key, s);
        if (!forMessage) FormKeyUp(key, s);
    };
    // The click that brings the game back from another program only uncovers it.
    activatingClickOnlyActivates = true;
    onBeforeFlush = [this](platform::Form&) {
        keyboard.update();
        shotHint.update();
    };
    // The window closed ends the program: what the level is kept as is what stands now.
    onClose = [this](platform::Form&) { clock.stop(); };

    options.createGlow();
    board.createBoardPicture();
    title.createButtons();
    createPlayControls();
    createOptionControls();
    createEffectControls();
    board.attach(game);
    volume.loadSlider();
}

// The slide-in bars, the start and sound buttons, the hint, the points, the explosion.
void TForm1::createPlayControls()
{
    board.createSlideInBars();

    lifecycle.createStartButton();

    title.createSoundButton();

    hint.Label3 = makeLabel(*this, text::str(text::Id::hintLineDesigned), captionFont(16));
    panel.createPoints();

    board.createExplosion();
}

// "Level:", the volume, the difficulty, the level digit, the clock, the variant.
void TForm1::createOptionControls()
{
    panel.createLevelCaption();
    volume.createVolume();
    options.createChoices();
    results.createResultsButton();

    clock.createClocks();
    options.createVariant();
}

// The effect images over the board, and the grey cover.
void TForm1::createEffectControls()
{
    board.createEffects();

    // A click on the cover of a pause goes on with the game, and does nothing else.
    cover.create([this] { activation.resumeFromPause(); });
}

// The steps run in this order: each lays its controls out from those placed before it, the
// settings are read before what they decide is shown, and the covers are snapshots of the
// finished window.
void TForm1::FormCreate()
{
    findFiles();
    activation.hookActivation();
    readSettings();
    title.showSoundSwitch(volume.soundOn());
    board.prepareBallPictures();
    platform::app().processMessages();
    hookRestoreAndHints();
    loadPointers();
    placeBoardAndCloseButton();
    options.prepareLevelDigit();
    board.makeLaunchers(title.aus->bottom() + 16);
    title.placeButtons();
    setClientHeight(board.federu[0]->bottom() + 20);
    centreOnScreen();
    title.placeTexts(board.hig->left(), board.hig->width(), rand);
    board.loadBall(0);
    board.makeRows();
    panel.placeRows(panelControls());
    board.prepareSlideInPictures();
    board.drawCircles();
    cover.prepare();
    volume.readVolume();
    readOptions();
    volume.placeVolumeSlider(title.frage->left(), 4 * title.frage->width() + 3, board.hig->top() + 15);
    game.grund(false);
    volume.sound("start", 1);
    panel.placeColumns(panelControls(), volume.soundOn());
    results.placeResultsButton(lifecycle.start->bottom());
    board.placeStrips();
    volume.showSoundSwitch();
    keyboard.createFrame(*this);
    shotHint.createFrame(*this);
    board.maketop();
    board.makeCovers();
    keyboard.place();
    options.placeGlow();
    options.makegrad();
    clock.showClock(options.zeitb->bottom() + 10);
    options.zeithint();
    options.startPulse();
    resumeSavedLevel();
}

void TForm1::resumeSavedLevel()
{
    const std::optional<flow::SavedLevel> l = saved.read(settings);
    if (!l) {
        // The settings' word, if there is one, goes first.
        if (saved.unread() && hint.notice.empty()) saved.noteUnread();
        return;
    }
    lifecycle.resumeLevel(*l);
    hint.showNote(text::str(text::Id::levelResumed));
    activation.pauseGame();
}

// However the program ends (the close button, Escape, the desktop closing the window or the
// session, a stop signal), its event loop ends and the window goes: a shot under way has run to
// its end by then, so what stands is a level at rest.
void TForm1::keepLevelAtEnd()
{
    // A window that goes while the program runs on (a test's) keeps nothing.
    if (!platform::hasApp() || (visible() && !platform::app().terminated())) return;
    if (const std::optional<flow::SavedLevel> l = lifecycle.levelToKeep())
        saved.keep(*l);
    else
        saved.forget();
}

PanelControls TForm1::panelControls()
{
    return {*lifecycle.start, *options.zeitb,   *options.Label8,  *options.Label9, *options.Label10,
            *options.Label11, *options.Label14, *options.Label15, *volume.Label7,  *volume.Trackbar1};
}

void TForm1::readOptions()
{
    const flow::SettingsList& sl = settings.list();
    options.setVariant(flow::readVariant(sl));
    options.makevarianz(-1);
    state.grad = std::uint8_t(flow::readDifficulty(sl));
    state.level = std::uint8_t(flow::readLevelChoice(sl));
    options.makepunkte();
    clock.setLimit(flow::readTimeLimit(sl));
    volume.setSavedLoudness(flow::readLoudness(sl));
    // The hint line is empty by now; a file we had to leave alone is worth a word.
    if (settings.unreadable()) {
        hint.showNote(text::str(text::Id::settingsUnreadable));
    } else if (results.unreadable()) {
        hint.showNote(text::str(text::Id::resultsUnreadable));
    }
}

void TForm1::readSettings()
{
    settings.readSettings();
    volume.setSound(flow::readSound(settings.list()));
    results.readResults();
}

// The executable's folder holds the settings file and the info document; an installed game
// keeps the document with its data (and its settings where flow::settingsPlace says).
void TForm1::findFiles()
{
    pfd = platform::executablePath();
    title.showVersion(Getvers(pfd));
    pfd = platform::executableDir();
    const std::string data = platform::installedDataFolder();
    pdf = (data.empty() ? pfd : data) + "KT_INFO.pdf";
}

void TForm1::hookRestoreAndHints()
{
    activation.hookRestore();
    hint.wire(title.frage->bottom() + 50);
    platform::app().onDocumentFailed = [this](const std::string& path) {
        if (path == pdf) infoDocumentFailed();
    };
}

// The board sets the width; the close button sits in the top right corner and gives the
// window its background colour.
void TForm1::placeBoardAndCloseButton()
{
    setClientWidth(board.hig->width() + 200);
    title.placeCloseButton(clientWidth(), rand);
    setColor(title.aus->picture().pixel(1, 1));
    board.hig->setLeft(2 * rand + 1);
}

void TForm1::centreOnScreen()
{
    const platform::Size screen = platform::app().screenSize();
    setTop((screen.height - height()) / 2);
    setLeft((screen.width - width()) / 2);
}

void TForm1::FormPaint() { border(*this, frameLight, frameShadow, true, std::uint8_t(rand)); }

void TForm1::setBoardCell(int row, int col, int colour)
{
    state.gitter[row][col] = colour;
    if (colour == rules::emptyCell)
        board.clearCellToBoard(row, col);
    else
        board.drawBall(row, col, colour);
}

} // namespace window
