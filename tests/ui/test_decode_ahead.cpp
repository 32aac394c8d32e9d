// The first frame's pictures are decoded ahead on a worker thread and taken
// by the range's first paint; the result is the same picture.

#include "canvas.h"
#include "picture.h"
#include "Unit1.h"
#include "windowset.h"

#include <QTest>

class TestDecodeAhead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs first: nothing in this process has drawn the range yet.
    void firstPaintTakesTheDecodesStartedAhead()
    {
        ui::decodeFirstFramePicturesAhead();
        const ui::WindowSet set = ui::createWindowSet();
        set.Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(set.Form1.get()));
        set.Form1->range()->grab();
        const ui::Canvas* view = set.Form1->range();
        for (const char* name : {"Image5", "Image1", "Image3"}) {
            const ui::Picture& picture = view->element(view->indexOf(QString::fromLatin1(name))).picture;
            QVERIFY2(picture.isDecoded() && picture.wasDecodedAhead(), name);
        }
        for (const char* name : {"Image2", "Image4"}) {  // hidden at start: still decoded when first drawn
            QVERIFY2(!view->element(view->indexOf(QString::fromLatin1(name))).picture.isDecoded(), name);
        }
    }

    void decodedAheadIsTheSamePictureTakenOnceAndOnlyForItsSize()
    {
        ui::decodeAhead({{QStringLiteral(":/assets/kursk_map.jpg"), {209, 337}},
                         {QStringLiteral(":/assets/ribbon.jpg"), {577, 65}}});
        const ui::Picture map(QStringLiteral(":/assets/kursk_map.jpg"));
        const ui::Picture mapAgain(QStringLiteral(":/assets/kursk_map.jpg"));
        const ui::Picture ribbon(QStringLiteral(":/assets/ribbon.jpg"));
        const ui::Picture ribbonAgain(QStringLiteral(":/assets/ribbon.jpg"));
        const QImage& ahead = map.image({209, 337});
        QVERIFY(map.wasDecodedAhead());
        QCOMPARE(ahead, mapAgain.image({209, 337}));
        QVERIFY(!mapAgain.wasDecodedAhead());
        // Another size decodes for itself, and the decode ahead is dropped.
        QCOMPARE(ribbon.image({100, 20}).size(), QSize(143, 23));  // 1/4 covers it, 1/8 would not
        QVERIFY(!ribbon.wasDecodedAhead());
        QVERIFY(!ribbonAgain.image({577, 65}).isNull());
        QVERIFY(!ribbonAgain.wasDecodedAhead());
    }
};

QTEST_MAIN(TestDecodeAhead)
#include "test_decode_ahead.moc"
