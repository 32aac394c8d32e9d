#pragma once
// Keyboard rules of the platform the program was first written for, which
// Qt does not follow on its own: Enter presses the focused push button, and
// Alt or Super with a letter never types into a field (there are no
// accelerators, and Super's keys are the desktop's); F10 opens the menu
// bar's first menu.

class QMenuBar;
class QObject;

namespace ui {

// Installs the rules for every window of the application.
void installKeyboardRules(QObject* application);

// Highlights the menu bar's current entry while the bar has the keyboard focus
// (a tapped Alt), which the style otherwise shows only for an open menu.
void showKeyboardFocus(QMenuBar* bar);

}  // namespace ui
