// The drill's C interface for the page: the three commands on one scene, the
// field conversion and the shot solution, with plain integers and UTF-8
// buffers across the boundary. Nothing here decides anything about the drill.

#include "shot_row.h"

#include "drill.h"
#include "scene.h"
#include "trajectory.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#define ZP_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace {

range::RangeScene& scene()
{
    static range::RangeScene theScene;
    return theScene;
}

// The page writes a text here before a call that reads one. It only grows, to
// the longest text seen, so memory stays flat however long a lesson lasts.
std::string& textBuffer()
{
    static std::string buffer;
    return buffer;
}

// What the page reads back about one element, in this order.
// (Kinds, looks and texts at start come from the window's declaration.)
enum Property : std::size_t { Left, Top, Width, Height, Visible, Enabled, PropertyCount };

std::int32_t propertyRow[PropertyCount];

// One shot, for the differential test (shot_row.h).
shotrow::Row shotRow{};

}  // namespace

ZP_EXPORT char* zp_text(std::size_t length)
{
    std::string& buffer = textBuffer();
    if (buffer.size() < length + 1) {
        buffer.resize(length + 1);
    }
    return buffer.data();
}

ZP_EXPORT std::int32_t zp_read_integer_field(std::size_t length)
{
    return range::readIntegerField(std::string_view(textBuffer().data(), length));
}

ZP_EXPORT const std::int32_t* zp_solve_shot(std::int32_t d, std::int32_t v, std::int32_t a)
{
    shotrow::write(range::solveShot(d, v, a), shotRow);
    return shotRow.data();
}

ZP_EXPORT std::int32_t zp_shot_row_length() { return static_cast<std::int32_t>(shotrow::Length); }

// The name of verdict `value` as UTF-8 (null past the last); its length goes to *length.
ZP_EXPORT const char* zp_verdict_name(std::int32_t value, std::size_t* length)
{
    if (value < 0 || static_cast<std::size_t>(value) >= std::size(shotrow::VerdictNames)) {
        *length = 0;
        return nullptr;
    }
    const std::string_view name = shotrow::VerdictNames[static_cast<std::size_t>(value)];
    *length = name.size();
    return name.data();
}

ZP_EXPORT void zp_reset() { scene() = range::RangeScene(); }

ZP_EXPORT std::int32_t zp_element_count() { return static_cast<std::int32_t>(range::ElementCount); }

// The element's index in the scene, or -1; the name is in the text buffer.
ZP_EXPORT std::int32_t zp_find(std::size_t length)
{
    const auto id = range::RangeScene::idOf(std::string_view(textBuffer().data(), length));
    return id ? static_cast<std::int32_t>(*id) : -1;
}

ZP_EXPORT const std::int32_t* zp_element(std::int32_t index)
{
    const range::SceneElement& e = scene().elements()[static_cast<std::size_t>(index)];
    propertyRow[Left] = e.left;
    propertyRow[Top] = e.top;
    propertyRow[Width] = e.width;
    propertyRow[Height] = e.height;
    propertyRow[Visible] = e.visible ? 1 : 0;
    propertyRow[Enabled] = e.enabled ? 1 : 0;
    return propertyRow;
}

// The element's caption or text as UTF-8; its length goes to *length.
ZP_EXPORT const char* zp_element_text(std::int32_t index, std::size_t* length)
{
    const std::string& text = scene().elements()[static_cast<std::size_t>(index)].text;
    *length = text.size();
    return text.data();
}

ZP_EXPORT const char* zp_element_name(std::int32_t index, std::size_t* length)
{
    const std::string_view name = scene().elements()[static_cast<std::size_t>(index)].name;
    *length = name.size();
    return name.data();
}

// A field's text as the user left it; the commands read it from the scene.
ZP_EXPORT void zp_set_text(std::int32_t index, std::size_t length)
{
    auto& element = scene()[static_cast<range::ElementId>(index)];
    element.text.assign(textBuffer().data(), length);
}

ZP_EXPORT void zp_set_target() { range::setTarget(scene()); }
ZP_EXPORT void zp_load_gun() { range::loadGun(scene()); }
ZP_EXPORT void zp_fire() { range::fire(scene()); }
