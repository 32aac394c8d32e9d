#include "look.h"

#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

namespace ui {

namespace {

// The first of the faces that is installed, looked up once in the list of
// installed families. QFontDatabase::hasFamily would resolve aliases through
// fontconfig, and a font naming missing faces first makes every font load
// try them again: both cost start-up time.
QString installedFace(std::initializer_list<const char*> faces)
{
    static const QStringList installed = QFontDatabase::families();
    for (const char* face : faces) {
        const QString name = QString::fromLatin1(face);
        if (installed.contains(name, Qt::CaseInsensitive)) {
            return name;
        }
    }
    return QString::fromLatin1(*faces.begin());
}

}  // namespace

QFont windowFont(const forms::Font& declared)
{
    QFont font;
    bool bold = declared.bold;
    switch (declared.face) {
    case forms::Face::SansSerif: {
        static const QString family = installedFace({"MS Sans Serif", "Liberation Sans", "Arial"});
        font.setFamily(family);
        break;
    }
    case forms::Face::Impact: {
        // Impact is heavy and condensed; PT Sans Narrow Bold is the nearest
        // free face with Cyrillic, so "regular" Impact is drawn bold.
        static const QString family = installedFace({"Impact", "PT Sans Narrow"});
        font.setFamily(family);
        bold = bold || family != QStringLiteral("Impact");
        break;
    }
    case forms::Face::Bookman: {
        static const QString family = installedFace({"Bookman Old Style", "URW Bookman", "TeX Gyre Bonum"});
        font.setFamily(family);
        break;
    }
    }
    font.setPixelSize(declared.pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont defaultFont()
{
    return windowFont(forms::Font{});
}

}  // namespace ui
