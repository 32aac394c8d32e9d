#pragma once
// Small helpers for tests that look at what a window draws.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <vector>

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

// The trajectory markers an image shows, by their centres, left to right
// (then top to bottom). A marker is a solid pure-red dot 5 to 9 pixels across
// in a dark ring; red text has no ring, and a dot cut by the image's edge or
// half covered does not count as drawn.
inline QList<QPoint> markerDots(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    const auto at = [&](int x, int y) -> std::vector<bool>::reference {
        return seen[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };
    const auto dark = [&](int x, int y) {
        return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 64;
    };
    QList<QPoint> dots;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y) || !isPureRed(image.pixel(x, y))) {
                continue;
            }
            // Gather the red patch, four-connected.
            QRect box(x, y, 1, 1);
            int pixels = 0;
            QList<QPoint> todo{QPoint(x, y)};
            at(x, y) = true;
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                ++pixels;
                box |= QRect(p, QSize(1, 1));
                for (const QPoint next : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (image.rect().contains(next) && !at(next.x(), next.y()) && isPureRed(image.pixel(next))) {
                        at(next.x(), next.y()) = true;
                        todo.append(next);
                    }
                }
            }
            const QPoint c = box.center();
            const bool dotSized = box.width() >= 5 && box.width() <= 9 && box.height() >= 5 && box.height() <= 9
                                  && pixels >= 20;
            const bool ringed = dark(box.left() - 1, c.y()) && dark(box.right() + 1, c.y()) && dark(c.x(), box.top() - 1)
                                && dark(c.x(), box.bottom() + 1);
            if (dotSized && ringed) {
                dots.append(c);
            }
        }
    }
    std::sort(dots.begin(), dots.end(), [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    return dots;
}

}  // namespace probes
