// What the program asks of the desktop, on the offscreen platform: where a
// dialog's frame goes, and the keyboard rules (Enter on a focused button,
// Alt with letters). Runs on a classroom screen and on a 640 x 480 one.

#include "Instr.h"
#include "Unit1.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "canvas.h"
#include "desktop.h"
#include "keyboard.h"
#include "scene.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

int visibleMarkers(const ui::TForm1& form)
{
    int n = 0;
    for (auto id : range::MarkerChain) {
        n += form.scene()[id].visible ? 1 : 0;
    }
    return n;
}

void press(QWidget* widget, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::installKeyboardRules(qApp); }

    void framePosition_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        QTest::addRow("centred") << QSize(308, 291) << QRect(0, 0, 1280, 1024) << QPoint(486, 366);
        QTest::addRow("even leftover split evenly") << QSize(300, 300) << QRect(0, 0, 1280, 1024) << QPoint(490, 362);
        QTest::addRow("below a top panel") << QSize(308, 291) << QRect(0, 30, 1280, 994) << QPoint(486, 381);
        QTest::addRow("wider and taller than the screen") << QSize(834, 718) << QRect(0, 0, 640, 480) << QPoint(0, 0);
        QTest::addRow("taller than the space under a panel") << QSize(500, 718) << QRect(0, 24, 640, 456) << QPoint(70, 24);
        QTest::addRow("second screen on the left") << QSize(200, 100) << QRect(-800, 0, 800, 600) << QPoint(-500, 250);
    }
    void framePosition()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(ui::centredFramePosition(frame, available), expected);
    }

    // The first showing puts the frame in the middle of the screen when it
    // fits; when it does not, the dialog shrinks to the screen, its content
    // scrolled, and OK is in view.
    void dialogsOnTheScreen()
    {
        QWidget owner;
        const std::unique_ptr<ui::InfoDialog> dialogs[] = {
            std::make_unique<ui::TAboutBox1>(&owner), std::make_unique<ui::TOKBottomDlg>(&owner),
            std::make_unique<ui::TOKBottomDlg2>(&owner), std::make_unique<ui::TOKBottomDlg1>(&owner)};
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        for (const auto& dialog : dialogs) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            const QRect frame = dialog->frameGeometry();
            QVERIFY2(available.contains(frame), qPrintable(dialog->windowTitle()));
            QVERIFY(std::abs(frame.center().x() - available.center().x()) <= 1);
            QVERIFY(std::abs(frame.center().y() - available.center().y()) <= 1);
            const QSize declared = dialog->client()->size();
            const bool fits = declared.width() <= available.width() && declared.height() <= available.height();
            QCOMPARE(dialog->size() == declared, fits);
            QPushButton* ok = dialog->okButton();
            QVERIFY2(available.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())), qPrintable(dialog->windowTitle()));
            QCOMPARE(ok->visibleRegion().boundingRect(), ok->rect());
            // Later showings keep the place the dialog was left at.
            dialog->hide();
            dialog->move(frame.topLeft() + QPoint(7, 5));
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QCOMPARE(dialog->frameGeometry().topLeft(), frame.topLeft() + QPoint(7, 5));
            dialog->hide();
        }
    }

    // Enter and keypad Enter press the focused button; in a field Enter does nothing.
    void enterPressesTheFocusedButton()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QLineEdit* edit1 = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QPushButton* load = button(form, "Button2");
        QPushButton* fire = button(form, "Button1");

        press(edit1, Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(!fire->isEnabled());

        load->setFocus(Qt::TabFocusReason);
        press(load, Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(fire->isEnabled());
        QVERIFY(form.scene()[range::ElementId::Label6].visible);

        fire->setFocus(Qt::TabFocusReason);
        press(fire, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        QVERIFY(!fire->isEnabled());
        QCOMPARE(visibleMarkers(form), 9);

        // A held Enter presses once.
        button(form, "BitBtn1")->setFocus(Qt::TabFocusReason);
        int presses = 0;
        connect(button(form, "BitBtn1"), &QPushButton::clicked, this, [&presses] { ++presses; });
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(button(form, "BitBtn1"), &repeated);
        QCOMPARE(presses, 0);
    }

    void altLettersTypeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addRow("Alt+М") << int(Qt::Key_unknown) << QStringLiteral("м") << int(Qt::AltModifier);
        QTest::addRow("Alt+m") << int(Qt::Key_M) << QStringLiteral("m") << int(Qt::AltModifier);
        QTest::addRow("Alt+Shift+A") << int(Qt::Key_A) << QStringLiteral("A") << int(Qt::AltModifier | Qt::ShiftModifier);
        QTest::addRow("Alt+1") << int(Qt::Key_1) << QStringLiteral("1") << int(Qt::AltModifier);
        QTest::addRow("Alt+space") << int(Qt::Key_Space) << QStringLiteral(" ") << int(Qt::AltModifier);
        // Super (Meta to Qt) with a letter belongs to the desktop, never to a field.
        QTest::addRow("Super+e") << int(Qt::Key_E) << QStringLiteral("e") << int(Qt::MetaModifier);
        QTest::addRow("Super+Л") << int(Qt::Key_unknown) << QStringLiteral("л") << int(Qt::MetaModifier);
        QTest::addRow("Super+Shift+D") << int(Qt::Key_D) << QStringLiteral("D") << int(Qt::MetaModifier | Qt::ShiftModifier);
        QTest::addRow("Alt+Super+1") << int(Qt::Key_1) << QStringLiteral("1") << int(Qt::AltModifier | Qt::MetaModifier);
    }
    void altLettersTypeNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QLineEdit* edit1 = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QVERIFY(edit1->hasFocus());
        press(edit1, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit1->text(), QStringLiteral("800"));
        // The same key without Alt and Super types as always.
        press(edit1, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers) & ~(Qt::AltModifier | Qt::MetaModifier));
        QCOMPARE(edit1->text(), text);
    }

    // A tapped Alt gives the menu bar the focus, and its first entry shows it;
    // a second tap gives the focus back and the entry looks as before.
    void tappedAltShowsTheMenuBarFocus()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QMenuBar* bar = form.menuBar();
        QLineEdit* edit1 = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        const QRect entry = bar->actionGeometry(bar->actions().constFirst());
        // A point of the entry's background, left of its text.
        const QPoint probe(entry.left() + 2, entry.center().y());
        const QColor before = bar->grab().toImage().pixelColor(probe);
        const auto tapAlt = [&] {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        };
        tapAlt();
        QTRY_VERIFY(bar->hasFocus());
        const QColor shown = bar->grab().toImage().pixelColor(probe);
        QVERIFY2(std::abs(shown.lightness() - before.lightness()) > 40 || std::abs(shown.hue() - before.hue()) > 40,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before.name(), shown.name())));
        tapAlt();
        QTRY_VERIFY(edit1->hasFocus());
        QCOMPARE(bar->grab().toImage().pixelColor(probe), before);
    }

    // A fixed dialog that a manager makes full screen or maximises asks for
    // its normal state back, and keeps its size.
    void fixedDialogRefusesToGrow_data()
    {
        QTest::addColumn<int>("state");
        QTest::addRow("full screen") << int(Qt::WindowFullScreen);
        QTest::addRow("maximised") << int(Qt::WindowMaximized);
    }
    void fixedDialogRefusesToGrow()
    {
        QFETCH(int, state);
        QWidget owner;
        ui::TAboutBox1 about(&owner);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QSize size = about.size();
        about.setWindowState(Qt::WindowStates(state));
        QTRY_COMPARE(about.windowState(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(about.size(), size);
    }

    // In a dialog Enter presses OK, except in the history text, where it starts a line.
    void enterInADialog()
    {
        QWidget owner;
        ui::TOKBottomDlg1 history(&owner);
        history.show();
        QVERIFY(QTest::qWaitForWindowActive(&history));
        auto* memo = history.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        memo->setFocus(Qt::TabFocusReason);
        const int lines = memo->document()->blockCount();
        press(memo, Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(history.isVisible());
        QCOMPARE(memo->document()->blockCount(), lines + 1);

        history.okButton()->setFocus(Qt::TabFocusReason);
        press(history.okButton(), Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(!history.isVisible());
        QCOMPARE(history.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
