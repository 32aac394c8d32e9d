#pragma once
// Turns a window's declaration into what it shows: painted elements on
// canvases and widgets above them, in table order.

#include "form.h"

#include <QString>

#include <span>
#include <string_view>
#include <vector>

class QWidget;

namespace range {
class RangeScene;
}

namespace ui {

class Canvas;

// What the builder made of one declared element.
struct Built {
    const forms::Element* declaration = nullptr;
    Canvas* canvas = nullptr;   // painted: the canvas that paints it ...
    int index = -1;             // ... at this index
    QWidget* widget = nullptr;  // a control
};

// The elements of one window, in declaration order.
class BuiltWindow {
public:
    BuiltWindow() = default;
    BuiltWindow(Canvas* client, std::span<const forms::Element> declaration);

    [[nodiscard]] Canvas* client() const noexcept { return client_; }
    [[nodiscard]] std::span<const Built> elements() const noexcept { return built_; }
    [[nodiscard]] const Built* find(std::string_view name) const noexcept;

    // The control named name, if it is a W.
    template <class W>
    [[nodiscard]] W* widget(std::string_view name) const
    {
        const Built* b = find(name);
        return b != nullptr ? qobject_cast<W*>(b->widget) : nullptr;
    }

private:
    Canvas* client_ = nullptr;
    std::vector<Built> built_;
};

// Gives a window the declared title, default font and description, and its
// object name for tests and screen readers.
void applyForm(QWidget* window, const forms::Form& form);

// Makes the client canvas of a window: the declared background behind all elements.
[[nodiscard]] Canvas* makeClient(QWidget* window, const forms::Form& form);

// Takes the scene into the built main window: visibility, place, label
// texts and whether each control is enabled (fields keep what the user typed). Repaints nothing; the caller updates once.
void applyScene(const range::RangeScene& scene, const BuiltWindow& window);

}  // namespace ui
