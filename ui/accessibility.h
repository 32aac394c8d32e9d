#pragma once
// What assistive technology learns about the windows beyond Qt's defaults.

class QAction;
class QString;

namespace ui {

// Lets screen readers read a menu entry's status tip as its description;
// Qt's own menu items have a name only. Safe to call more than once.
void installMenuAccessibility();

// Marks an action so that its accessible description is its status tip.
void describeMenuEntry(QAction* action, const QString& description);

}  // namespace ui
