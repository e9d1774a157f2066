// The settings file as the main window reads and writes it: the first start, the first choice,
// hand-written lines, files that cannot be read or written, and where the file is looked for.
#include "main_window_fixture.h"

#include "platform/os/files.h"
#include "platform/os/places.h"

namespace windowtest {
namespace {

using SettingsFile = MainWindowTest;

TEST_F(SettingsFile, FirstStartWithoutAFile)
{
    startGame();
    EXPECT_TRUE(ui->volume.soundOn());
    EXPECT_EQ(ui->options.variant(), 0);
    EXPECT_EQ(ui->options.Label15->caption(), " A ");
    EXPECT_EQ(ui->state.grad, 0);
    EXPECT_EQ(ui->state.level, 1);
    EXPECT_FALSE(ui->clock.state().zeitein);
    EXPECT_EQ(ui->volume.Trackbar1->Position(), 55);
    EXPECT_EQ(ui->settings.file(), settingsFolder + "ktmrk");
    run(2000);
    EXPECT_FALSE(settingsFileExists()); // nothing is written until a choice changes

    click(*ui->options.Label11); // " H "
    EXPECT_EQ(ui->state.grad, 2);
    EXPECT_EQ(settingsFileText(), "Grad=2\r\n");
}

TEST_F(SettingsFile, HandWrittenLines)
{
    writeSettingsFile({"; from the player", "ton=aus", "Level=2", "Level=3", "Zeit=1 ", "Varianz=2", "Grad=1"});
    startGame();
    EXPECT_FALSE(ui->volume.soundOn());
    EXPECT_EQ(ui->state.level, 2);
    EXPECT_FALSE(ui->clock.state().zeitein);
    EXPECT_EQ(ui->options.variant(), 2);
    EXPECT_EQ(ui->state.grad, 1);

    click(*ui->title.tonb);   // on again: a new line, the small-t one stays first
    click(*ui->options.zahl); // level 3: replaces the first "Level" line
    EXPECT_EQ(ui->state.level, 3);
    EXPECT_EQ(settingsFileText(),
              "; from the player\r\nton=aus\r\nLevel=3\r\nLevel=3\r\nZeit=1 \r\nVarianz=2\r\nGrad=1\r\nTon=ein\r\n");
}

TEST_F(SettingsFile, AFailedSaveSaysSoAndTheNextOneCatchesUp)
{
#ifdef _WIN32
    // A read-only settings file is not replaced.
    std::ofstream(dir / "ktmrk", std::ios::binary) << "Laut=40\r\n";
    std::filesystem::permissions(dir / "ktmrk", std::filesystem::perms::owner_read);
    startGame();
    click(*ui->options.Label11);
    EXPECT_EQ(ui->state.grad, 2); // the choice is in effect anyway
    EXPECT_EQ(ui->hint.noticeText(), "Einstellungen konnten nicht gespeichert werden");
    EXPECT_EQ(fileText(dir / "ktmrk"), "Laut=40\r\n");

    std::filesystem::permissions(dir / "ktmrk", std::filesystem::perms::owner_all);
    click(*ui->title.tonb);
    EXPECT_EQ(fileText(dir / "ktmrk"), "Laut=40\r\nGrad=2\r\nTon=aus\r\n");
#else
    // The settings file is a link into a folder that cannot be made (a file stands in its way).
    std::ofstream(dir / "blocker") << "x";
    std::filesystem::create_symlink(dir / "blocker" / "ktmrk", dir / "ktmrk");
    startGame();
    click(*ui->options.Label11);
    EXPECT_EQ(ui->state.grad, 2); // the choice is in effect anyway
    EXPECT_EQ(ui->hint.noticeText(), "Einstellungen konnten nicht gespeichert werden");

    std::filesystem::remove(dir / "blocker");
    std::filesystem::create_directory(dir / "blocker"); // a save makes no folder along a link
    std::ofstream(dir / "blocker" / "ktmrk");           // nor a file: the link leads to one now
    click(*ui->title.tonb);
    EXPECT_EQ(fileText(dir / "blocker" / "ktmrk"), "Grad=2\r\nTon=aus\r\n");
#endif
}

// The place is decided at the start and kept: the game's folder moved away while it runs is not
// made again for the file; the save fails with the note, and once the folder is back the next
// save carries every choice.
TEST_F(SettingsFile, AFolderThatGoesAwayIsNotMadeAgain)
{
    std::ofstream(dir / "ktmrk", std::ios::binary) << "Laut=40\r\n";
    startGame();
    const std::filesystem::path away = dir.string() + "-away";
    std::filesystem::rename(dir, away);
    click(*ui->options.Label11);
    EXPECT_EQ(ui->state.grad, 2);
    EXPECT_EQ(ui->hint.noticeText(), "Einstellungen konnten nicht gespeichert werden");
    EXPECT_FALSE(std::filesystem::exists(dir)) << "the game's folder was made again";
    std::filesystem::rename(away, dir);
    click(*ui->title.tonb);
    EXPECT_EQ(fileText(dir / "ktmrk"), "Laut=40\r\nGrad=2\r\nTon=aus\r\n");
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAlone)
{
    std::filesystem::create_directories(dir / "ktmrk"); // not a file
    startGame();
    EXPECT_EQ(ui->hint.noticeText(), "Einstellungen konnten nicht gelesen werden");
    EXPECT_EQ(ui->volume.Trackbar1->Position(), 55);
    click(*ui->options.Label10);
    EXPECT_EQ(ui->state.grad, 1);
    EXPECT_EQ(ui->hint.noticeText(), "Einstellungen konnten nicht gespeichert werden");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "ktmrk"));
}

// Both messages are read whole: short lines inside the panel right of the board, on the
// screen, untouched by the hints of the controls the pointer passes, for ten seconds of the
// window being active; then the hint line is back with the hint under the pointer.
TEST_F(SettingsFile, MessagesFitTheirPlaceAndStayUntilSeen)
{
    std::filesystem::create_directories(dir / "ktmrk"); // unreadable, and every save fails
    startGame();
    for (const char* which : {"gelesen", "gespeichert"}) {
        SCOPED_TRACE(which);
        if (std::string(which) == "gespeichert") click(*ui->options.Label11);
        EXPECT_EQ(ui->hint.noticeText(), std::string("Einstellungen konnten nicht ") + which + " werden");
        ASSERT_GE(ui->hint.notice.size(), 2u);
        EXPECT_FALSE(ui->hint.Label3->visible());
        run(1);
        const platform::Bitmap& shown = host.presented(f->windowId());
        const platform::Bitmap whole = f->windowImage();
        int nextTop = ui->hint.Label3->top();
        for (const auto& l : ui->hint.notice) {
            EXPECT_GE(l->left(), ui->board.hig->right());
            EXPECT_LE(l->left() + l->width(), f->clientWidth() - 2 * f->frameBand());
            EXPECT_EQ(l->top(), nextTop);
            nextTop += l->height();
            bool coloured = false;
            for (int y = l->top(); y < l->top() + l->height(); ++y)
                for (int x = l->left(); x < l->left() + l->width(); ++x) {
                    coloured = coloured || shown.pixel(x, y) == l->font().color;
                    ASSERT_EQ(shown.pixel(x, y), whole.pixel(x, y)) << "not on the screen at " << x << "," << y;
                }
            EXPECT_TRUE(coloured) << l->caption();
        }
        EXPECT_LT(nextTop, ui->volume.Label7->top()) << "the lines run into the volume value";

        // Hints do not replace it; time away from the window does not count.
        pointAt(*ui->lifecycle.start);
        pointAt(*ui->options.Label9);
        run(window::noticeShownMs - 2000);
        host.appDeactivate();
        run(30000);
        host.appActivate();
        run(window::noticeShownMs - 1000);
        EXPECT_EQ(ui->hint.noticeText(), std::string("Einstellungen konnten nicht ") + which + " werden");
        run(1100);
        EXPECT_EQ(ui->hint.noticeText(), "");
        EXPECT_TRUE(ui->hint.Label3->visible());
        EXPECT_EQ(ui->hint.Label3->caption(), "Niedrig (N)"); // the hint of " N ", under the pointer
    }
}

TEST_F(SettingsFile, UnicodeFileKeepsItsMark)
{
    {
        const char le[] = "\xFF\xFE"
                          "G\0r\0a\0d\0=\0"
                          "1\0\r\0\n\0";
        putFile(dir / "ktmrk", std::string_view(le, sizeof le - 1));
    }
    startGame();
    EXPECT_EQ(ui->state.grad, 1);
    click(*ui->options.Label11);
    const std::string expected("\xFF\xFE"
                               "G\0r\0a\0d\0=\0"
                               "2\0\r\0\n\0",
                               18);
    EXPECT_EQ(settingsFileText(), expected);
}

TEST_F(SettingsFile, BesideTheExecutableWhateverTheWorkingFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    window::setSettingsFolder(std::nullopt);
    app = std::make_unique<platform::Application>(host);
    f = std::make_unique<window::TForm1>();
    ui.emplace(*f);
    std::filesystem::current_path(before);
    const std::string exe = platform::executableDir();
    // Beside the executable, or (where that folder may not be written) in the user's folder.
    if (platform::folderWritable(exe)) {
        EXPECT_EQ(ui->settings.file(), exe + "ktmrk");
    } else {
        EXPECT_EQ(ui->settings.file(), platform::userSettingsFolder() + "ktmrk");
    }
    EXPECT_EQ(ui->pdf, exe + "KT_INFO.pdf");
    EXPECT_NE(ui->settings.file().rfind(dir.string(), 0), 0u);
}

} // namespace
} // namespace windowtest
