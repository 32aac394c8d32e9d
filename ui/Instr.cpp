#include "Instr.h"

#include "OKBottomDlg.h"

namespace ui {

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : InfoDialog(forms::OKBottomDlg, parent)
{
}

}  // namespace ui
