#pragma once
// The main window of the range as plain data: every element by name, in
// creation order (which is also drawing order, first at the bottom), with the
// properties the drill commands change. Its starting values are the main
// window's declaration without its looks (Form1Layout.h).

#include "Form1Layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace range {

// Where an element stands in the main window's declaration, found at compile
// time: a name the declaration lacks does not compile.
consteval std::uint8_t declared(std::string_view name)
{
    std::size_t index = 0;
    for (const forms::Placed& e : forms::unit1::Layout) {
        if (name == e.name) {
            return static_cast<std::uint8_t>(index);
        }
        ++index;
    }
    throw "no such element in the main window's declaration";
}

// Elements by their place in the declaration (creation order). The ones the
// drill and its front-ends name have enumerators; any other is reached by
// its index or its name.
enum class ElementId : std::uint8_t {
    Image1 = declared("Image1"), Image2 = declared("Image2"), Image4 = declared("Image4"),
    Label4 = declared("Label4"), Label5 = declared("Label5"), Label6 = declared("Label6"), Label7 = declared("Label7"),
    Edit1 = declared("Edit1"), Edit2 = declared("Edit2"), Edit3 = declared("Edit3"),
    Button1 = declared("Button1"), Panel2 = declared("Panel2"),
    Shape1 = declared("Shape1"), Shape2 = declared("Shape2"), Shape3 = declared("Shape3"), Shape4 = declared("Shape4"),
    Shape5 = declared("Shape5"), Shape6 = declared("Shape6"), Shape7 = declared("Shape7"), Shape8 = declared("Shape8"),
    Shape9 = declared("Shape9"), Shape10 = declared("Shape10"), Shape11 = declared("Shape11"),
    Shape12 = declared("Shape12"), Shape14 = declared("Shape14"), Shape15 = declared("Shape15"),
    Shape16 = declared("Shape16"), Shape17 = declared("Shape17"), Shape18 = declared("Shape18"),
    Shape19 = declared("Shape19"), Shape20 = declared("Shape20"), Shape21 = declared("Shape21"),
    Shape22 = declared("Shape22"), Shape23 = declared("Shape23"),
};

inline constexpr std::size_t ElementCount = std::size(forms::unit1::Layout);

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

    // The texts of the named elements that are shown and not empty, in the
    // given order, joined by spaces: what a reader hears of a result.
    [[nodiscard]] std::string shownText(std::span<const char* const> names) const;

    // All elements, in creation order.
    [[nodiscard]] std::span<const SceneElement, ElementCount> elements() const noexcept { return elements_; }

private:
    static constexpr std::size_t index(ElementId id) noexcept { return static_cast<std::size_t>(id); }
    std::array<SceneElement, ElementCount> elements_;
};

// Hides the 21 markers of the chain and nothing else.
void hideMarkers(RangeScene& scene) noexcept;

}  // namespace range
