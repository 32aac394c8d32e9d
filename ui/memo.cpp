#include "memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

namespace ui {

Memo::Memo(const QString& text, QWidget* parent) : QPlainTextEdit(parent)
{
    setPlainText(text);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) { noteChange(removed, added); });
}

void Memo::noteChange(int removed, int added)
{
    QTextDocument* text = document();
    if (!text->isUndoRedoEnabled()) {
        // This edit ran without undo, so the document dropped the text that
        // only the history kept; from here on undo remembers again.
        text->setUndoRedoEnabled(true);
        remembered_ = 0;
        return;
    }
    remembered_ += removed + added;
    if (remembered_ > UndoBudget) {
        // Forgets the history now; its text is freed at the next edit.
        text->setUndoRedoEnabled(false);
    }
}

int Memo::room() const
{
    // characterCount() counts the paragraph separator after the last line.
    const int selected = static_cast<int>(textCursor().selectedText().size());
    return MaxLength - (document()->characterCount() - 1) + selected;
}

void Memo::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || !source->hasText()) {
        return;
    }
    const QString text = source->text();
    const int fits = std::max(0, room());
    if (text.size() <= fits) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // As much as fits, like a text box with a limit.
    textCursor().insertText(text.left(fits));
    ensureCursorVisible();
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool types = !typed.isEmpty() && (typed.at(0).isPrint() || event->key() == Qt::Key_Return
                                            || event->key() == Qt::Key_Enter);
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (types && !command && room() < typed.size()) {
        event->accept();  // full
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace ui
