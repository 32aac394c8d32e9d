#pragma once
// The keyboard rules every window shares, applied in the message loop before
// a key reaches its control: Tab and Shift+Tab move through the controls,
// Enter presses the focused button (or else the window's default one),
// Escape closes an information dialog, Alt with a character does nothing.

#include <windows.h>

namespace win {

// True when the rules took the message.
[[nodiscard]] bool applyKeyboardRules(const MSG& message);

// Presses a button as a click would, if it is enabled.
void press(HWND button);

// Runs messages until done() is true or the program quits.
template <typename Done>
void runMessages(Done done)
{
    MSG message{};
    while (!done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the outer loop
            return;
        }
        if (got < 0) {
            return;
        }
        if (!applyKeyboardRules(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace win
