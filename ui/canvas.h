#pragma once
// A window's (or panel's) painted elements: pictures, labels, markers and
// bevels, drawn in creation order by one painter, later over earlier. Real
// widgets (fields, buttons, panels) are children and so always lie above.

#include "form.h"
#include "picture.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace ui {

// A painted element: its declaration and what a command may change.
struct PaintedElement {
    const forms::Element* declaration = nullptr;
    QRect box;             // labels that size themselves keep only its top left
    bool visible = true;
    bool sized = true;     // false while a label's box waits for the canvas to be polished
    QString text;          // labels
    QFont font;            // labels
    Picture picture;       // pictures
};

// What a command changed of a painted element, for readers that keep a copy.
enum ElementChange : unsigned char { NoChange = 0, Shown = 1, Hidden = 2, Moved = 4, Retexted = 8 };

class Canvas : public QWidget {
    Q_OBJECT
public:
    // background: what opaque labels fill their box with.
    Canvas(QWidget* parent, QColor background);

    // Adds a declared element on top of those before it; returns its index.
    int add(const forms::Element& declaration);

    [[nodiscard]] const PaintedElement& element(int index) const;
    [[nodiscard]] int indexOf(const QString& name) const;
    [[nodiscard]] int count() const noexcept { return static_cast<int>(elements_.size()); }
    [[nodiscard]] const QColor& background() const noexcept { return background_; }

    // Changes take effect at the next paint; the caller calls update() once.
    // A new caption is measured here, once the canvas is polished.
    void showElement(int index, bool visible);
    void moveElement(int index, QPoint topLeft);
    void setElementText(int index, const QString& text);

    // The elements whose visibility, place or text changed since the last
    // call, each once with all its changes, in painting order.
    [[nodiscard]] std::vector<std::pair<int, unsigned>> takeChanges();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static void measure(PaintedElement& label);
    void mark(int index, ElementChange change);

    // Labels are measured when the canvas is polished (before it is first
    // shown or drawn), not when built: measuring text loads fonts, and most
    // dialogs are never opened. Painting only reads.
    std::vector<PaintedElement> elements_;
    std::vector<unsigned char> changes_;  // by index, grown on the first change
    QColor background_;
    bool polished_ = false;
};

}  // namespace ui
