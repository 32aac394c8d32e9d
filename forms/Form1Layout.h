#pragma once
// Form1's elements as the drill sees them: names, kinds, boxes, captions and
// what is shown or enabled at start, in creation order (which is drawing
// order: the first element lies at the bottom). Form1.h adds the looks.

#include "layout.h"

namespace forms::unit1 {

inline constexpr Box MarkerBox{0, 0, 9, 9};  // every command places a marker before showing it

inline constexpr Placed Layout[] = {
    {.name = "Image5", .kind = Kind::Picture, .box = {0, 40, 1017, 457}},
    {.name = "Label1", .kind = Kind::Label, .box = {56, 48, 173, 20}, .text = "Расстояние до цели"},
    {.name = "Label2", .kind = Kind::Label, .box = {0, 80, 230, 20}, .text = " Скорость вылета снаряда"},
    {.name = "Label3", .kind = Kind::Label, .box = {48, 112, 181, 20}, .text = "Угол наклона ствола"},
    {.name = "Shape1", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape3", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape4", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape5", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape6", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape7", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape8", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape9", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape10", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape11", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape2", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape12", .kind = Kind::Marker, .box = {72, 376, 9, 9}, .flags = Hidden},
    {.name = "Shape14", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape15", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape16", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape17", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape18", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape19", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape20", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape21", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape22", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Shape23", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden},
    {.name = "Label5", .kind = Kind::Label, .box = {624, 0, 347, 34}, .text = "Бей фашистских оккупантов!",
     .flags = Hidden | Centred},
    {.name = "Label7", .kind = Kind::Label, .box = {712, 0, 180, 34}, .text = "Лучше целься !", .flags = Hidden},
    {.name = "Label8", .kind = Kind::Label, .box = {288, 48, 13, 20}, .text = "м"},
    {.name = "Label9", .kind = Kind::Label, .box = {288, 80, 27, 20}, .text = "м/с"},
    {.name = "Label10", .kind = Kind::Label, .box = {288, 112, 6, 13}, .text = "o"},
    {.name = "Image4", .kind = Kind::Picture, .box = {592, 280, 89, 105}, .flags = Hidden},
    {.name = "Image1", .kind = Kind::Picture, .box = {768, 368, 113, 41}},
    {.name = "Image2", .kind = Kind::Picture, .box = {904, 104, 73, 113}, .flags = Hidden},
    {.name = "Label4", .kind = Kind::Label, .box = {43, 0, 5, 34}},
    {.name = "Label11", .kind = Kind::Label, .box = {256, 0, 4, 23}},
    {.name = "Image3", .kind = Kind::Picture, .box = {0, 368, 97, 65}},
    {.name = "Label6", .kind = Kind::Label, .box = {8, 352, 61, 23}, .text = "Готово!", .flags = Hidden},
    {.name = "Edit1", .kind = Kind::Field, .box = {232, 48, 49, 24}, .text = "800"},
    {.name = "Edit2", .kind = Kind::Field, .box = {232, 80, 49, 24}, .text = "100"},
    {.name = "Edit3", .kind = Kind::Field, .box = {232, 112, 49, 24}, .text = "27"},
    {.name = "Button1", .kind = Kind::Button, .box = {344, 112, 153, 41}, .text = "ОГОНЬ !!!!", .flags = Disabled},
    {.name = "BitBtn1", .kind = Kind::Button, .box = {344, 48, 153, 25}, .text = "Установить цель"},
    {.name = "Button2", .kind = Kind::Button, .box = {344, 80, 153, 25}, .text = "Зарядить орудие !"},
    {.name = "Panel2", .kind = Kind::Panel, .box = {352, 0, 209, 33}, .flags = Hidden},
};

}  // namespace forms::unit1
