// A window moved to a screen of another scale must look as it would had it
// started there. For each scale, the windows built at the screen's scale get
// WM_DPICHANGED (as Windows sends it, with the frame it suggests), and a fresh
// set of windows is built at that scale; then, window by window, the client
// sizes, every control's box and font, every painted element's box and the
// painted pixels of every surface must be the same. The main window is
// compared after a shot, so that the moved elements (markers, tank, burst,
// result) are at their scene places.
// Prints one line per difference; exits 1 if there was any.
//   dpi_check.exe        (under Wine, on a screen big enough for scale 2)

#include "builder.h"
#include "look.h"
#include "windowset.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int failures = 0;

void fail(const std::string& what)
{
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
}

std::string text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void pump()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

// What Windows would suggest: the window's frame at its place, of the size
// the frame has at the new scale.
RECT suggestedFrame(HWND window, HWND sameAtNewScale)
{
    RECT now{};
    GetWindowRect(window, &now);
    RECT other{};
    GetWindowRect(sameAtNewScale, &other);
    return {now.left, now.top, now.left + other.right - other.left, now.top + other.bottom - other.top};
}

void changeScale(HWND window, HWND sameAtNewScale, int dpi)
{
    const RECT suggested = suggestedFrame(window, sameAtNewScale);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// A surface's client area as its window paints it (WM_PRINTCLIENT).
std::vector<DWORD> pixels(HWND surface, SIZE& size)
{
    RECT client{};
    GetClientRect(surface, &client);
    size = {client.right, client.bottom};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> out;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(surface, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        out.assign(p, p + static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy));
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return out;
}

void comparePixels(const std::string& what, HWND moved, HWND fresh)
{
    SIZE a{};
    SIZE b{};
    const std::vector<DWORD> movedPixels = pixels(moved, a);
    const std::vector<DWORD> freshPixels = pixels(fresh, b);
    if (a.cx != b.cx || a.cy != b.cy || movedPixels.size() != freshPixels.size()) {
        fail(what + ": surfaces of different sizes");
        return;
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < movedPixels.size(); ++i) {
        if ((movedPixels[i] & 0xFFFFFF) != (freshPixels[i] & 0xFFFFFF)) {
            first = differing == 0 ? i : first;
            ++differing;
        }
    }
    if (differing != 0) {
        const auto x = static_cast<long>(first % static_cast<std::size_t>(a.cx));
        const auto y = static_cast<long>(first / static_cast<std::size_t>(a.cx));
        fail(what + ": " + std::to_string(differing) + " pixels differ, the first at " + std::to_string(x) + "," +
             std::to_string(y));
    }
}

RECT boxInParent(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

LONG fontHeight(HWND control)
{
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return handle != nullptr && GetObjectW(handle, sizeof(font), &font) != 0 ? font.lfHeight : 0;
}

// A one-line static text (the history's title) is drawn whole: the ink of
// its last letter ends inside the box, where the text engine that draws it
// says the text ends, not cut by the box's edge nor left out.
void checkWhole(const std::string& name, HWND control)
{
    wchar_t buffer[256];
    const int length = GetWindowTextW(control, buffer, 256);
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(dc, buffer, length, &text);
    SIZE last{};
    GetTextExtentPoint32W(dc, buffer + length - 1, 1, &last);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    SIZE size{};
    const std::vector<DWORD> drawn = pixels(control, size);
    long inkRight = -1;
    for (long y = 0; y < size.cy; ++y) {
        for (long x = 0; x < size.cx; ++x) {
            const DWORD p = drawn[static_cast<std::size_t>(y * size.cx + x)] & 0xFFFFFF;
            if (p != (drawn[0] & 0xFFFFFF) && x > inkRight) {
                inkRight = x;
            }
        }
    }
    if (inkRight >= size.cx - 1 || inkRight < text.cx - last.cx / 2 || text.cx > size.cx) {
        fail(name + ": its text ends at " + std::to_string(inkRight + 1) + " of a box of " + std::to_string(size.cx) +
             " (measured " + std::to_string(text.cx) + " wide)");
    }
}

void compareWindows(const std::string& what, HWND movedWindow, const win::BuiltWindow& moved, HWND freshWindow,
                    const win::BuiltWindow& fresh)
{
    RECT a{};
    RECT b{};
    GetClientRect(movedWindow, &a);
    GetClientRect(freshWindow, &b);
    if (!EqualRect(&a, &b)) {
        fail(what + ": client area " + text(a) + ", started at this scale " + text(b));
    }
    const auto m = moved.elements();
    const auto f = fresh.elements();
    for (std::size_t i = 0; i < m.size() && i < f.size(); ++i) {
        const std::string name = what + " " + m[i].declaration->name;
        if (m[i].control != nullptr) {
            const RECT mb = boxInParent(m[i].control);
            const RECT fb = boxInParent(f[i].control);
            if (!EqualRect(&mb, &fb)) {
                fail(name + ": box " + text(mb) + ", started at this scale " + text(fb));
            }
            if (fontHeight(m[i].control) != fontHeight(f[i].control)) {
                fail(name + ": font height " + std::to_string(fontHeight(m[i].control)) + ", started at this scale " +
                     std::to_string(fontHeight(f[i].control)));
            }
            if (m[i].declaration->kind == forms::Kind::Panel) {
                comparePixels(name, m[i].control, f[i].control);
            }
            if (m[i].declaration->kind == forms::Kind::StaticText) {
                checkWhole(name, m[i].control);
                checkWhole(name + " (started at this scale)", f[i].control);
            }
        } else if (m[i].canvas != nullptr) {
            const win::PaintedElement& me = m[i].canvas->element(m[i].index);
            const win::PaintedElement& fe = f[i].canvas->element(f[i].index);
            if (!EqualRect(&me.box, &fe.box) || me.visible != fe.visible) {
                fail(name + ": painted at " + text(me.box) + (me.visible ? "" : " hidden") +
                     ", started at this scale " + text(fe.box) + (fe.visible ? "" : " hidden"));
            }
        }
    }
    comparePixels(what + " client area", movedWindow, freshWindow);
}

void setField(win::TForm1& form, const char* name, const wchar_t* value)
{
    SetWindowTextW(form.built().control(name), value);
}

// A hit: the tank, the markers, the burst, the medal and the result shown.
void shoot(win::TForm1& form)
{
    setField(form, "Edit1", L"800");
    form.BitBtn1Click();
    setField(form, "Edit2", L"100");
    setField(form, "Edit3", L"27");
    form.Button2Click();
    form.Button1Click();
    UpdateWindow(form.handle());
    pump();
}

}  // namespace

int wmain()
{
    win::startProgram(GetModuleHandleW(nullptr));
    const int screen = win::dotsPerInch();
    const win::WindowSet moved = win::createWindowSet();
    moved.Form1->show(SW_SHOWNOACTIVATE);
    shoot(*moved.Form1);

    // The client area at each scale, rounded as the Qt program rounds it.
    constexpr struct {
        int dpi;
        LONG width;
        LONG height;
    } Scales[] = {{120, 1266, 621}, {144, 1520, 746}, {192, 2026, 994}, {96, 1013, 497}};
    std::vector<win::WindowSet> kept;  // windows live as long as the program
    for (const auto& scale : Scales) {
        const std::string at = std::to_string(scale.dpi) + " dpi:";
        win::setScale(scale.dpi);
        kept.push_back(win::createWindowSet());
        const win::WindowSet& fresh = kept.back();
        fresh.Form1->show(SW_SHOWNOACTIVATE);
        shoot(*fresh.Form1);

        changeScale(moved.Form1->handle(), fresh.Form1->handle(), scale.dpi);
        for (std::size_t i = 0; i < moved.dialogs.size(); ++i) {
            changeScale(moved.dialogs[i]->handle(), fresh.dialogs[i]->handle(), scale.dpi);
        }
        UpdateWindow(moved.Form1->handle());
        pump();

        RECT client{};
        GetClientRect(moved.Form1->handle(), &client);
        if (client.right != scale.width || client.bottom != scale.height) {
            fail(at + " Form1: client area " + text(client) + ", not " + std::to_string(scale.width) + "x" +
                 std::to_string(scale.height));
        }
        compareWindows(at + " Form1", moved.Form1->handle(), moved.Form1->built(), fresh.Form1->handle(),
                       fresh.Form1->built());
        for (std::size_t i = 0; i < moved.dialogs.size(); ++i) {
            compareWindows(at + " " + moved.dialogs[i]->form().name, moved.dialogs[i]->handle(),
                           moved.dialogs[i]->built(), fresh.dialogs[i]->handle(), fresh.dialogs[i]->built());
        }
        ShowWindow(fresh.Form1->handle(), SW_HIDE);
        std::printf("%s compared (the windows started at %d dpi)\n", at.c_str(), screen);
    }
    std::printf("%d differences\n", failures);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
