// Залпомер: creates its windows, shows the range and runs until it is closed.

#include "Unit1.h"
#include "windowset.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    const ui::WindowSet windows = ui::createWindowSet();
    windows.Form1->show();
    return QApplication::exec();
}
