/*
 * Decodes a named JPEG resource through Windows Imaging Component and paints it stretched into a
 * box. draw decodes on first use and again whenever the box changes size. decode reads the
 * resource in place through a WIC stream, then tries the frame's scaling transform for a smaller
 * size that still covers the box, and otherwise converts the full frame to 32-bit BGR. The pixels
 * are stretched once per box size into a memory bitmap, so each repaint is a single BitBlt. The
 * imaging factory is one process-wide object that startImaging creates.
 */
#include "picture.h"

#include "look.h"

#include <wincodec.h>

#include <string>

// The decoder's scaling interface, which MinGW's headers leave out
// (declared as in the Windows SDK).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"  // COM interfaces are released, never deleted
MIDL_INTERFACE("3B16811B-6A43-4ec9-B713-3D5A0C13B940")
IWICBitmapSourceTransform : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                                 WICPixelFormatGUID* format, WICBitmapTransformOptions transform,
                                                 UINT stride, UINT size, BYTE* pixels) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
#pragma GCC diagnostic pop
// Lets __uuidof and IID_PPV_ARGS find the interface's identifier under MinGW.
__CRT_UUID_DECL(IWICBitmapSourceTransform, 0x3b16811b, 0x6a43, 0x4ec9, 0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40)

namespace win {
namespace {

// Kept for the run once made; while it is null every decode gives up and the picture draws
// nothing.
IWICImagingFactory* factory = nullptr;


// Owns one COM reference: out() hands its address to a creating call and the destructor releases
// it, so every early return in decode frees what was made so far. Copying is deleted so that no
// reference is released twice.
template <typename T>
struct Released {
    T* p = nullptr;
    Released() = default;
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released()
    {
        if (p != nullptr) {
            p->Release();
        }
    }
    T** out() noexcept { return &p; }
    T* operator->() const noexcept { return p; }
};

}  // namespace

void startImaging()
{
    // Only a call that finds no factory initialises COM; if creation fails the factory stays null
    // and the next call tries again.
    if (factory == nullptr) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // CLSID_WICImagingFactory1 exists on Windows 7 without its platform update.
        CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    }
}

void Picture::decode(SIZE box) const
{
    // Set first, so a failed decode still counts as done; draw decodes again only when the box
    // size changes.
    decoded_ = true;
    startImaging();
    const std::wstring name = wide(name_);
    HRSRC found = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    auto* bytes = static_cast<BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
    if (factory == nullptr || bytes == nullptr) {
        return;
    }
    // Read in place from the resource, never copied.
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    // Each step runs only if the one before succeeded; the stream reads the locked resource bytes
    // directly.
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(bytes, SizeofResource(nullptr, found))) ||
        FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out()))) {
        return;
    }
    UINT width = 0;
    UINT height = 0;
    frame->GetSize(&width, &height);
    // The format wanted throughout: four bytes per pixel, blue first, the fourth unused, matching
    // the 32-bit DIB that draw describes.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;

    // The JPEG decoder scales by 1/2, 1/4 or 1/8 while decoding where Windows offers it.
    Released<IWICBitmapSourceTransform> transform;
    // Only a decoder that offers this transform takes this path; others fall through to the
    // full-size converter.
    if (SUCCEEDED(frame->QueryInterface(IID_PPV_ARGS(transform.out())))) {
        UINT w = static_cast<UINT>(box.cx);
        UINT h = static_cast<UINT>(box.cy);
        // The suggested size is used only if it still covers the box and is no larger than the
        // frame. If the decoder suggested 400×300 for a 300×200 box from a 1600×1200 frame, both
        // checks pass and a quarter-size image is decoded.
        if (SUCCEEDED(transform->GetClosestSize(&w, &h)) && w >= static_cast<UINT>(box.cx) &&
            h >= static_cast<UINT>(box.cy) && w <= width && h <= height) {
            WICPixelFormatGUID closest = format;
            transform->GetClosestPixelFormat(&closest);
            // The transform's pixels are taken only when it can give them in the wanted format
            // unchanged; otherwise the converter path runs.
            if (closest == format) {
                // Rows of w*4 bytes with no padding, matching the stride passed to CopyPixels.
                std::vector<BYTE> scaled(static_cast<std::size_t>(w) * h * 4);
                if (SUCCEEDED(transform->CopyPixels(nullptr, w, h, &closest, WICBitmapTransformRotate0, w * 4,
                                                    static_cast<UINT>(scaled.size()), scaled.data()))) {
                    pixels_ = std::move(scaled);
                    width_ = static_cast<LONG>(w);
                    height_ = static_cast<LONG>(h);
                    return;
                }
            }
        }
    }
    // The whole frame at its own size, converted to the wanted format; draw then stretches it
    // down.
    Released<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.p, format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return;
    }
    // If the copy fails, pixels_ is not replaced by this buffer.
    std::vector<BYTE> full(static_cast<std::size_t>(width) * height * 4);
    if (SUCCEEDED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(full.size()), full.data()))) {
        pixels_ = std::move(full);
        width_ = static_cast<LONG>(width);
        height_ = static_cast<LONG>(height);
    }
}

void Picture::draw(HDC dc, const RECT& box) const
{
    const SIZE size{box.right - box.left, box.bottom - box.top};
    // Nothing is drawn for a picture made without a name or for a box with no area.
    if (*name_ == '\0' || size.cx <= 0 || size.cy <= 0) {
        return;
    }
    if (!decoded_ || decodedFor_.cx != size.cx || decodedFor_.cy != size.cy) {
        // At a new scale the box changes: decoded again for it, so that the
        // picture looks as it would had the window started at this scale.
        decodedFor_ = size;
        decode(size);
    }
    if (pixels_.empty()) {
        return;
    }
    // The stretched copy is rebuilt only when the box size differs from the one it was made for.
    // If CreateDIBSection fails, the old copy and size stay, this paint draws nothing, and the
    // next paint tries again.
    if (boxSize_.cx != size.cx || boxSize_.cy != size.cy) {
        // Stretched to fill the box exactly, without smoothing, once for
        // this size of box.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = -size.cy;  // top down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HBITMAP made = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (made == nullptr) {
            return;
        }
        // The memory context is made once and reused for every size.
        if (boxDc_ == nullptr) {
            boxDc_ = CreateCompatibleDC(dc);
        }
        // The new bitmap is selected in before the old one is deleted, since GDI will not delete a
        // bitmap still selected into a context.
        SelectObject(boxDc_, made);
        if (boxBitmap_ != nullptr) {
            DeleteObject(boxBitmap_);
        }
        boxBitmap_ = made;
        boxSize_ = size;
        // The same header then describes the source pixels at their decoded size for
        // StretchDIBits.
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        // COLORONCOLOR drops rows and columns instead of blending them, which is why the stretch
        // has no smoothing.
        SetStretchBltMode(boxDc_, COLORONCOLOR);
        StretchDIBits(boxDc_, 0, 0, size.cx, size.cy, 0, 0, width_, height_, pixels_.data(), &info, DIB_RGB_COLORS,
                      SRCCOPY);
    }
    // Each paint copies the whole stretched bitmap to the box's top-left corner.
    BitBlt(dc, box.left, box.top, size.cx, size.cy, boxDc_, 0, 0, SRCCOPY);
}

}  // namespace win
