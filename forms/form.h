#pragma once
// The format every window is declared in: a table of elements with their
// property values, plain data that needs no toolkit to read. The desktop
// program builds Qt widgets and painted elements from it; the web page gets
// the same tables exported to JSON at build time.

#include "layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace forms {

// The faces windows ask for; each front-end maps them to installed fonts.
enum class Face : std::uint8_t {
    SansSerif,  // the windows' default face
    Impact,     // heavy condensed display face
    Bookman,    // old-style serif
};

struct Font {
    Face face = Face::SansSerif;
    int pixelHeight = 11;  // character height (the em without the line gap)
    bool bold = false;
};

// 0xRRGGBB.
using Rgb = std::uint32_t;

// No colour of its own: the element shows what holds it.
inline constexpr Rgb Inherit = 0xFF000000U;

// The fixed values this program gives the desktop's named colours, so that it
// looks the same on every system.
namespace colours {
inline constexpr Rgb GrayText = 0x6D6D6D;         // the main window's background
inline constexpr Rgb ButtonShadow = 0xA0A0A0;
inline constexpr Rgb ButtonFace = 0xF0F0F0;       // dialogs' background
inline constexpr Rgb ButtonHighlight = 0xFFFFFF;
inline constexpr Rgb ActiveBorder = 0xB4B4B4;
inline constexpr Rgb Window = 0xFFFFFF;
inline constexpr Rgb WindowText = 0x000000;
inline constexpr Rgb Red = 0xFF0000;
inline constexpr Rgb Maroon = 0x800000;
}  // namespace colours

// What pressing a button or choosing a menu entry does.
enum class Command : std::uint8_t {
    None,         // a menu entry without a command is a drop-down
    SetTarget,    // the drill's three commands
    LoadGun,
    Fire,
    Open,         // shows the window named by `opens`, modally
    Close,        // closes the dialog that holds it, accepted
    Quit,         // ends the program
};

struct Element {
    const char* name;
    Kind kind;
    Box box;
    const char* text = "";         // UTF-8: caption, label text, field or memo text; pictures: the words
                                   // they carry, a line a line, marked as in marked_text.h
    Font font{};
    Rgb colour = colours::WindowText;  // text colour
    const char* picture = "";      // a picture's name in assets/, without ".jpg"; "" for an empty box
    unsigned flags = NoFlags;
    const char* parent = "";       // the panel that holds it; "" for the client area
    Rgb fill = Inherit;            // panels, static text: background
    const char* accessibleName = "";  // when a screen reader needs more than the text
    const char* description = "";     // for screen readers; pictures: what they show
    Command command = Command::None;  // buttons
    const char* labelledBy = "";      // fields: the painted caption that names them
    // Buttons: what a screen reader hears once the button's command has run;
    // "%1" stands for the value the command used (a target's distance).
    const char* announcement = "";
    const char* announcementFrom = "";  // the field whose value, as the drill reads it, is "%1"
};

// The looks of one element, keyed by its name, for windows whose elements
// are declared apart from their looks (Form1Layout.h).
struct Look {
    const char* name;
    Font font{};
    Rgb colour = colours::WindowText;
    const char* picture = "";
    const char* parent = "";
    Rgb fill = Inherit;
    const char* accessibleName = "";
    const char* description = "";
    Command command = Command::None;
    const char* labelledBy = "";
    const char* announcement = "";
    const char* announcementFrom = "";
};

// The full elements: each placed element with the look of the same name (or
// the defaults). A look naming no element does not compile.
template <std::size_t N, std::size_t M>
consteval std::array<Element, N> withLooks(const Placed (&placed)[N], const Look (&looks)[M])
{
    for (const Look& look : looks) {
        bool found = false;
        for (const Placed& p : placed) {
            found = found || std::string_view(p.name) == look.name;
        }
        if (!found) {
            throw "a look names no element";
        }
        bool fromField = *look.announcementFrom == '\0';
        for (const Placed& p : placed) {
            fromField = fromField || (std::string_view(p.name) == look.announcementFrom && p.kind == Kind::Field);
        }
        if (!fromField) {
            throw "an announcement is filled from no field";
        }
    }
    std::array<Element, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const Placed& p = placed[i];
        Element e{.name = p.name, .kind = p.kind, .box = p.box, .text = p.text, .flags = p.flags};
        for (const Look& look : looks) {
            if (std::string_view(look.name) == p.name) {
                e.font = look.font;
                e.colour = look.colour;
                e.picture = look.picture;
                e.parent = look.parent;
                e.fill = look.fill;
                e.accessibleName = look.accessibleName;
                e.description = look.description;
                e.command = look.command;
                e.labelledBy = look.labelledBy;
                e.announcement = look.announcement;
                e.announcementFrom = look.announcementFrom;
            }
        }
        out[i] = e;
    }
    return out;
}

// One entry of a menu bar: a drop-down (with entries naming it as parent) or
// a command of its own.
struct MenuItem {
    const char* name;
    const char* caption;
    const char* parent = "";  // the drop-down it belongs to; "" for the bar
    const char* description = "";
    Command command = Command::None;
    const char* opens = "";   // with Command::Open: the window's name
};

enum class Border : std::uint8_t {
    Fixed,   // single fixed border with minimise and maximise boxes
    Dialog,  // dialog border: close box only
    Plain,   // a plain resizable window
};

// Where a window first appears.
enum class Placement : std::uint8_t {
    At,            // its frame's top left corner at Form::left, Form::top on the screen
    ScreenCentre,  // its frame centred on the primary screen the first time
    Unplaced,      // wherever the desktop puts it
};

struct Form {
    const char* name;       // instance name, e.g. "Form1"
    const char* className;  // e.g. "TForm1"
    const char* title;
    int clientWidth;
    int clientHeight;
    Border border;
    Placement placement;
    Rgb background;
    Font font{};                   // the window's default font
    const char* description = "";  // for screen readers
    int left = 0;                  // with Placement::At
    int top = 0;
    std::span<const Element> elements{};
    std::span<const MenuItem> menu{};
    std::span<const char* const> tabOrder{};      // controls in Tab order; empty: declaration order
    std::span<const char* const> resultLabels{};  // the labels whose texts, joined, are a command's result
    const char* clientName = "";                  // what screen readers call the painted client area
    const char* menuName = "";                    // the menu bar's element name
    const char* menuAccessibleName = "";          // what screen readers call the menu bar
};

// What screen readers call pressing a button, where the front-end names it.
inline constexpr const char* PressActionName = "Нажать";

}  // namespace forms
