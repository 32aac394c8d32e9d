#pragma once
// The main window of the range as plain data: every element by name, in
// creation order (which is also drawing order, first at the bottom), with the
// properties the drill commands change. Its starting values are the main
// window's declaration.

#include "form.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace range {

// Every element of the scene, in creation order (the order of the main
// window's declaration).
enum class ElementId : std::uint8_t {
    Image5,
    Label1, Label2, Label3,
    Shape1, Shape3, Shape4, Shape5, Shape6, Shape7, Shape8, Shape9, Shape10, Shape11, Shape2,
    Shape12,
    Shape14, Shape15, Shape16, Shape17, Shape18, Shape19, Shape20, Shape21, Shape22, Shape23,
    Label5, Label7, Label8, Label9, Label10,
    Image4, Image1, Image2,
    Label4, Label11,
    Image3,
    Label6,
    Edit1, Edit2, Edit3,
    Button1, BitBtn1, Button2,
    Panel2,
};

inline constexpr std::size_t ElementCount = static_cast<std::size_t>(ElementId::Panel2) + 1;

struct SceneElement {
    std::string_view name;
    forms::Kind kind = forms::Kind::Picture;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;   // labels: the box their first caption needs
    std::int32_t height = 0;
    bool visible = true;
    bool enabled = true;
    std::string text;         // caption of a label or button, text of a field
};

// The markers of a trajectory: entry t - 1 marks second t of the flight.
// Shape13 never existed; Shape14 closes the chain; Shape12 stays out of it.
inline constexpr std::array<ElementId, 21> MarkerChain = {
    ElementId::Shape1,  ElementId::Shape2,  ElementId::Shape3,  ElementId::Shape4,
    ElementId::Shape5,  ElementId::Shape6,  ElementId::Shape7,  ElementId::Shape8,
    ElementId::Shape9,  ElementId::Shape10, ElementId::Shape11, ElementId::Shape15,
    ElementId::Shape16, ElementId::Shape17, ElementId::Shape18, ElementId::Shape19,
    ElementId::Shape20, ElementId::Shape21, ElementId::Shape22, ElementId::Shape23,
    ElementId::Shape14,
};

class RangeScene {
public:
    // The scene as the program starts: the main window's declaration.
    RangeScene();

    [[nodiscard]] SceneElement& operator[](ElementId id) noexcept { return elements_[index(id)]; }
    [[nodiscard]] const SceneElement& operator[](ElementId id) const noexcept { return elements_[index(id)]; }

    [[nodiscard]] SceneElement* find(std::string_view name) noexcept;
    [[nodiscard]] const SceneElement* find(std::string_view name) const noexcept;
    [[nodiscard]] static std::optional<ElementId> idOf(std::string_view name) noexcept;

    // All elements, in creation order.
    [[nodiscard]] std::span<const SceneElement, ElementCount> elements() const noexcept { return elements_; }

private:
    static constexpr std::size_t index(ElementId id) noexcept { return static_cast<std::size_t>(id); }
    std::array<SceneElement, ElementCount> elements_;
};

// Hides the 21 markers of the chain and nothing else.
void hideMarkers(RangeScene& scene) noexcept;

}  // namespace range
