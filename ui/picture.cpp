#include "picture.h"

#include "jpeg.h"

#include <QResource>

namespace ui {

const QImage& Picture::image(QSize boxSize) const
{
    if (!decoded_) {
        decoded_ = true;
        if (!path_.isEmpty()) {
            const QResource resource(path_);
            // Embedded pictures are stored uncompressed; uncompressedData copes either way.
            const QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
                                         ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                                   static_cast<qsizetype>(resource.size()))
                                         : resource.uncompressedData();
            image_ = decodeJpeg(std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
                                boxSize);
        }
    }
    return image_;
}

}  // namespace ui
