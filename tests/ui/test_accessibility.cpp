// What a screen reader learns: names and descriptions in Russian, and the
// shot's result announced when it changes.

#include "canvas.h"
#include "Unit1.h"
#include "windowset.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Instr.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

bool isRussian(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(cyrillic);
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsAndButtonsAreNamedAndDescribed()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const struct {
            const char* name;
            const char* accessibleName;
        } rows[] = {
            {"Edit1", "Расстояние до цели, м"}, {"Edit2", "Скорость вылета снаряда, м/с"},
            {"Edit3", "Угол наклона ствола, градусы"}, {"Button1", "Огонь"},
            {"BitBtn1", "Установить цель"}, {"Button2", "Зарядить орудие"},
        };
        for (const auto& row : rows) {
            auto* widget = form.findChild<QWidget*>(QString::fromLatin1(row.name));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(iface != nullptr, row.name);
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(row.accessibleName));
            QVERIFY2(isRussian(iface->text(QAccessible::Description)), row.name);
        }
        QAccessibleInterface* fire = QAccessible::queryAccessibleInterface(form.findChild<QPushButton*>(QStringLiteral("Button1")));
        QVERIFY(fire->state().disabled);
        QCOMPARE(QAccessible::queryAccessibleInterface(form.findChild<QLineEdit*>(QStringLiteral("Edit1")))->role(),
                 QAccessible::EditableText);
    }

    void menuEntriesAreNamedAndDescribed()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->childCount(), 2);
        QCOMPARE(bar->child(0)->text(QAccessible::Name), QStringLiteral("Меню"));
        QCOMPARE(bar->child(1)->text(QAccessible::Name), QStringLiteral("Выход"));
        QVERIFY(isRussian(bar->child(1)->text(QAccessible::Description)));
        QCOMPARE(bar->child(1)->role(), QAccessible::MenuItem);

        QAccessibleInterface* menu = bar->child(0)->child(0);
        QVERIFY(menu != nullptr);
        QStringList names;
        for (int i = 0; i < menu->childCount(); ++i) {
            names << menu->child(i)->text(QAccessible::Name);
            QVERIFY(isRussian(menu->child(i)->text(QAccessible::Description)));
            QCOMPARE(menu->child(i)->parent()->object(), menu->object());
        }
        QCOMPARE(names, (QStringList{"О программе", "Инструкция", "Немного теории", "Немного истории"}));

        // Pressing "Выход" through assistive technology closes the window.
        QAccessibleActionInterface* exit = bar->child(1)->actionInterface();
        QVERIFY(exit != nullptr);
        exit->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!form.isVisible());
    }

    void dialogsAreNamedAndDescribed()
    {
        const ui::WindowSet set = ui::createWindowSet();
        for (ui::InfoDialog* dialog : std::initializer_list<ui::InfoDialog*>{set.AboutBox1, set.OKBottomDlg, set.OKBottomDlg1, set.OKBottomDlg2}) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
            QCOMPARE(iface->text(QAccessible::Name), dialog->windowTitle());
            QVERIFY2(isRussian(iface->text(QAccessible::Description)), qPrintable(dialog->objectName()));
            QPushButton* ok = dialog->okButton();
            QVERIFY(ok != nullptr);
            QVERIFY(isRussian(QAccessible::queryAccessibleInterface(ok)->text(QAccessible::Description)));
        }
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(set.OKBottomDlg1->findChild<QWidget*>(QStringLiteral("Memo1")));
        QVERIFY(isRussian(memo->text(QAccessible::Description)));
    }

    // Change events reach a screen reader only through a platform bridge,
    // which the test platform lacks (tests/a11y count them on the real
    // stack); here, what the notification says.
    void resultIsAnnounced()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* range = QAccessible::queryAccessibleInterface(form.range());
        QCOMPARE(range->text(QAccessible::Name), QStringLiteral("Стрельбище"));
        QAccessibleInterface* notification = nullptr;
        for (int i = 0; i < range->childCount(); ++i) {
            if (range->child(i)->role() == QAccessible::Notification) {
                notification = range->child(i);
            }
        }
        QVERIFY(notification != nullptr);
        QCOMPARE(range->indexOfChild(notification), range->childCount() - 1);

        const auto click = [&form](const char* name) {
            QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        };
        click("Button2");
        click("Button1");
        QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("МОЛОДЕЦ ! Бей фашистских оккупантов!"));

        form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("500"));
        click("Button2");
        click("Button1");
        QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("ПЕРЕЛЕТ ! Лучше целься !"));
        click("Button2");
        QCOMPARE(notification->text(QAccessible::Name), QString());  // no result shown
        QVERIFY(notification->state().invisible);
    }

    // A pupil's typing is forgotten when the focus leaves the field; the
    // text and caret stay.
    void fieldForgetsItsHistorySilently()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral("5"));
        QVERIFY(edit->isUndoAvailable());
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QVERIFY(!edit->hasFocus());
        QVERIFY(!edit->isUndoAvailable());
        QCOMPARE(edit->text(), QStringLiteral("1005"));
        QCOMPARE(edit->cursorPosition(), 4);
    }

    // Every painted label and picture is an object of its own, in painting
    // order, and the fields are labelled by their painted captions.
    void paintedElementsAndCaptions()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* range = QAccessible::queryAccessibleInterface(form.range());
        QStringList painted;
        for (int i = 0; i < range->childCount(); ++i) {
            QAccessibleInterface* child = range->child(i);
            if (child->role() == QAccessible::StaticText || child->role() == QAccessible::Graphic) {
                QCOMPARE(child->parent()->object(), form.range());
                QCOMPARE(range->indexOfChild(child), i);
                painted << child->text(QAccessible::Name);
            }
        }
        QCOMPARE(painted.size(), 38);
        QCOMPARE(painted.first(), QStringLiteral("Поле под облачным небом, вдали лес"));
        QCOMPARE(painted.at(1), QStringLiteral("Расстояние до цели"));
        QCOMPARE(painted.last(), QStringLiteral("Готово!"));
        QVERIFY(painted.indexOf(QStringLiteral("Цель: вражеский танк")) < painted.indexOf(QStringLiteral("Наше орудие: зелёный танк")));

        // The gun picture is found where it is drawn; a field above the background.
        const QPoint gun = form.range()->mapToGlobal(QPoint(40, 400));
        QCOMPARE(range->childAt(gun.x(), gun.y())->text(QAccessible::Name), QStringLiteral("Наше орудие: зелёный танк"));

        const char* captions[][2] = {{"Edit1", "Расстояние до цели"}, {"Edit2", " Скорость вылета снаряда"},
                                     {"Edit3", "Угол наклона ствола"}};
        for (const auto& row : captions) {
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form.findChild<QLineEdit*>(QString::fromLatin1(row[0])));
            const auto labels = field->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->text(QAccessible::Name), QString::fromUtf8(row[1]));
            const auto back = labels.first().first->relations(QAccessible::Labelled);
            QCOMPARE(back.size(), 1);
            QCOMPARE(back.first().first->object(), field->object());
            // The field's text can be read and edited through its interface.
            QAccessibleTextInterface* text = field->textInterface();
            QVERIFY(text != nullptr);
            QCOMPARE(text->text(0, text->characterCount()), qobject_cast<QLineEdit*>(field->object())->text());
            QVERIFY(field->editableTextInterface() != nullptr);
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
