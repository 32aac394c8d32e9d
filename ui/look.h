#pragma once
// Colours and fonts shared by every window. The windows were designed with
// the classic Windows faces and system colours; here they get fixed values
// and Cyrillic stand-ins, so the program looks the same on every system.

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

namespace colours {
inline const QColor GrayText{0x6D, 0x6D, 0x6D};      // the main window's background
inline const QColor ButtonShadow{0xA0, 0xA0, 0xA0};
inline const QColor ButtonFace{0xF0, 0xF0, 0xF0};    // dialogs
inline const QColor ButtonHighlight{0xFF, 0xFF, 0xFF};
inline const QColor ActiveBorder{0xB4, 0xB4, 0xB4};
inline const QColor Window{0xFF, 0xFF, 0xFF};
inline const QColor WindowText{0x00, 0x00, 0x00};
inline const QColor Red{0xFF, 0x00, 0x00};
inline const QColor Maroon{0x80, 0x00, 0x00};
}  // namespace colours

// The faces the windows ask for.
enum class Face { SansSerif, Impact, Bookman };

// A font by its character height in pixels (the em, without the line gap).
[[nodiscard]] QFont windowFont(Face face, int pixelHeight, bool bold = false);

// The default font of every window: "MS Sans Serif" 8 points.
[[nodiscard]] QFont defaultFont();

}  // namespace ui
