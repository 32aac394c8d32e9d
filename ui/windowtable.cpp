#include "windowtable.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>

namespace ui {

namespace {

QColor colourOf(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

void drawEdge(QPainter& painter, const QRect& r, bool raised)
{
    painter.setPen(raised ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xA0, 0xA0, 0xA0));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(raised ? QColor(0xA0, 0xA0, 0xA0) : QColor(0xFF, 0xFF, 0xFF));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

PaintedElement paintedFrom(const ElementSpec& spec)
{
    PaintedElement e;
    e.name = QString::fromLatin1(spec.name);
    e.box = spec.box;
    switch (spec.kind) {
    case Kind::Picture:
        e.kind = PaintedKind::Picture;
        e.picture = Picture(QString::fromUtf8(spec.picture));
        break;
    case Kind::Bevel:
        e.kind = PaintedKind::Bevel;
        break;
    default:
        e.kind = PaintedKind::Label;
        e.text = QString::fromUtf8(spec.text);
        e.font = windowFont(spec.font.face, spec.font.pixelHeight, spec.font.bold);
        e.textColour = colourOf(spec.colour);
        e.transparent = (spec.flags & Transparent) != 0;
        e.wordWrap = (spec.flags & WordWrap) != 0;
        e.centred = (spec.flags & Centred) != 0;
        break;
    }
    return e;
}

}  // namespace

Panel::Panel(QWidget* parent, QColor fill, unsigned bevels) : Canvas(parent), fill_(std::move(fill)), bevels_(bevels)
{
    setBackground(fill_);
}

void Panel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), fill_);
        const QRect outer = rect().adjusted(0, 0, -1, -1);
        if ((bevels_ & Raised) != 0) {
            drawEdge(painter, outer, true);
        } else if ((bevels_ & Lowered) != 0) {
            drawEdge(painter, outer, false);
        }
        if ((bevels_ & InnerRaised) != 0) {
            drawEdge(painter, outer.adjusted(1, 1, -1, -1), true);
        }
    }
    Canvas::paintEvent(event);
}

void buildWindow(Canvas* client, std::span<const ElementSpec> table)
{
    std::map<std::string_view, Canvas*> holders;
    for (const ElementSpec& spec : table) {
        Canvas* holder = client;
        if (*spec.parent != '\0') {
            const auto found = holders.find(spec.parent);
            holder = found != holders.end() ? found->second : client;
        }
        const QString name = QString::fromLatin1(spec.name);
        switch (spec.kind) {
        case Kind::Picture:
        case Kind::Label:
        case Kind::Bevel:
            holder->add(paintedFrom(spec));
            break;
        case Kind::Panel: {
            auto* panel = new Panel(holder, spec.fill != 0 ? colourOf(spec.fill) : holder->palette().window().color(),
                                    spec.flags);
            panel->setObjectName(name);
            panel->setGeometry(spec.box);
            holders[spec.name] = panel;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(QString::fromUtf8(spec.text), holder);
            button->setObjectName(name);
            button->setFont(windowFont(spec.font.face, spec.font.pixelHeight, spec.font.bold));
            const QSize size = spec.box.size().isEmpty() ? QSize(75, 25) : spec.box.size();
            button->setGeometry(QRect(spec.box.topLeft(), size));
            button->setAutoDefault(false);
            button->setDefault((spec.flags & Default) != 0);
            break;
        }
        case Kind::Memo: {
            auto* memo = new QPlainTextEdit(holder);
            memo->setObjectName(name);
            memo->setFont(windowFont(spec.font.face, spec.font.pixelHeight, spec.font.bold));
            memo->setGeometry(spec.box);
            memo->setPlainText(QString::fromUtf8(spec.text));
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            memo->setTabChangesFocus(true);
            break;
        }
        case Kind::StaticText: {
            auto* label = new QLabel(QString::fromUtf8(spec.text), holder);
            label->setObjectName(name);
            label->setFont(windowFont(spec.font.face, spec.font.pixelHeight, spec.font.bold));
            label->setGeometry(spec.box);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, colourOf(spec.colour));
            palette.setColor(QPalette::Window, spec.fill != 0 ? colourOf(spec.fill) : colours::Window);
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            break;
        }
        }
        if (*spec.description != '\0') {
            if (auto* widget = holder->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
                widget->setAccessibleDescription(QString::fromUtf8(spec.description));
            }
        }
    }
}

}  // namespace ui
