#pragma once
// What screen readers learn: every control's name and description from its
// declaration, and a spoken notification of each shot's result.

#include "form.h"

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <string_view>
#include <vector>

namespace win {

// Names a control after its declaration (fields by their captions).
void nameControl(HWND control, const forms::Element& declaration);

// Says the text once through UI Automation, where Windows offers
// notifications (Windows 10 1709 and later); does nothing elsewhere.
void announce(HWND window, std::wstring_view text);

// One thing a screen reader finds in a window's client area: a control, or
// a text that is only painted.
struct AccessibleItem {
    HWND control = nullptr;  // a control: its state is read from its window
    long role = 0;           // ROLE_SYSTEM_...
    std::wstring name;
    std::wstring value;      // fields: their text
    std::wstring description;  // what it says beyond its name (a picture: the words it carries)
    HWND canvas = nullptr;   // a painted text: the window that paints it
    RECT box{};              // ... and where, in that window's client area
    bool visible = true;
};

// What a client area holds now.
class AccessibleSource {
public:
    [[nodiscard]] virtual std::vector<AccessibleItem> accessibleItems() const = 0;

protected:
    ~AccessibleSource() = default;
};

// The client area as MSAA shows it: an object named `name` whose children
// are the source's items, in their order. It lives as long as the program.
[[nodiscard]] IAccessible* makeClientAccessible(HWND window, std::wstring name, const AccessibleSource& source);

// The answer to WM_GETOBJECT: the client object for OBJID_CLIENT, 0 (what
// Windows makes by default) for anything else.
[[nodiscard]] LRESULT answerGetObject(IAccessible* client, WPARAM wParam, LPARAM lParam);

}  // namespace win
