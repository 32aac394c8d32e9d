#pragma once
// A second About window: created with the others, never shown.

#include <QDialog>

namespace ui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace ui
