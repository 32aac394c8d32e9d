#include "look.h"

#include <QFontInfo>
#include <QStringList>

namespace ui {

QFont windowFont(Face face, int pixelHeight, bool bold)
{
    QFont font;
    switch (face) {
    case Face::SansSerif:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arial")});
        break;
    case Face::Impact:
        // Impact is heavy and condensed; PT Sans Narrow Bold is the nearest
        // free face with Cyrillic, so "regular" Impact is drawn bold.
        font.setFamilies({QStringLiteral("Impact"), QStringLiteral("PT Sans Narrow")});
        font.setPixelSize(pixelHeight);
        if (QFontInfo(font).family() != QStringLiteral("Impact")) {
            bold = true;
        }
        break;
    case Face::Bookman:
        font.setFamilies({QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"),
                          QStringLiteral("TeX Gyre Bonum")});
        break;
    }
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont defaultFont()
{
    return windowFont(Face::SansSerif, 11);
}

}  // namespace ui
