#pragma once
// Form1 (unit Unit1), the main window: the firing range under its menu bar.

#include "form.h"

namespace forms {

namespace unit1 {

inline constexpr Font Caption{Face::SansSerif, 16, true};
inline constexpr Font Message{Face::Impact, 27};
inline constexpr Font FieldFont{Face::SansSerif, 13};
inline constexpr Box MarkerBox{0, 0, 9, 9};  // every command places a marker before showing it
inline constexpr const char* MarkerDescription = "Отметка пути снаряда";

// Creation order is drawing order: the first element lies at the bottom.
inline constexpr Element Elements[] = {
    {.name = "Image5", .kind = Kind::Picture, .box = {0, 40, 1017, 457}, .picture = "background",
     .description = "Поле под облачным небом, вдали лес"},
    {.name = "Label1", .kind = Kind::Label, .box = {56, 48, 173, 20}, .text = "Расстояние до цели", .font = Caption},
    {.name = "Label2", .kind = Kind::Label, .box = {0, 80, 230, 20}, .text = " Скорость вылета снаряда", .font = Caption},
    {.name = "Label3", .kind = Kind::Label, .box = {48, 112, 181, 20}, .text = "Угол наклона ствола", .font = Caption},
    {.name = "Shape1", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape3", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape4", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape5", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape6", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape7", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape8", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape9", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape10", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape11", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape2", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape12", .kind = Kind::Marker, .box = {72, 376, 9, 9}, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape14", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape15", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape16", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape17", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape18", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape19", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape20", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape21", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape22", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Shape23", .kind = Kind::Marker, .box = MarkerBox, .flags = Hidden, .description = MarkerDescription},
    {.name = "Label5", .kind = Kind::Label, .box = {624, 0, 347, 34}, .text = "Бей фашистских оккупантов!", .font = Message,
     .colour = colours::Red, .flags = Hidden | Centred},
    {.name = "Label7", .kind = Kind::Label, .box = {712, 0, 180, 34}, .text = "Лучше целься !", .font = Message,
     .colour = colours::Red, .flags = Hidden},
    {.name = "Label8", .kind = Kind::Label, .box = {288, 48, 13, 20}, .text = "м", .font = Caption,
     .description = "метров"},
    {.name = "Label9", .kind = Kind::Label, .box = {288, 80, 27, 20}, .text = "м/с", .font = Caption,
     .description = "метров в секунду"},
    {.name = "Label10", .kind = Kind::Label, .box = {288, 112, 6, 13}, .text = "o", .description = "градусов"},
    {.name = "Image4", .kind = Kind::Picture, .box = {592, 280, 89, 105}, .picture = "burst", .flags = Hidden,
     .description = "Разрыв снаряда"},
    {.name = "Image1", .kind = Kind::Picture, .box = {768, 368, 113, 41}, .picture = "enemy_tank",
     .description = "Цель: вражеский танк"},
    {.name = "Image2", .kind = Kind::Picture, .box = {904, 104, 73, 113}, .picture = "medal", .flags = Hidden,
     .description = "Награда: медаль «Золотая Звезда»"},
    {.name = "Label4", .kind = Kind::Label, .box = {43, 0, 5, 34}, .font = Message, .colour = colours::Red,
     .description = "Результат последнего выстрела"},
    {.name = "Label11", .kind = Kind::Label, .box = {256, 0, 4, 23}, .font = {Face::Impact, 19, true}, .colour = colours::Red},
    {.name = "Image3", .kind = Kind::Picture, .box = {0, 368, 97, 65}, .picture = "gun",
     .description = "Наше орудие: зелёный танк"},
    {.name = "Label6", .kind = Kind::Label, .box = {8, 352, 61, 23}, .text = "Готово!", .font = {Face::Impact, 19},
     .colour = colours::Red, .flags = Hidden},
    {.name = "Edit1", .kind = Kind::Field, .box = {232, 48, 49, 24}, .text = "800", .font = FieldFont,
     .accessibleName = "Расстояние до цели, м", .description = "Расстояние до вражеского танка в метрах", .labelledBy = "Label1"},
    {.name = "Edit2", .kind = Kind::Field, .box = {232, 80, 49, 24}, .text = "100", .font = FieldFont,
     .accessibleName = "Скорость вылета снаряда, м/с", .description = "Начальная скорость снаряда в метрах в секунду",
     .labelledBy = "Label2"},
    {.name = "Edit3", .kind = Kind::Field, .box = {232, 112, 49, 24}, .text = "27", .font = FieldFont,
     .accessibleName = "Угол наклона ствола, градусы", .description = "Угол возвышения ствола над горизонтом в градусах",
     .labelledBy = "Label3"},
    {.name = "Button1", .kind = Kind::Button, .box = {344, 112, 153, 41}, .text = "ОГОНЬ !!!!", .flags = Disabled,
     .accessibleName = "Огонь", .description = "Произвести выстрел; кнопка доступна после заряжания орудия",
     .command = Command::Fire},
    {.name = "BitBtn1", .kind = Kind::Button, .box = {344, 48, 153, 25}, .text = "Установить цель",
     .description = "Поставить танк на указанном расстоянии и убрать следы прошлого выстрела",
     .command = Command::SetTarget, .announcement = "Цель на расстоянии %1 м"},
    {.name = "Button2", .kind = Kind::Button, .box = {344, 80, 153, 25}, .text = "Зарядить орудие !",
     .accessibleName = "Зарядить орудие", .description = "Зарядить орудие; после этого становится доступна кнопка «ОГОНЬ !!!!»",
     .command = Command::LoadGun, .announcement = "Орудие заряжено. Готово! Кнопка «Огонь» доступна"},
    {.name = "Panel2", .kind = Kind::Panel, .box = {352, 0, 209, 33}, .flags = Hidden, .fill = colours::ButtonShadow},
};

// No entry has a shortcut or an accelerator.
inline constexpr MenuItem Menu[] = {
    {.name = "N1", .caption = "Меню", .description = "Сведения о программе, инструкция, теория и история"},
    {.name = "N3", .caption = "О программе", .parent = "N1", .description = "Название, версия и назначение программы",
     .command = Command::Open, .opens = "AboutBox1"},
    {.name = "N4", .caption = "Инструкция", .parent = "N1", .description = "Как установить цель, зарядить орудие и выстрелить",
     .command = Command::Open, .opens = "OKBottomDlg"},
    {.name = "N6", .caption = "Немного теории", .parent = "N1", .description = "Вывод формулы дальности полёта снаряда",
     .command = Command::Open, .opens = "OKBottomDlg2"},
    {.name = "N5", .caption = "Немного истории", .parent = "N1", .description = "Рассказ о Курской битве с картой",
     .command = Command::Open, .opens = "OKBottomDlg1"},
    {.name = "N2", .caption = "Выход", .description = "Закрыть программу", .command = Command::Quit},
};

// The three fields, then Fire, Set target, Load gun.
inline constexpr const char* TabOrder[] = {"Edit1", "Edit2", "Edit3", "Button1", "BitBtn1", "Button2"};

// The verdict, the slogan and the call to aim better, in the order they are read.
inline constexpr const char* ResultLabels[] = {"Label4", "Label5", "Label7"};

}  // namespace unit1

inline constexpr Form Form1{
    .name = "Form1",
    .className = "TForm1",
    .title = "Залпомер",
    .clientWidth = 1013,
    .clientHeight = 497,
    .border = Border::Fixed,
    .placement = Placement::At,
    .background = colours::GrayText,
    .description = "Стрельбище: поле с танком-целью; после выстрела на нём видны путь снаряда и место разрыва",
    .left = 2,
    .top = 97,
    .elements = unit1::Elements,
    .menu = unit1::Menu,
    .tabOrder = unit1::TabOrder,
    .resultLabels = unit1::ResultLabels,
    .clientName = "Стрельбище",
};

}  // namespace forms
