#pragma once
// Small helpers for tests that look at what a window draws.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace probes {

inline QImage grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool isPureRed(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

inline int countPixels(const QImage& image, const QRect& area, bool (*predicate)(QRgb))
{
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            n += predicate(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// How many distinct colours an area holds: a picture has many, an empty box one.
inline int distinctColours(const QImage& image, const QRect& area)
{
    QList<QRgb> seen;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (!seen.contains(p)) {
                seen.append(p);
                if (seen.size() > 64) {
                    return static_cast<int>(seen.size());
                }
            }
        }
    }
    return static_cast<int>(seen.size());
}

}  // namespace probes
