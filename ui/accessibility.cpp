// Gives Qt the program's own accessible interfaces, keeps the program on the
// accessibility bus for readers that come later, and silences events where a
// reader would learn nothing new.

#include "accessibility.h"
#include "accessibility_parts.h"

#include "canvas.h"
#include "field.h"
#include "memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

// The one place that says which of our widgets get which interface.
QAccessibleInterface* ownInterfaces(const QString& key, QObject* object)
{
    if (key == QStringLiteral("ui::Field")) {
        return fieldInterface(static_cast<Field*>(object));
    }
    if (key == QStringLiteral("ui::InfoDialog")) {
        // A window that only informs and has only OK: readers read every
        // label of an alert when it opens, where in a dialog they skip
        // labels of one or two words (the program's name, its version).
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    }
    if (key == QStringLiteral("ui::Memo")) {
        return memoInterface(static_cast<Memo*>(object));
    }
    if (key == QStringLiteral("ui::Canvas")) {
        return canvasInterface(static_cast<Canvas*>(object));
    }
    return menuEntryInterface(key, object);
}

QAccessible::UpdateHandler* silencedHandler()
{
    static QAccessible::UpdateHandler previous = nullptr;
    return &previous;
}

bool silenced = false;
void (*observer)(QAccessibleEvent*) = nullptr;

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

void withoutAccessibilityEvents(void (*change)(void*), void* context)
{
    *silencedHandler() = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    silenced = true;
    change(context);
    silenced = false;
    QAccessible::installUpdateHandler(*silencedHandler());
}

void observeAccessibilityEvents(void (*watcher)(QAccessibleEvent*))
{
    observer = watcher;
}

void tell(QAccessibleEvent& event)
{
    if (observer != nullptr && !silenced) {
        observer(&event);
    }
    QAccessible::updateAccessibility(&event);
}

}  // namespace ui
