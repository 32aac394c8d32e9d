#pragma once
// Every window but the main one: built from its declaration, shown modal over
// its owner, closed by its default button (or the close box), and kept with
// what it holds (the history text the pupil typed stays) for the next time.
// Screen readers find its controls and what it paints that means something
// (a picture that carries words has them as its description).

#include "accessibility.h"
#include "builder.h"

namespace win {

class InfoDialog : public Canvas, private AccessibleSource {
public:
    InfoDialog(const forms::Form& form, HWND owner);

    // Shows the dialog and returns once it is closed; the owner waits disabled.
    void showModal();
    [[nodiscard]] const BuiltWindow& built() const noexcept { return built_; }
    [[nodiscard]] const forms::Form& form() const noexcept { return form_; }

protected:
    LRESULT message(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void close();
    [[nodiscard]] std::vector<AccessibleItem> accessibleItems() const override;

    const forms::Form& form_;
    HWND owner_;
    BuiltWindow built_;
    HWND ok_ = nullptr;
    IAccessible* accessible_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool placed_ = false;
    bool open_ = false;
};

}  // namespace win
