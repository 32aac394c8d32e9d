#include "Unit2.h"

#include "AboutBox.h"
#include "builder.h"

namespace ui {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    applyForm(this, forms::AboutBox);
    resize(forms::AboutBox.clientWidth, forms::AboutBox.clientHeight);
}

}  // namespace ui
