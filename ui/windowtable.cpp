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

PaintedElement paintedFrom(const ElementSpec& entry)
{
    PaintedElement e;
    e.name = QString::fromLatin1(entry.name);
    e.box = entry.box;
    switch (entry.kind) {
    case Kind::Picture:
        e.kind = PaintedKind::Picture;
        e.picture = Picture(QString::fromUtf8(entry.picture));
        break;
    case Kind::Bevel:
        e.kind = PaintedKind::Bevel;
        break;
    default:
        e.kind = PaintedKind::Label;
        e.text = QString::fromUtf8(entry.text);
        e.font = windowFont(entry.font.face, entry.font.pixelHeight, entry.font.bold);
        e.textColour = colourOf(entry.colour);
        e.transparent = (entry.flags & Transparent) != 0;
        e.wordWrap = (entry.flags & WordWrap) != 0;
        e.centred = (entry.flags & Centred) != 0;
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
    for (const ElementSpec& entry : table) {
        Canvas* holder = client;
        if (*entry.parent != '\0') {
            const auto found = holders.find(entry.parent);
            holder = found != holders.end() ? found->second : client;
        }
        const QString name = QString::fromLatin1(entry.name);
        switch (entry.kind) {
        case Kind::Picture:
        case Kind::Label:
        case Kind::Bevel:
            holder->add(paintedFrom(entry));
            break;
        case Kind::Panel: {
            auto* panel = new Panel(holder, entry.fill != 0 ? colourOf(entry.fill) : holder->palette().window().color(),
                                    entry.flags);
            panel->setObjectName(name);
            panel->setGeometry(entry.box);
            holders[entry.name] = panel;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(QString::fromUtf8(entry.text), holder);
            button->setObjectName(name);
            button->setFont(windowFont(entry.font.face, entry.font.pixelHeight, entry.font.bold));
            const QSize size = entry.box.size().isEmpty() ? QSize(75, 25) : entry.box.size();
            button->setGeometry(QRect(entry.box.topLeft(), size));
            button->setAutoDefault(false);
            button->setDefault((entry.flags & Default) != 0);
            break;
        }
        case Kind::Memo: {
            auto* memo = new QPlainTextEdit(holder);
            memo->setObjectName(name);
            memo->setFont(windowFont(entry.font.face, entry.font.pixelHeight, entry.font.bold));
            memo->setGeometry(entry.box);
            memo->setPlainText(QString::fromUtf8(entry.text));
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            memo->setTabChangesFocus(true);
            break;
        }
        case Kind::StaticText: {
            auto* label = new QLabel(QString::fromUtf8(entry.text), holder);
            label->setObjectName(name);
            label->setFont(windowFont(entry.font.face, entry.font.pixelHeight, entry.font.bold));
            label->setGeometry(entry.box);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, colourOf(entry.colour));
            palette.setColor(QPalette::Window, entry.fill != 0 ? colourOf(entry.fill) : colours::Window);
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            break;
        }
        }
        if (*entry.description != '\0') {
            if (auto* widget = holder->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
                widget->setAccessibleDescription(QString::fromUtf8(entry.description));
            }
        }
    }
}

}  // namespace ui
