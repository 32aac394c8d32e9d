// The range at a display scale factor (QT_SCALE_FACTOR, set by CTest): the
// scene, the markers the commands place and the pictures still agree, and
// pictures are drawn from the stored pixels rather than blown up.

#include "Unit1.h"
#include "canvas.h"
#include "jpeg.h"
#include "probes.h"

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
        const int places[][2] = {{105, 355}, {194, 324}, {283, 303}, {372, 292}, {461, 291}};
        for (const auto& p : places) {
            const QPoint centre = device(QPointF(p[0] + 4.5, p[1] + 4.5));
            QVERIFY2(probes::isPureRed(image_.pixel(centre)), qPrintable(QStringLiteral("%1,%2").arg(p[0]).arg(p[1])));
            // Just outside the marker's box, no red.
            QVERIFY(!probes::isPureRed(image_.pixel(device(QPointF(p[0] - 2, p[1] + 4.5)))));
            QVERIFY(!probes::isPureRed(image_.pixel(device(QPointF(p[0] + 11, p[1] + 4.5)))));
        }
    }

    // Around each marker the background shows the stored picture's pixel for
    // that spot of the field: picture and markers are scaled alike.
    void backgroundAgreesWithTheMarkers()
    {
        const QImage background = storedPicture("background.jpg");
        QVERIFY(!background.isNull());
        const QRectF box(0, 40, 1017, 457);
        const QPointF probesAround[] = {{100, 359}, {119, 359}, {109, 351}, {109, 368},
                                        {189, 328}, {208, 328}, {470, 280}, {600, 450}};
        for (const QPointF& p : probesAround) {
            const QRgb drawn = image_.pixel(device(p) + QPoint(qRound(scale_ / 2), qRound(scale_ / 2)));
            const QPointF source((p.x() - box.x()) * background.width() / box.width(),
                                 (p.y() - box.y()) * background.height() / box.height());
            int best = 1000;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint s(static_cast<int>(source.x()) + dx, static_cast<int>(source.y()) + dy);
                    if (background.rect().contains(s)) {
                        best = std::min(best, distance(drawn, background.pixel(s)));
                    }
                }
            }
            QVERIFY2(best <= 12, qPrintable(QStringLiteral("at %1,%2 off by %3").arg(p.x()).arg(p.y()).arg(best)));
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
