// The program as it starts, quitting once the main window's first frame is
// painted: what the start-up benchmark times against bare_window.exe.

#include "windowset.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    win::startProgram(instance);
    // As the program starts: the main window, its first frame, and only
    // then the dialogs (which this probe, quitting, never makes).
    const win::WindowSet windows = win::createMainWindow();
    windows.Form1->show(show);  // paints the first frame before it returns
    GdiFlush();
    return 0;
}
