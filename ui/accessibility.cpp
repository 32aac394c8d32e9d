#include "accessibility.h"

#include "accessibility_text.h"
#include "canvas.h"
#include "field.h"
#include "memo.h"

#include "form.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWidget>

#include <vector>

namespace ui {

namespace {

constexpr const char* DescribedProperty = "zalpomerDescribed";

// A menu or menu bar entry with a name, a description and a press action.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuEntryAccessible(QAction* action, QWidget* owner) : action_(action), owner_(owner) {}

    bool isValid() const override { return !action_.isNull() && !owner_.isNull(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && action_->menu() != nullptr ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QString(action_->text()).remove(QLatin1Char('&'));
        case QAccessible::Description:
            return action_->statusTip();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QRect local;
        if (auto* menu = qobject_cast<QMenu*>(owner_.data())) {
            local = menu->actionGeometry(action_);
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) {
            local = bar->actionGeometry(action_);
        }
        return QRect(owner_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QAction* action = action_.data();
        const QWidget* owner = owner_.data();
        if (action == nullptr || owner == nullptr) {
            s.invalid = true;
            return s;
        }
        s.disabled = !action->isEnabled();
        s.invisible = !action->isVisible() || !owner->isVisible();
        s.focusable = true;
        s.hasPopup = action->menu() != nullptr;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && action_->isEnabled()) {
            if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()); bar != nullptr && action_->menu() != nullptr) {
                bar->setActiveAction(action_);
            } else {
                action_->trigger();
            }
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> action_;
    QPointer<QWidget> owner_;
};

QAccessibleInterface* describedEntries(const QString& key, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (key != QStringLiteral("QAction") || action == nullptr || !action->property(DescribedProperty).toBool()) {
        return nullptr;
    }
    for (QObject* associated : action->associatedObjects()) {
        if (auto* owner = qobject_cast<QWidget*>(associated);
            owner != nullptr && (qobject_cast<QMenu*>(owner) != nullptr || qobject_cast<QMenuBar*>(owner) != nullptr)) {
            return new MenuEntryAccessible(action, owner);
        }
    }
    return nullptr;
}


constexpr const char* CaptionProperty = "zalpomerCaption";

// Something a canvas shows that is not a widget of its own: a leaf of the
// canvas's accessible tree.
class CanvasPartAccessible : public QAccessibleInterface {
public:
    explicit CanvasPartAccessible(Canvas* canvas) : canvas_(canvas) {}

    bool isValid() const override { return canvas_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return canvas_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    Canvas* canvas_;
};

// A painted label, picture or marker: a reader finds it where it is drawn,
// labels by their text and pictures by their short description.
class PaintedAccessible : public CanvasPartAccessible {
public:
    PaintedAccessible(Canvas* canvas, int index) : CanvasPartAccessible(canvas), index_(index) {}

    QString text(QAccessible::Text t) const override
    {
        const PaintedElement& e = element();
        const bool label = e.declaration->kind == forms::Kind::Label;
        switch (t) {
        case QAccessible::Name:
            return label ? e.text : QString::fromUtf8(e.declaration->description);
        case QAccessible::Description:
            return label ? QString::fromUtf8(e.declaration->description) : QString();
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        const QRect box = element().box;
        return {canvas_->mapToGlobal(box.topLeft()), box.size()};
    }

    QAccessible::Role role() const override
    {
        return element().declaration->kind == forms::Kind::Label ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !element().visible || !canvas_->isVisible();
        s.offscreen = s.invisible || !canvas_->rect().intersects(element().box);
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        if ((match & QAccessible::Labelled) != 0) {
            for (QWidget* field : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (field->property(CaptionProperty).toInt() == index_ + 1) {
                    found.append({QAccessible::queryAccessibleInterface(field), QAccessible::Labelled});
                }
            }
        }
        return found;
    }

private:
    const PaintedElement& element() const { return canvas_->element(index_); }

    int index_;
};

// What a canvas last announced; readers speak it when it appears.
class NotificationAccessible : public CanvasPartAccessible {
public:
    explicit NotificationAccessible(Canvas* canvas) : CanvasPartAccessible(canvas) {}

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return {canvas_->mapToGlobal(QPoint(0, 0)), QSize(1, 1)}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = text_.isEmpty() || !canvas_->isVisible();
        return s;
    }

    void say(const QString& text) { text_ = text; }

private:
    QString text_;
};

// A canvas lists its painted elements first, in painting order, then its
// widgets, then its notification.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client)
    {
        notification_ = new NotificationAccessible(canvas);
        notificationId_ = QAccessible::registerAccessibleInterface(notification_);
    }

    ~CanvasAccessible() override
    {
        for (QAccessible::Id id : painted_) {
            QAccessible::deleteAccessibleInterface(id);
        }
        QAccessible::deleteAccessibleInterface(notificationId_);
    }

    int childCount() const override { return paintedCount() + QAccessibleWidget::childCount() + 1; }

    // A canvas may be asked for before its elements are added.
    void takeNewElements() const
    {
        auto* canvas = static_cast<Canvas*>(widget());
        for (int i = taken_; i < canvas->count(); ++i) {
            const forms::Element& e = *canvas->element(i).declaration;
            const bool shown = e.kind == forms::Kind::Label || e.kind == forms::Kind::Marker
                               || (e.kind == forms::Kind::Picture && *e.picture != '\0');
            if (shown) {
                painted_.push_back(QAccessible::registerAccessibleInterface(new PaintedAccessible(canvas, i)));
                paintedIndex_.push_back(i);
            }
        }
        taken_ = canvas->count();
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0) {
            return nullptr;
        }
        if (index < paintedCount()) {
            return QAccessible::accessibleInterface(painted_[static_cast<std::size_t>(index)]);
        }
        const int widgets = QAccessibleWidget::childCount();
        if (index < paintedCount() + widgets) {
            return QAccessibleWidget::child(index - paintedCount());
        }
        return index == paintedCount() + widgets ? notification_ : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        if (child == notification_) {
            return paintedCount() + QAccessibleWidget::childCount();
        }
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (int i = 0; i < paintedCount(); ++i) {
            if (painted_[static_cast<std::size_t>(i)] == id) {
                return i;
            }
        }
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget >= 0 ? paintedCount() + widget : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Widgets lie above everything painted; later ones above earlier.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const auto widgets = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w) {
            if ((*w)->isVisible() && !(*w)->isWindow() && (*w)->geometry().contains(local)) {
                return QAccessible::queryAccessibleInterface(*w);
            }
        }
        for (int i = paintedCount() - 1; i >= 0; --i) {
            QAccessibleInterface* e = child(i);
            if (e != nullptr && !e->state().invisible && e->rect().contains(x, y)) {
                return e;
            }
        }
        return nullptr;
    }

    // The painted element drawn at canvas index, or null.
    QAccessibleInterface* painted(int canvasIndex) const
    {
        takeNewElements();
        for (std::size_t i = 0; i < paintedIndex_.size(); ++i) {
            if (paintedIndex_[i] == canvasIndex) {
                return QAccessible::accessibleInterface(painted_[i]);
            }
        }
        return nullptr;
    }

    NotificationAccessible* notification() const { return notification_; }

private:
    int paintedCount() const
    {
        takeNewElements();
        return static_cast<int>(painted_.size());
    }

    mutable std::vector<QAccessible::Id> painted_;
    mutable std::vector<int> paintedIndex_;
    mutable int taken_ = 0;
    NotificationAccessible* notification_ = nullptr;
    QAccessible::Id notificationId_ = 0;
};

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
        const int caption = field()->property(CaptionProperty).toInt() - 1;
        auto* canvas = qobject_cast<Canvas*>(field()->parentWidget());
        if ((match & QAccessible::Label) != 0 && caption >= 0 && canvas != nullptr) {
            if (auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas))) {
                if (QAccessibleInterface* label = holder->painted(caption)) {
                    found.append({label, QAccessible::Label});
                }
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

QAccessibleInterface* ownInterfaces(const QString& key, QObject* object)
{
    if (key == QStringLiteral("ui::Field")) {
        return new FieldAccessible(static_cast<Field*>(object));
    }
    if (key == QStringLiteral("ui::InfoDialog")) {
        // A window that only informs and has only OK: readers read every
        // label of an alert when it opens, where in a dialog they skip
        // labels of one or two words (the program's name, its version).
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    if (key == QStringLiteral("ui::Memo")) {
        return new MemoAccessible(static_cast<Memo*>(object));
    }
    if (key == QStringLiteral("ui::Canvas")) {
        return new CanvasAccessible(static_cast<Canvas*>(object));
    }
    return describedEntries(key, object);
}

QAccessible::UpdateHandler* silencedHandler()
{
    static QAccessible::UpdateHandler previous = nullptr;
    return &previous;
}

}  // namespace

void exposeToLateScreenReaders()
{
    // Qt's bridge reads the bus's IsEnabled and ScreenReaderEnabled once, when
    // it starts, and never follows them, so a reader started after the
    // program found nothing. Like GTK's bridge, it now joins the bus whenever
    // the bus is there; it sends events only to readers that listen for them.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") || qEnvironmentVariable("NO_AT_BRIDGE") == QLatin1String("1")) {
        return;
    }
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // Given the bus's address in AT_SPI_BUS_ADDRESS, Qt 6.4 connects to it
    // before its bridge listens and then never starts. The session bus (or
    // the X root window) tells Qt the same address, and that path works.
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") || qEnvironmentVariableIsSet("DISPLAY")) {
        qunsetenv("AT_SPI_BUS_ADDRESS");
    }
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ownInterfaces);
        return true;
    }();
    (void)installed;
}

void describeMenuEntry(QAction* action, const QString& description)
{
    action->setStatusTip(description);
    action->setProperty(DescribedProperty, true);
}

void labelField(QWidget* field, int captionIndex)
{
    field->setProperty(CaptionProperty, captionIndex + 1);  // 0: none
}

void announce(Canvas* canvas, const QString& text)
{
    auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
    if (holder == nullptr) {
        return;
    }
    holder->notification()->say(text);
    if (!text.isEmpty()) {
        QAccessibleEvent shown(holder->notification(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

QString announcement(Canvas* canvas)
{
    auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
    return holder != nullptr ? holder->notification()->text(QAccessible::Name) : QString();
}

void withoutAccessibilityEvents(void (*change)(void*), void* context)
{
    *silencedHandler() = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    change(context);
    QAccessible::installUpdateHandler(*silencedHandler());
}

}  // namespace ui
