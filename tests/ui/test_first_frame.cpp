// The first frame decodes only the pictures it shows; the others wait until
// a command shows them.

#include "Unit1.h"
#include "canvas.h"
#include "picture.h"
#include "windowset.h"

#include <QPushButton>
#include <QTest>

namespace {

bool decoded(const ui::TForm1& form, const char* name)
{
    const ui::Canvas* view = form.range();
    return view->element(view->indexOf(QString::fromLatin1(name))).picture.isDecoded();
}

}  // namespace

class TestFirstFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hiddenPicturesWaitUntilShown()
    {
        const ui::WindowSet set = ui::createWindowSet();
        ui::TForm1& form = *set.Form1;
        for (const char* name : {"Image5", "Image1", "Image3", "Image2", "Image4"}) {
            QVERIFY2(!decoded(form, name), name);  // nothing is decoded before it is drawn
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.range()->grab();
        for (const char* name : {"Image5", "Image1", "Image3"}) {
            QVERIFY2(decoded(form, name), name);
        }
        for (const char* name : {"Image2", "Image4"}) {  // the medal and the burst are hidden at start
            QVERIFY2(!decoded(form, name), name);
        }
        // A hit shows both.
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        form.range()->grab();
        for (const char* name : {"Image2", "Image4"}) {
            QVERIFY2(decoded(form, name), name);
        }
    }
};

QTEST_MAIN(TestFirstFrame)
#include "test_first_frame.moc"
