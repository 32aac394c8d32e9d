/*
 * Applies the shared keyboard rules to each message before it is dispatched. Small helpers
 * classify a window by its class name and style, moveFocus walks the tab order, and press sends
 * the parent the same WM_COMMAND a click would. applyKeyboardRules takes the top-level ancestor
 * and the focused window and handles Tab, Enter and Escape key-downs. It also swallows those
 * characters in single-line fields and any Alt-character except Alt+Space, returning true so the
 * loop skips TranslateMessage and DispatchMessage.
 */
#include "keyboard.h"

#include <cwchar>

namespace win {

namespace {

bool isClass(HWND window, const wchar_t* name)
{
    // The names compared here all fit in sixteen characters; a longer class name comes back cut
    // short and so matches none of them. The comparison ignores case.
    wchar_t found[16] = {};
    return window != nullptr && GetClassNameW(window, found, 16) > 0 && _wcsicmp(found, name) == 0;
}

bool isButton(HWND window)
{
    return isClass(window, L"BUTTON");
}

bool isMultiLine(HWND window)
{
    return isClass(window, L"EDIT") && (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) != 0;
}

bool held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

HWND defaultButton(HWND top)
{
    // Walks the tab order once round and stops when it returns to the first stop, so a window with
    // no default push button gives null instead of looping.
    for (HWND child = GetNextDlgTabItem(top, nullptr, FALSE), first = child; child != nullptr;) {
        // The low four style bits are the button type; only a default push button counts.
        if (isButton(child) && (GetWindowLongW(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) {
            return child;
        }
        child = GetNextDlgTabItem(top, child, FALSE);
        if (child == first) {
            break;
        }
    }
    return nullptr;
}

void moveFocus(HWND top, HWND focus, bool backwards)
{
    // Focus outside this window, or on the window itself, counts as none, so the walk starts at
    // the ends of the tab order.
    HWND from = focus != nullptr && focus != top && IsChild(top, focus) ? focus : nullptr;
    HWND next = GetNextDlgTabItem(top, from, backwards ? TRUE : FALSE);
    if (from == nullptr && backwards) {
        next = GetNextDlgTabItem(top, nullptr, TRUE);
    }
    if (next == nullptr) {
        return;
    }
    SetFocus(next);
    // A field reached by Tab has its text selected, ready to be typed over.
    if (isClass(next, L"EDIT") && !isMultiLine(next)) {
        SendMessageW(next, EM_SETSEL, 0, -1);
    }
}

}  // namespace

void press(HWND button)
{
    if (button != nullptr && IsWindowEnabled(button) && IsWindowVisible(button)) {
        SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
}

bool applyKeyboardRules(const MSG& message)
{
    if (message.hwnd == nullptr) {
        return false;
    }
    HWND top = GetAncestor(message.hwnd, GA_ROOT);
    HWND focus = GetFocus();
    if (message.message == WM_KEYDOWN) {
        const bool control = held(VK_CONTROL);
        const bool alt = held(VK_MENU);
        switch (message.wParam) {
        case VK_TAB:
            if (control || alt) {
                return false;
            }
            moveFocus(top, focus, held(VK_SHIFT));
            return true;
        case VK_RETURN: {
            if (control || alt || held(VK_SHIFT)) {
                return false;
            }
            // Bit 30 is the key's previous state, set on auto-repeat, so holding Enter presses a
            // button only once.
            const bool repeated = (message.lParam & (1L << 30)) != 0;
            if (isButton(focus)) {
                // Enter presses the focused button itself.
                if (!repeated) {
                    press(focus);
                }
                return true;
            }
            if (isMultiLine(focus)) {
                return false;  // a new line
            }
            if (!repeated) {
                // press ignores a null button, so in a window without a default button Enter is
                // simply swallowed.
                press(defaultButton(top));
            }
            return true;
        }
        case VK_ESCAPE:
            // An information dialog closes, as its close box closes it; the
            // main window has nothing to cancel.
            if (isClass(top, L"ZalpomerDialog")) {
                PostMessageW(top, WM_CLOSE, 0, 0);
            }
            return true;
        default:
            return false;
        }
    }
    if (message.message == WM_CHAR && (message.wParam == L'\t' || message.wParam == L'\r' || message.wParam == 0x1B) &&
        !isMultiLine(message.hwnd)) {
        return true;  // no beep from a single-line field
    }
    // Alt with a character reaches no control: no entry has an accelerator.
    if (message.message == WM_SYSCHAR && message.wParam != L' ') {
        return true;
    }
    return false;
}

}  // namespace win
