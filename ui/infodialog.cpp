#include "infodialog.h"

#include "canvas.h"
#include "desktop.h"
#include "look.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace ui {

InfoDialog::InfoDialog(const forms::Form& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    applyForm(this, form);
    setAccessibleName(windowTitle());
    // The dialog's face colour also behind its buttons.
    QPalette face = palette();
    face.setColor(QPalette::Window, colourOf(form.background));
    face.setColor(QPalette::Button, colourOf(form.background));
    setPalette(face);
    setFixedSize(form.clientWidth, form.clientHeight);
    built_ = BuiltWindow(makeClient(this, form), form.elements);

    for (const Built& b : built_.elements()) {
        auto* button = qobject_cast<QPushButton*>(b.widget);
        if ((b.declaration->flags & forms::Default) != 0) {
            ok_ = button;
        }
        if (b.declaration->command == forms::Command::Close) {
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
        }
    }
}

void InfoDialog::setVisible(bool visible)
{
    // Placed before showing, so the dialog is not first centred over its
    // owner: the whole frame centred, its size taken from the owner's frame
    // and checked once the manager has framed the dialog.
    const bool first = visible && !placed_;
    QPoint frameTopLeft;
    if (first) {
        placed_ = true;
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QMargins frame = expectedFrameMargins(parentWidget() != nullptr ? parentWidget()->window() : nullptr);
        if (screen != nullptr) {
            fitInto(screen->availableGeometry().size().shrunkBy(frame));
        }
        if (screen != nullptr && programPlacesWindows()) {
            frameTopLeft = centredFramePosition(size().grownBy(frame), screen->availableGeometry());
            move(frameTopLeft);
        }
        if (ok_ != nullptr) {
            ok_->setFocus(Qt::OtherFocusReason);
        }
    }
    QDialog::setVisible(visible);
    if (first && scroller_ != nullptr && ok_ != nullptr) {
        scroller_->ensureWidgetVisible(ok_);
    }
    if (first && programPlacesWindows()) {
        settleFrameAt(this, frameTopLeft);
    }
}

void InfoDialog::fitInto(QSize room)
{
    const QSize whole = client()->size();
    if (scroller_ == nullptr && whole.width() <= room.width() && whole.height() <= room.height()) {
        return;
    }
    if (scroller_ == nullptr) {
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName(QStringLiteral("scroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setWidget(client());
    }
    // A scroll bar takes room from the other direction; the dialog is no
    // larger than its content with the bars it needs.
    const int bar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    QSize shown = whole.boundedTo(room);
    if (shown.width() < whole.width()) {
        shown.setHeight(std::min(whole.height() + bar, room.height()));
    }
    if (shown.height() < whole.height()) {
        shown.setWidth(std::min(shown.width() + bar, room.width()));
    }
    setFixedSize(shown);
    scroller_->setGeometry(QRect(QPoint(0, 0), shown));
}

void InfoDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    static constexpr Qt::WindowStates Enlarged{Qt::WindowFullScreen | Qt::WindowMaximized};
    if (event->type() == QEvent::WindowStateChange && (windowState() & Enlarged) != 0) {
        // A fixed dialog's content would sit in a corner of the screen: ask
        // the manager for the normal state back, once this change is done.
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Enlarged); });
    }
}

void InfoDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the dialog as its close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ui
