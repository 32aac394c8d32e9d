#pragma once
// What screen readers learn: every control's name and description from its
// declaration, and a spoken notification of each shot's result.

#include "form.h"

#include <windows.h>

#include <string_view>

namespace win {

// Names a control after its declaration (fields by their captions).
void nameControl(HWND control, const forms::Element& declaration);

// Says the text once through UI Automation, where Windows offers
// notifications (Windows 10 1709 and later); does nothing elsewhere.
void announce(HWND window, std::wstring_view text);

}  // namespace win
