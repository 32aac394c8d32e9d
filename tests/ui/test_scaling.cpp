// The range at a display scale factor (QT_SCALE_FACTOR, set by CTest): the
// scene, the markers the commands place and the pictures still agree, and
// pictures are drawn from the stored pixels rather than blown up.

#include "Unit1.h"
#include "canvas.h"
#include "jpeg.h"
#include "probes.h"
#include "shots.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

QImage storedPicture(const char* file)
{
    QFile f(QStringLiteral(ZALPOMER_SOURCE_DIR "/assets/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = f.readAll();
    return ui::decodeJpeg(std::as_bytes(std::span(data.constData(), static_cast<std::size_t>(data.size()))));
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

}  // namespace

class TestScaling : public QObject {
    Q_OBJECT
private:
    ui::TForm1* form_ = nullptr;
    QImage image_;
    qreal scale_ = 1;

    QPoint device(QPointF logical) const
    {
        return {static_cast<int>(std::floor(logical.x() * scale_)), static_cast<int>(std::floor(logical.y() * scale_))};
    }

private Q_SLOTS:
    void initTestCase()
    {
        form_ = new ui::TForm1;
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        const QPixmap grabbed = form_->range()->grab();
        scale_ = grabbed.devicePixelRatio();
        image_ = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
        const qreal wanted = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(scale_, wanted);
        QCOMPARE(image_.size(), QSize(qRound(1013 * scale_), qRound(497 * scale_)));
        // Geometry stays in the classroom's pixels; only the drawing scales.
        QCOMPARE(form_->range()->size(), QSize(1013, 497));
    }

    void cleanupTestCase() { delete form_; }

    void markersLandWhereTheSceneSays()
    {
        for (const range::MarkerPlace& place : fixtures::startUpShot().markers) {
            if (place.left > 800) {
                continue;  // the ninth lies under the tank
            }
            const int p[2] = {place.left, place.top};
            const QPoint centre = device(QPointF(p[0] + 4.5, p[1] + 4.5));
            QVERIFY2(probes::isPureRed(image_.pixel(centre)), qPrintable(QStringLiteral("%1,%2").arg(p[0]).arg(p[1])));
            // Just outside the marker's box, no red.
            QVERIFY(!probes::isPureRed(image_.pixel(device(QPointF(p[0] - 2, p[1] + 4.5)))));
            QVERIFY(!probes::isPureRed(image_.pixel(device(QPointF(p[0] + 11, p[1] + 4.5)))));
        }
    }

    // Around each marker the background shows exactly the stored pixel the
    // picture's box puts there: picture and markers are placed alike, so a
    // shift of either by one pixel shows.
    void backgroundAgreesWithTheMarkers()
    {
        const QImage background = storedPicture("background.jpg");
        QVERIFY(!background.isNull());
        const QRectF box(0, 40, 1017, 457);
        const qreal perDeviceX = background.width() / (box.width() * scale_);
        const qreal perDeviceY = background.height() / (box.height() * scale_);
        const QPoint probesAround[] = {{100, 359}, {119, 359}, {109, 351}, {109, 368},
                                       {189, 328}, {208, 328}, {470, 280}, {600, 450}};
        for (const QPoint p : probesAround) {
            int compared = 0;
            // The device pixels of four scene pixels each way, except those whose
            // centre falls near the edge of a stored pixel, where rounding may pick either.
            const QPoint first = device(QPointF(p));
            const QPoint last = device(QPointF(p + QPoint(4, 4))) - QPoint(1, 1);
            for (int y = first.y(); y <= last.y(); ++y) {
                for (int x = first.x(); x <= last.x(); ++x) {
                    const qreal sx = (x + 0.5 - box.x() * scale_) * perDeviceX;
                    const qreal sy = (y + 0.5 - box.y() * scale_) * perDeviceY;
                    const qreal fx = sx - std::floor(sx);
                    const qreal fy = sy - std::floor(sy);
                    if (fx < 0.01 || fx > 0.99 || fy < 0.01 || fy > 0.99) {
                        continue;
                    }
                    const QRgb want = background.pixel(static_cast<int>(sx), static_cast<int>(sy));
                    const QRgb drawn = image_.pixel(x, y);
                    QVERIFY2(drawn == want,
                             qPrintable(QStringLiteral("device %1,%2 (near %3,%4) off by %5")
                                            .arg(x).arg(y).arg(p.x()).arg(p.y()).arg(distance(drawn, want))));
                    ++compared;
                }
            }
            QVERIFY2(compared > 0, qPrintable(QStringLiteral("no pixel compared near %1,%2").arg(p.x()).arg(p.y())));
        }
    }

    void picturesUseTheStoredPixels()
    {
        if (scale_ < 2) {
            QSKIP("the gun picture is compared at scale 2");
        }
        // The gun is stored at 623 x 405 and shown in 97 x 65: at scale 2 the
        // device box is 194 x 130. Drawn from enough stored pixels, no device
        // column repeats its neighbour; a picture blown up from fewer pixels
        // than the box has repeats columns.
        const QRect box(device(QPointF(0, 368)), device(QPointF(97, 433)) - QPoint(1, 1));
        int repeated = 0;
        for (int x = box.left(); x < box.right(); ++x) {
            bool same = true;
            for (int y = box.top(); y <= box.bottom() && same; ++y) {
                same = image_.pixel(x, y) == image_.pixel(x + 1, y);
            }
            repeated += same ? 1 : 0;
        }
        QVERIFY2(repeated <= 2, qPrintable(QStringLiteral("%1 of %2 columns repeat").arg(repeated).arg(box.width())));
    }

    void labelsKeepTheirPlaces()
    {
        // "Готово!" is hidden after the shot; the result label stands at 43, 0 on its grey box.
        const QRect label = form_->range()->element(form_->range()->indexOf(QStringLiteral("Label4"))).box;
        QCOMPARE(label.topLeft(), QPoint(43, 0));
        QVERIFY(probes::countPixels(image_, QRect(device(label.topLeft()), device(label.bottomRight())), probes::isPureRed) > 20);
    }
};

QTEST_MAIN(TestScaling)
#include "test_scaling.moc"
