#include "scene.h"

#include <algorithm>

namespace range {

namespace {

using K = ElementKind;

struct InitialElement {
    ElementId id;
    std::string_view name;
    ElementKind kind;
    std::int32_t left, top, width, height;
    bool visible;
    std::string_view text;
};

// Markers start anywhere: every command that shows one places it first.
constexpr std::int32_t MarkerSize = 9;

constexpr InitialElement InitialScene[] = {
    {ElementId::Image5, "Image5", K::Picture, 0, 40, 1017, 457, true, ""},
    {ElementId::Label1, "Label1", K::Label, 56, 48, 173, 20, true, "Расстояние до цели"},
    {ElementId::Label2, "Label2", K::Label, 0, 80, 230, 20, true, " Скорость вылета снаряда"},
    {ElementId::Label3, "Label3", K::Label, 48, 112, 181, 20, true, "Угол наклона ствола"},
    {ElementId::Shape1, "Shape1", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape3, "Shape3", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape4, "Shape4", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape5, "Shape5", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape6, "Shape6", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape7, "Shape7", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape8, "Shape8", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape9, "Shape9", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape10, "Shape10", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape11, "Shape11", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape2, "Shape2", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape12, "Shape12", K::Marker, 72, 376, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape14, "Shape14", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape15, "Shape15", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape16, "Shape16", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape17, "Shape17", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape18, "Shape18", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape19, "Shape19", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape20, "Shape20", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape21, "Shape21", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape22, "Shape22", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Shape23, "Shape23", K::Marker, 16, 395, MarkerSize, MarkerSize, false, ""},
    {ElementId::Label5, "Label5", K::Label, 624, 0, 347, 34, false, "Бей фашистских оккупантов!"},
    {ElementId::Label7, "Label7", K::Label, 712, 0, 180, 34, false, "Лучше целься !"},
    {ElementId::Label8, "Label8", K::Label, 288, 48, 13, 20, true, "м"},
    {ElementId::Label9, "Label9", K::Label, 288, 80, 27, 20, true, "м/с"},
    {ElementId::Label10, "Label10", K::Label, 288, 112, 6, 13, true, "o"},
    {ElementId::Image4, "Image4", K::Picture, 592, 280, 89, 105, false, ""},
    {ElementId::Image1, "Image1", K::Picture, 768, 368, 113, 41, true, ""},
    {ElementId::Image2, "Image2", K::Picture, 904, 104, 73, 113, false, ""},
    {ElementId::Label4, "Label4", K::Label, 43, 0, 5, 34, true, ""},
    {ElementId::Label11, "Label11", K::Label, 256, 0, 4, 23, true, ""},
    {ElementId::Image3, "Image3", K::Picture, 0, 368, 97, 65, true, ""},
    {ElementId::Label6, "Label6", K::Label, 8, 352, 61, 23, false, "Готово!"},
    {ElementId::Edit1, "Edit1", K::Field, 232, 48, 49, 24, true, "800"},
    {ElementId::Edit2, "Edit2", K::Field, 232, 80, 49, 24, true, "100"},
    {ElementId::Edit3, "Edit3", K::Field, 232, 112, 49, 24, true, "27"},
    {ElementId::Button1, "Button1", K::Button, 344, 112, 153, 41, true, "ОГОНЬ !!!!"},
    {ElementId::BitBtn1, "BitBtn1", K::Button, 344, 48, 153, 25, true, "Установить цель"},
    {ElementId::Button2, "Button2", K::Button, 344, 80, 153, 25, true, "Зарядить орудие !"},
    {ElementId::Panel2, "Panel2", K::Panel, 352, 0, 209, 33, false, ""},
};

static_assert(std::size(InitialScene) == ElementCount);

constexpr bool tableFollowsIds()
{
    for (std::size_t i = 0; i < std::size(InitialScene); ++i) {
        if (static_cast<std::size_t>(InitialScene[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(tableFollowsIds(), "the initial scene must list the elements in creation order");

}  // namespace

RangeScene::RangeScene()
{
    for (std::size_t i = 0; i < ElementCount; ++i) {
        const InitialElement& from = InitialScene[i];
        SceneElement& to = elements_[i];
        to.name = from.name;
        to.kind = from.kind;
        to.left = from.left;
        to.top = from.top;
        to.width = from.width;
        to.height = from.height;
        to.visible = from.visible;
        to.text = from.text;
    }
    // Fire waits for a loaded gun.
    (*this)[ElementId::Button1].enabled = false;
}

std::optional<ElementId> RangeScene::idOf(std::string_view name) noexcept
{
    const auto* found = std::find_if(std::begin(InitialScene), std::end(InitialScene),
                                     [name](const InitialElement& e) { return e.name == name; });
    if (found == std::end(InitialScene)) {
        return std::nullopt;
    }
    return found->id;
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
