#pragma once
// Every window of the program, created at start in the declared order and
// kept until it ends.

#include "Unit1.h"

#include <memory>
#include <vector>

namespace win {

// Once per process before any window: the screen's scale, the window
// classes and the common controls.
void startProgram(HINSTANCE instance);

struct WindowSet {
    std::unique_ptr<TForm1> Form1;
    std::vector<std::unique_ptr<InfoDialog>> dialogs;  // AboutBox, Form3, AboutBox1, OKBottomDlg, ...
    [[nodiscard]] InfoDialog* dialog(std::string_view name) const noexcept;
};

// Every window: the main window, then the dialogs.
[[nodiscard]] WindowSet createWindowSet();

// The main window alone, then the dialogs added to it: the program shows
// its first frame between the two, so the pupil does not wait for windows
// that most lessons never open.
[[nodiscard]] WindowSet createMainWindow();
void addDialogs(WindowSet& set);

}  // namespace win
