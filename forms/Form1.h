#pragma once
// Form1 (unit Unit1), the main window: the firing range under its menu bar.

#include "Form1Layout.h"
#include "form.h"

namespace forms {

namespace unit1 {

inline constexpr Font Caption{Face::SansSerif, 16, true};
inline constexpr Font Message{Face::Impact, 27};
inline constexpr Font FieldFont{Face::SansSerif, 13};
inline constexpr const char* MarkerDescription = "Отметка пути снаряда";

// Keyed by element name; the elements and their places are in Form1Layout.h.
inline constexpr Look Looks[] = {
    {.name = "Image5", .picture = "background", .description = "Поле под облачным небом, вдали лес"},
    {.name = "Label1", .font = Caption},
    {.name = "Label2", .font = Caption},
    {.name = "Label3", .font = Caption},
    {.name = "Shape1", .description = MarkerDescription},
    {.name = "Shape3", .description = MarkerDescription},
    {.name = "Shape4", .description = MarkerDescription},
    {.name = "Shape5", .description = MarkerDescription},
    {.name = "Shape6", .description = MarkerDescription},
    {.name = "Shape7", .description = MarkerDescription},
    {.name = "Shape8", .description = MarkerDescription},
    {.name = "Shape9", .description = MarkerDescription},
    {.name = "Shape10", .description = MarkerDescription},
    {.name = "Shape11", .description = MarkerDescription},
    {.name = "Shape2", .description = MarkerDescription},
    {.name = "Shape12", .description = MarkerDescription},
    {.name = "Shape14", .description = MarkerDescription},
    {.name = "Shape15", .description = MarkerDescription},
    {.name = "Shape16", .description = MarkerDescription},
    {.name = "Shape17", .description = MarkerDescription},
    {.name = "Shape18", .description = MarkerDescription},
    {.name = "Shape19", .description = MarkerDescription},
    {.name = "Shape20", .description = MarkerDescription},
    {.name = "Shape21", .description = MarkerDescription},
    {.name = "Shape22", .description = MarkerDescription},
    {.name = "Shape23", .description = MarkerDescription},
    {.name = "Label5", .font = Message, .colour = colours::Red},
    {.name = "Label7", .font = Message, .colour = colours::Red},
    {.name = "Label8", .font = Caption, .description = "метров"},
    {.name = "Label9", .font = Caption, .description = "метров в секунду"},
    {.name = "Label10", .description = "градусов"},
    {.name = "Image4", .picture = "burst", .description = "Разрыв снаряда"},
    {.name = "Image1", .picture = "enemy_tank", .description = "Цель: вражеский танк"},
    {.name = "Image2", .picture = "medal", .description = "Награда: медаль «Золотая Звезда»"},
    {.name = "Label4", .font = Message, .colour = colours::Red, .description = "Результат последнего выстрела"},
    {.name = "Label11", .font = {Face::Impact, 19, true}, .colour = colours::Red},
    {.name = "Image3", .picture = "gun", .description = "Наше орудие: зелёный танк"},
    {.name = "Label6", .font = {Face::Impact, 19}, .colour = colours::Red},
    {.name = "Edit1", .font = FieldFont, .accessibleName = "Расстояние до цели, м",
     .description = "Расстояние до вражеского танка в метрах", .labelledBy = "Label1"},
    {.name = "Edit2", .font = FieldFont, .accessibleName = "Скорость вылета снаряда, м/с",
     .description = "Начальная скорость снаряда в метрах в секунду", .labelledBy = "Label2"},
    {.name = "Edit3", .font = FieldFont, .accessibleName = "Угол наклона ствола, градусы",
     .description = "Угол возвышения ствола над горизонтом в градусах", .labelledBy = "Label3"},
    {.name = "Button1", .accessibleName = "Огонь",
     .description = "Произвести выстрел; кнопка доступна после заряжания орудия", .command = Command::Fire},
    {.name = "BitBtn1", .description = "Поставить танк на указанном расстоянии и убрать следы прошлого выстрела",
     .command = Command::SetTarget, .announcement = "Цель на расстоянии %1 м", .announcementFrom = "Edit1"},
    {.name = "Button2", .accessibleName = "Зарядить орудие",
     .description = "Зарядить орудие; после этого становится доступна кнопка «ОГОНЬ !!!!»",
     .command = Command::LoadGun, .announcement = "Орудие заряжено. Готово! Кнопка «Огонь» доступна"},
    {.name = "Panel2", .fill = colours::ButtonShadow},
};

inline constexpr auto Elements = withLooks(Layout, Looks);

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

// Which handler of the main window runs each drill command; every front-end's
// TForm1 has the three.
template <class Window>
struct Handler {
    Command command;
    void (Window::*handler)();
};

template <class Window>
inline constexpr Handler<Window> Handlers[] = {
    {Command::SetTarget, &Window::BitBtn1Click},
    {Command::LoadGun, &Window::Button2Click},
    {Command::Fire, &Window::Button1Click},
};

template <class Window>
void runHandler(Window& window, Command command)
{
    for (const Handler<Window>& h : Handlers<Window>) {
        if (h.command == command) {
            (window.*h.handler)();
        }
    }
}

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
    .menuName = "MainMenu1",
    .menuAccessibleName = "Главное меню",
};

}  // namespace forms
