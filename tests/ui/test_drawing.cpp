// What the main window draws, probed pixel by pixel in a grabbed image.

#include "Unit1.h"
#include "canvas.h"
#include "elements.h"
#include "look.h"
#include "probes.h"

#include "drawing.h"
#include "trajectory.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

struct Shot {
    int v;
    int a;
    QRect marker;
};

// Finds a shot with a marker wholly inside box, to see what covers it.
std::optional<Shot> shotWithMarkerInside(const QRect& box)
{
    for (int a = 1; a < 90; ++a) {
        for (int v = 1; v < 1000; ++v) {
            for (const auto& m : range::solveShot(800, v, a).markers) {
                const QRect r(m.left, m.top, 9, 9);
                if (box.contains(r)) {
                    return Shot{v, a, r};
                }
            }
        }
    }
    return std::nullopt;
}

class Range {
public:
    Range()
    {
        form.show();
        (void)QTest::qWaitForWindowExposed(&form);
    }
    void set(const char* name, const QString& text)
    {
        form.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
    }
    void click(const char* name)
    {
        QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void fire(int v, int a)
    {
        set("Edit2", QString::number(v));
        set("Edit3", QString::number(a));
        click("Button2");
        click("Button1");
    }
    QImage image() { return probes::grab(form.range()); }
    QRect box(const char* name) const
    {
        return form.range()->element(form.range()->indexOf(QString::fromLatin1(name))).box;
    }

    ui::TForm1 form;
};

}  // namespace

class TestDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A label's box is measured when its caption is set, before anything is
    // painted, and painting leaves it as it is. A canvas never shown measures
    // nothing, so a dialog never opened loads no fonts.
    void labelsAreMeasuredWhenTheirCaptionChanges()
    {
        ui::Canvas canvas(nullptr, Qt::gray);
        canvas.resize(300, 60);
        static constexpr forms::Element label{
            .name = "Result", .kind = forms::Kind::Label, .box = {10, 10, 0, 0}, .text = "Готово!", .font = {forms::Face::Impact, 27}};
        const int i = canvas.add(label);
        QVERIFY(!canvas.element(i).sized);
        QCOMPARE(canvas.element(i).box.size(), QSize(0, 0));

        canvas.ensurePolished();
        const QFont font = canvas.element(i).font;
        QCOMPARE(canvas.element(i).box, QRect(QPoint(10, 10), ui::labelSize(QStringLiteral("Готово!"), font)));

        const QString captions[] = {QStringLiteral("МОЛОДЕЦ !"), QStringLiteral("НЕДОЛЕТ !"), QString()};
        for (const QString& caption : captions) {
            canvas.setElementText(i, caption);
            const QRect measured = canvas.element(i).box;
            QCOMPARE(measured, QRect(QPoint(10, 10), ui::labelSize(caption, font)));
            (void)canvas.grab();
            QCOMPARE(canvas.element(i).box, measured);
        }
    }

    // A label takes the size of its text, an empty one the width of a blank;
    // a wrapped one keeps its width and is as high as its lines, one at least.
    void labelsTakeTheSizeOfTheirText()
    {
        const QFont font = ui::windowFont({forms::Face::SansSerif, 11});
        const QFontMetrics metrics(font);
        const int line = metrics.height();
        const QString sentence = QStringLiteral("Бей фашистских оккупантов! Лучше целься!");
        const struct {
            QString text;
            QSize size;
        } lines[] = {
            {QStringLiteral("Готово!"), {metrics.horizontalAdvance(QStringLiteral("Готово!")), line}},
            {QString(), {metrics.horizontalAdvance(QLatin1Char(' ')), line}},
            {sentence, {metrics.horizontalAdvance(sentence), line}},
        };
        for (const auto& row : lines) {
            QCOMPARE(ui::labelSize(row.text, font, 0), row.size);
        }
        QVERIFY(metrics.horizontalAdvance(QLatin1Char(' ')) > 0);
        // Wrapped: the declared width; one line (with its leading) for an
        // empty text or one that fits, several for the sentence at 60 pixels.
        const struct {
            QString text;
            int width;
            int fewestLines;
            int mostLines;
        } wrapped[] = {
            {QString(), 60, 1, 1},
            {QStringLiteral("МОЛОДЕЦ"), 200, 1, 1},
            {sentence, 60, 3, 8},
        };
        for (const auto& row : wrapped) {
            const QSize size = ui::labelSize(row.text, font, row.width);
            QCOMPARE(size.width(), row.width);
            QVERIFY2(size.height() >= row.fewestLines * line && size.height() <= row.mostLines * (metrics.lineSpacing() + 1),
                     qPrintable(row.text + QStringLiteral(": ") + QString::number(size.height())));
        }
    }

    // The heavy display face is drawn bold wherever a stand-in draws it; the
    // other faces keep the weight they are declared with.
    void standInsForImpactAreDrawnBold()
    {
        const struct {
            forms::Font font;
            bool boldWithStandIn;
        } rows[] = {
            {{forms::Face::Impact, 19}, true},
            {{forms::Face::Impact, 19, true}, true},
            {{forms::Face::SansSerif, 11}, false},
            {{forms::Face::SansSerif, 11, true}, true},
            {{forms::Face::Bookman, 16}, false},
        };
        for (const auto& row : rows) {
            const QFont font = ui::windowFont(row.font);
            const bool standIn = font.family() != QString::fromLatin1(forms::faceRule(row.font.face).families.front());
            QCOMPARE(font.bold(), standIn ? row.boldWithStandIn : row.font.bold);
        }
    }

    // Drawn unsmoothed: inside pure red, the ring pure black, no blended
    // colour anywhere; outside the circle the background stays.
    void markerIsPureRedInAPureBlackRing()
    {
        Range range;
        const QImage before = range.image();
        range.fire(100, 27);
        const QImage image = range.image();
        const QRect box(105, 355, 9, 9);  // second 1: nothing covers it
        QCOMPARE(range.box("Shape1"), box);
        const QRgb black = qRgb(0, 0, 0);
        int red = 0;
        int ring = 0;
        for (int y = box.top() - 1; y <= box.bottom() + 1; ++y) {
            int first = -1;
            int last = -1;
            for (int x = box.left() - 1; x <= box.right() + 1; ++x) {
                const QRgb p = image.pixel(x, y);
                const bool drawn = probes::isPureRed(p) || p == black;
                if (!drawn) {
                    QVERIFY2(p == before.pixel(x, y), qPrintable(QStringLiteral("blended colour at %1,%2").arg(x).arg(y)));
                    continue;
                }
                QVERIFY2(box.contains(x, y), "drawn outside the box");
                red += probes::isPureRed(p) ? 1 : 0;
                ring += p == black ? 1 : 0;
                first = first < 0 ? x : first;
                last = x;
            }
            if (first >= 0) {  // each row of the circle starts and ends on the ring
                QCOMPARE(image.pixel(first, y), black);
                QCOMPARE(image.pixel(last, y), black);
            }
        }
        QVERIFY(probes::isPureRed(image.pixel(box.center())));
        QVERIFY(red >= 25);
        QVERIFY(ring >= 16);
        // The ring touches all four sides of the box.
        for (const QRect& side : {QRect(box.left(), box.top(), 9, 1), QRect(box.left(), box.bottom(), 9, 1),
                                  QRect(box.left(), box.top(), 1, 9), QRect(box.right(), box.top(), 1, 9)}) {
            QVERIFY(probes::countPixels(image, side, [](QRgb p) { return p == qRgb(0, 0, 0); }) > 0);
        }
    }

    void gunCoversTheMuzzleMarker()
    {
        Range range;
        range.click("BitBtn1");
        QVERIFY(range.form.scene().find("Shape1")->visible);
        const QImage image = range.image();
        QCOMPARE(probes::countPixels(image, QRect(16, 395, 9, 9), probes::isPureRed), 0);
        QVERIFY(probes::distinctColours(image, range.box("Image3")) > 20);  // the gun picture is there
    }

    void targetCoversTheBurst()
    {
        Range range;
        range.fire(100, 27);  // tank at 760..872 x 380..420, burst at 820..908 x 280..384
        const QImage withBurst = range.image();
        range.click("BitBtn1");  // hides the burst, the tank stays
        const QImage withoutBurst = range.image();
        const QRect overlap = range.box("Image1").intersected(QRect(820, 280, 89, 105));
        QVERIFY(!overlap.isEmpty());
        for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
            for (int x = overlap.left(); x <= overlap.right(); ++x) {
                QCOMPARE(withBurst.pixel(x, y), withoutBurst.pixel(x, y));
            }
        }
        // Above the tank the burst shows.
        int differing = 0;
        for (int x = 830; x < 900; ++x) {
            differing += withBurst.pixel(x, 330) != withoutBurst.pixel(x, 330) ? 1 : 0;
        }
        QVERIFY(differing > 50);
    }

    void markerPassesBeneathLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addRow("unit of speed") << "Label9";
        QTest::addRow("unit of distance") << "Label8";
    }

    void markerPassesBeneathLabels()
    {
        QFETCH(QString, label);
        Range range;
        const QRect box = range.box(label.toLatin1().constData());
        const auto shot = shotWithMarkerInside(box);
        QVERIFY(shot.has_value());
        range.fire(shot->v, shot->a);
        const QImage image = range.image();
        QCOMPARE(probes::countPixels(image, shot->marker, probes::isPureRed), 0);
        // The label's grey box is what shows there.
        QVERIFY(probes::countPixels(image, shot->marker, [](QRgb p) { return p == ui::colourOf(forms::colours::GrayText).rgb(); }) > 10);
    }

    void markerLiesAboveTheFieldCaptions()
    {
        Range range;
        const auto shot = shotWithMarkerInside(range.box("Label1").adjusted(0, 0, -60, 0));
        QVERIFY(shot.has_value());
        range.fire(shot->v, shot->a);
        QVERIFY(probes::countPixels(range.image(), shot->marker, probes::isPureRed) >= 25);
    }

    void readyLabelOverTheGun()
    {
        Range range;
        range.click("Button2");
        const QImage ready = range.image();
        const QRect label = range.box("Label6");
        const QRect overlap = label.intersected(range.box("Image3"));
        QVERIFY2(!overlap.isEmpty(), "Готово! reaches over the gun's top edge");
        // Only the label's grey, its red text and their blends, whose green equals their blue.
        const auto labelColour = [](QRgb p) { return qGreen(p) == qBlue(p) && qRed(p) >= qGreen(p); };
        QCOMPARE(probes::countPixels(ready, overlap, labelColour), overlap.width() * overlap.height());
        QVERIFY(probes::countPixels(ready, label, probes::isPureRed) > 10);
        // With the label gone after the shot, the gun picture shows there.
        range.click("Button1");
        QVERIFY(probes::countPixels(range.image(), overlap, labelColour) < overlap.width() * overlap.height() / 2);
    }

    void steepShotNeverCoversTheMenu()
    {
        Range range;
        range.fire(100, 90);
        // Second 10 is the highest: 395 - (100 sin(1.57) 10 - 4.9 * 100) = -114.9997,
        // well above the client area, where the menu bar lies.
        QCOMPARE(range.form.scene().find("Shape10")->top, -115);
        const QImage window = probes::grab(&range.form);
        const QRect menu(0, 0, window.width(), range.form.menuBar()->height());
        QCOMPARE(probes::countPixels(window, menu, probes::isPureRed), 0);
        // The markers that are inside the client area are drawn.
        QVERIFY(probes::countPixels(range.image(), QRect(16, 0, 9, 497), probes::isPureRed) > 0);
    }

    void picturesFillTheirBoxes()
    {
        Range range;
        range.fire(100, 27);
        const QImage image = range.image();
        for (const char* name : {"Image5", "Image1", "Image4", "Image2", "Image3"}) {
            const QRect box = range.box(name).intersected(image.rect());
            QVERIFY2(probes::distinctColours(image, box) > 16, name);
        }
        // The background's right edge stops at the client area: no scrolling, no grey strip.
        QVERIFY(probes::distinctColours(image, QRect(1008, 300, 5, 150)) > 4);
        // Above the background only the window's grey.
        QCOMPARE(image.pixel(20, 20), ui::colourOf(forms::colours::GrayText).rgb());
    }
};

QTEST_MAIN(TestDrawing)
#include "test_drawing.moc"
