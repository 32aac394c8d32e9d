#include "scene.h"

#include "Form1.h"

#include <algorithm>

namespace range {

namespace {

constexpr std::span<const forms::Element> Declared = forms::Form1.elements;

constexpr bool sameName(std::string_view a, std::string_view b)
{
    return a == b;
}

// The ids name the declaration's elements, in its order.
constexpr bool idsFollowDeclaration()
{
    constexpr std::string_view names[] = {
        "Image5", "Label1", "Label2", "Label3",
        "Shape1", "Shape3", "Shape4", "Shape5", "Shape6", "Shape7", "Shape8", "Shape9", "Shape10", "Shape11", "Shape2",
        "Shape12",
        "Shape14", "Shape15", "Shape16", "Shape17", "Shape18", "Shape19", "Shape20", "Shape21", "Shape22", "Shape23",
        "Label5", "Label7", "Label8", "Label9", "Label10",
        "Image4", "Image1", "Image2",
        "Label4", "Label11",
        "Image3",
        "Label6",
        "Edit1", "Edit2", "Edit3",
        "Button1", "BitBtn1", "Button2",
        "Panel2",
    };
    if (std::size(names) != ElementCount || Declared.size() != ElementCount) {
        return false;
    }
    for (std::size_t i = 0; i < ElementCount; ++i) {
        if (!sameName(names[i], Declared[i].name)) {
            return false;
        }
    }
    return true;
}
static_assert(idsFollowDeclaration(), "ElementId must list the main window's elements in declaration order");

}  // namespace

RangeScene::RangeScene()
{
    for (std::size_t i = 0; i < ElementCount; ++i) {
        const forms::Element& from = Declared[i];
        SceneElement& to = elements_[i];
        to.name = from.name;
        to.kind = from.kind;
        to.left = from.box.left;
        to.top = from.box.top;
        to.width = from.box.width;
        to.height = from.box.height;
        to.visible = (from.flags & forms::Hidden) == 0;
        to.enabled = (from.flags & forms::Disabled) == 0;
        to.text = from.text;
    }
}

std::optional<ElementId> RangeScene::idOf(std::string_view name) noexcept
{
    const auto found = std::find_if(Declared.begin(), Declared.end(),
                                    [name](const forms::Element& e) { return e.name == name; });
    if (found == Declared.end()) {
        return std::nullopt;
    }
    return static_cast<ElementId>(found - Declared.begin());
}

SceneElement* RangeScene::find(std::string_view name) noexcept
{
    const auto id = idOf(name);
    return id ? &(*this)[*id] : nullptr;
}

const SceneElement* RangeScene::find(std::string_view name) const noexcept
{
    const auto id = idOf(name);
    return id ? &(*this)[*id] : nullptr;
}

void hideMarkers(RangeScene& scene) noexcept
{
    for (ElementId marker : MarkerChain) {
        scene[marker].visible = false;
    }
}

}  // namespace range
