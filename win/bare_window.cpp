// The start-up baseline: a bare window of the main window's size with a
// one-entry menu bar, that quits once its first frame is painted.

#include <windows.h>

namespace {

// The first WM_PAINT fills the damaged area with gray. GdiFlush pushes out batched drawing before
// the quit is posted, so the program ends only once that frame is drawn.
LRESULT CALLBACK procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        EndPaint(hwnd, &ps);
        GdiFlush();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSEXW c{};
    c.cbSize = sizeof(c);
    c.lpfnWndProc = procedure;
    c.hInstance = instance;
    c.lpszClassName = L"Bare";
    RegisterClassExW(&c);
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, 1, L"Меню");
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT r{0, 0, 1013, 497};
    // The rectangle is the client size. Passing TRUE for the menu grows it to the outer size of a
    // window with this style and a menu bar.
    AdjustWindowRectEx(&r, style, TRUE, 0);
    HWND window = CreateWindowExW(0, L"Bare", L"Bare", style, 2, 97, r.right - r.left, r.bottom - r.top, nullptr, bar,
                                  instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message{};
    // GetMessageW returns 0 on WM_QUIT and -1 on failure, so both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
