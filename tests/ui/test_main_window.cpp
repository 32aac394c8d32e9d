// The main window with real widgets and real clicks, on the offscreen platform.

#include "Unit1.h"
#include "canvas.h"
#include "probes.h"

#include "drill.h"
#include "shots.h"
#include "trajectory.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <initializer_list>

namespace {

QPushButton* button(ui::TForm1& form, const char* name)
{
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

QLineEdit* field(ui::TForm1& form, const char* name)
{
    return form.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Markers the scene shows; whether they are drawn is for the grab to say.
int markersInScene(const ui::TForm1& form)
{
    int n = 0;
    for (auto id : range::MarkerChain) {
        n += form.scene()[id].visible ? 1 : 0;
    }
    return n;
}

// The markers the range draws, found in a grab of it, by their centres.
QList<QPoint> drawnMarkers(ui::TForm1& form)
{
    return probes::markerDots(probes::grab(form.range()));
}

// A marker placed at (left, top) is drawn around (left + 4, top + 4).
QList<QPoint> centresOf(std::initializer_list<QPoint> places)
{
    QList<QPoint> centres;
    for (const QPoint place : places) {
        centres.append(place + QPoint(4, 4));
    }
    return centres;
}

// The start-up shot (800, 100, 27): nine markers, the ninth under the tank.
QList<QPoint> startUpDots()
{
    auto places = fixtures::startUpShot().markers;
    places.pop_back();
    QList<QPoint> centres;
    for (const range::MarkerPlace& place : places) {
        centres.append(QPoint(place.left, place.top) + QPoint(4, 4));
    }
    return centres;
}
const QList<QPoint> StartUpDots = startUpDots();

// What the window shows for an element: a painted one's box and visibility.
struct Shown {
    QRect box;
    bool visible;
};

Shown shown(const ui::TForm1& form, const char* name)
{
    const int i = form.range()->indexOf(QString::fromLatin1(name));
    return {form.range()->element(i).box, form.range()->element(i).visible};
}

void click(ui::TForm1& form, const char* name)
{
    QTest::mouseClick(button(form, name), Qt::LeftButton);
}

void typeInto(ui::TForm1& form, const char* name, const QString& text)
{
    QLineEdit* edit = field(form, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startState()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Залпомер"));
        QCOMPARE(form.range()->size(), QSize(1013, 497));
        QCOMPARE(form.range()->pos().y(), form.menuBar()->height());
        QCOMPARE(form.pos(), QPoint(2, 97));

        const struct {
            const char* name;
            const char* text;
        } fields[] = {{"Edit1", "800"}, {"Edit2", "100"}, {"Edit3", "27"}};
        for (const auto& f : fields) {
            QCOMPARE(field(form, f.name)->text(), QString::fromUtf8(f.text));
            QVERIFY(field(form, f.name)->isVisible());
        }
        QVERIFY(!button(form, "Button1")->isEnabled());
        QCOMPARE(button(form, "Button1")->text(), QStringLiteral("ОГОНЬ !!!!"));
        QCOMPARE(button(form, "BitBtn1")->text(), QStringLiteral("Установить цель"));
        QCOMPARE(button(form, "Button2")->text(), QStringLiteral("Зарядить орудие !"));
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
        for (auto* b : {"Button1", "BitBtn1", "Button2"}) {
            QVERIFY(!button(form, b)->isDefault());
            QVERIFY(!button(form, b)->autoDefault());
        }

        // The first field has the focus with its text selected.
        QTRY_COMPARE(QApplication::focusWidget(), field(form, "Edit1"));
        QCOMPARE(field(form, "Edit1")->selectedText(), QStringLiteral("800"));

        for (auto* hidden : {"Shape1", "Label5", "Label7", "Image2", "Image4", "Label6"}) {
            QVERIFY2(!shown(form, hidden).visible, hidden);
        }
        for (auto* visible : {"Image5", "Image1", "Image3", "Label1", "Label4", "Label11"}) {
            QVERIFY2(shown(form, visible).visible, visible);
        }
        // Labels size themselves to their text; an empty one keeps a blank's width.
        QVERIFY(shown(form, "Label4").box.width() > 0);
        QVERIFY(shown(form, "Label4").box.width() < 12);
        QVERIFY(shown(form, "Label1").box.width() > 120);
    }

    void startUpTextsHit()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        click(form, "BitBtn1");
        QCOMPARE(shown(form, "Image1").box.topLeft(), QPoint(760, 380));
        QVERIFY(!button(form, "Button1")->isEnabled());
        QVERIFY(shown(form, "Shape1").visible);

        click(form, "Button2");
        QVERIFY(button(form, "Button1")->isEnabled());
        QVERIFY(shown(form, "Label6").visible);
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());

        click(form, "Button1");
        const int label4 = form.range()->indexOf(QStringLiteral("Label4"));
        QCOMPARE(form.range()->element(label4).text, QStringLiteral("МОЛОДЕЦ !"));
        QVERIFY(shown(form, "Label4").box.width() > 60);  // grew with its text
        QVERIFY(shown(form, "Label5").visible);
        QVERIFY(shown(form, "Image2").visible);
        QCOMPARE(shown(form, "Image4").box.topLeft(), QPoint(820, 280));
        QCOMPARE(markersInScene(form), 9);
        QCOMPARE(shown(form, "Shape9").box, QRect(817, 384, 9, 9));
        QCOMPARE(drawnMarkers(form), StartUpDots);
        QVERIFY(!button(form, "Button1")->isEnabled());
        QVERIFY(!shown(form, "Label6").visible);
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
    }

    void fireOnlyAfterLoadGun()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        click(form, "Button1");  // disabled: delivers nothing
        QVERIFY(!shown(form, "Image4").visible);
        click(form, "BitBtn1");
        click(form, "Button1");
        QVERIFY(!shown(form, "Image4").visible);
        QVERIFY(shown(form, "Shape1").visible);  // the shell lies at the muzzle, under the gun
        QCOMPARE(markersInScene(form), 1);
        QCOMPARE(drawnMarkers(form), QList<QPoint>());
        click(form, "Button2");
        click(form, "Button1");
        QVERIFY(shown(form, "Image4").visible);
        QCOMPARE(drawnMarkers(form), StartUpDots);
        click(form, "Button1");  // disabled again after the shot
        QCOMPARE(drawnMarkers(form), StartUpDots);
    }

    void keyboardOrderAndEnter()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(QApplication::focusWidget(), field(form, "Edit1"));
        // Enter in a field does nothing: there is no default button.
        QTest::keyClick(field(form, "Edit1"), Qt::Key_Return);
        QVERIFY(!button(form, "Button1")->isEnabled());
        QCOMPARE(drawnMarkers(form), QList<QPoint>());

        const char* order[] = {"Edit2", "Edit3", "BitBtn1", "Button2", "Edit1"};  // Fire skipped while disabled
        for (const char* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
        }
        QCOMPARE(field(form, "Edit1")->selectedText(), QStringLiteral("800"));

        // Space on the focused Load gun button, then Tab reaches Fire after the fields.
        button(form, "Button2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(form, "Button2"), Qt::Key_Space);
        QVERIFY(button(form, "Button1")->isEnabled());
        field(form, "Edit3")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field(form, "Edit3"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(form, "Button1"));
        QTest::keyClick(button(form, "Button1"), Qt::Key_Space);
        QCOMPARE(drawnMarkers(form), StartUpDots);
        // Fire disabled itself while focused: nothing keeps the focus; Tab goes to the first field.
        QVERIFY(!button(form, "Button1")->hasFocus());
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
        QTest::keyClick(form.range(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field(form, "Edit1"));
    }

    void activationAfterFireRefocusesTheFirstField()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        typeInto(form, "Edit1", QStringLiteral("790"));
        click(form, "Button2");
        button(form, "Button1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(form, "Button1"), Qt::Key_Space);
        QVERIFY(!button(form, "Button1")->isEnabled());
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);

        // Another window takes the desktop's focus, then the range is activated again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_COMPARE(QApplication::focusWidget(), field(form, "Edit1"));
        QCOMPARE(field(form, "Edit1")->selectedText(), QStringLiteral("790"));

        // A field that holds the focus keeps it, with its cursor, across activations.
        QLineEdit* speed = field(form, "Edit2");
        speed->setFocus(Qt::MouseFocusReason);
        speed->setCursorPosition(1);
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), speed);
        QCOMPARE(speed->cursorPosition(), 1);
        QVERIFY(!speed->hasSelectedText());
    }

    void shotsOfEveryShape_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("markers");
        // Where whole markers are drawn. The places were worked out apart from
        // the program (tests/range/worked_out_places.py); markers off the
        // range, cut by its edge or under a field, the tank or the burst are
        // not drawn.
        QTest::addColumn<QList<QPoint>>("dots");
        QTest::addRow("no speed") << "800" << "" << "27" << "НЕДОЛЕТ !" << 0 << QList<QPoint>();
        QTest::addRow("backwards") << "800" << "100" << "-27" << "НЕДОЛЕТ !" << 0 << QList<QPoint>();
        // Second 3 at (241, 50) lies under Edit1, seconds 4 to 21 above the range.
        QTest::addRow("27 seconds") << "800" << "150" << "60" << "ПЕРЕЛЕТ !" << 21 << centresOf({{91, 270}, {166, 155}});
        // stepX -87: the first marker already stands at left -71.
        QTest::addRow("off the left edge") << "800" << "100" << "150" << "НЕДОЛЕТ !" << 10 << QList<QPoint>();
        // stepX 394: the third marker stands at left 1198.
        QTest::addRow("off the right edge") << "800" << "400" << "10" << "ПЕРЕЛЕТ !" << 14 << centresOf({{410, 330}, {804, 276}});
        // All at left 16: seconds 6 to 14 above the range, second 15 at top -2
        // cut by its edge, seconds 1 and 20 (tops 300, 355) under the burst,
        // which landed at 2 and spans -3..85 x 280..384.
        QTest::addRow("off the top edge") << "800" << "100" << "90" << "НЕДОЛЕТ !" << 20
                                          << centresOf({{16, 18}, {16, 49}, {16, 73}, {16, 111}, {16, 139},
                                                        {16, 183}, {16, 215}, {16, 264}});
        QTest::addRow("hexadecimal and junk") << "$320" << "0x64" << "27abc" << "МОЛОДЕЦ !" << 9 << StartUpDots;
        QTest::addRow("faster than 32 bits") << "800" << "2147483647" << "45" << "ПЕРЕЛЕТ !" << 21 << QList<QPoint>();
    }

    void shotsOfEveryShape()
    {
        QFETCH(QString, distance);
        QFETCH(QString, speed);
        QFETCH(QString, angle);
        QFETCH(QString, result);
        QFETCH(int, markers);
        QFETCH(QList<QPoint>, dots);
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        typeInto(form, "Edit1", distance);
        typeInto(form, "Edit2", speed);
        typeInto(form, "Edit3", angle);
        click(form, "Button2");
        click(form, "Button1");

        QCOMPARE(form.range()->element(form.range()->indexOf(QStringLiteral("Label4"))).text, result);
        QCOMPARE(markersInScene(form), markers);
        QCOMPARE(drawnMarkers(form), dots);
        // Every shown marker is where the drill put it (as far as the screen can hold it).
        for (auto id : range::MarkerChain) {
            const auto& e = form.scene()[id];
            if (e.visible) {
                const Shown s = shown(form, e.name.data());
                QVERIFY(s.visible);
                QCOMPARE(s.box.size(), QSize(9, 9));
                // Near the window exactly; far out it may be pulled in, but stays
                // far out on the same side, so nothing wraps into view.
                const auto sameOrFarOnItsSide = [](int drawn, std::int32_t placed) {
                    return std::abs(std::int64_t{placed}) < 100000
                               ? drawn == placed
                               : (drawn < 0) == (placed < 0) && std::abs(std::int64_t{drawn}) >= 100000;
                };
                QVERIFY2(sameOrFarOnItsSide(s.box.left(), e.left) && sameOrFarOnItsSide(s.box.top(), e.top),
                         qPrintable(QStringLiteral("%1 placed at %2,%3 drawn at %4,%5")
                                        .arg(QString::fromUtf8(e.name.data(), qsizetype(e.name.size())))
                                        .arg(e.left).arg(e.top).arg(s.box.left()).arg(s.box.top())));
            }
        }
        QCOMPARE(form.range()->size(), QSize(1013, 497));  // the window never grows with the scene
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
    }

    void distanceChangedBetweenLoadAndFire()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        click(form, "Button2");
        QCOMPARE(shown(form, "Image1").box.topLeft(), QPoint(760, 380));
        typeInto(form, "Edit1", QStringLiteral("1200"));
        click(form, "Button1");
        QCOMPARE(shown(form, "Image1").box.topLeft(), QPoint(760, 380));
        QCOMPARE(form.range()->element(form.range()->indexOf(QStringLiteral("Label4"))).text, QStringLiteral("НЕДОЛЕТ !"));
        QVERIFY(shown(form, "Label7").visible);
        QVERIFY(!shown(form, "Image2").visible);
    }

    // A field keeps a pasted text of any length, and the shot converts all
    // of it: 40 000 blanks before 100 are a speed of 100, a hit.
    void longPasteIsKeptWhole()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QString pasted = QString(40000, QLatin1Char(' ')) + QStringLiteral("100");
        QGuiApplication::clipboard()->setText(pasted);
        QLineEdit* speed = field(form, "Edit2");
        speed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(speed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(speed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(speed->text().size(), pasted.size());
        QTest::keyClicks(speed, QStringLiteral("0"));  // and typing goes on after it
        QCOMPARE(speed->text(), pasted + QStringLiteral("0"));
        QTest::keyClick(speed, Qt::Key_Backspace);
        click(form, "Button2");
        click(form, "Button1");
        QCOMPARE(form.scene()[range::ElementId::Label4].text, std::string(range::HitText));
        QCOMPARE(speed->text(), pasted);
    }

    void secondLoadKeepsTheBurst()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        click(form, "Button2");
        click(form, "Button1");
        click(form, "Button2");
        QVERIFY(shown(form, "Image4").visible);
        QCOMPARE(markersInScene(form), 0);
        QCOMPARE(drawnMarkers(form), QList<QPoint>());
        QVERIFY(!shown(form, "Label4").visible);
        QVERIFY(!shown(form, "Label5").visible);
        QVERIFY(!shown(form, "Image2").visible);
        click(form, "BitBtn1");
        QVERIFY(!shown(form, "Image4").visible);
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());  // Set target leaves it
    }

    void maximisedKeepsEveryElementInPlace()
    {
        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect fire = button(form, "Button1")->geometry();
        form.showMaximized();
        QTRY_VERIFY(form.isMaximized());
        QCOMPARE(button(form, "Button1")->geometry(), fire);
        QCOMPARE(shown(form, "Image3").box, QRect(0, 368, 97, 65));
        form.showNormal();
        QTRY_COMPARE(form.range()->size(), QSize(1013, 497));
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
