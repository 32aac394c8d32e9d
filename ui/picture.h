#pragma once
// A JPEG picture stored in the program, decoded the first time it is drawn.

#include <QImage>
#include <QString>

#include <vector>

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
    // A decode of this picture for this size started by decodeAhead is taken
    // over (waiting for it if need be) instead of decoding again.
    [[nodiscard]] const QImage& image(QSize boxSize) const;

    [[nodiscard]] bool isDecoded() const noexcept { return decoded_; }
    // Whether the image came from decodeAhead.
    [[nodiscard]] bool wasDecodedAhead() const noexcept { return decodedAhead_; }

private:
    QString path_;
    mutable QImage image_;
    mutable bool decoded_ = false;
    mutable bool decodedAhead_ = false;
};

struct PictureRequest {
    QString path;   // resource path
    QSize boxSize;  // what the first image() call will ask for
};

// Starts decoding the pictures on a worker thread, one after another in the
// given order, and returns at once: meant for the pictures of the first
// frame, before the application object exists, so that their decoding
// overlaps the start of the platform. The first Picture of each path to be
// drawn takes the result if it asks for the same size; otherwise it decodes
// for itself and the result is dropped.
void decodeAhead(std::vector<PictureRequest> requests);

}  // namespace ui
