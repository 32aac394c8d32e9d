// Залпомер for Windows: creates its windows, shows the range and runs until it is closed.

#include "keyboard.h"
#include "windowset.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    win::startProgram(instance);
    win::WindowSet windows = win::createMainWindow();
    windows.Form1->show(show);
    win::addDialogs(windows);
    win::runMessages([] { return false; });
    return 0;
}
