// The desktop window's half of the front-ends comparison: plays the given
// shots in the real main window (Qt's offscreen platform), grabs the range
// after each and writes it as a PNG, with the scene's element boxes as JSON
// lines on standard output, so the page's screenshots can be set beside them.
//   range_grab <output-dir> d,v,a [d,v,a ...]

#include "Unit1.h"
#include "canvas.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fputs("usage: range_grab <output-dir> d,v,a [d,v,a ...]\n", stderr);
        return 2;
    }
    const QDir out(args[1]);
    ui::TForm1 form;
    form.show();
    QApplication::processEvents();

    QTextStream json(stdout);
    for (qsizetype shot = 2; shot < args.size(); ++shot) {
        const QStringList texts = args[shot].split(QLatin1Char(','));
        for (qsizetype i = 0; i < 3; ++i) {
            auto* field = form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(i + 1));
            field->setText(i < texts.size() ? texts[i] : QString());
        }
        form.BitBtn1Click();
        form.Button2Click();
        form.Button1Click();
        QApplication::processEvents();
        const QImage image = form.range()->grab().toImage().convertToFormat(QImage::Format_RGB888);
        const QString file = out.filePath(QStringLiteral("desktop-%1.png").arg(shot - 1));
        if (!image.save(file)) {
            std::fprintf(stderr, "range_grab: cannot write %s\n", qPrintable(file));
            return 1;
        }
        // Every element as the window has it now (a label's box follows its text).
        json << "{\"file\": \"" << file << "\", \"elements\": [";
        bool first = true;
        for (const range::SceneElement& e : form.scene().elements()) {
            const QString name = QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()));
            QRect box(e.left, e.top, e.width, e.height);
            if (const int index = form.range()->indexOf(name); index >= 0) {
                box = form.range()->element(index).box;
            }
            json << (first ? "" : ", ") << "{\"name\": \"" << name << "\", \"visible\": " << (e.visible ? "true" : "false")
                 << ", \"box\": [" << box.left() << ", " << box.top() << ", " << box.width() << ", " << box.height() << "]}";
            first = false;
        }
        json << "]}\n";
        json.flush();
    }
    return 0;
}
