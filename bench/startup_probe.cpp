// The program's start exactly as main.cpp does it (all seven windows, the
// icon, the main window shown), ended after the range's first frame. Fails
// unless that frame was painted with every picture it shows decoded.

#include "canvas.h"
#include "first_frame.h"
#include "Unit1.h"
#include "windowset.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
    const ui::WindowSet windows = ui::createWindowSet();
    ui::Canvas* view = windows.Form1->range();
    const QuitAfterFirstPaint quit(view);
    windows.Form1->show();
    if (QApplication::exec() != 0 || !quit.painted()) {
        std::fputs("startup_probe: the range was never painted\n", stderr);
        return 1;
    }
    const QRect shown = view->rect();
    for (int i = 0; i < view->count(); ++i) {
        const ui::PaintedElement& e = view->element(i);
        if (e.declaration->kind == forms::Kind::Picture && e.visible && !e.picture.isEmpty() && e.box.intersects(shown)
            && !e.picture.isDecoded()) {
            std::fprintf(stderr, "startup_probe: %s is shown but was not decoded\n", e.declaration->name);
            return 1;
        }
    }
    return 0;
}
