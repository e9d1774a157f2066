// A helper of the installer's test, run under Wine: what a setup window shows, and a press of one
// of its buttons, as a player would see and make them.
//   window_texts list TITLE    the window's title, then each of its controls' texts, a line each
//   window_texts press TITLE BUTTON   clicks the button labelled BUTTON ("&" marks left out)
// TITLE is a part of a visible top-level window's title. Exit 1 when there is no such window
// (or button), so that the test can wait for one.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string utf8(const std::wstring& w)
{
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring wide(const char* s)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
    return w;
}

std::wstring textOf(HWND h)
{
    // Through WM_GETTEXT, which also reads another process's controls.
    const LRESULT n = SendMessageW(h, WM_GETTEXTLENGTH, 0, 0);
    std::wstring w(static_cast<std::size_t>(n) + 1, L'\0');
    SendMessageW(h, WM_GETTEXT, w.size(), reinterpret_cast<LPARAM>(w.data()));
    w.resize(wcslen(w.c_str()));
    return w;
}

struct Search {
    std::wstring want;
    HWND found = nullptr;
};

BOOL CALLBACK topLevel(HWND h, LPARAM p)
{
    auto* s = reinterpret_cast<Search*>(p);
    if (IsWindowVisible(h) && textOf(h).find(s->want) != std::wstring::npos) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK listOne(HWND h, LPARAM)
{
    if (!IsWindowVisible(h)) return TRUE;
    std::wstring t = textOf(h);
    for (wchar_t& c : t)
        if (c == L'\r' || c == L'\n') c = L' ';
    if (!t.empty()) std::printf("%s\n", utf8(t).c_str());
    return TRUE;
}

BOOL CALLBACK button(HWND h, LPARAM p)
{
    auto* s = reinterpret_cast<Search*>(p);
    std::wstring t;
    for (wchar_t c : textOf(h))
        if (c != L'&') t += c;
    if (IsWindowVisible(h) && IsWindowEnabled(h) && t == s->want) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    if (!((verb == "list" && argc == 3) || (verb == "press" && argc == 4))) {
        std::fprintf(stderr, "usage: window_texts list TITLE | press TITLE BUTTON\n");
        return 2;
    }
    Search top{wide(argv[2])};
    EnumWindows(topLevel, reinterpret_cast<LPARAM>(&top));
    if (!top.found) return 1;
    if (verb == "list") {
        std::printf("%s\n", utf8(textOf(top.found)).c_str());
        EnumChildWindows(top.found, listOne, 0);
        return 0;
    }
    Search b{wide(argv[3])};
    EnumChildWindows(top.found, button, reinterpret_cast<LPARAM>(&b));
    if (!b.found) return 1;
    // Posted, as a click comes: the installer goes on by itself.
    PostMessageW(b.found, BM_CLICK, 0, 0);
    return 0;
}
