#pragma once
// A JPEG picture stored in the program, decoded the first time it is drawn.

#include <QImage>
#include <QString>

namespace ui {

class Picture {
public:
    Picture() = default;
    // name: a picture of assets/ without ".jpg", e.g. "gun"; empty for an empty box.
    explicit Picture(const char* name);

    [[nodiscard]] bool isEmpty() const noexcept { return path_.isEmpty(); }

    // The decoded picture, good for drawing into a box of boxSize device
    // pixels: decoded on first use, at the smallest scale that still covers
    // the box, and kept. A picture that cannot be decoded gives a null image.
    [[nodiscard]] const QImage& image(QSize boxSize) const;

    [[nodiscard]] bool isDecoded() const noexcept { return decoded_; }

private:
    QString path_;
    mutable QImage image_;
    mutable bool decoded_ = false;
};

}  // namespace ui
