#include "panel.h"

#include "elements.h"

#include <QPainter>

namespace ui {

Panel::Panel(QWidget* parent, const QColor& fill, unsigned bevels) : Canvas(parent, fill), bevels_(bevels)
{
}

void Panel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), background());
        // The edges lie on the panel's outermost rows and columns.
        const QRect outer = rect();
        if ((bevels_ & forms::Raised) != 0) {
            drawEdge(painter, outer, true);
        } else if ((bevels_ & forms::Lowered) != 0) {
            drawEdge(painter, outer, false);
        }
        if ((bevels_ & forms::InnerRaised) != 0) {
            drawEdge(painter, outer.adjusted(1, 1, -1, -1), true);
        }
    }
    Canvas::paintEvent(event);
}

}  // namespace ui
