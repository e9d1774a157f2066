/* A bare Win32 window without SDL, of the given size and place, painted in one colour, then
 * waiting for messages until it is closed. Beside the bare SDL window under Wine it tells Wine's
 * own costs from those of what SDL asks of it (it asks for no mouse tracking).
 *
 *   bare_win32_window X Y WIDTH HEIGHT RRGGBB */
#include <windows.h>

#include <stdlib.h>

static COLORREF colour;

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

int main(int argc, char** argv)
{
    if (argc != 6) return 2;
    const unsigned long rgb = strtoul(argv[5], NULL, 16);
    colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    WNDCLASSW wc = {0};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = L"bare";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"bare", L"bare", WS_POPUP | WS_VISIBLE, atoi(argv[1]), atoi(argv[2]),
                                  atoi(argv[3]), atoi(argv[4]), NULL, NULL, wc.hInstance, NULL);
    if (!window) return 1;
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
