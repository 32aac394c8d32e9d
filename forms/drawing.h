#pragma once
// Rules of drawing that every front-end follows, so that the windows look the
// same in each: how far a coordinate is drawn, which faces stand in for the
// declared ones, and how a label takes the size of its text. Exported to
// JSON with the windows.

#include "form.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace forms {

// Scene positions may be anywhere in 32 bits; toolkits' rectangles (and any
// scaling) overflow near the ends of that range. Far outside the window is
// as good as the ends.
inline constexpr std::int32_t FarCoordinate = 1 << 20;

constexpr std::int32_t drawable(std::int32_t coordinate) noexcept
{
    return std::clamp(coordinate, -FarCoordinate, FarCoordinate);
}

// A declared face and the free faces that stand in for it where it is not
// installed.
struct FaceRule {
    Face face;
    const char* name;                     // as the JSON names the face
    std::array<const char*, 3> families;  // the face itself, then its stand-ins by preference; "" for none
    bool serif;
    // A stand-in is drawn bold: Impact is heavy and condensed, and the nearest
    // free face with Cyrillic (PT Sans Narrow) is so only in bold.
    bool standInBold = false;
};

inline constexpr FaceRule FaceRules[] = {
    {Face::SansSerif, "SansSerif", {"MS Sans Serif", "Liberation Sans", "Arial"}, false},
    {Face::Impact, "Impact", {"Impact", "PT Sans Narrow", ""}, false, true},
    {Face::Bookman, "Bookman", {"Bookman Old Style", "URW Bookman", "TeX Gyre Bonum"}, true},
};

constexpr const FaceRule& faceRule(Face face) noexcept
{
    for (const FaceRule& rule : FaceRules) {
        if (rule.face == face) {
            return rule;
        }
    }
    return FaceRules[0];
}

// Whether text in a declared font is drawn bold, drawn with a stand-in or
// with the face itself.
constexpr bool drawnBold(const Font& font, bool standIn) noexcept
{
    return font.bold || (standIn && faceRule(font.face).standInBold);
}

// A label takes the size of its text (one line's height at least); a
// wrapped one keeps its declared width and grows to its lines. An empty
// caption is measured as this, so it still takes the width of one blank.
inline constexpr std::string_view EmptyCaptionMeasuredAs = " ";
inline constexpr int LabelMinimumLines = 1;

struct Extent {
    int width;
    int height;
};

// The label's size from what the toolkit measured: the text's width (of
// EmptyCaptionMeasuredAs when empty) and height, and one line's height.
constexpr Extent labelExtent(bool wraps, int declaredWidth, int textWidth, int textHeight, int lineHeight) noexcept
{
    if (wraps) {
        return {declaredWidth, std::max(textHeight, LabelMinimumLines * lineHeight)};
    }
    return {textWidth, LabelMinimumLines * lineHeight};
}

}  // namespace forms
