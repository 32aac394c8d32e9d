#pragma once
// One rule for every front-end when the platform asks for contrast (forced
// colours or more contrast on the page, Windows' high-contrast setting, a
// high-contrast desktop theme or Qt palette): every declared text is drawn in
// the system's text colour, and every painted text gets a backing of the
// system's window colour over its box, so that pictures and the grey window
// around a text no longer decide whether it can be read. Nothing asks: the
// declared look, untouched. The focus ring is drawn in both cases. Exported
// to JSON with the windows.

#include "form.h"

#include <algorithm>
#include <cmath>

namespace forms {

// The system's colours a front-end looks up: CSS system colours on the page,
// GetSysColor on Windows, palette roles in Qt.
enum class SystemColour : std::uint8_t {
    Window,       // Canvas, COLOR_WINDOW, QPalette::Window
    WindowText,   // CanvasText, COLOR_WINDOWTEXT, QPalette::WindowText
    Highlight,    // Highlight, COLOR_HIGHLIGHT, QPalette::Highlight
};

struct ContrastRule {
    SystemColour text = SystemColour::WindowText;  // what every declared text colour becomes
    SystemColour backing = SystemColour::Window;   // behind every painted text with something to say
    SystemColour ring = SystemColour::WindowText;  // the focus ring
    double textMinimum = 4.5;  // text against what is behind it
    double ringMinimum = 3.0;  // a focus ring or a menu highlight against what is around it
    // Where the system's own pair falls short of textMinimum (a theme that
    // says "high contrast" and is not), these stand in for it.
    Rgb fallbackText = colours::WindowText;
    Rgb fallbackBacking = colours::Window;
};

inline constexpr ContrastRule Contrast{};

// The focus ring, whether contrast is asked for or not: wide enough to be
// seen, black, which stands 3 : 1 against every declared colour a focusable
// element is drawn on (white fields, grey buttons, the grey window).
inline constexpr int FocusRingWidth = 2;
inline constexpr Rgb FocusRing = colours::WindowText;
// Where the ring lies on a picture (the range), a white ring inside the black
// one: any colour stands 3 : 1 against one of the two.
inline constexpr Rgb FocusRingInside = colours::Window;

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
inline double luminance(Rgb rgb)
{
    const auto linear = [](unsigned channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((rgb >> 16) & 0xFFU) + 0.7152 * linear((rgb >> 8) & 0xFFU) + 0.0722 * linear(rgb & 0xFFU);
}

// From 1 (the same luminance) to 21 (black on white), whichever is lighter.
inline double contrastRatio(Rgb a, Rgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct ContrastColours {
    Rgb text;
    Rgb backing;
};

// The text and backing colours a front-end draws with in contrast mode,
// from the system's window and text colours.
inline ContrastColours contrastColours(Rgb systemText, Rgb systemWindow)
{
    if (contrastRatio(systemText, systemWindow) >= Contrast.textMinimum) {
        return {systemText, systemWindow};
    }
    return {Contrast.fallbackText, Contrast.fallbackBacking};
}

}  // namespace forms
