#include "picture.h"

#include "jpeg.h"

#include <QResource>

#include <span>

namespace ui {

Picture::Picture(const char* name)
{
    if (name != nullptr && *name != '\0') {
        path_ = QStringLiteral(":/assets/%1.jpg").arg(QString::fromLatin1(name));
    }
}

const QImage& Picture::image(QSize boxSize) const
{
    if (!decoded_) {
        decoded_ = true;
        if (!path_.isEmpty()) {
            // Embedded pictures are stored uncompressed and read in place.
            const QResource resource(path_);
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
