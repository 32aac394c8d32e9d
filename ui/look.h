#pragma once
// Fonts and colours of the declarations, as Qt values.

#include "contrast.h"
#include "form.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace ui {

// A declared font: the first installed face that stands for it, at its
// character height in pixels.
[[nodiscard]] QFont windowFont(const forms::Font& font);

// The default font of every window: "MS Sans Serif" 8 points.
[[nodiscard]] QFont defaultFont();

// What the desktop says that may ask for high contrast.
struct ContrastHints {
    QString gtkTheme;        // $GTK_THEME, or GNOME's gtk-theme
    QString style;           // the Qt style's name
    bool gnomeHighContrast;  // GNOME's a11y.interface high-contrast
};

// Whether those hints ask for high contrast: a high-contrast GTK theme
// (GNOME's switch selects one as well), GNOME's own switch, or a Qt style
// named for high contrast.
[[nodiscard]] bool asksForContrast(const ContrastHints& hints);

// The colours every text is drawn in when the desktop asks for high contrast
// (the system's, from the application's palette, by the declared rule);
// nothing otherwise. Asked once per run.
[[nodiscard]] const std::optional<forms::ContrastColours>& contrastColours();

[[nodiscard]] inline QColor colourOf(forms::Rgb rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000U | (rgb & 0xFFFFFFU)));
}

}  // namespace ui
