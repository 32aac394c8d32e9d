// The fields and the history's text box as screen readers read and edit
// them, with text pieces of our own (accessibility_text) where Qt's are
// faulty.

#include "accessibility_parts.h"

#include "accessibility_text.h"
#include "field.h"
#include "memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace ui {

namespace {

// A field: its text for reading and editing, and its painted caption as its label.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(Field* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            return field()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) != 0) {
            if (QAccessibleInterface* label = captionOf(field())) {
                found.append({label, QAccessible::Label});
            }
        }
        return found;
    }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            field()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            field()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect before = field()->caretRectAt(offset);
        const QRect after = field()->caretRectAt(offset + 1);
        const QRect local(before.center().x(), before.top(), std::max(1, after.center().x() - before.center().x()),
                          before.height());
        return {field()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { field()->setCursorPosition(endIndex); }
    // The text has one look throughout: one run of attributes covers it all
    // (a reader joins empty runs into a range one character short).
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override
    {
        return textAt(field()->text(), offset, type, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return textBefore(field()->text(), offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return textAfter(field()->text(), offset, type, startOffset, endOffset);
    }

    // Editing.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    Field* field() const { return static_cast<Field*>(widget()); }
};

// The history's text box: Qt's own answer for it gives a piece before the
// first character, and shares the line edit's endless word search.
class MemoAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit MemoAccessible(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? memo()->toPlainText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !memo()->isReadOnly();
        s.readOnly = memo()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = memo()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            QTextCursor cursor = memo()->textCursor();
            cursor.clearSelection();
            memo()->setTextCursor(cursor);
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            QTextCursor cursor = at(startOffset);
            cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
            memo()->setTextCursor(cursor);
        }
    }
    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override { memo()->setTextCursor(at(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        return memo()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return memo()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        const QRect before = memo()->cursorRect(at(offset));
        const QRect after = memo()->cursorRect(at(offset + 1));
        const int width = after.top() == before.top() ? std::max(1, after.left() - before.left()) : 1;
        const QRect local(before.left(), before.top(), width, before.height());
        return {memo()->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return memo()->cursorForPosition(memo()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        memo()->setTextCursor(at(startIndex));
        memo()->ensureCursorVisible();
    }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override
    {
        const QString all = memo()->toPlainText();
        if (type == QAccessible::LineBoundary) {
            const TextPiece line = lineAt(all, offset);
            *startOffset = line.start;
            *endOffset = line.end;
            return all.mid(line.start, line.end - line.start);
        }
        return textAt(all, offset, type, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        const QString all = memo()->toPlainText();
        if (type == QAccessible::LineBoundary) {
            const TextPiece line = lineAt(all, offset);
            if (line.start == 0) {
                *startOffset = *endOffset = 0;
                return {};
            }
            return textAtOffset(line.start - 1, type, startOffset, endOffset);
        }
        return textBefore(all, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        const QString all = memo()->toPlainText();
        if (type == QAccessible::LineBoundary) {
            const TextPiece line = lineAt(all, offset);
            if (line.end >= all.size()) {
                *startOffset = *endOffset = static_cast<int>(all.size());
                return {};
            }
            return textAtOffset(line.end, type, startOffset, endOffset);
        }
        return textAfter(all, offset, type, startOffset, endOffset);
    }

    // Editing, within the text box's limit.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        QTextCursor cursor = at(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        const int room = Memo::MaxLength - (characterCount() - (cursor.selectionEnd() - cursor.selectionStart()));
        cursor.insertText(text.left(std::max(0, room)));
    }

private:
    Memo* memo() const { return static_cast<Memo*>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor at(int offset) const
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(clamped(offset));
        return cursor;
    }

    // The line as the box shows it, wrapped at its width; a paragraph not yet
    // laid out counts as one line.
    TextPiece lineAt(const QString& all, int offset) const
    {
        const TextPiece paragraph = pieceAt(all, offset, QAccessible::ParagraphBoundary);
        if (paragraph.start == paragraph.end) {
            return paragraph;
        }
        const QTextBlock block = memo()->document()->findBlock(paragraph.start);
        const QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->lineCount() == 0) {
            return paragraph;
        }
        const int inBlock = std::clamp(std::min(offset, static_cast<int>(all.size()) - 1) - paragraph.start, 0,
                                       std::max(0, block.length() - 1));
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid()) {
            return paragraph;
        }
        const int start = paragraph.start + line.textStart();
        const bool last = line.lineNumber() == layout->lineCount() - 1;
        return {start, last ? paragraph.end : start + line.textLength()};
    }
};

}  // namespace

QAccessibleInterface* fieldInterface(Field* field)
{
    return new FieldAccessible(field);
}

QAccessibleInterface* memoInterface(Memo* memo)
{
    return new MemoAccessible(memo);
}

}  // namespace ui
