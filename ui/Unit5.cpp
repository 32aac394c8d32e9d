#include "Unit5.h"

#include "OKBottomDlg1.h"

namespace ui {

TOKBottomDlg1::TOKBottomDlg1(QWidget* parent) : InfoDialog(forms::OKBottomDlg1, parent)
{
}

}  // namespace ui
