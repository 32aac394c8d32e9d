#pragma once
// AboutBox (unit Unit2), a second About window that is created and never shown.

#include "form.h"

namespace forms {

inline constexpr Form AboutBox{
    .name = "AboutBox",
    .className = "TAboutBox",
    .title = "О программе",
    .clientWidth = 298,
    .clientHeight = 257,
    .border = Border::Dialog,
    .placement = Placement::Unplaced,
    .background = colours::ButtonFace,
};

}  // namespace forms
