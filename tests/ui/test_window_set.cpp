// Start-up: the seven windows, the menu, and how the program ends.

#include "Instr.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "windowset.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

QAction* action(ui::TForm1& form, const char* name)
{
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

class TestWindowSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sevenWindowsInOrderOnlyTheMainOneShown()
    {
        const ui::WindowSet set = ui::createWindowSet();
        set.Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(set.Form1.get()));
        QStringList created;
        for (QObject* child : set.Form1->children()) {
            if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && w->isWindow()) {
                created << w->objectName();
            }
        }
        QCOMPARE(created, (QStringList{"AboutBox", "Form3", "AboutBox1", "OKBottomDlg", "OKBottomDlg1", "OKBottomDlg2"}));
        QCOMPARE(set.Form3->windowTitle(), QStringLiteral("Form3"));
        int shown = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            shown += w->isVisible() && w->isWindow() && qobject_cast<QMenu*>(w) == nullptr ? 1 : 0;
        }
        QCOMPARE(shown, 1);
        QVERIFY(set.Form1->isVisible());
    }

    void menuHasItsEntriesWithoutShortcuts()
    {
        const ui::WindowSet set = ui::createWindowSet();
        QMenuBar* bar = set.Form1->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
        const QList<QAction*> top = bar->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), QStringLiteral("Меню"));
        QCOMPARE(top[1]->text(), QStringLiteral("Выход"));
        QVERIFY(top[1]->menu() == nullptr);
        QStringList entries;
        for (QAction* a : top[0]->menu()->actions()) {
            entries << a->objectName() + QLatin1Char(':') + a->text();
            QVERIFY(a->shortcut().isEmpty());
            QVERIFY(!a->text().contains(QLatin1Char('&')) || a->text().contains(QStringLiteral("&&")));
        }
        QCOMPARE(entries, (QStringList{"N3:О программе", "N4:Инструкция", "N6:Немного теории", "N5:Немного истории"}));
    }

    void eachEntryOpensItsDialogModally_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialog");
        QTest::addRow("about") << "N3" << "AboutBox1";
        QTest::addRow("instruction") << "N4" << "OKBottomDlg";
        QTest::addRow("theory") << "N6" << "OKBottomDlg2";
        QTest::addRow("history") << "N5" << "OKBottomDlg1";
    }

    void eachEntryOpensItsDialogModally()
    {
        QFETCH(QString, entry);
        QFETCH(QString, dialog);
        const ui::WindowSet set = ui::createWindowSet();
        set.Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(set.Form1.get()));
        auto* setTarget = set.Form1->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        set.Form1->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("300"));

        bool checked = false;  // set once the checks ran to their end
        QTimer::singleShot(0, set.Form1.get(), [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget()->isActiveWindow());
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal != nullptr);
            QCOMPARE(modal->objectName(), dialog);
            QVERIFY(modal->isVisible());
            // The main window takes no input meanwhile: a click through the window system is refused.
            QTest::mouseClick(set.Form1->windowHandle(), Qt::LeftButton, {},
                              setTarget->mapTo(set.Form1.get(), setTarget->rect().center()));
            QCOMPARE(set.Form1->scene().find("Image1")->left, 768);
            QTest::keyClick(modal, Qt::Key_Return);  // OK is the default button
            checked = true;
            QTimer::singleShot(2000, modal, [modal] { modal->hide(); });
        });
        action(*set.Form1, entry.toLatin1().constData())->trigger();
        QVERIFY(checked);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Afterwards the main window works again.
        QTest::mouseClick(set.Form1->windowHandle(), Qt::LeftButton, {},
                          setTarget->mapTo(set.Form1.get(), setTarget->rect().center()));
        QCOMPARE(set.Form1->scene().find("Image1")->left, 260);
    }

    // Runs the real event loop, so it comes last.
    void exitWhileLoadedEndsAtOnce()
    {
        const ui::WindowSet set = ui::createWindowSet();
        set.Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(set.Form1.get()));
        QTest::mouseClick(set.Form1->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QVERIFY(set.Form1->findChild<QPushButton*>(QStringLiteral("Button1"))->isEnabled());
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer::singleShot(0, set.Form1.get(), [&] { action(*set.Form1, "N2")->trigger(); });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });  // would mean it never ended
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(lastClosed.count(), 1);
        QVERIFY(!set.Form1->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(TestWindowSet)
#include "test_window_set.moc"
