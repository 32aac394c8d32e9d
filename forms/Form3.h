#pragma once
// Form3 (unit Unit3), an empty window that is created and never shown.

#include "form.h"

namespace forms {

inline constexpr Form Form3{
    .name = "Form3",
    .className = "TForm3",
    .title = "Form3",
    .clientWidth = 0,
    .clientHeight = 0,
    .border = Border::Plain,
    .placement = Placement::Unplaced,
    .background = colours::ButtonFace,
};

}  // namespace forms
