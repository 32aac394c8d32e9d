/*
 * Sets the process up and builds every window. startProgram fixes the starting scale, the common
 * controls and the window classes. The main window is then made alone, and the dialogs are added
 * afterwards, one for each declared form other than the main one, each owned by the main window's
 * handle. The main window receives plain pointers to the dialogs, which stay valid while the
 * WindowSet's unique pointers hold them.
 */
#include "windowset.h"

#include "look.h"
#include "picture.h"

#include "windows.h"  // the declared windows (forms/), not the system header

#include <commctrl.h>

namespace win {

namespace {

// The scale of the screen the main window opens on; Windows 8.1 and later
// tell it per monitor, Windows 7 only for the whole system.
int startingDotsPerInch()
{
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Looked up by name, so the program still runs where the library or GetDpiForMonitor is
    // absent; the library is left loaded.
    HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shcore != nullptr) {
        auto forMonitor =
            reinterpret_cast<DpiForMonitor>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0;
        UINT y = 0;
        // The main window's declared top-left corner picks the monitor; a point on no monitor
        // falls back to the primary one.
        const POINT corner{forms::Form1.left, forms::Form1.top};
        if (forMonitor != nullptr &&
            SUCCEEDED(forMonitor(MonitorFromPoint(corner, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y)) && x > 0) {
            return static_cast<int>(x);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

void startProgram(HINSTANCE instance)
{
    setScale(startingDotsPerInch());
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    Window::registerClasses(instance);
}

InfoDialog* WindowSet::dialog(std::string_view name) const noexcept
{
    for (const auto& d : dialogs) {
        if (d->form().name == name) {
            return d.get();
        }
    }
    return nullptr;
}

WindowSet createWindowSet()
{
    WindowSet set = createMainWindow();
    addDialogs(set);
    return set;
}

WindowSet createMainWindow()
{
    WindowSet set;
    set.Form1 = std::make_unique<TForm1>();
    return set;
}

void addDialogs(WindowSet& set)
{
    for (const forms::Form* form : forms::Windows) {
        if (form != &forms::Form1) {
            set.dialogs.push_back(std::make_unique<InfoDialog>(*form, set.Form1->handle()));
        }
    }
    std::vector<InfoDialog*> windows;
    for (const auto& d : set.dialogs) {
        windows.push_back(d.get());
    }
    set.Form1->setWindows(std::move(windows));
}

}  // namespace win
