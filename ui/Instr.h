#pragma once
// "Инструкция": how to play the drill.

#include "infodialog.h"

namespace ui {

class TOKBottomDlg : public InfoDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);
};

}  // namespace ui
