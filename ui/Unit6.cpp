#include "Unit6.h"

namespace ui {

namespace {

const ElementSpec TheoryTable[] = {
    {.name = "Bevel1", .kind = Kind::Bevel, .box = {8, 8, 809, 625}},
    {.name = "Image1", .kind = Kind::Picture, .box = {16, 16, 793, 609}, .picture = ":/assets/theory.jpg"},
    {.name = "OKBtn", .kind = Kind::Button, .box = {367, 652, 75, 25}, .text = "OK"},
};

}  // namespace

TOKBottomDlg2::TOKBottomDlg2(QWidget* parent)
    : InfoDialog("OKBottomDlg2", "Немного теории", "Страница с выводом формулы дальности полёта L = v₀²·sin 2α / g", {824, 684}, TheoryTable, "OKBtn", parent)
{
}

}  // namespace ui
