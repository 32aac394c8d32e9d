#pragma once
// TForm1, the main window: the range under its menu bar, its three button
// handlers and its menu's handlers.

#include "builder.h"
#include "infodialog.h"

#include "scene.h"

#include <array>

namespace win {

// The windows the menu opens.
struct MenuDialogs {
    InfoDialog* about = nullptr;
    InfoDialog* instruction = nullptr;
    InfoDialog* theory = nullptr;
    InfoDialog* history = nullptr;
};

class TForm1 : public Canvas {
public:
    TForm1();

    void setMenuDialogs(const MenuDialogs& dialogs) noexcept { dialogs_ = dialogs; }
    void show(int how);
    [[nodiscard]] const BuiltWindow& built() const noexcept { return built_; }
    [[nodiscard]] const range::RangeScene& scene() const noexcept { return scene_; }

    void BitBtn1Click();
    void Button2Click();
    void Button1Click();
    void N3Click();
    void N4Click();
    void N6Click();
    void N5Click();
    void N2Click();

protected:
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HMENU buildMenu();
    void readFields();
    void run(void (*command)(range::RangeScene&));
    void showScene();
    void focusFirstField();
    static void showModal(InfoDialog* dialog);

    range::RangeScene scene_;
    BuiltWindow built_;
    std::array<HWND, 3> fields_{};
    HWND fire_ = nullptr;
    HWND lastFocus_ = nullptr;
    MenuDialogs dialogs_;
};

}  // namespace win
