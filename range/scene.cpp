#include "scene.h"

#include "Form1Layout.h"

#include <algorithm>

namespace range {

namespace {

constexpr std::span<const forms::Placed> Declared = forms::unit1::Layout;

}  // namespace

RangeScene::RangeScene()
{
    for (std::size_t i = 0; i < ElementCount; ++i) {
        const forms::Placed& from = Declared[i];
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
                                    [name](const forms::Placed& e) { return e.name == name; });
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

std::string RangeScene::shownText(std::span<const char* const> names) const
{
    std::string out;
    for (const char* name : names) {
        const SceneElement* e = find(name);
        if (e != nullptr && e->visible && !e->text.empty()) {
            out += (out.empty() ? "" : " ") + e->text;
        }
    }
    return out;
}

void hideMarkers(RangeScene& scene) noexcept
{
    for (ElementId marker : MarkerChain) {
        scene[marker].visible = false;
    }
}

}  // namespace range
