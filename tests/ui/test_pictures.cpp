// The committed pictures are what the windows expect, and the decoder
// copes with both JPEG kinds and with damaged data.

#include "canvas.h"
#include "jpeg.h"
#include "windows.h"

#include <QFile>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <span>

namespace {

QByteArray readAsset(const QString& name)
{
    QFile file(QStringLiteral(ZALPOMER_SOURCE_DIR "/assets/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

std::span<const std::byte> bytesOf(const QByteArray& data)
{
    return std::as_bytes(std::span(data.constData(), static_cast<std::size_t>(data.size())));
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedKindAndSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        // Read from the same list the render script uses, so a new picture is checked too.
        QFile list(QStringLiteral(ZALPOMER_SOURCE_DIR "/assets/pictures.tsv"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        int rows = 0;
        while (!list.atEnd()) {
            const QString line = QString::fromUtf8(list.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
                continue;
            }
            const QStringList cells = line.split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 5);
            QTest::addRow("%s", qPrintable(cells[0]))
                << cells[0] << QSize(cells[2].toInt(), cells[3].toInt()) << (cells[4] == QStringLiteral("progressive"));
            ++rows;
        }
        QVERIFY(rows > 0);
    }

    void storedKindAndSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(bool, progressive);
        const QByteArray data = readAsset(file);
        QVERIFY2(!data.isEmpty(), qPrintable(file));
        const ui::JpegInfo info = ui::readJpegInfo(bytesOf(data));
        QCOMPARE(info.size, size);
        QCOMPARE(info.progressive, progressive);
        QCOMPARE(info.components, 3);
        const QImage image = ui::decodeJpeg(bytesOf(data));
        QCOMPARE(image.size(), size);
    }

    void bothKindsAreStored()
    {
        // The range's pictures are baseline, which decodes fastest at small
        // scales; the dialogs' large pictures stay progressive, so the decoder
        // meets both kinds.
        int progressive = 0;
        for (const forms::Form* form : forms::Windows) {
            for (const forms::Element& e : form->elements) {
                if (e.kind != forms::Kind::Picture || *e.picture == '\0') {
                    continue;
                }
                const QString file = QString::fromLatin1(e.picture) + QStringLiteral(".jpg");
                const bool isProgressive = ui::readJpegInfo(bytesOf(readAsset(file))).progressive;
                if (form == &forms::Form1) {
                    QVERIFY2(!isProgressive, qPrintable(file));
                }
                progressive += isProgressive ? 1 : 0;
            }
        }
        QVERIFY(progressive > 0);
    }

    void iconIs64SquareIn256Colours()
    {
        QImage icon;
        QVERIFY(icon.loadFromData(readAsset(QStringLiteral("icon.png")), "PNG"));
        QCOMPARE(icon.size(), QSize(64, 64));
        QCOMPARE(icon.format(), QImage::Format_Indexed8);
        QVERIFY(icon.colorCount() <= 256);
        QVERIFY2(icon.colorCount() > 16, "a silver pistol needs its shades");
    }

    void windowsIconCarriesEachSizeAsDrawn()
    {
        // icon.ico holds one image per size Windows asks for, each the drawing
        // made for that size (icons/zalpomer-<N>.png): same pixels.
        QByteArray data = readAsset(QStringLiteral("icon.ico"));
        QBuffer buffer(&data);
        QImageReader reader(&buffer, "ICO");
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            sizes.append(image.width());
            QImage drawn;
            const QString name = QStringLiteral("icons/zalpomer-%1.png").arg(image.width());
            QVERIFY2(drawn.loadFromData(readAsset(name), "PNG"), qPrintable(name));
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));  // transparent is transparent, whatever its colour
        }
        for (int wanted : {16, 24, 32, 48, 256})
            QVERIFY2(sizes.contains(wanted), qPrintable(QStringLiteral("no %1 px image").arg(wanted)));
    }

    void scaledDecodingCoversTheBox()
    {
        const QByteArray data = readAsset(QStringLiteral("gun.jpg"));
        const QImage small = ui::decodeJpeg(bytesOf(data), QSize(97, 65));
        // 623 x 405 at 1/4 is 156 x 102: the smallest 1/8 step that still covers 97 x 65.
        QCOMPARE(small.size(), QSize(156, 102));
        const QImage exact = ui::decodeJpeg(bytesOf(data), QSize(623, 405));
        QCOMPARE(exact.size(), QSize(623, 405));
        const QImage larger = ui::decodeJpeg(bytesOf(data), QSize(2000, 2000));
        QCOMPARE(larger.size(), QSize(623, 405));
    }

    void damagedDataGivesNoPictureAndNoCrash()
    {
        const QByteArray good = readAsset(QStringLiteral("medal_about.jpg"));
        QVERIFY(ui::decodeJpeg({}).isNull());
        QVERIFY(ui::decodeJpeg(bytesOf(QByteArrayLiteral("not a picture at all"))).isNull());
        QVERIFY(ui::decodeJpeg(bytesOf(good.left(2))).isNull());
        QVERIFY(!ui::readJpegInfo(bytesOf(QByteArrayLiteral("GIF89a"))).size.isValid());
        // A cut-off picture decodes as far as its data goes, at full size:
        // libjpeg only warns about it, and a warning must not cost the picture.
        const QImage full = ui::decodeJpeg(bytesOf(good));
        const QImage cut = ui::decodeJpeg(bytesOf(good.left(good.size() / 3)));
        QCOMPARE(cut.size(), QSize(284, 537));
        QVERIFY(cut != full);
        // Garbage after a valid header spoils the tables of the later scans:
        // a fatal error half-way gives no picture, not a half-decoded one.
        QByteArray scrambled = good;
        for (qsizetype i = 700; i < scrambled.size(); i += 7) {
            scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
        }
        QVERIFY(ui::readJpegInfo(bytesOf(scrambled)).size.isValid());
        QVERIFY(ui::decodeJpeg(bytesOf(scrambled)).isNull());
    }

    void undecodablePictureDrawsAnEmptyBox()
    {
        ui::Canvas canvas(nullptr, Qt::blue);
        canvas.resize(60, 40);
        canvas.setAutoFillBackground(true);
        QPalette palette = canvas.palette();
        palette.setColor(QPalette::Window, Qt::blue);
        canvas.setPalette(palette);
        static constexpr forms::Element missing{
            .name = "Missing", .kind = forms::Kind::Picture, .box = {10, 10, 30, 20}, .picture = "no-such-picture"};
        const int index = canvas.add(missing);
        const QImage image = canvas.grab().toImage();
        QCOMPARE(image.pixelColor(25, 20), QColor(Qt::blue));
        QVERIFY(canvas.element(index).picture.isDecoded());
        QVERIFY(canvas.element(index).picture.image({30, 20}).isNull());
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
