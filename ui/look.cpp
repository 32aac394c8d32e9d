#include "look.h"

#include "drawing.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <iterator>

namespace ui {

namespace {

// The first of a declared face's families that is installed (the face
// itself or a stand-in), looked up once in the list of installed families.
// QFontDatabase::hasFamily would resolve aliases through fontconfig, and a
// font naming missing faces first makes every font load try them again:
// both cost start-up time.
QString installedFace(const forms::FaceRule& rule)
{
    static const QStringList installed = QFontDatabase::families();
    for (const char* face : rule.families) {
        const QString name = QString::fromLatin1(face);
        if (!name.isEmpty() && installed.contains(name, Qt::CaseInsensitive)) {
            return name;
        }
    }
    return QString::fromLatin1(rule.families.front());
}

}  // namespace

QFont windowFont(const forms::Font& declared)
{
    // Looked up once per face.
    static const std::array<QString, std::size(forms::FaceRules)> families = [] {
        std::array<QString, std::size(forms::FaceRules)> found;
        for (std::size_t i = 0; i < found.size(); ++i) {
            found[i] = installedFace(forms::FaceRules[i]);
        }
        return found;
    }();
    const forms::FaceRule& rule = forms::faceRule(declared.face);
    const QString& family = families[static_cast<std::size_t>(&rule - forms::FaceRules)];
    QFont font;
    font.setFamily(family);
    font.setPixelSize(declared.pixelHeight);
    font.setBold(forms::drawnBold(declared, family != QString::fromLatin1(rule.families.front())));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont defaultFont()
{
    return windowFont(forms::Font{});
}

}  // namespace ui
