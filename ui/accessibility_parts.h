#pragma once
// The accessible interfaces of the program's own widgets, a file per family
// (menu entries, canvases, text controls); accessibility.cpp gives them to Qt.

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace ui {

class Canvas;
class Field;
class Memo;

// A described menu or menu bar entry, or nullptr for anything else.
[[nodiscard]] QAccessibleInterface* menuEntryInterface(const QString& key, QObject* object);

[[nodiscard]] QAccessibleInterface* canvasInterface(Canvas* canvas);

// The painted caption given to field by labelField, or nullptr.
[[nodiscard]] QAccessibleInterface* captionOf(QWidget* field);

[[nodiscard]] QAccessibleInterface* fieldInterface(Field* field);

// Sends an event of the program's own accessible objects.
void tell(QAccessibleEvent& event);
[[nodiscard]] QAccessibleInterface* memoInterface(Memo* memo);

}  // namespace ui
