#pragma once
// "Немного истории": the Battle of Kursk.

#include "infodialog.h"

namespace ui {

class TOKBottomDlg1 : public InfoDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg1(QWidget* parent = nullptr);
};

}  // namespace ui
