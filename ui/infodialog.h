#pragma once
// The common behaviour of the information dialogs: a fixed dialog border,
// centred on the primary screen the first time and then shown where it was
// left, OK as the default button, Escape ignored, the focus kept between
// showings.

#include "windowtable.h"

#include <QDialog>

class QPushButton;

namespace ui {

class InfoDialog : public QDialog {
    Q_OBJECT
public:
    // okName: the table's OK button, which gets the first focus and closes with Accepted.
    // description: what the dialog holds, for screen readers.
    InfoDialog(const char* objectName, const char* title, const char* description, QSize clientSize,
               std::span<const ElementSpec> table, const char* okName, QWidget* parent = nullptr);

    [[nodiscard]] Canvas* client() const noexcept { return client_; }
    [[nodiscard]] QPushButton* okButton() const noexcept { return ok_; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Canvas* client_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool placed_ = false;
};

// The OK button every dialog has.
inline constexpr QSize OkButtonSize{75, 25};

}  // namespace ui
