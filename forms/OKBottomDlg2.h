#pragma once
// OKBottomDlg2 (unit Unit6), the theory page.

#include "TheoryText.h"
#include "form.h"

namespace forms {

namespace unit6 {

inline constexpr Element Elements[] = {
    {.name = "Bevel1", .kind = Kind::Bevel, .box = {8, 8, 809, 625}},
    // The page's own heading, and its words and formulas as text: a reader
    // reads the derivation line by line.
    {.name = "Image1", .kind = Kind::Picture, .box = {16, 16, 793, 609}, .text = TheoryText, .picture = "theory",
     .description = "Движение тела, брошенного под углом к горизонту"},
    {.name = "OKBtn", .kind = Kind::Button, .box = {367, 652, 75, 25}, .text = "OK", .flags = Default, .description = "Закрыть окно",
     .command = Command::Close},
};

}  // namespace unit6

inline constexpr Form OKBottomDlg2{
    .name = "OKBottomDlg2",
    .className = "TOKBottomDlg2",
    .title = "Немного теории",
    .clientWidth = 824,
    .clientHeight = 684,
    .border = Border::Dialog,
    .placement = Placement::ScreenCentre,
    .background = colours::ButtonFace,
    .description = "Страница с выводом формулы дальности полёта L = v₀²·sin 2α / g",
    .elements = unit6::Elements,
};

}  // namespace forms
