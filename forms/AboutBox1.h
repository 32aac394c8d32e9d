#pragma once
// AboutBox1 (unit Unit4), the About dialog.

#include "form.h"

namespace forms {

namespace unit4 {

inline constexpr Font Dedication{Face::SansSerif, 13, true};

inline constexpr Element Elements[] = {
    {.name = "Panel1", .kind = Kind::Panel, .box = {8, 8, 281, 177}, .flags = Lowered | InnerRaised, .fill = colours::ActiveBorder},
    {.name = "ProgramIcon", .kind = Kind::Picture, .box = {200, 8, 65, 97}, .picture = "medal_about", .parent = "Panel1",
     .description = "Медаль «Золотая Звезда» на красной колодке"},
    {.name = "ProductName", .kind = Kind::Label, .box = {24, 8, 0, 0}, .text = "Залпомер", .font = {Face::SansSerif, 16, true}, .parent = "Panel1"},
    {.name = "Version", .kind = Kind::Label, .box = {48, 32, 0, 0}, .text = "Версия 2.0", .parent = "Panel1"},
    {.name = "Label1", .kind = Kind::Label, .box = {16, 48, 0, 0}, .text = "Учебный тренажёр по физике", .flags = Transparent, .parent = "Panel1"},
    {.name = "Comments", .kind = Kind::Label, .box = {16, 104, 161, 39}, .text = "Тренажер отработки навыков стрельбы по наземным целям",
     .flags = WordWrap, .parent = "Panel1"},
    {.name = "Label4", .kind = Kind::Label, .box = {16, 80, 0, 0}, .text = "Бросок под углом к горизонту", .parent = "Panel1"},
    {.name = "Label2", .kind = Kind::Label, .box = {16, 136, 0, 0}, .text = "65 -ти летию Великой ПОБЕДЫ", .font = Dedication,
     .colour = colours::Maroon, .parent = "Panel1"},
    {.name = "Label3", .kind = Kind::Label, .box = {80, 152, 0, 0}, .text = "ПОСВЯЩАЕТСЯ!", .font = Dedication,
     .colour = colours::Maroon, .parent = "Panel1"},
    {.name = "Label5", .kind = Kind::Label, .box = {16, 64, 0, 0}, .text = "Курс физики, кинематика", .parent = "Panel1"},
    {.name = "OKButton", .kind = Kind::Button, .box = {111, 204, 75, 25}, .text = "OK", .flags = Default, .description = "Закрыть окно",
     .command = Command::Close},
};

}  // namespace unit4

inline constexpr Form AboutBox1{
    .name = "AboutBox1",
    .className = "TAboutBox1",
    .title = "О программе",
    .clientWidth = 298,
    .clientHeight = 257,
    .border = Border::Dialog,
    .placement = Placement::ScreenCentre,
    .background = colours::ButtonFace,
    .description = "Название, версия и назначение программы",
    .elements = unit4::Elements,
};

}  // namespace forms
