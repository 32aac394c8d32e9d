/*
 * Builds a window in two passes over parallel tables. BuiltWindow walks the declaration once:
 * painted kinds are appended to a canvas, which returns their index, and the rest become widgets
 * through makeWidget, with one Built record kept per element in declaration order. Widgets that
 * are canvases become panels that later elements can name as parent. applyScene then pairs scene
 * elements with those records purely by position, so the scene and the declaration must list
 * elements in the same order.
 */
#include "builder.h"

#include "accessibility.h"
#include "canvas.h"
#include "elements.h"
#include "look.h"

#include "drawing.h"
#include "scene.h"

#include <QPalette>

#include <algorithm>
#include <map>

namespace ui {

BuiltWindow::BuiltWindow(Canvas* client, std::span<const forms::Element> declaration) : client_(client)
{
    built_.reserve(declaration.size());
    std::map<std::string_view, Canvas*> panels;
    for (const forms::Element& e : declaration) {
        Canvas* holder = client;
        // An empty parent means the client. A parent not yet seen as a panel also falls back to
        // the client, so panels must be declared before the elements they hold.
        if (*e.parent != '\0') {
            const auto found = panels.find(e.parent);
            holder = found != panels.end() ? found->second : client;
        }
        Built built{.declaration = &e};
        if (isPainted(e.kind)) {
            built.canvas = holder;
            // The index from add is what applyScene later passes to showElement, moveElement and
            // setElementText.
            built.index = holder->add(e);
        } else {
            built.widget = makeWidget(e, holder);
            if (auto* panel = qobject_cast<Canvas*>(built.widget)) {
                panels[e.name] = panel;
            }
        }
        built_.push_back(built);
    }
}

// Linear search by declared name; with duplicate names the first declared wins.
const Built* BuiltWindow::find(std::string_view name) const noexcept
{
    const auto found = std::find_if(built_.begin(), built_.end(),
                                    [name](const Built& b) { return b.declaration->name == name; });
    return found != built_.end() ? &*found : nullptr;
}

void applyForm(QWidget* window, const forms::Form& form)
{
    window->setObjectName(QString::fromLatin1(form.name));
    window->setWindowTitle(QString::fromUtf8(form.title));
    window->setFont(windowFont(form.font));
    if (*form.description != '\0') {
        window->setAccessibleDescription(QString::fromUtf8(form.description));
    }
}

Canvas* makeClient(QWidget* window, const forms::Form& form)
{
    installAccessibility();
    auto* client = new Canvas(window, colourOf(form.background));
    client->setObjectName(QStringLiteral("client"));
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, colourOf(form.background));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    client->setMinimumSize(form.clientWidth, form.clientHeight);
    client->resize(form.clientWidth, form.clientHeight);
    return client;
}

void applyScene(const range::RangeScene& scene, const BuiltWindow& window)
{
    const auto elements = scene.elements();
    const auto built = window.elements();
    // Walks only the shorter of the two lists, so extra elements on either side are left
    // untouched.
    for (std::size_t i = 0; i < std::min(elements.size(), built.size()); ++i) {
        const range::SceneElement& e = elements[i];
        const Built& b = built[i];
        const QPoint topLeft(forms::drawable(e.left), forms::drawable(e.top));
        if (b.canvas != nullptr) {
            b.canvas->showElement(b.index, e.visible);
            b.canvas->moveElement(b.index, topLeft);
            // Only painted elements take text; enabled is applied to widgets alone.
            b.canvas->setElementText(b.index, QString::fromStdString(e.text));
        } else if (b.widget != nullptr) {
            b.widget->move(topLeft);
            b.widget->setVisible(e.visible);
            b.widget->setEnabled(e.enabled);
        }
    }
}

}  // namespace ui
