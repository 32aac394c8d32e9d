#include "windowset.h"

#include "Instr.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

namespace ui {

WindowSet::WindowSet() = default;
WindowSet::WindowSet(WindowSet&&) noexcept = default;
WindowSet& WindowSet::operator=(WindowSet&&) noexcept = default;
WindowSet::~WindowSet() = default;

WindowSet createWindowSet()
{
    WindowSet set;
    set.Form1 = std::make_unique<TForm1>();
    TForm1* main = set.Form1.get();
    set.AboutBox = new TAboutBox(main);
    set.Form3 = new TForm3(main);
    set.AboutBox1 = new TAboutBox1(main);
    set.OKBottomDlg = new TOKBottomDlg(main);
    set.OKBottomDlg1 = new TOKBottomDlg1(main);
    set.OKBottomDlg2 = new TOKBottomDlg2(main);
    main->setWindows({set.AboutBox, set.Form3, set.AboutBox1, set.OKBottomDlg, set.OKBottomDlg1, set.OKBottomDlg2});
    return set;
}

}  // namespace ui
