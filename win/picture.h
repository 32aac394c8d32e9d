#pragma once
// A picture embedded as a JPEG resource, decoded by Windows Imaging
// Component when first drawn, at the smallest scale the decoder offers that
// still covers the box, and kept until the box changes size (a new scale).

#include <windows.h>

#include <vector>

namespace win {

class Picture {
public:
    Picture() = default;
    explicit Picture(const char* name) : name_(name) {}

    // Stretches the picture over the box without smoothing; an empty or
    // undecodable picture draws nothing.
    void draw(HDC dc, const RECT& box) const;

    [[nodiscard]] bool decoded() const noexcept { return decoded_; }
    [[nodiscard]] SIZE decodedSize() const noexcept { return {width_, height_}; }

private:
    void decode(SIZE box) const;

    const char* name_ = "";
    mutable bool decoded_ = false;
    mutable LONG width_ = 0;
    mutable LONG height_ = 0;
    mutable SIZE decodedFor_{};  // the box it was decoded for
    mutable std::vector<BYTE> pixels_;  // 32-bit BGRX rows, top down
    // The picture stretched to its box once, so that a repaint is one plain
    // copy: a bitmap of the box's size in a memory context of its own.
    mutable HDC boxDc_ = nullptr;
    mutable HBITMAP boxBitmap_ = nullptr;
    mutable SIZE boxSize_{};
};

// Creates the imaging factory on first use; the thread's COM stays open for the run.
void startImaging();

}  // namespace win
