#include "elements.h"

#include "canvas.h"
#include "field.h"
#include "memo.h"
#include "look.h"
#include "panel.h"

#include "caption.h"
#include "drawing.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace ui {

namespace {

using forms::Kind;

void paintPicture(QPainter& painter, const PaintedElement& e, const Canvas&)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QImage& image = e.picture.image((QSizeF(e.box.size()) * ratio).toSize());
    if (!image.isNull()) {
        // Stretched to fill the box exactly, without smoothing.
        painter.drawImage(e.box, image);
    }
}

void paintLabel(QPainter& painter, const PaintedElement& e, const Canvas& canvas)
{
    const unsigned flags = e.declaration->flags;
    // High contrast: every text on a backing of the system's colour, whatever is under it.
    const auto& contrast = contrastColours();
    if (contrast && !e.text.isEmpty()) {
        painter.fillRect(e.box, colourOf(contrast->backing));
    } else if (!contrast && (flags & forms::Transparent) == 0) {
        painter.fillRect(e.box, canvas.background());
    }
    painter.setFont(e.font);
    painter.setPen(colourOf(contrast ? contrast->text : e.declaration->colour));
    const int align = (flags & forms::Centred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    const int wrap = (flags & forms::WordWrap) != 0 ? Qt::TextWordWrap : Qt::TextSingleLine;
    painter.drawText(e.box, align | Qt::AlignTop | wrap, e.text);
}

void paintMarker(QPainter& painter, const PaintedElement& e, const Canvas&)
{
    // Unsmoothed, as the classic shape control draws it: pure red inside a
    // pure black ring one pixel wide, no blended colours. An outlined
    // rectangle covers one pixel more than its size, so the ring fills the box.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(colourOf(forms::colours::Red));
    painter.drawEllipse(e.box.adjusted(0, 0, -1, -1));
    painter.restore();
}

// An etched frame: a dark line with a light line below and right of it.
void paintBevel(QPainter& painter, const PaintedElement& e, const Canvas&)
{
    painter.save();
    const QRect r = e.box.adjusted(0, 0, -1, -1);
    painter.setPen(colourOf(forms::colours::ButtonShadow));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(colourOf(forms::colours::ButtonHighlight));
    painter.drawRect(r.adjusted(1, 1, 0, 0));
    painter.restore();
}

QWidget* makeField(const forms::Element& e, QWidget* holder)
{
    return new Field(QString::fromUtf8(e.text), holder);
}

QWidget* makeButton(const forms::Element& e, QWidget* holder)
{
    auto* button = new QPushButton(QString::fromStdString(forms::literalCaption(e.text)), holder);
    button->setAutoDefault(false);
    button->setDefault((e.flags & forms::Default) != 0);
    return button;
}

QWidget* makePanel(const forms::Element& e, QWidget* holder)
{
    const QColor fill = e.fill != forms::Inherit ? colourOf(e.fill) : holder->palette().window().color();
    return new Panel(holder, fill, e.flags);
}

QWidget* makeMemo(const forms::Element& e, QWidget* holder)
{
    auto* memo = new Memo(QString::fromUtf8(e.text), holder);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setTabChangesFocus(true);
    return memo;
}

QWidget* makeStaticText(const forms::Element& e, QWidget* holder)
{
    auto* label = new QLabel(QString::fromUtf8(e.text), holder);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    const auto& contrast = contrastColours();
    palette.setColor(QPalette::WindowText, colourOf(contrast ? contrast->text : e.colour));
    palette.setColor(QPalette::Window, contrast                     ? colourOf(contrast->backing)
                                       : e.fill != forms::Inherit ? colourOf(e.fill)
                                                                  : colourOf(forms::colours::Window));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

void prepareLabel(PaintedElement& e)
{
    e.font = windowFont(e.declaration->font);
    e.text = QString::fromUtf8(e.declaration->text);
    e.sized = false;  // measured once its canvas is polished
}

void preparePicture(PaintedElement& e)
{
    e.picture = Picture(e.declaration->picture);
}

// Labels are read by their text, pictures (those with a picture and a
// description: a decoration says nothing) and markers by what they show;
// bevels are not there for a reader.
QAccessible::Role readAsText(const forms::Element&)
{
    return QAccessible::StaticText;
}

QAccessible::Role readAsGraphic(const forms::Element&)
{
    return QAccessible::Graphic;
}

QAccessible::Role readIfShown(const forms::Element& e)
{
    return *e.picture != '\0' && *e.description != '\0' ? QAccessible::Graphic : QAccessible::NoRole;
}

QAccessible::Role notRead(const forms::Element&)
{
    return QAccessible::NoRole;
}

struct KindView {
    // Painted kinds: how they are drawn, prepared when added to a canvas,
    // and exposed to assistive technology.
    void (*paint)(QPainter&, const PaintedElement&, const Canvas&) = nullptr;
    void (*prepare)(PaintedElement&) = nullptr;
    QAccessible::Role (*read)(const forms::Element&) = notRead;
    bool sizedByText = false;  // its box follows its caption
    // Controls: how their widget is made (Qt's own accessible objects, or
    // those of accessibility.cpp for our widget classes, expose them).
    QWidget* (*make)(const forms::Element&, QWidget*) = nullptr;
};

// The one place that maps a kind to how it is shown, in the order of forms::Kind.
constexpr KindView Views[] = {
    {.paint = paintPicture, .prepare = preparePicture, .read = readIfShown},         // Picture
    {.paint = paintLabel, .prepare = prepareLabel, .read = readAsText, .sizedByText = true},  // Label
    {.paint = paintMarker, .read = readAsGraphic},  // Marker
    {.paint = paintBevel},                          // Bevel
    {.make = makeField},                            // Field
    {.make = makeButton},                           // Button
    {.make = makePanel},                            // Panel
    {.make = makeMemo},                             // Memo
    {.make = makeStaticText},                       // StaticText
};
static_assert(std::size(Views) == static_cast<std::size_t>(Kind::StaticText) + 1);

const KindView& viewOf(Kind kind) noexcept
{
    return Views[static_cast<std::size_t>(kind)];
}

}  // namespace

bool isPainted(Kind kind) noexcept
{
    return viewOf(kind).paint != nullptr;
}

bool isSizedByText(Kind kind) noexcept
{
    return viewOf(kind).sizedByText;
}

void prepareElement(PaintedElement& element)
{
    if (const auto prepare = viewOf(element.declaration->kind).prepare) {
        prepare(element);
    }
}

void paintElement(QPainter& painter, const PaintedElement& element, const Canvas& canvas)
{
    viewOf(element.declaration->kind).paint(painter, element, canvas);
}

QAccessible::Role accessibleRole(const forms::Element& declaration)
{
    return viewOf(declaration.kind).read(declaration);
}

QWidget* makeWidget(const forms::Element& e, QWidget* holder)
{
    QWidget* widget = viewOf(e.kind).make(e, holder);
    widget->setObjectName(QString::fromLatin1(e.name));
    widget->setFont(windowFont(e.font));
    widget->setGeometry(e.box.left, e.box.top, e.box.width, e.box.height);
    widget->setVisible((e.flags & forms::Hidden) == 0);
    widget->setEnabled((e.flags & forms::Disabled) == 0);
    if (*e.accessibleName != '\0') {
        widget->setAccessibleName(QString::fromUtf8(e.accessibleName));
    }
    if (*e.description != '\0') {
        widget->setAccessibleDescription(QString::fromUtf8(e.description));
    }
    return widget;
}

QSize labelSize(const QString& text, const QFont& font, int wrapWidth)
{
    const QFontMetrics metrics(font);
    const bool wraps = wrapWidth > 0;
    const QString shown = text.isEmpty() ? QString::fromUtf8(forms::EmptyCaptionMeasuredAs.data(),
                                                             static_cast<qsizetype>(forms::EmptyCaptionMeasuredAs.size()))
                                         : text;
    const QSize measured = wraps ? metrics.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, text).size()
                                 : QSize(metrics.horizontalAdvance(shown), metrics.height());
    const forms::Extent extent =
        forms::labelExtent(wraps, wrapWidth, measured.width(), measured.height(), metrics.height());
    return {extent.width, extent.height};
}

void drawEdge(QPainter& painter, const QRect& r, bool raised)
{
    const QColor light = colourOf(forms::colours::ButtonHighlight);
    const QColor dark = colourOf(forms::colours::ButtonShadow);
    painter.setPen(raised ? light : dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(raised ? dark : light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace ui
