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

// What the fields and the text box share: their whole text to read and
// edit, its pieces answered by accessibility_text, one run of attributes.
template <class Widget>
class TextControlAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit TextControlAccessible(Widget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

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
        return t == QAccessible::Value ? allText() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !control()->isReadOnly();
        s.readOnly = control()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Text.
    int selectionCount() const override
    {
        int start = 0;
        int end = 0;
        selection(0, &start, &end);
        return start != end ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    QString text(int startOffset, int endOffset) const override
    {
        return allText().mid(startOffset, endOffset - startOffset);
    }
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
        return textAt(allText(), offset, type, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        return textBefore(allText(), offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        return textAfter(allText(), offset, type, startOffset, endOffset);
    }

    // Editing.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

protected:
    Widget* control() const { return static_cast<Widget*>(widget()); }
    [[nodiscard]] virtual QString allText() const = 0;
};

// A field: its text for reading and editing, and its painted caption as its label.
class FieldAccessible : public TextControlAccessible<Field> {
public:
    using TextControlAccessible::TextControlAccessible;

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) != 0) {
            if (QAccessibleInterface* label = captionOf(control())) {
                found.append({label, QAccessible::Label});
            }
        }
        return found;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && control()->hasSelectedText()) {
            *startOffset = control()->selectionStart();
            *endOffset = control()->selectionEnd();
        }
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            control()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            control()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return control()->cursorPosition(); }
    void setCursorPosition(int position) override { control()->setCursorPosition(position); }
    int characterCount() const override { return static_cast<int>(control()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect before = control()->caretRectAt(offset);
        const QRect after = control()->caretRectAt(offset + 1);
        const QRect local(before.center().x(), before.top(), std::max(1, after.center().x() - before.center().x()),
                          before.height());
        return {control()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return control()->cursorPositionAt(control()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { control()->setCursorPosition(endIndex); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        control()->setText(control()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QString allText() const override { return control()->text(); }
};

// The history's text box: Qt's own answer for it gives a piece before the
// first character, and shares the line edit's endless word search.
class MemoAccessible : public TextControlAccessible<Memo> {
public:
    using TextControlAccessible::TextControlAccessible;

    QAccessible::State state() const override
    {
        QAccessible::State s = TextControlAccessible::state();
        s.multiLine = true;
        return s;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = control()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0) {
            QTextCursor cursor = control()->textCursor();
            cursor.clearSelection();
            control()->setTextCursor(cursor);
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0) {
            QTextCursor cursor = at(startOffset);
            cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
            control()->setTextCursor(cursor);
        }
    }
    int cursorPosition() const override { return control()->textCursor().position(); }
    void setCursorPosition(int position) override { control()->setTextCursor(at(position)); }
    int characterCount() const override { return control()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        const QRect before = control()->cursorRect(at(offset));
        const QRect after = control()->cursorRect(at(offset + 1));
        const int width = after.top() == before.top() ? std::max(1, after.left() - before.left()) : 1;
        const QRect local(before.left(), before.top(), width, before.height());
        return {control()->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return control()->cursorForPosition(control()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        control()->setTextCursor(at(startIndex));
        control()->ensureCursorVisible();
    }
    // Lines as the box shows them; every other piece as the base answers it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override
    {
        if (type != QAccessible::LineBoundary) {
            return TextControlAccessible::textAtOffset(offset, type, startOffset, endOffset);
        }
        const QString all = allText();
        const TextPiece line = lineAt(all, offset);
        *startOffset = line.start;
        *endOffset = line.end;
        return all.mid(line.start, line.end - line.start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override
    {
        if (type != QAccessible::LineBoundary) {
            return TextControlAccessible::textBeforeOffset(offset, type, startOffset, endOffset);
        }
        const TextPiece line = lineAt(allText(), offset);
        if (line.start == 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        return textAtOffset(line.start - 1, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override
    {
        if (type != QAccessible::LineBoundary) {
            return TextControlAccessible::textAfterOffset(offset, type, startOffset, endOffset);
        }
        const QString all = allText();
        const TextPiece line = lineAt(all, offset);
        if (line.end >= all.size()) {
            *startOffset = *endOffset = static_cast<int>(all.size());
            return {};
        }
        return textAtOffset(line.end, type, startOffset, endOffset);
    }

    // Editing, within the text box's limit.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        QTextCursor cursor = at(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        const int room = Memo::MaxLength - (characterCount() - (cursor.selectionEnd() - cursor.selectionStart()));
        cursor.insertText(text.left(std::max(0, room)));
    }

private:
    QString allText() const override { return control()->toPlainText(); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor at(int offset) const
    {
        QTextCursor cursor(control()->document());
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
        const QTextBlock block = control()->document()->findBlock(paragraph.start);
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
