#include "accessibility.h"

#include "canvas.h"
#include "field.h"

#include "form.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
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
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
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

QAccessibleInterface* ownInterfaces(const QString& key, QObject* object)
{
    if (key == QStringLiteral("ui::Field")) {
        return new FieldAccessible(static_cast<Field*>(object));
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
