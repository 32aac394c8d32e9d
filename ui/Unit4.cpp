#include "Unit4.h"

namespace ui {

namespace {

constexpr QRgb Maroon = 0xFF800000;
constexpr QRgb ActiveBorder = 0xFFB4B4B4;

const ElementSpec AboutTable[] = {
    {.name = "Panel1", .kind = Kind::Panel, .box = {8, 8, 281, 177}, .flags = Lowered | InnerRaised, .fill = ActiveBorder},
    {.name = "ProgramIcon", .kind = Kind::Picture, .box = {200, 8, 65, 97}, .picture = ":/assets/medal_about.jpg", .parent = "Panel1"},
    {.name = "ProductName", .kind = Kind::Label, .box = {24, 8, 0, 0}, .text = "Залпомер", .font = {Face::SansSerif, 16, true}, .parent = "Panel1"},
    {.name = "Version", .kind = Kind::Label, .box = {48, 32, 0, 0}, .text = "Версия 2.0", .parent = "Panel1"},
    {.name = "Label1", .kind = Kind::Label, .box = {16, 48, 0, 0}, .text = "Учебный тренажёр по физике", .flags = Transparent, .parent = "Panel1"},
    {.name = "Comments", .kind = Kind::Label, .box = {16, 104, 161, 39}, .text = "Тренажер отработки навыков стрельбы по наземным целям", .flags = WordWrap, .parent = "Panel1"},
    {.name = "Label4", .kind = Kind::Label, .box = {16, 80, 0, 0}, .text = "Бросок под углом к горизонту", .parent = "Panel1"},
    {.name = "Label2", .kind = Kind::Label, .box = {16, 136, 0, 0}, .text = "65 -ти летию Великой ПОБЕДЫ", .font = {Face::SansSerif, 13, true}, .colour = Maroon, .parent = "Panel1"},
    {.name = "Label3", .kind = Kind::Label, .box = {80, 152, 0, 0}, .text = "ПОСВЯЩАЕТСЯ!", .font = {Face::SansSerif, 13, true}, .colour = Maroon, .parent = "Panel1"},
    {.name = "Label5", .kind = Kind::Label, .box = {16, 64, 0, 0}, .text = "Курс физики, кинематика", .parent = "Panel1"},
    {.name = "OKButton", .kind = Kind::Button, .box = {111, 204, 75, 25}, .text = "OK"},
};

}  // namespace

TAboutBox1::TAboutBox1(QWidget* parent)
    : InfoDialog("AboutBox1", "О программе", "Название, версия и назначение программы", {298, 257}, AboutTable, "OKButton", parent)
{
}

}  // namespace ui
