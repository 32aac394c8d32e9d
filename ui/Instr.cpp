#include "Instr.h"

namespace ui {

namespace {

// The quotation marks are plain double quotes, and the text ends with a blank.
constexpr const char* Instruction =
    "Укажите расстояние до цели и нажмите кнопку \"Установить цель\". Рассчитайте и введите в "
    "соответствующие окна, подходящие параметры скорости вылета снаряда и угла наклона ствола. "
    "Нажмите кнопку \"Зарядить орудие\". Произведите выстрел, нажав на кнопку \"ОГОНЬ !!!!\" ";

constexpr const char* Award = "В случае попадания в фашистский танк, Вы будете награждены \"Золотой Звездой\"";

const ElementSpec InstructionTable[] = {
    {.name = "Bevel1", .kind = Kind::Bevel, .box = {8, -16, 513, 193}},
    {.name = "Label1", .kind = Kind::Label, .box = {40, 24, 439, 80}, .text = Instruction, .font = {Face::SansSerif, 13}, .flags = Transparent | WordWrap | Centred},
    {.name = "Label2", .kind = Kind::Label, .box = {16, 120, 484, 32}, .text = Award, .font = {Face::SansSerif, 13}, .flags = WordWrap | Centred},
    {.name = "OKBtn", .kind = Kind::Button, .box = {239, 188, 75, 25}, .text = "OK"},
};

}  // namespace

TOKBottomDlg::TOKBottomDlg(QWidget* parent)
    : InfoDialog("OKBottomDlg", "Инструкция", "Порядок действий при стрельбе", {530, 225}, InstructionTable, "OKBtn", parent)
{
}

}  // namespace ui
