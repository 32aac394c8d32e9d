#pragma once
// A second About window, kept from an earlier version: created, never shown.

#include <QDialog>

namespace ui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace ui
