#pragma once
// A JPEG picture stored in the program, decoded the first time it is drawn.

#include <QImage>
#include <QString>

namespace ui {

class Picture {
public:
    Picture() = default;
    // path: a resource path such as ":/assets/gun.jpg"; empty for an empty box.
    explicit Picture(QString path) : path_(std::move(path)) {}

    [[nodiscard]] const QString& path() const noexcept { return path_; }
    [[nodiscard]] bool isEmpty() const noexcept { return path_.isEmpty(); }

    // The decoded picture, good for drawing into a box of boxSize. Decoded on
    // first use and kept; a picture that cannot be decoded gives a null image.
    [[nodiscard]] const QImage& image(QSize boxSize) const;

    [[nodiscard]] bool isDecoded() const noexcept { return decoded_; }

private:
    QString path_;
    mutable QImage image_;
    mutable bool decoded_ = false;
};

}  // namespace ui
