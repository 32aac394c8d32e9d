#pragma once
// Every window of the program, created once at start in a fixed order.

#include <memory>

class QWidget;

namespace ui {

class TForm1;
class TAboutBox;
class TForm3;
class TAboutBox1;
class TOKBottomDlg;
class TOKBottomDlg1;
class TOKBottomDlg2;

struct WindowSet {
    // The main window owns the others (they close and die with it).
    std::unique_ptr<TForm1> Form1;
    TAboutBox* AboutBox = nullptr;
    TForm3* Form3 = nullptr;
    TAboutBox1* AboutBox1 = nullptr;
    TOKBottomDlg* OKBottomDlg = nullptr;
    TOKBottomDlg1* OKBottomDlg1 = nullptr;
    TOKBottomDlg2* OKBottomDlg2 = nullptr;

    WindowSet();
    WindowSet(WindowSet&&) noexcept;
    WindowSet& operator=(WindowSet&&) noexcept;
    ~WindowSet();
};

// Creates the seven windows, the main window first, all hidden, and wires
// the main menu to the dialogs.
[[nodiscard]] WindowSet createWindowSet();

}  // namespace ui
