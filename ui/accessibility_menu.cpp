// Menu entries as screen readers meet them: a name, a description (the
// entry's status tip) and a press action.

#include "accessibility.h"
#include "accessibility_parts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Marks actions that describeMenuEntry has given a description; menuEntryInterface serves only
// actions carrying this property as true and returns nullptr for all others.
constexpr const char* DescribedProperty = "zalpomerDescribed";

// A menu or menu bar entry with a name, a description and a press action.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Both pointers are guarded, so once the action or its menu is destroyed they read as null and
    // isValid turns false.
    MenuEntryAccessible(QAction* action, QWidget* owner) : action_(action), owner_(owner) {}

    bool isValid() const override { return !action_.isNull() && !owner_.isNull(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The entry's parent is whatever interface the menu or menu bar itself has, so readers walk up
    // from the entry to its owner.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int index) const override
    {
        // An entry has at most one child, its submenu, and only at index 0.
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
            // Drops the mnemonic markers, so "&Open" is announced as "Open"; every '&' is removed,
            // "&&" included.
            return QString(action_->text()).remove(QLatin1Char('&'));
        case QAccessible::Description:
            return action_->statusTip();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // The action's geometry is local to its owner, so it is mapped to screen coordinates;
    // menuEntryInterface only builds entries owned by a QMenu or QMenuBar, so one branch always
    // fills local.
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

    // With either pointer gone, the state says only invalid and no other flag is read.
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
        // An entry in a closed menu counts as invisible because its owner is hidden.
        s.invisible = !action->isVisible() || !owner->isVisible();
        s.focusable = true;
        s.hasPopup = action->menu() != nullptr;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other interface type gets nullptr.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && action_->isEnabled()) {
            // A menu bar entry with a submenu is made the bar's active entry rather than
            // triggered; every other enabled entry is triggered, and a disabled one ignores the
            // press.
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

}  // namespace

// Answers only for the key "QAction" and a marked action; the owner is the first associated widget
// that is a QMenu or QMenuBar, and an action with neither gets nullptr.
QAccessibleInterface* menuEntryInterface(const QString& key, QObject* object)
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
// The description is stored as the status tip, which the Description text reads back, and the
// property makes the action eligible for menuEntryInterface.
void describeMenuEntry(QAction* action, const QString& description)
{
    action->setStatusTip(description);
    action->setProperty(DescribedProperty, true);
}

}  // namespace ui
