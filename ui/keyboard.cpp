#include "keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool takesText(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr;
}

// F10 opens the window's menu bar at its first entry, whose menu drops down
// (Escape closes it and the focus stays where it was).
bool openMenuBar(QWidget* window)
{
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() == window && bar->isVisible() && !bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().first());
            return true;
        }
    }
    return false;
}

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;

        if (key->key() == Qt::Key_F10 && modifiers == Qt::NoModifier && qobject_cast<QMenu*>(widget) == nullptr) {
            return key->isAutoRepeat() || openMenuBar(widget->window());
        }

        // Enter with nothing else held presses the focused button itself,
        // whatever the window's default button is.
        if (isEnter(key) && modifiers == Qt::NoModifier) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->hasFocus()) {
                if (!key->isAutoRepeat() && button->isEnabled()) {
                    button->click();
                }
                return true;
            }
            return false;
        }

        // Alt or Super (Meta) with a character reaches no text box: without
        // accelerators Alt does nothing, and Super's keys are the desktop's.
        if ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0 && (modifiers & Qt::ControlModifier) == 0 &&
            takesText(widget) &&
            !key->text().isEmpty() && key->text().front().isPrint()) {
            return true;
        }
        return false;
    }
};

// Draws the menu bar's selected entry as pressed while the bar itself has
// the focus, so a keyboard user sees where Down or Enter will act.
class MenuBarFocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() &&
            (option->state & State_Selected) != 0 && (option->state & State_Sunken) == 0) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown(*item);
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void installKeyboardRules(QObject* application)
{
    application->installEventFilter(new KeyboardRules(application));
}

void showKeyboardFocus(QMenuBar* bar)
{
    auto* style = new MenuBarFocusStyle();  // a proxy of the application's style
    style->setParent(bar);
    bar->setStyle(style);
}

}  // namespace ui
