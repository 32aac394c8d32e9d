// Writes every window's declaration as JSON, for the web page:
//   zalpomer_forms_json [output-file]
// Names of kinds, faces, flags, borders and placements are those of form.h;
// colours are "#rrggbb" strings, or null where an element inherits.

#include "contrast.h"
#include "drawing.h"
#include "memo_limits.h"
#include "palette.h"
#include "windows.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace forms;

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed,
            // out of this branch.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string colour(Rgb rgb)
{
    // Inherit has its top byte set, so it can match no 0xRRGGBB value and becomes JSON null. Other
    // values are masked to 24 bits and written quoted, 0x800000 giving "#800000".
    if (rgb == Inherit) {
        return "null";
    }
    char text[16];
    std::snprintf(text, sizeof text, "\"#%06x\"", rgb & 0xFFFFFFU);
    return text;
}

// The CSS system colour a page looks up for one of the system's colours.
const char* cssSystemColour(SystemColour colour)
{
    switch (colour) {
    case SystemColour::Window:
        return "Canvas";
    case SystemColour::WindowText:
        return "CanvasText";
    case SystemColour::Highlight:
        return "Highlight";
    }
    // Reached only for a value outside the three enumerators; the page then gets the text colour.
    return "CanvasText";
}

// "#rrggbb", or "#rrggbbaa" for a see-through one.
std::string colour(const NamedColour& named)
{
    if (named.opacity >= 100) {
        return colour(named.rgb);
    }
    // Opacity in percent is scaled to 0–255 and rounded to nearest: 50 gives (12750 + 50) / 100 =
    // 128, written as the two digits 80 after the colour.
    const auto alpha = static_cast<unsigned>((named.opacity * 255 + 50) / 100);
    char text[16];
    std::snprintf(text, sizeof text, "\"#%06x%02x\"", named.rgb & 0xFFFFFFU, alpha);
    return text;
}

// The names here and in the three functions below must match the enumerators' names in form.h and
// layout.h, as the page reads them. A value outside the enumeration gets an empty name.
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Picture: return "Picture";
    case Kind::Label: return "Label";
    case Kind::Marker: return "Marker";
    case Kind::Bevel: return "Bevel";
    case Kind::Field: return "Field";
    case Kind::Button: return "Button";
    case Kind::Panel: return "Panel";
    case Kind::Memo: return "Memo";
    case Kind::StaticText: return "StaticText";
    }
    return "";
}

const char* borderName(Border border)
{
    switch (border) {
    case Border::Fixed: return "Fixed";
    case Border::Dialog: return "Dialog";
    case Border::Plain: return "Plain";
    }
    return "";
}

const char* placementName(Placement placement)
{
    switch (placement) {
    case Placement::At: return "At";
    case Placement::ScreenCentre: return "ScreenCentre";
    case Placement::Unplaced: return "Unplaced";
    }
    return "";
}

const char* commandName(Command command)
{
    switch (command) {
    case Command::None: return "None";
    case Command::SetTarget: return "SetTarget";
    case Command::LoadGun: return "LoadGun";
    case Command::Fire: return "Fire";
    case Command::Open: return "Open";
    case Command::Close: return "Close";
    case Command::Quit: return "Quit";
    }
    return "";
}

// A JSON array of quoted names, comma-separated; an empty span gives [].
std::string names(std::span<const char* const> list)
{
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += (i == 0 ? "" : ", ") + quoted(list[i]);
    }
    return out + "]";
}

// The face is written by its rule's JSON name; faceRule falls back to the first rule for a face
// that has none.
std::string font(const Font& f)
{
    std::ostringstream out;
    out << "{\"face\": \"" << faceRule(f.face).name << "\", \"pixelHeight\": " << f.pixelHeight
        << ", \"bold\": " << (f.bold ? "true" : "false") << "}";
    return out.str();
}

std::string flags(unsigned value)
{
    constexpr std::pair<Flag, const char*> names[] = {
        {Hidden, "Hidden"}, {Disabled, "Disabled"}, {Transparent, "Transparent"},
        {WordWrap, "WordWrap"}, {Centred, "Centred"}, {Default, "Default"},
        {Raised, "Raised"}, {Lowered, "Lowered"}, {InnerRaised, "InnerRaised"},
    };
    std::string out = "[";
    for (const auto& [flag, name] : names) {
        if ((value & flag) != 0) {
            // out.size() > 1 means a name already follows the opening bracket, so a comma is
            // needed. Default | Raised gives ["Default", "Raised"], and bits missing from the
            // table are dropped.
            out += (out.size() > 1 ? ", \"" : "\"") + std::string(name) + "\"";
        }
    }
    return out + "]";
}

void writeElement(std::ostream& out, const Element& e)
{
    // Every field is written, defaults included, so the page needs no defaults of its own; empty
    // string fields come out as "".
    out << "        {\"name\": " << quoted(e.name) << ", \"kind\": \"" << kindName(e.kind) << "\""
        << ", \"box\": [" << e.box.left << ", " << e.box.top << ", " << e.box.width << ", " << e.box.height << "]"
        << ", \"text\": " << quoted(e.text) << ", \"font\": " << font(e.font) << ", \"colour\": " << colour(e.colour)
        << ", \"picture\": " << quoted(e.picture) << ", \"flags\": " << flags(e.flags)
        << ", \"parent\": " << quoted(e.parent) << ", \"fill\": " << colour(e.fill)
        << ", \"accessibleName\": " << quoted(e.accessibleName) << ", \"description\": " << quoted(e.description)
        << ", \"command\": \"" << commandName(e.command) << "\", \"labelledBy\": " << quoted(e.labelledBy)
        << ", \"announcement\": " << quoted(e.announcement)
        << ", \"announcementFrom\": " << quoted(e.announcementFrom) << "}";
}

void writeForm(std::ostream& out, const Form& form)
{
    // One object per window, its own properties on a single line, then its elements and menu items
    // each on a line of their own.
    out << "    {\"name\": " << quoted(form.name) << ", \"className\": " << quoted(form.className)
        << ", \"title\": " << quoted(form.title) << ", \"clientWidth\": " << form.clientWidth
        << ", \"clientHeight\": " << form.clientHeight << ", \"border\": \"" << borderName(form.border) << "\""
        << ", \"placement\": \"" << placementName(form.placement) << "\", \"left\": " << form.left
        << ", \"top\": " << form.top << ", \"background\": " << colour(form.background)
        << ", \"font\": " << font(form.font) << ", \"description\": " << quoted(form.description)
        << ", \"tabOrder\": " << names(form.tabOrder) << ", \"resultLabels\": " << names(form.resultLabels)
        << ", \"clientName\": " << quoted(form.clientName) << ", \"menuName\": " << quoted(form.menuName)
        << ", \"menuAccessibleName\": " << quoted(form.menuAccessibleName) << ",\n"
        << "     \"elements\": [\n";
    for (std::size_t i = 0; i < form.elements.size(); ++i) {
        writeElement(out, form.elements[i]);
        // A comma after each element but the last keeps the array valid JSON.
        out << (i + 1 < form.elements.size() ? ",\n" : "\n");
    }
    out << "     ],\n     \"menu\": [";
    for (std::size_t i = 0; i < form.menu.size(); ++i) {
        const MenuItem& item = form.menu[i];
        // The first item opens with a newline and the rest with a comma, so an empty menu is
        // written as [].
        out << (i == 0 ? "\n" : ",\n") << "        {\"name\": " << quoted(item.name) << ", \"caption\": " << quoted(item.caption)
            << ", \"parent\": " << quoted(item.parent) << ", \"description\": " << quoted(item.description)
            << ", \"command\": \"" << commandName(item.command) << "\", \"opens\": " << quoted(item.opens) << "}";
    }
    out << "]}";
}

}  // namespace

int main(int argc, char* argv[])
{
    // Builds the whole document in memory first, so the output is written in one piece at the end.
    std::ostringstream json;
    json << "{\"windows\": [\n";
    bool first = true;
    for (const Form* form : Windows) {
        // A comma between windows, none before the first.
        json << (first ? "" : ",\n");
        first = false;
        writeForm(json, *form);
    }
    // Every named colour, for what the page paints and styles itself.
    json << "\n],\n \"colours\": {";
    for (std::size_t i = 0; i < std::size(Palette); ++i) {
        json << (i == 0 ? "" : ", ") << quoted(Palette[i].name) << ": " << colour(Palette[i]);
    }
    json << "},\n \"drawing\": {\"farCoordinate\": " << FarCoordinate << ", \"faces\": {";
    for (std::size_t i = 0; i < std::size(FaceRules); ++i) {
        const FaceRule& rule = FaceRules[i];
        json << (i == 0 ? "" : ", ") << quoted(rule.name) << ": {\"families\": [";
        bool firstFamily = true;
        for (const char* family : rule.families) {
            // Empty family slots are skipped: Impact's rule lists two families, so its array has
            // two entries.
            if (*family != '\0') {
                json << (firstFamily ? "" : ", ") << quoted(family);
                firstFamily = false;
            }
        }
        json << "], \"serif\": " << (rule.serif ? "true" : "false")
             << ", \"standInBold\": " << (rule.standInBold ? "true" : "false") << "}";
    }
    // The contrast rule goes out as CSS system colour names plus the numeric limits, which the
    // stream writes in its default format, 4.5 and 3.
    json << "}, \"labels\": {\"emptyMeasuredAs\": " << quoted(EmptyCaptionMeasuredAs)
         << ", \"minimumLines\": " << LabelMinimumLines << "}"
         << ", \"contrast\": {\"text\": " << quoted(cssSystemColour(Contrast.text))
         << ", \"backing\": " << quoted(cssSystemColour(Contrast.backing))
         << ", \"ring\": " << quoted(cssSystemColour(Contrast.ring))
         << ", \"textMinimum\": " << Contrast.textMinimum << ", \"ringMinimum\": " << Contrast.ringMinimum
         << ", \"fallbackText\": " << colour(Contrast.fallbackText)
         << ", \"fallbackBacking\": " << colour(Contrast.fallbackBacking)
         << ", \"focusRingWidth\": " << FocusRingWidth << "}}"
         << ",\n \"memo\": {\"maxLength\": " << MemoMaxLength
         << ", \"undoBudget\": " << MemoUndoBudget << "}}\n";
    if (argc > 1) {
        // Binary mode keeps the newlines as \n on every platform. The exit code is 1 when the file
        // could not be opened or written, else 0.
        std::ofstream file(argv[1], std::ios::binary);
        file << json.str();
        return file ? 0 : 1;
    }
    // Without an argument the JSON goes to standard output, with the same exit rule.
    std::cout << json.str();
    return std::cout ? 0 : 1;
}
