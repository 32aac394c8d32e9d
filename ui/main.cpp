// Залпомер: creates its windows, shows the range and runs until it is closed.

#include "Unit1.h"
#include "accessibility.h"
#include "desktop.h"
#include "keyboard.h"
#include "windowset.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // Qt would abort with advice to reinstall; a pupil should read why instead.
    if (!ui::desktopAvailable()) {
        std::fputs(ui::NoDesktopMessage, stderr);
        return 1;
    }
    ui::exposeToLateScreenReaders();
    const std::unique_ptr<QApplication> app = [&] {
        const ui::PlatformStartGuard guard;
        return std::make_unique<QApplication>(argc, argv);
    }();
    ui::installKeyboardRules(app.get());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zalpomer.zalpomer"));
    const ui::WindowSet windows = ui::createWindowSet();
    windows.Form1->show();
    return QApplication::exec();
}
