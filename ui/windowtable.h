#pragma once
// Windows declared as data: a table of elements with their property values,
// turned into painted elements and widgets in table order.

#include "canvas.h"
#include "look.h"

#include <QRgb>
#include <QString>

#include <span>

class QWidget;

namespace ui {

enum class Kind {
    Picture,     // painted: a stored JPEG stretched to its box
    Label,       // painted: text, opaque unless Transparent
    Bevel,       // painted: an etched frame
    Panel,       // widget: holds painted elements and widgets of its own
    Button,      // widget: push button
    Memo,        // widget: multi-line text the user may edit
    StaticText,  // widget: a fixed line of text on its own background
};

enum Flag : unsigned {
    NoFlags = 0,
    Transparent = 1U << 0,  // label draws no background
    WordWrap = 1U << 1,     // label wraps at its box's width
    Centred = 1U << 2,      // label centres its lines
    Default = 1U << 3,      // the button Enter presses
    Raised = 1U << 4,       // panel: raised outer bevel
    Lowered = 1U << 5,      // panel: lowered outer bevel
    InnerRaised = 1U << 6,  // panel: raised inner bevel
};

struct FontSpec {
    Face face = Face::SansSerif;
    int pixelHeight = 11;
    bool bold = false;
};

struct ElementSpec {
    const char* name;
    Kind kind;
    QRect box;                 // a label's size follows its text unless it wraps
    const char* text = "";     // UTF-8
    FontSpec font{};
    QRgb colour = 0xFF000000;  // text colour (opaque black)
    const char* picture = "";  // resource path of a JPEG
    unsigned flags = NoFlags;
    const char* parent = "";   // a panel's name, or the client area
    QRgb fill = 0;             // panels and static text: background; 0 keeps the holder's
    const char* description = "";  // widgets: accessible description
};

// Builds the elements of table into client (a Canvas) in table order; panels
// become Canvas children and hold the elements that name them as parent.
// Returns nothing: elements are found by name (objectName or Canvas::indexOf).
void buildWindow(Canvas* client, std::span<const ElementSpec> table);

// A panel: a Canvas with a fill colour and a bevelled edge.
class Panel : public Canvas {
    Q_OBJECT
public:
    Panel(QWidget* parent, QColor fill, unsigned bevels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    unsigned bevels_;
};

}  // namespace ui
