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
    // which the test platform lacks; what the reader then asks for is checked.
    void resultIsExposedWhenItChanges()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* result = form.findChild<QLabel*>(QStringLiteral("ResultText"));
        QVERIFY(result != nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(result);
        QVERIFY(!iface->state().invisible);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QVERIFY(isRussian(iface->text(QAccessible::Description)));
        QCOMPARE(iface->text(QAccessible::Name), QString());

        const auto click = [&form](const char* name) {
            QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        };
        click("Button2");
        QCOMPARE(iface->text(QAccessible::Name), QString());  // nothing to say yet
        click("Button1");
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("МОЛОДЕЦ ! Бей фашистских оккупантов!"));

        form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("500"));
        click("Button2");
        QCOMPARE(iface->text(QAccessible::Name), QString());  // Load gun clears the result
        click("Button1");
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("ПЕРЕЛЕТ ! Лучше целься !"));
        click("BitBtn1");
        QCOMPARE(iface->text(QAccessible::Name), QString());
        // The result lies within the range, so a reader finds it there.
        QAccessibleInterface* range = QAccessible::queryAccessibleInterface(form.range());
        QCOMPARE(range->text(QAccessible::Name), QStringLiteral("Стрельбище"));
        QVERIFY(range->indexOfChild(iface) >= 0);
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
