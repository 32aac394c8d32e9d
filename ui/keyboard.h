#pragma once
// Keyboard rules of the platform the program was first written for, which
// Qt does not follow on its own: Enter presses the focused push button, and
// Alt or Super with a letter never types into a field (there are no
// accelerators, and Super's keys are the desktop's).

class QObject;

namespace ui {

// Installs the rules for every window of the application.
void installKeyboardRules(QObject* application);

}  // namespace ui
