#pragma once
// The element kinds: for each, the one painter that draws it or the one
// factory that makes its widget. Every builder and canvas goes through here.

#include "form.h"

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

// Draws a painted element; the canvas gives the background opaque labels fill with.
void paintElement(QPainter& painter, const PaintedElement& element, const Canvas& canvas);

// Makes the widget of a control element, named, placed and labelled, in holder.
[[nodiscard]] QWidget* makeWidget(const forms::Element& declaration, QWidget* holder);

// The size a label takes for its text: one line, or wrapped at wrapWidth.
[[nodiscard]] QSize labelSize(const QString& text, const QFont& font, int wrapWidth = 0);

// An etched or bevelled edge on the box's outer rows and columns.
void drawEdge(QPainter& painter, const QRect& box, bool raised);

}  // namespace ui
