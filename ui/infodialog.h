#pragma once
// The common behaviour of the information dialogs: a fixed dialog border,
// centred on the primary screen the first time and then shown where it was
// left, OK as the default button, Escape closing it as its close box does, the focus kept between
// showings, and its size kept when a window manager makes it full screen or
// maximises it (IceWM's Alt+F11 does, whatever the size hints say). On a
// screen smaller than the dialog its content scrolls in a dialog that fits,
// with OK in view.

#include "builder.h"

#include <QDialog>

class QPushButton;
class QScrollArea;

namespace ui {

class InfoDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the declared window; its default button gets the first focus,
    // and a button declared to close it closes it with Accepted.
    InfoDialog(const forms::Form& form, QWidget* parent = nullptr);

    [[nodiscard]] Canvas* client() const noexcept { return built_.client(); }
    [[nodiscard]] const BuiltWindow& built() const noexcept { return built_; }
    [[nodiscard]] QPushButton* okButton() const noexcept { return ok_; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Makes the dialog no larger than room, its content scrolled, when it
    // does not fit (the scroller is made once and kept).
    void fitInto(QSize room);

    BuiltWindow built_;
    QScrollArea* scroller_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool placed_ = false;
};

}  // namespace ui
