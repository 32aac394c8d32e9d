#pragma once
// Fonts and colours of the declarations, as Qt values.

#include "form.h"

#include <QColor>
#include <QFont>

namespace ui {

// A declared font: the first installed face that stands for it, at its
// character height in pixels.
[[nodiscard]] QFont windowFont(const forms::Font& font);

// The default font of every window: "MS Sans Serif" 8 points.
[[nodiscard]] QFont defaultFont();

[[nodiscard]] inline QColor colourOf(forms::Rgb rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000U | (rgb & 0xFFFFFFU)));
}

}  // namespace ui
