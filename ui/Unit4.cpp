#include "Unit4.h"

#include "AboutBox1.h"

namespace ui {

TAboutBox1::TAboutBox1(QWidget* parent) : InfoDialog(forms::AboutBox1, parent)
{
}

}  // namespace ui
