#pragma once
// OKBottomDlg (unit Instr), the instruction.

#include "form.h"

namespace forms {

namespace instr {

// The quotation marks are plain double quotes, and the text ends with a blank.
inline constexpr const char* Instruction =
    "Укажите расстояние до цели и нажмите кнопку \"Установить цель\". Рассчитайте и введите в "
    "соответствующие окна, подходящие параметры скорости вылета снаряда и угла наклона ствола. "
    "Нажмите кнопку \"Зарядить орудие\". Произведите выстрел, нажав на кнопку \"ОГОНЬ !!!!\" ";

inline constexpr const char* Award = "В случае попадания в фашистский танк, Вы будете награждены \"Золотой Звездой\"";

inline constexpr Element Elements[] = {
    {.name = "Bevel1", .kind = Kind::Bevel, .box = {8, -16, 513, 193}},
    {.name = "Label1", .kind = Kind::Label, .box = {40, 24, 439, 80}, .text = Instruction, .font = {Face::SansSerif, 13},
     .flags = Transparent | WordWrap | Centred},
    {.name = "Label2", .kind = Kind::Label, .box = {16, 120, 484, 32}, .text = Award, .font = {Face::SansSerif, 13},
     .flags = WordWrap | Centred},
    {.name = "OKBtn", .kind = Kind::Button, .box = {239, 188, 75, 25}, .text = "OK", .flags = Default, .description = "Закрыть окно",
     .command = Command::Close},
};

}  // namespace instr

inline constexpr Form OKBottomDlg{
    .name = "OKBottomDlg",
    .className = "TOKBottomDlg",
    .title = "Инструкция",
    .clientWidth = 530,
    .clientHeight = 225,
    .border = Border::Dialog,
    .placement = Placement::ScreenCentre,
    .background = colours::ButtonFace,
    .description = "Порядок действий при стрельбе",
    .elements = instr::Elements,
};

}  // namespace forms
