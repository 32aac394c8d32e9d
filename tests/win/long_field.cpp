// Fields of 100 000 characters: the main window keeps all of each, Tab still
// moves the focus through them, and the three commands read the whole texts
// (each number stands at the end). Each Tab is posted as
// the key would arrive, run through the program's own message loop and
// painted; its time is printed for the notes, not judged: the test asks that
// every step completes.
// Prints one line per step and per failure; exits 1 if anything failed.
//   long_field.exe [fill]     (under Wine; fill: the character before each value, a blank unless given)

#include "keyboard.h"
#include "windowset.h"

#include "scene.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int Length = 100000;
int failures = 0;

void check(bool condition, const std::string& what)
{
    std::printf("%s %s\n", condition ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!condition) {
        ++failures;
    }
}

double now()
{
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::wstring padded(const std::wstring& number, wchar_t fill)
{
    return std::wstring(static_cast<std::size_t>(Length) - number.size(), fill) + number;
}

int textLength(HWND control)
{
    return GetWindowTextLengthW(control);
}

std::string nameOf(const win::TForm1& form, HWND control)
{
    for (const auto& b : form.built().elements()) {
        if (b.control == control) {
            return b.declaration->name;
        }
    }
    return "(none)";
}

// One Tab as the keyboard sends it to the focused control, through the
// program's message loop, until the focus has moved; then painted.
double tab(const win::TForm1& form)
{
    const HWND before = GetFocus();
    const double start = now();
    PostMessageW(before, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(before, WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC00F0001U));
    win::runMessages([&] { return GetFocus() != before; });
    RedrawWindow(form.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return now() - start;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    win::startProgram(GetModuleHandleW(nullptr));
    const win::WindowSet windows = win::createWindowSet();
    win::TForm1& form = *windows.Form1;
    form.show(SW_SHOW);
    SetForegroundWindow(form.handle());

    const HWND edit1 = form.built().control("Edit1");
    const HWND edit2 = form.built().control("Edit2");
    const HWND edit3 = form.built().control("Edit3");
    // Each value at the end, after blanks (or after the given character: "0"
    // gives digits, which Wine's text boxes lay out far more slowly).
    const wchar_t fill = argc > 1 && argv[1][0] != L'\0' ? argv[1][0] : L' ';
    SetWindowTextW(edit1, padded(L"800", fill).c_str());
    SetWindowTextW(edit2, padded(L"100", fill).c_str());
    SetWindowTextW(edit3, padded(L"27", fill).c_str());
    for (HWND field : {edit1, edit2, edit3}) {
        check(textLength(field) == Length, nameOf(form, field) + " keeps " + std::to_string(textLength(field)) +
                                               " of " + std::to_string(Length) + " characters");
    }

    // Edit1 -> Edit2 -> Edit3 -> BitBtn1 -> Button2 -> (Fire is disabled) Edit1 -> Edit2.
    SetFocus(edit1);
    const char* expected[] = {"Edit2", "Edit3", "BitBtn1", "Button2", "Edit1", "Edit2"};
    for (const char* name : expected) {
        const double ms = tab(form);
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", ms);
        check(nameOf(form, GetFocus()) == name, std::string("Tab reaches ") + name + " (" +
                                                    nameOf(form, GetFocus()) + ") in " + figure + " ms");
    }

    // The commands read the whole texts: the target at 800 − 40, then a hit.
    double start = now();
    form.BitBtn1Click();
    form.Button2Click();
    form.Button1Click();
    RedrawWindow(form.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", now() - start);
    const range::RangeScene& scene = form.scene();
    check(scene[range::ElementId::Image1].left == 760, "the target set at " + std::to_string(scene[range::ElementId::Image1].left) +
                                                ", expected 760 (commands took " + figure + " ms)");
    check(scene[range::ElementId::Label4].visible && scene[range::ElementId::Label4].text == "МОЛОДЕЦ !",
          "the shot is a hit: " + scene[range::ElementId::Label4].text);
    for (HWND field : {edit1, edit2, edit3}) {
        check(textLength(field) == Length, nameOf(form, field) + " still holds " +
                                               std::to_string(textLength(field)) + " characters");
    }
    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
