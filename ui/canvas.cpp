/*
 * Holds a window's painted elements in a vector whose positions are their identities: add appends
 * and returns the index, and the setters change an element by index and record what changed as
 * bits in a parallel changes_ vector that takeChanges drains. Text labels are sized lazily: before
 * the Polish event nothing is measured, event() measures everything once at polish, and afterwards
 * add and setElementText measure at once. paintEvent only reads, drawing visible elements that
 * meet the dirty rectangle in index order, so later elements cover earlier ones.
 */
#include "canvas.h"

#include "elements.h"
#include "look.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

Canvas::Canvas(QWidget* parent, QColor background) : QWidget(parent), background_(std::move(background))
{
}

int Canvas::add(const forms::Element& declaration)
{
    PaintedElement e;
    e.declaration = &declaration;
    e.box = QRect(declaration.box.left, declaration.box.top, declaration.box.width, declaration.box.height);
    e.visible = (declaration.flags & forms::Hidden) == 0;
    elements_.push_back(std::move(e));
    const int index = count() - 1;
    // measure acts only on elements whose sized flag is false, so elements not sized by text pass
    // through it unchanged.
    prepareElement(elements_.back());
    if (polished_) {
        measure(elements_.back());
    }
    return index;
}

const PaintedElement& Canvas::element(int index) const
{
    return elements_.at(static_cast<std::size_t>(index));
}

int Canvas::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (QLatin1String(elements_[static_cast<std::size_t>(i)].declaration->name) == name) {
            return i;
        }
    }
    return -1;
}

void Canvas::showElement(int index, bool visible)
{
    PaintedElement& e = elements_.at(static_cast<std::size_t>(index));
    if (e.visible != visible) {
        e.visible = visible;
        mark(index, visible ? Shown : Hidden);
    }
}

void Canvas::moveElement(int index, QPoint topLeft)
{
    PaintedElement& e = elements_.at(static_cast<std::size_t>(index));
    if (e.box.topLeft() != topLeft) {
        e.box.moveTopLeft(topLeft);
        mark(index, Moved);
    }
}

void Canvas::mark(int index, ElementChange change)
{
    // changes_ grows only when a change is first recorded, padding new indexes with NoChange so it
    // covers every element added so far.
    if (changes_.size() < elements_.size()) {
        changes_.resize(elements_.size(), NoChange);
    }
    unsigned char& c = changes_[static_cast<std::size_t>(index)];
    // Shown then hidden again within one command is no change for a reader.
    if ((change == Shown && (c & Hidden) != 0) || (change == Hidden && (c & Shown) != 0)) {
        c = static_cast<unsigned char>(c & ~(Shown | Hidden));
    } else {
        c = static_cast<unsigned char>(c | change);
    }
}

// Returns index/bits pairs in index order and resets each to NoChange, so a second call with
// nothing new returns an empty vector.
std::vector<std::pair<int, unsigned>> Canvas::takeChanges()
{
    std::vector<std::pair<int, unsigned>> taken;
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        if (changes_[i] != NoChange) {
            taken.emplace_back(static_cast<int>(i), changes_[i]);
            changes_[i] = NoChange;
        }
    }
    return taken;
}

void Canvas::setElementText(int index, const QString& text)
{
    PaintedElement& e = elements_.at(static_cast<std::size_t>(index));
    // Kinds not sized by text ignore new text, and an unchanged text records no change.
    if (isSizedByText(e.declaration->kind) && e.text != text) {
        e.text = text;
        // Clearing sized makes measure run again; before polish the new size waits for the Polish
        // event.
        e.sized = false;
        mark(index, Retexted);
        if (polished_) {
            measure(e);
        }
    }
}

bool Canvas::event(QEvent* event)
{
    // Qt polishes a widget before it is first shown or rendered.
    if (event->type() == QEvent::Polish && !polished_) {
        polished_ = true;
        for (PaintedElement& e : elements_) {
            measure(e);
        }
    }
    return QWidget::event(event);
}

void Canvas::measure(PaintedElement& label)
{
    if (!label.sized) {
        label.sized = true;
        // A label takes the size of its text; a wrapped one keeps its width.
        const bool wraps = (label.declaration->flags & forms::WordWrap) != 0;
        // A width of 0 leaves the text unconstrained, while a wrapped label keeps its declared
        // width and grows only in height.
        label.box.setSize(labelSize(label.text, label.font, wraps ? label.declaration->box.width : 0));
    }
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const PaintedElement& e : elements_) {
        // Boxes are in canvas coordinates, the same space as the paint event's rectangle.
        if (e.visible && e.box.intersects(dirty)) {
            paintElement(painter, e, *this);
        }
    }
}

}  // namespace ui
