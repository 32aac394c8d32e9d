// The desktop's request for high contrast, and what the main window draws
// with and without it: a hit's verdict, slogan and "Готово!" and the field
// captions, measured from the grabbed pixels. Run twice by CTest: as the
// desktop leaves it, and with GTK_THEME naming a high-contrast theme.

#include "Unit1.h"
#include "canvas.h"
#include "contrast.h"
#include "look.h"
#include "probes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

struct TextColours {
    QRgb behind;
    QRgb ink;
};

forms::Rgb rgbOf(QRgb p)
{
    return forms::Rgb(p) & 0xFFFFFFU;
}

// The commonest colour of a text's box is what is behind it; the commonest
// of the colours far from that, its ink.
TextColours textColours(const QImage& image, const QRect& box)
{
    QMap<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xFF000000U];
        }
    }
    const auto commonest = [&](auto&& wanted) {
        QRgb best = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (wanted(it.key()) && it.value() > most) {
                best = it.key();
                most = it.value();
            }
        }
        return best;
    };
    const QRgb behind = commonest([](QRgb) { return true; });
    const auto far = [&](QRgb c) {
        const int dr = qRed(c) - qRed(behind);
        const int dg = qGreen(c) - qGreen(behind);
        const int db = qBlue(c) - qBlue(behind);
        return dr * dr + dg * dg + db * db > 60 * 60;
    };
    return {behind, commonest(far)};
}

}  // namespace

class TestContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hints_data()
    {
        QTest::addColumn<QString>("gtkTheme");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("gnome");
        QTest::addColumn<bool>("asks");
        QTest::addRow("nothing") << QString() << QStringLiteral("Fusion") << false << false;
        QTest::addRow("an ordinary theme") << QStringLiteral("Adwaita:dark") << QStringLiteral("Fusion") << false << false;
        QTest::addRow("GNOME's switch") << QStringLiteral("Adwaita") << QStringLiteral("Fusion") << true << true;
        QTest::addRow("high-contrast theme") << QStringLiteral("HighContrast") << QStringLiteral("Fusion") << false << true;
        QTest::addRow("its inverse") << QStringLiteral("HighContrastInverse") << QString() << false << true;
        QTest::addRow("lower case") << QStringLiteral("highcontrast:dark") << QString() << false << true;
        QTest::addRow("a high-contrast Qt style") << QString() << QStringLiteral("HighContrast") << false << true;
    }

    void hints()
    {
        QFETCH(QString, gtkTheme);
        QFETCH(QString, style);
        QFETCH(bool, gnome);
        QFETCH(bool, asks);
        QCOMPARE(ui::asksForContrast({.gtkTheme = gtkTheme, .style = style, .gnomeHighContrast = gnome}), asks);
    }

    // The rule's own pair stands in for a system pair too weak for it.
    void weakSystemColoursAreReplaced_data()
    {
        QTest::addColumn<uint>("text");
        QTest::addColumn<uint>("window");
        QTest::addColumn<bool>("kept");
        QTest::addRow("white on black") << 0xFFFFFFU << 0x000000U << true;
        QTest::addRow("yellow on black") << 0xFFFF00U << 0x000000U << true;
        QTest::addRow("black on the grey window") << 0x000000U << 0x6D6D6DU << false;
        QTest::addRow("red on grey") << 0xFF0000U << 0x6D6D6DU << false;
    }

    void weakSystemColoursAreReplaced()
    {
        QFETCH(uint, text);
        QFETCH(uint, window);
        QFETCH(bool, kept);
        const forms::ContrastColours c = forms::contrastColours(text, window);
        QCOMPARE(c.text == text && c.backing == window, kept);
        QVERIFY(forms::contrastRatio(c.text, c.backing) >= forms::Contrast.textMinimum);
    }

    void textsAgainstWhatIsBehindThem()
    {
        const bool asked = ui::asksForContrast({.gtkTheme = qEnvironmentVariable("GTK_THEME"),
                                                .style = QApplication::style()->name(),
                                                .gnomeHighContrast = false});
        QCOMPARE(ui::contrastColours().has_value(), asked);

        ui::TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto click = [&](const char* name) {
            QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        };
        const auto box = [&](const char* name) {
            return form.range()->element(form.range()->indexOf(QString::fromLatin1(name))).box;
        };
        click("BitBtn1");
        click("Button2");
        const QImage loaded = probes::grab(form.range());
        click("Button1");  // the start texts hit
        const QImage fired = probes::grab(form.range());

        const struct {
            const char* name;
            const QImage& image;
            QRgb declared;
        } texts[] = {
            {"Label1", fired, qRgb(0, 0, 0)},
            {"Label3", fired, qRgb(0, 0, 0)},
            {"Label6", loaded, qRgb(0xFF, 0, 0)},  // "Готово!"
            {"Label4", fired, qRgb(0xFF, 0, 0)},   // the verdict
            {"Label5", fired, qRgb(0xFF, 0, 0)},   // the slogan
        };
        const QRgb grey = qRgb(0x6D, 0x6D, 0x6D);
        for (const auto& t : texts) {
            const TextColours c = textColours(t.image, box(t.name));
            const double ratio = forms::contrastRatio(rgbOf(c.behind), rgbOf(c.ink));
            qInfo("%s: %.2f : 1 (#%06x on #%06x)", t.name, ratio, rgbOf(c.ink), rgbOf(c.behind));
            if (asked) {
                QVERIFY2(ratio >= forms::Contrast.textMinimum, t.name);
            } else {
                // The declared look, untouched.
                QCOMPARE(c.ink, t.declared);
                QCOMPARE(c.behind, grey);
            }
        }
    }
};

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
