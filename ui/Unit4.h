#pragma once
// "О программе": the About dialog.

#include "infodialog.h"

namespace ui {

class TAboutBox1 : public InfoDialog {
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget* parent = nullptr);
};

}  // namespace ui
