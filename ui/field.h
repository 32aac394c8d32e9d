#pragma once
// A single-line field: keeps whatever is typed or pasted, and forgets its
// undo history when the focus leaves it, so a lesson's typing cannot grow
// the program's memory without bound.

#include <QLineEdit>

namespace ui {

class Field : public QLineEdit {
    Q_OBJECT
public:
    Field(const QString& text, QWidget* parent);

    // The caret's rectangle before character offset, in the field's coordinates.
    [[nodiscard]] QRect caretRectAt(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void forgetHistory();
};

}  // namespace ui
