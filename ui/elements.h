#pragma once
// The element kinds: for each, the one painter that draws it (with how it is
// prepared and what a screen reader finds) or the one factory that makes its
// widget. Every builder, canvas and accessible tree goes through here; nothing
// else asks an element its kind.

#include "form.h"

#include <QAccessible>
#include <QSize>

class QFont;
class QPainter;
class QRect;
class QString;
class QWidget;

namespace ui {

struct PaintedElement;
class Canvas;

// Whether the kind is drawn by its canvas (else it is a widget).
[[nodiscard]] bool isPainted(forms::Kind kind) noexcept;

// Whether a painted kind's box follows its caption (labels).
[[nodiscard]] bool isSizedByText(forms::Kind kind) noexcept;

// Fills in what a painted element needs beyond its declaration (a label's
// font and text, a picture); a label's box is measured later, by its canvas.
void prepareElement(PaintedElement& element);

// How a screen reader finds a painted element: as text (read by its
// caption), as a graphic (by its description), or not at all (NoRole).
[[nodiscard]] QAccessible::Role accessibleRole(const forms::Element& declaration);

// Draws a painted element; the canvas gives the background opaque labels fill with.
void paintElement(QPainter& painter, const PaintedElement& element, const Canvas& canvas);

// Makes the widget of a control element, named, placed and labelled, in holder.
[[nodiscard]] QWidget* makeWidget(const forms::Element& declaration, QWidget* holder);

// The size a label takes for its text: one line, or wrapped at wrapWidth.
[[nodiscard]] QSize labelSize(const QString& text, const QFont& font, int wrapWidth = 0);

// An etched or bevelled edge on the box's outer rows and columns.
void drawEdge(QPainter& painter, const QRect& box, bool raised);

}  // namespace ui
