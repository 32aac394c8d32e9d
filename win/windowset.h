#pragma once
// Every window of the program, created at start in the declared order and
// kept until it ends.

#include "Unit1.h"

#include <memory>
#include <vector>

namespace win {

// Once per process before any window: the screen's scale, the embedded
// faces, the window classes and the common controls.
void startProgram(HINSTANCE instance);

struct WindowSet {
    std::unique_ptr<TForm1> Form1;
    std::vector<std::unique_ptr<InfoDialog>> dialogs;  // AboutBox, Form3, AboutBox1, OKBottomDlg, ...
    [[nodiscard]] InfoDialog* dialog(std::string_view name) const noexcept;
};

[[nodiscard]] WindowSet createWindowSet();

}  // namespace win
