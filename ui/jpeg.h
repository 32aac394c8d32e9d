#pragma once
// JPEG decoding through libjpeg(-turbo), baseline and progressive.

#include <QImage>
#include <QSize>

#include <cstddef>
#include <span>

namespace ui {

// Decodes a JPEG held in memory into an RGB image. When atLeast is given,
// libjpeg's scaled decoding picks the smallest scale (1/8 steps) whose result
// still covers that size, which saves work for pictures drawn much smaller
// than they are stored. Returns a null image for anything that is not a
// decodable JPEG; never throws.
[[nodiscard]] QImage decodeJpeg(std::span<const std::byte> data, QSize atLeast = {}) noexcept;

struct JpegInfo {
    QSize size;
    bool progressive = false;
    int components = 0;
};

// Reads the header only. A null size means the data is not a JPEG.
[[nodiscard]] JpegInfo readJpegInfo(std::span<const std::byte> data) noexcept;

}  // namespace ui
