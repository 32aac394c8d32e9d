/*
 * Declares the history dialog as constant data: a multi-line text, a table of elements and the
 * Form that points at that table. Most elements name Panel1 as their parent by string, so renaming
 * the panel means renaming every parent entry with it. Painted kinds (the bevel, pictures and
 * label) are drawn by their window or panel in table order, later over earlier, and controls sit
 * above them. The only command is the OK button's Close, which ends the dialog accepted.
 */
#pragma once
// OKBottomDlg1 (unit Unit5), the history page.

#include "form.h"

namespace forms {

namespace unit5 {

// Four paragraphs; each line is a line of its own in the text box.
inline constexpr const char* History =
    "Курская битва — одно из крупнейших сражений Великой Отечественной и всей Второй мировой войны.\n"
    "Она продолжалась 50 дней и ночей — с 5 июля по 23 августа 1943 года.\n"
    "\n"
    "Летом 1943 года гитлеровское командование задумало операцию «Цитадель»: ударами с севера, от Орла,\n"
    "и с юга, от Белгорода, окружить и уничтожить советские войска на Курском выступе.\n"
    "Для наступления враг сосредоточил более 900 тысяч солдат и офицеров, около 10 тысяч орудий и миномётов,\n"
    "до 2700 танков и штурмовых орудий и около 2050 самолётов.\n"
    "Большие надежды противник возлагал на новые тяжёлые танки «тигр» и «пантера».\n"
    "Советское командование заранее разгадало замысел врага и решило сначала измотать его в обороне,\n"
    "а затем перейти в контрнаступление. На Курской дуге была создана глубоко эшелонированная оборона.\n"
    "5 июля 1943 года враг перешёл в наступление. Ценой огромных потерь ему удалось вклиниться в нашу оборону\n"
    "на севере на 10–12 километров, а на юге — до 35 километров.\n"
    "12 июля у станции Прохоровка разгорелось крупнейшее встречное танковое сражение Второй мировой войны:\n"
    "с обеих сторон в нём участвовали до 1200 танков и самоходных орудий.\n"
    "Только за один день боёв противник потерял до 400 танков и был вынужден прекратить наступление.\n"
    "Стойкость и мужество советских воинов сорвали план «Цитадель».\n"
    "\n"
    "12 июля советские войска перешли в контрнаступление на орловском направлении, а 3 августа — на белгородском.\n"
    "5 августа были освобождены Орёл и Белгород. В тот же вечер в Москве впервые за годы войны\n"
    "прогремел артиллерийский салют в честь войск, освободивших эти города.\n"
    "23 августа был освобождён Харьков. Курская битва завершилась победой Красной армии.\n"
    "Враг потерял около 500 тысяч солдат и офицеров, до 1500 танков, 3 тысячи орудий и более 3700 самолётов.\n"
    "После Курской битвы стратегическая инициатива окончательно перешла к Красной армии.\n"
    "За подвиги в этой битве более 100 тысяч советских воинов были награждены орденами и медалями.\n"
    "\n"
    "Текст и карта составлены по материалам открытых исторических справочников и энциклопедий.";

inline constexpr Element Elements[] = {
    {.name = "Bevel1", .kind = Kind::Bevel, .box = {8, 8, 937, 513}},
    {.name = "OKBtn", .kind = Kind::Button, .box = {439, 532, 75, 25}, .text = "OK", .flags = Default, .description = "Закрыть окно",
     .command = Command::Close},
    {.name = "Panel1", .kind = Kind::Panel, .box = {16, 16, 921, 505}, .flags = Raised, .fill = colours::ButtonHighlight},
    {.name = "Image1", .kind = Kind::Picture, .box = {184, 440, 577, 65}, .picture = "ribbon", .parent = "Panel1",
     .description = "Георгиевская лента"},
    {.name = "Label1", .kind = Kind::Label, .box = {8, 8, 0, 0}, .parent = "Panel1"},
    {.name = "Image2", .kind = Kind::Picture, .box = {696, 80, 209, 337}, .picture = "kursk_map", .parent = "Panel1",
     .description = "Карта боёв на Курской дуге у Прохоровки с обозначениями армий и стрелками ударов"},
    // The two pieces of ribbon in the corners only repeat the ribbon below: not read.
    {.name = "Image3", .kind = Kind::Picture, .box = {40, 8, 113, 65}, .picture = "ribbon_piece1", .parent = "Panel1"},
    {.name = "Image4", .kind = Kind::Picture, .box = {40, 88, 105, 105}, .parent = "Panel1"},
    {.name = "Image5", .kind = Kind::Picture, .box = {752, 8, 121, 65}, .picture = "ribbon_piece2", .parent = "Panel1"},
    {.name = "Memo1", .kind = Kind::Memo, .box = {8, 80, 681, 353}, .text = History, .parent = "Panel1",
     .accessibleName = "История", .description = "Текст о Курской битве; его можно дополнять"},
    {.name = "StaticText1", .kind = Kind::StaticText, .box = {184, 16, 541, 48}, .text = "БИТВА НА КУРСКОЙ ДУГЕ",
     .font = {Face::Bookman, 37, true}, .colour = colours::Maroon, .parent = "Panel1", .fill = colours::Window},
};

}  // namespace unit5

// The client area is 961 × 573: the bevel's right edge at 945 leaves 16 pixels, and the OK
// button's bottom at 557 leaves 16 below. A dialog border gives only a close box, and the frame is
// centred on the primary screen the first time it appears.
inline constexpr Form OKBottomDlg1{
    .name = "OKBottomDlg1",
    .className = "TOKBottomDlg1",
    .title = "Немного истории",
    .clientWidth = 961,
    .clientHeight = 573,
    .border = Border::Dialog,
    .placement = Placement::ScreenCentre,
    .background = colours::ButtonFace,
    .description = "Рассказ о Курской битве 1943 года с картой; текст можно дополнять",
    .elements = unit5::Elements,
};

}  // namespace forms
