// Залпомер for Windows: creates its windows, shows the range and runs until it is closed.

#include "keyboard.h"
#include "windowset.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // Held while the program runs, so that its installer and uninstaller can
    // tell and refuse to replace or remove it; released by Windows on exit.
    CreateMutexW(nullptr, FALSE, ZALPOMER_MUTEX);
    win::startProgram(instance);
    win::WindowSet windows = win::createMainWindow();
    windows.Form1->show(show);
    win::addDialogs(windows);
    win::runMessages([] { return false; });
    return 0;
}
