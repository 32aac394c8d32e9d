#pragma once
// Every window of the program, in the order the program creates them.

#include "AboutBox.h"
#include "AboutBox1.h"
#include "Form1.h"
#include "Form3.h"
#include "OKBottomDlg.h"
#include "OKBottomDlg1.h"
#include "OKBottomDlg2.h"

namespace forms {

inline constexpr const Form* Windows[] = {
    &Form1, &AboutBox, &Form3, &AboutBox1, &OKBottomDlg, &OKBottomDlg1, &OKBottomDlg2,
};

}  // namespace forms
