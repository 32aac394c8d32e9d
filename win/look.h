#pragma once
// How declared looks become GDI objects: colours, the embedded faces and the
// screen's scale. Every font and brush is made once and kept for the run.

#include "contrast.h"
#include "form.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win {

[[nodiscard]] constexpr COLORREF colourOf(forms::Rgb rgb) noexcept
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The colours every text is drawn in while Windows' high-contrast setting is
// on (from the system's colours, by the declared rule); nothing while it is off.
[[nodiscard]] std::optional<forms::ContrastColours> contrastColours();

// A solid brush per colour, kept.
[[nodiscard]] HBRUSH brushOf(forms::Rgb rgb);

// The font for a declared font at a scale, kept; the first font of a face
// registers the embedded face for this process.
[[nodiscard]] HFONT fontOf(const forms::Font& font, int dotsPerInch);

// The scale new windows are built at: the screen's at start. A window that
// moves to a screen of another scale keeps its own (Canvas::dotsPerInch).
void setScale(int dotsPerInch) noexcept;
[[nodiscard]] int dotsPerInch() noexcept;
// Pixels per logical pixel: 96 dots per inch is 1.
[[nodiscard]] int scaled(int logical, int dotsPerInch) noexcept;
[[nodiscard]] RECT scaled(const forms::Box& box, int dotsPerInch) noexcept;

// UTF-8 to and from the wide API.
[[nodiscard]] std::wstring wide(std::string_view utf8);
[[nodiscard]] std::string utf8(std::wstring_view text);

}  // namespace win
