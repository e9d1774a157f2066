// The hint line, and a message of ours in its place, in lines of a smaller font, until it has
// been seen a while.
#include "window/hint_line.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "text/texts.h"
#include "window/make_controls.h"

namespace window {

namespace {
constexpr int noticeFont = 13;                       // px: two lines of it fit where the hint line is
constexpr platform::Color noticeColour = 0x0084D7FB; // light orange, as the info-error text
constexpr int noticeMargin = 4;                      // px kept free at both ends of a line

// The key that works the control of each hint, for the hint line to name it.
struct HintKey {
    text::Id hint;
    std::string_view key;
};
constexpr HintKey hintKeys[] = {
    {text::Id::startHint, "F2"},         {text::Id::abortHint, "F2"},
    {text::Id::difficultyLowHint, "N"},  {text::Id::difficultyMiddleHint, "M"},
    {text::Id::difficultyHighHint, "H"}, {text::Id::variantAHint, "V"},
    {text::Id::variantBHint, "V"},       {text::Id::variantCHint, "V"},
    {text::Id::levelHint, "L"},          {text::Id::timeLimitDesignedHint, "Z"},
    {text::Id::timeLimitOffHint, "Z"},   {text::Id::timeLimitOnHint, "Z"},
    {text::Id::soundOffHint, "T"},       {text::Id::soundOnHint, "T"},
    {text::Id::resultsHint, "B"},        {text::Id::closeHint, "Esc"},
};

} // namespace

std::string hintWithKey(const std::string& hint)
{
    for (const HintKey& k : hintKeys)
        if (hint == text::get(k.hint)) return text::fill(text::Id::hintWithKey, {hint, k.key});
    return hint;
}

void HintLine::wire(int top)
{
    Label3->setCaption("");
    platform::app().onHint = [this] { DisplayHint(); };
    Label3->setTop(top);
}

void HintLine::DisplayHint()
{
    Label3->setCaption(hintWithKey(platform::app().hint()));
    Label3->setLeft(panel_.centredLeft(Label3->width()));
}

void HintLine::showNote(const std::string& text, int height, bool overCovers)
{
    // The hint line holds one line of the panel's width (175 px) and every hint replaces it;
    // a message of ours is longer and must be read whole. It gets lines of a smaller font in
    // the hint line's place and stays there, hints or not, until it has been seen a while.
    Label3->setCaption(text);
    notice.clear();
    noticeGround.reset();
    const int panelWidth = panel_.panelWidth();
    // A panel stands above every picture and label of the window, the cover's snapshot too.
    if (overCovers) {
        noticeGround = std::make_unique<platform::Panel>(window_);
        noticeGround->setColor(window_.color());
        noticeGround->setBounds(panel_.centredLeft(panelWidth), Label3->top(), panelWidth, 0);
    }
    platform::Container& parent = noticeGround ? static_cast<platform::Container&>(*noticeGround) : window_;
    const int shift = noticeGround ? noticeGround->left() : 0;
    auto line = [&](const std::string& caption) {
        platform::Font f = Label3->font();
        f.height = height > 0 ? height : noticeFont;
        f.color = noticeColour;
        return makeLabel(parent, caption, f);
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
    const int first = noticeGround ? 0 : Label3->top();
    int top = first;
    for (const std::string& s : lines) {
        auto l = line(s);
        l->setLeft(panel_.centredLeft(l->width()) - shift);
        l->setTop(top);
        top += l->height();
        notice.push_back(std::move(l));
    }
    if (noticeGround) noticeGround->setHeight(top - first);
    Label3->hide();
    noticeTimer.onTimer = [this] { endNotice(); };
    noticeTimer.setInterval(0);
    if (!presence_.away()) noticeTimer.setInterval(noticeShownMs);
}

void HintLine::resumeNotice()
{
    if (!notice.empty()) noticeTimer.setInterval(noticeShownMs);
}

std::string HintLine::noticeText() const
{
    std::string t;
    for (const auto& l : notice) t += (t.empty() ? "" : " ") + l->caption();
    return t;
}

void HintLine::endNotice()
{
    noticeTimer.setInterval(0);
    notice.clear();
    noticeGround.reset();
    Label3->show();
    DisplayHint(); // the hint of the control under the pointer, not the message
}
} // namespace window
