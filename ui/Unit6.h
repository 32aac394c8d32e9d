#pragma once
// "Немного теории": the derivation of the range formula.

#include "infodialog.h"

namespace ui {

class TOKBottomDlg2 : public InfoDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg2(QWidget* parent = nullptr);
};

}  // namespace ui
