#include "look.h"

#include "drawing.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QProcess>
#include <QStringList>
#include <QStyle>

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

bool asksForContrast(const ContrastHints& hints)
{
    return hints.gnomeHighContrast || hints.gtkTheme.contains(QStringLiteral("highcontrast"), Qt::CaseInsensitive) ||
           hints.style.contains(QStringLiteral("contrast"), Qt::CaseInsensitive);
}

namespace {

// GNOME's settings, read through its own tool, only on GNOME: elsewhere the
// start-up pays nothing for it.
QString gnomeSetting(const char* schema, const char* key)
{
    if (!qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QStringLiteral("GNOME"), Qt::CaseInsensitive)) {
        return {};
    }
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("get"), QString::fromLatin1(schema), QString::fromLatin1(key)});
    if (!gsettings.waitForFinished(2000)) {
        gsettings.kill();
        gsettings.waitForFinished(500);
        return {};
    }
    return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed().remove(QLatin1Char('\''));
}

forms::Rgb rgbOf(const QColor& colour)
{
    return (forms::Rgb(colour.red()) << 16) | (forms::Rgb(colour.green()) << 8) | forms::Rgb(colour.blue());
}

forms::Rgb systemColour(const QPalette& palette, forms::SystemColour colour)
{
    switch (colour) {
    case forms::SystemColour::Window:
        return rgbOf(palette.color(QPalette::Window));
    case forms::SystemColour::WindowText:
        return rgbOf(palette.color(QPalette::WindowText));
    case forms::SystemColour::Highlight:
        break;
    }
    return rgbOf(palette.color(QPalette::Highlight));
}

}  // namespace

const std::optional<forms::ContrastColours>& contrastColours()
{
    static const std::optional<forms::ContrastColours> colours = []() -> std::optional<forms::ContrastColours> {
        QString theme = qEnvironmentVariable("GTK_THEME");
        if (theme.isEmpty()) {
            theme = gnomeSetting("org.gnome.desktop.interface", "gtk-theme");
        }
        const ContrastHints hints{
            .gtkTheme = theme,
            .style = QApplication::style() != nullptr ? QApplication::style()->name() : QString(),
            .gnomeHighContrast = gnomeSetting("org.gnome.desktop.a11y.interface", "high-contrast") == QStringLiteral("true"),
        };
        if (!asksForContrast(hints)) {
            return std::nullopt;
        }
        const QPalette palette = QApplication::palette();
        return forms::contrastColours(systemColour(palette, forms::Contrast.text),
                                      systemColour(palette, forms::Contrast.backing));
    }();
    return colours;
}

QFont defaultFont()
{
    return windowFont(forms::Font{});
}

}  // namespace ui
