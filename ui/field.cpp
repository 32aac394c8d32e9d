#include "field.h"

#include "accessibility.h"

#include <QFontMetrics>

#include <limits>

namespace ui {

Field::Field(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    // The toolkit cuts text at 32767 characters; the drill converts all of it.
    setMaxLength(std::numeric_limits<int>::max());
}

QRect Field::caretRectAt(int offset) const
{
    const QRect here = cursorRect();
    const QFontMetrics metrics(font());
    const QString shown = displayText();
    const int dx = metrics.horizontalAdvance(shown.left(offset)) - metrics.horizontalAdvance(shown.left(cursorPosition()));
    return here.translated(dx, 0);
}

// Tab selects the whole text as the focus arrives, and leaving deselects
// it. Neither change is announced on its own: the focus event that follows
// reads the field with its selection, or moves the reader to the next
// control, and a screen reader said the value twice on the way in ("800
// selected", then the field) and "Text unselected" on the way out.
void Field::focusInEvent(QFocusEvent* event)
{
    silently([&] { QLineEdit::focusInEvent(event); });
}

void Field::focusOutEvent(QFocusEvent* event)
{
    silently([&] { QLineEdit::focusOutEvent(event); });
    forgetHistory();
}

void Field::forgetHistory()
{
    if (!isUndoAvailable() && !isRedoAvailable()) {
        return;
    }
    // Setting the text is the only way to drop the history. Text, caret and
    // selection end as they were, so a screen reader is told nothing.
    silently([this] {
        const int cursor = cursorPosition();
        const int selectionStart = this->selectionStart();
        const auto selectionLength = selectedText().size();
        const bool caretAtStart = selectionStart >= 0 && cursor == selectionStart;
        setText(text());
        if (selectionStart >= 0) {
            // The caret stays at the end of the selection it was at.
            if (caretAtStart) {
                setSelection(selectionStart + static_cast<int>(selectionLength), -static_cast<int>(selectionLength));
            } else {
                setSelection(selectionStart, static_cast<int>(selectionLength));
            }
        } else {
            setCursorPosition(cursor);
        }
    });
}

}  // namespace ui
