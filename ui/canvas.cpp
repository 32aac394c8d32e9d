#include "canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

void paintPicture(QPainter& painter, const PaintedElement& e)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QImage& image = e.picture.image((QSizeF(e.box.size()) * ratio).toSize());
    if (!image.isNull()) {
        // Stretched to fill the box exactly, without smoothing.
        painter.drawImage(e.box, image);
    }
}

void paintMarker(QPainter& painter, const QRect& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(QColor(0xFF, 0x00, 0x00));
    painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

// An etched frame: a dark line with a light line below and right of it.
void paintBevel(QPainter& painter, const QRect& box)
{
    painter.save();
    const QRect r = box.adjusted(0, 0, -1, -1);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(r.adjusted(1, 1, 0, 0));
    painter.restore();
}

}  // namespace

QSize labelSize(const QString& text, const QFont& font, int wrapWidth)
{
    const QFontMetrics metrics(font);
    if (wrapWidth > 0) {
        const QRect bound = metrics.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, text);
        return {wrapWidth, std::max(bound.height(), metrics.height())};
    }
    // An empty caption still takes the width of one blank.
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    return {metrics.horizontalAdvance(shown), metrics.height()};
}

Canvas::Canvas(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int Canvas::add(PaintedElement element)
{
    if (element.kind == PaintedKind::Label) {
        fitLabel(element);
    }
    elements_.push_back(std::move(element));
    return count() - 1;
}

int Canvas::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (elements_[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

void Canvas::setVisible(int index, bool visible)
{
    elements_.at(static_cast<std::size_t>(index)).visible = visible;
}

void Canvas::moveTo(int index, QPoint topLeft)
{
    elements_.at(static_cast<std::size_t>(index)).box.moveTopLeft(topLeft);
}

void Canvas::setText(int index, const QString& text)
{
    PaintedElement& e = elements_.at(static_cast<std::size_t>(index));
    if (e.text != text) {
        e.text = text;
        if (e.kind == PaintedKind::Label) {
            fitLabel(e);
        }
    }
}

QRect Canvas::boxOf(int index) const
{
    return elements_.at(static_cast<std::size_t>(index)).box;
}

void Canvas::setBackground(const QColor& colour)
{
    background_ = colour;
}

void Canvas::fitLabel(PaintedElement& label) const
{
    label.box.setSize(labelSize(label.text, label.font, label.wordWrap ? label.box.width() : 0));
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const PaintedElement& e : elements_) {
        if (!e.visible || !e.box.intersects(dirty)) {
            continue;
        }
        switch (e.kind) {
        case PaintedKind::Picture:
            paintPicture(painter, e);
            break;
        case PaintedKind::Marker:
            paintMarker(painter, e.box);
            break;
        case PaintedKind::Bevel:
            paintBevel(painter, e.box);
            break;
        case PaintedKind::Label: {
            if (!e.transparent) {
                painter.fillRect(e.box, background_.isValid() ? background_ : palette().window().color());
            }
            painter.setFont(e.font);
            painter.setPen(e.textColour);
            const int flags = e.wordWrap ? (Qt::TextWordWrap | Qt::AlignTop | (e.centred ? Qt::AlignHCenter : Qt::AlignLeft))
                                         : (TextFlags | (e.centred ? Qt::AlignHCenter : 0));
            painter.drawText(e.box, flags, e.text);
            break;
        }
        }
    }
}

}  // namespace ui
