#include "picture.h"

#include "jpeg.h"

#include <QResource>

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace ui {

namespace {

QByteArray resourceBytes(const QString& path)
{
    const QResource resource(path);
    // Embedded pictures are stored uncompressed and read in place; uncompressedData copes either way.
    return resource.compressionAlgorithm() == QResource::NoCompression
               ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                         static_cast<qsizetype>(resource.size()))
               : resource.uncompressedData();
}

QImage decodeBytes(const QByteArray& bytes, QSize boxSize)
{
    return decodeJpeg(std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))), boxSize);
}

// The decodes decodeAhead started and no picture has taken yet.
class DecodesAhead {
public:
    struct Pending {
        QSize boxSize;
        std::shared_future<QImage> image;
    };

    void start(std::vector<PictureRequest> requests)
    {
        struct Job {
            QByteArray bytes;
            QSize boxSize;
            std::promise<QImage> image;
        };
        auto jobs = std::make_shared<std::vector<Job>>();
        {
            const std::scoped_lock lock(mutex_);
            for (PictureRequest& request : requests) {
                Job& job = jobs->emplace_back(Job{resourceBytes(request.path), request.boxSize, {}});
                pending_.insert_or_assign(std::move(request.path),
                                          Pending{request.boxSize, job.image.get_future().share()});
            }
        }
        if (worker_.joinable()) {
            worker_.join();
        }
        worker_ = std::thread([jobs] {
            for (Job& job : *jobs) {
                job.image.set_value(decodeBytes(job.bytes, job.boxSize));
            }
        });
    }

    // The pending decode of path, if it was for boxSize. Only the first draw
    // of a path asks: a decode for another size is dropped, not kept forever.
    std::shared_future<QImage> take(const QString& path, QSize boxSize)
    {
        const std::scoped_lock lock(mutex_);
        const auto found = pending_.find(path);
        if (found == pending_.end()) {
            return {};
        }
        std::shared_future<QImage> image = std::move(found->second.image);
        const bool fits = found->second.boxSize == boxSize;
        pending_.erase(found);
        return fits ? image : std::shared_future<QImage>();
    }

    // A program that ends before its first frame still lets the worker finish.
    ~DecodesAhead()
    {
        if (worker_.joinable()) {
            worker_.join();
        }
    }

private:
    std::mutex mutex_;
    std::map<QString, Pending> pending_;
    std::thread worker_;
};

DecodesAhead& decodesAhead()
{
    static DecodesAhead decodes;
    return decodes;
}

}  // namespace

const QImage& Picture::image(QSize boxSize) const
{
    if (!decoded_) {
        decoded_ = true;
        if (!path_.isEmpty()) {
            if (const std::shared_future<QImage> ahead = decodesAhead().take(path_, boxSize); ahead.valid()) {
                image_ = ahead.get();
                decodedAhead_ = true;
            } else {
                image_ = decodeBytes(resourceBytes(path_), boxSize);
            }
        }
    }
    return image_;
}

void decodeAhead(std::vector<PictureRequest> requests)
{
    if (!requests.empty()) {
        decodesAhead().start(std::move(requests));
    }
}

}  // namespace ui
