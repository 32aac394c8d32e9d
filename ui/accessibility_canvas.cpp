// A canvas's accessible tree: its painted labels, pictures and markers as
// objects of their own in painting order, its widgets, and the notification
// through which announcements are spoken.

#include "accessibility.h"
#include "accessibility_parts.h"
#include "accessibility_text.h"

#include "canvas.h"
#include "elements.h"

#include "form.h"
#include "marked_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <vector>

namespace ui {

namespace {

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
// labels by their text and pictures by their short description. A picture
// that carries words (the theory page) has them as its long description and
// as text a reader can read line by line.
class PaintedAccessible : public CanvasPartAccessible, public QAccessibleTextInterface {
public:
    PaintedAccessible(Canvas* canvas, int index) : CanvasPartAccessible(canvas), index_(index)
    {
        const forms::Element& declaration = *element().declaration;
        if (declaration.kind == forms::Kind::Picture) {
            words_ = QString::fromStdString(forms::plainText(declaration.text));
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface && !words_.isEmpty() ? static_cast<QAccessibleTextInterface*>(this)
                                                                       : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        const PaintedElement& e = element();
        const bool label = accessibleRole(*e.declaration) == QAccessible::StaticText;
        switch (t) {
        case QAccessible::Name:
            return label ? e.text : QString::fromUtf8(e.declaration->description);
        case QAccessible::Description:
            return label ? QString::fromUtf8(e.declaration->description) : words_;
        default:
            return {};
        }
    }

    // The words as text: read only, no caret of its own, no selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return words_.mid(start, end - start); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textBefore(words_, offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textAfter(words_, offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textAt(words_, offset, type, start, end);
    }
    int characterCount() const override { return static_cast<int>(words_.size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QRect rect() const override
    {
        const QRect box = element().box;
        return {canvas_->mapToGlobal(box.topLeft()), box.size()};
    }

    QAccessible::Role role() const override
    {
        return accessibleRole(*element().declaration);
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
    QString words_;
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

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Description || state_.isEmpty()) {
            return own;
        }
        return own.isEmpty() ? state_ : state_ + QLatin1Char(' ') + own;
    }


    // Whether the state changed.
    bool setState(const QString& state)
    {
        if (state == state_) {
            return false;
        }
        state_ = state;
        return true;
    }

    // A canvas may be asked for before its elements are added.
    void takeNewElements() const
    {
        auto* canvas = static_cast<Canvas*>(widget());
        for (int i = taken_; i < canvas->count(); ++i) {
            if (accessibleRole(*canvas->element(i).declaration) != QAccessible::NoRole) {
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

    void report(const std::vector<std::pair<int, unsigned>>& changes)
    {
        auto* canvas = static_cast<Canvas*>(widget());
        std::size_t k = 0;
        for (const auto& [index, change] : changes) {
            // Both lists are in painting order; elements never asked for
            // (beyond taken_) are read fresh whenever a reader comes.
            while (k < paintedIndex_.size() && paintedIndex_[k] < index) {
                ++k;
            }
            if (k == paintedIndex_.size() || paintedIndex_[k] != index) {
                continue;
            }
            QAccessibleInterface* old = QAccessible::accessibleInterface(painted_[k]);
            if (canvas->element(index).visible && (change & Shown) != 0) {
                // A new object: readers keep the states they once read
                // (not showing, not visible), and Qt can tell them only of
                // "showing" again.
                QAccessibleEvent gone(old, QAccessible::ObjectDestroyed);
                tell(gone);
                QAccessible::deleteAccessibleInterface(painted_[k]);
                auto* fresh = new PaintedAccessible(canvas, index);
                painted_[k] = QAccessible::registerAccessibleInterface(fresh);
                QAccessibleEvent created(fresh, QAccessible::ObjectCreated);
                tell(created);
                QAccessibleEvent shown(fresh, QAccessible::ObjectShow);
                tell(shown);
                continue;
            }
            if ((change & Hidden) != 0) {
                QAccessibleEvent hidden(old, QAccessible::ObjectHide);
                tell(hidden);
                continue;  // a hidden element's text and place are nobody's business
            }
            if (!canvas->element(index).visible) {
                continue;
            }
            if ((change & Retexted) != 0) {
                QAccessibleEvent renamed(old, QAccessible::NameChanged);
                tell(renamed);
            }
            if ((change & Moved) != 0) {
                QAccessibleEvent moved(old, QAccessible::LocationChanged);
                tell(moved);
            }
        }
    }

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
    QString state_;
};

}  // namespace

QAccessibleInterface* canvasInterface(Canvas* canvas)
{
    return new CanvasAccessible(canvas);
}

QAccessibleInterface* captionOf(QWidget* field)
{
    const int caption = field->property(CaptionProperty).toInt() - 1;
    auto* canvas = qobject_cast<Canvas*>(field->parentWidget());
    if (caption < 0 || canvas == nullptr) {
        return nullptr;
    }
    auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
    return holder != nullptr ? holder->painted(caption) : nullptr;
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
        tell(shown);
    }
}

void reportChanges(Canvas* canvas)
{
    const auto changes = canvas->takeChanges();
    if (changes.empty()) {
        return;
    }
    if (auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas))) {
        holder->report(changes);
    }
}

void describeState(Canvas* canvas, const QString& state)
{
    auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
    if (holder != nullptr && holder->setState(state)) {
        QAccessibleEvent changed(canvas, QAccessible::DescriptionChanged);
        tell(changed);
    }
}

void announceByFocus(Canvas* canvas, const QString& text)
{
    auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
    if (holder == nullptr) {
        return;
    }
    holder->notification()->say(text);
    QAccessibleEvent focused(canvas, QAccessible::Focus);
    tell(focused);
}

QString announcement(Canvas* canvas)
{
    auto* holder = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
    return holder != nullptr ? holder->notification()->text(QAccessible::Name) : QString();
}

}  // namespace ui
