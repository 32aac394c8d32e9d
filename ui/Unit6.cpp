#include "Unit6.h"

#include "OKBottomDlg2.h"

namespace ui {

TOKBottomDlg2::TOKBottomDlg2(QWidget* parent) : InfoDialog(forms::OKBottomDlg2, parent)
{
}

}  // namespace ui
