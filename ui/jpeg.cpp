#include "jpeg.h"

#include <QSysInfo>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

namespace ui {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return:
// jump back to the caller's set point instead of aborting the program.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
};

extern "C" void onJpegError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(errors->jump, 1);
}

extern "C" void onJpegMessage(j_common_ptr /*info*/, int /*level*/) {}

// Only plain data lives across setjmp, as longjmp skips destructors.
struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    Decompressor()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = onJpegError;
        errors.base.emit_message = onJpegMessage;
    }
};

bool begin(Decompressor& d, std::span<const std::byte> data)
{
    if (data.empty()) {
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    return jpeg_read_header(&d.info, TRUE) == JPEG_HEADER_OK;
}

// The functions that call setjmp own no objects they change after it: all
// state lives in the caller's frame, so a jump leaves it well defined.
bool readInfo(Decompressor& d, std::span<const std::byte> data, JpegInfo& out)
{
    if (setjmp(d.errors.jump) != 0) {
        return false;
    }
    if (!begin(d, data)) {
        return false;
    }
    out.size = QSize(static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height));
    out.progressive = jpeg_has_multiple_scans(&d.info) != 0;
    out.components = d.info.num_components;
    return true;
}

bool decodeInto(Decompressor& d, std::span<const std::byte> data, QSize atLeast, QImage& out)
{
    if (setjmp(d.errors.jump) != 0) {
        return false;
    }
    if (!begin(d, data)) {
        return false;
    }
    // Straight into Qt's native 32-bit format, which the raster engine draws
    // and scales on its fast paths; the alpha variant guarantees an opaque 0xFF.
    d.info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    if (atLeast.isValid() && !atLeast.isEmpty()) {
        // Largest denominator first: the smallest output that still covers the box.
        for (unsigned denominator = 8; denominator > 1; denominator /= 2) {
            const auto w = (d.info.image_width + denominator - 1) / denominator;
            const auto h = (d.info.image_height + denominator - 1) / denominator;
            if (w >= static_cast<unsigned>(atLeast.width()) && h >= static_cast<unsigned>(atLeast.height())) {
                d.info.scale_num = 1;
                d.info.scale_denom = denominator;
                break;
            }
        }
    }
    jpeg_start_decompress(&d.info);
    out = QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height),
                 QImage::Format_RGB32);
    if (out.isNull()) {
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

}  // namespace

JpegInfo readJpegInfo(std::span<const std::byte> data) noexcept
{
    Decompressor d;
    JpegInfo info;
    if (!readInfo(d, data, info)) {
        info = {};
    }
    jpeg_destroy_decompress(&d.info);
    return info;
}

QImage decodeJpeg(std::span<const std::byte> data, QSize atLeast) noexcept
{
    Decompressor d;
    QImage image;
    if (!decodeInto(d, data, atLeast, image)) {
        image = QImage();
    }
    jpeg_destroy_decompress(&d.info);
    return image;
}

}  // namespace ui
