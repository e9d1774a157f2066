// The main window's settings: where the file lives, reading it while the window is built,
// setting a key and writing the file after every change, and telling the player when that fails.
#include <optional>
#include <sstream>
#include <string>

#include "flow/settings.h"
#include "platform/application.h"
#include "platform/os/places.h"
#include "text/texts.h"
#include "window/main_window.h"
#include "window/make_controls.h"
#include "window/settings_place.h"

namespace window {

namespace {

std::optional<std::string>& folderOverride()
{
    static std::optional<std::string> dir;
    return dir;
}

// The place as decided at the start of the run.
std::optional<flow::SettingsPlace>& decidedPlace()
{
    static std::optional<flow::SettingsPlace> place;
    return place;
}

} // namespace

void setSettingsFolder(std::optional<std::string> exeDir)
{
    folderOverride() = std::move(exeDir);
    decidedPlace().reset();
}

namespace {
constexpr int noticeFont = 13;                       // px: two lines of it fit where the hint line is
constexpr platform::Color noticeColour = 0x0084D7FB; // light orange, as the info-error text
constexpr int noticeMargin = 4;                      // px kept free at both ends of a line

// Decided once, by the first to ask (the zoom's look before any window, else the main window):
// a folder that fills up, empties or goes away meanwhile does not move the file in mid-run.
flow::SettingsPlace currentPlace()
{
    if (!decidedPlace()) {
        const std::string dir = folderOverride().value_or(platform::executableDir());
        decidedPlace() =
            flow::settingsPlace(dir, platform::userSettingsFolder(), !platform::installedDataFolder().empty(),
                                platform::systemSettingsFolders());
    }
    return *decidedPlace();
}

} // namespace

std::string readSetting(const std::string& key)
{
    const flow::SettingsPlace place = currentPlace();
    flow::SettingsList list;
    if (list.read(place.readFrom) != flow::SettingsList::ReadResult::Read) return {};
    return list.value(key);
}

void TForm1::showNote(const std::string& text)
{
    // The hint line holds one line of the panel's width (175 px) and every hint replaces it;
    // a message of ours is longer and must be read whole. It gets lines of a smaller font in
    // the hint line's place and stays there, hints or not, until it has been seen a while.
    panel.Label3->setCaption(text);
    notice.clear();
    const int panelWidth = clientWidth() - 2 * rand - board.hig->right();
    auto line = [&](const std::string& caption) {
        platform::Font f = panel.Label3->font();
        f.height = noticeFont;
        f.color = noticeColour;
        return makeLabel(*this, caption, f);
    };
    std::vector<std::string> lines;
    {
        auto probe = line("");
        std::istringstream words(text);
        std::string word, current;
        while (words >> word) {
            const std::string longer = current.empty() ? word : current + " " + word;
            probe->setCaption(longer);
            if (!current.empty() && probe->width() > panelWidth - 2 * noticeMargin) {
                lines.push_back(current);
                current = word;
            } else {
                current = longer;
            }
        }
        if (!current.empty()) lines.push_back(current);
    }
    int top = panel.Label3->top();
    for (const std::string& s : lines) {
        auto l = line(s);
        l->setLeft(rightPanelLeft(l->width()));
        l->setTop(top);
        top += l->height();
        notice.push_back(std::move(l));
    }
    panel.Label3->hide();
    noticeTimer.onTimer = [this] { endNotice(); };
    noticeTimer.setInterval(0);
    if (!away()) noticeTimer.setInterval(noticeShownMs);
}

std::string TForm1::noticeText() const
{
    std::string t;
    for (const auto& l : notice) t += (t.empty() ? "" : " ") + l->caption();
    return t;
}

void TForm1::endNotice()
{
    noticeTimer.setInterval(0);
    notice.clear();
    panel.Label3->show();
    DisplayHint(); // the hint of the control under the pointer, not the message
}

void TForm1::readSettings()
{
    const flow::SettingsPlace place = currentPlace();
    mrk = place.mrk;
    mrkFolderMayBeMade = place.makeFolder;
    readResult = sl.read(place.readFrom);
    if (place.readFrom != mrk && readResult != flow::SettingsList::ReadResult::Read) {
        // A preset beside an installed program that cannot be read stands in the way of nothing.
        sl.clear();
        readResult = flow::SettingsList::ReadResult::NoFile;
    }
    state.ton = flow::readSound(sl);
    readResults();
}

void TForm1::readOptions()
{
    state.varianz = flow::readVariant(sl);
    options.makevarianz(-1);
    state.grad = std::uint8_t(flow::readDifficulty(sl));
    state.level = std::uint8_t(flow::readLevelChoice(sl));
    options.makepunkte();
    state.zeitein = flow::readTimeLimit(sl);
    volume.setSavedLoudness(flow::readLoudness(sl));
    // The hint line is empty by now; a file we had to leave alone is worth a word.
    if (readResult == flow::SettingsList::ReadResult::Unreadable ||
        readResult == flow::SettingsList::ReadResult::TooLarge) {
        showNote(text::str(text::Id::settingsUnreadable));
    } else if (resultsRead == flow::Results::ReadResult::Unreadable ||
               resultsRead == flow::Results::ReadResult::TooLarge) {
        showNote(text::str(text::Id::resultsUnreadable));
    }
}

void TForm1::dazu(const std::string& Name, const std::string& was)
{
    sl.dazu(Name, was);
    writeSettings();
}

void TForm1::writeSettings()
{
    // The change stays in effect and in sl; the next write that succeeds carries it.
    if (!sl.write(mrk, mrkFolderMayBeMade)) showNote(text::str(text::Id::settingsUnsaved));
}

} // namespace window
