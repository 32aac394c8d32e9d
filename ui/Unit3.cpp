#include "Unit3.h"

#include "Form3.h"
#include "builder.h"

namespace ui {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window)
{
    applyForm(this, forms::Form3);
}

}  // namespace ui
