#pragma once
// TForm1, the main window: the range under its menu bar and its three
// button handlers; the rest of what it does is declared.

#include "accessibility.h"
#include "builder.h"
#include "infodialog.h"

#include "scene.h"

#include <string_view>
#include <vector>

namespace win {

class TForm1 : public Canvas, private AccessibleSource {
public:
    TForm1();

    // The windows the menu may open, found by their declared names.
    void setWindows(std::vector<InfoDialog*> windows) { windows_ = std::move(windows); }
    void show(int how);
    [[nodiscard]] const BuiltWindow& built() const noexcept { return built_; }
    [[nodiscard]] const range::RangeScene& scene() const noexcept { return scene_; }

    void BitBtn1Click();
    void Button2Click();
    void Button1Click();

protected:
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HMENU buildMenu();
    void readFields();
    void run(void (*command)(range::RangeScene&));
    void showScene();
    void focusFirstField();
    // What a declared button or menu entry does.
    void perform(forms::Command command, std::string_view opens);
    void showModal(std::string_view name) const;
    // Says what the declaration has a screen reader hear after the command's button.
    void announceCommand(forms::Command command);
    // Screen readers find the controls in Tab order, then the result as painted.
    [[nodiscard]] std::vector<AccessibleItem> accessibleItems() const override;

    range::RangeScene scene_;
    BuiltWindow built_;
    std::vector<HWND> fields_;  // in declaration order
    HWND fire_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::vector<InfoDialog*> windows_;
    IAccessible* accessible_ = nullptr;
};

}  // namespace win
