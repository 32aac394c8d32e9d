// The yardstick for start-up: a bare main window with a one-entry menu bar
// and a central widget of the range's client size, ended after its first frame.

#include "first_frame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.menuBar()->addAction(QStringLiteral("Выход"));
    auto* client = new QWidget(&window);
    client->setMinimumSize(1013, 497);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);
    const QuitAfterFirstPaint quit(client);
    window.show();
    const int code = QApplication::exec();
    return code == 0 && quit.painted() ? 0 : 1;
}
