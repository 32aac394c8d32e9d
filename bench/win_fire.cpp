// Fire with its repaint in the Windows program: the command, the scene read
// into the window and the painted frame (back buffer, then the screen),
// timed with QueryPerformanceCounter. Before each shot the gun is loaded
// and that frame painted, untimed. Prints the median, the fastest, the
// quartiles and the slowest shot in microseconds, for the whole and its parts.
//   win_fire.exe [shots]     (under Wine: wine win_fire.exe 500)

#include "accessibility.h"
#include "windowset.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

int wmain(int argc, wchar_t** argv)
{
    const long asked = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 0;
    const std::size_t shots = asked > 0 ? static_cast<std::size_t>(asked) : 500;
    win::startProgram(GetModuleHandleW(nullptr));
    const win::WindowSet windows = win::createWindowSet();
    win::TForm1& form = *windows.Form1;
    form.show(SW_SHOWNORMAL);
    const HWND window = form.handle();

    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    const auto micros = [&](const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
        return static_cast<double>(to.QuadPart - from.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
    };
    std::vector<double> whole;
    std::vector<double> command;
    std::vector<double> repaint;
    std::vector<double> announcement;
    whole.reserve(shots);
    announcement.reserve(shots);
    command.reserve(shots);
    repaint.reserve(shots);
    for (std::size_t i = 0; i < shots + 1; ++i) {
        form.Button2Click();
        UpdateWindow(window);
        GdiFlush();
        LARGE_INTEGER start{};
        LARGE_INTEGER commanded{};
        LARGE_INTEGER end{};
        QueryPerformanceCounter(&start);
        form.Button1Click();  // the command, the scene shown, the result announced
        QueryPerformanceCounter(&commanded);
        UpdateWindow(window);  // the one repaint, painted now
        GdiFlush();
        QueryPerformanceCounter(&end);
        // The announcement alone, as the command makes it.
        LARGE_INTEGER announcing{};
        LARGE_INTEGER announced{};
        QueryPerformanceCounter(&announcing);
        win::announce(window, L"МОЛОДЕЦ ! Бей фашистских оккупантов!");
        QueryPerformanceCounter(&announced);
        if (i > 0) {  // the first shot decodes the burst and the medal
            announcement.push_back(micros(announcing, announced));
            whole.push_back(micros(start, end));
            command.push_back(micros(start, commanded));
            repaint.push_back(micros(commanded, end));
        }
    }
    const auto report = [](const char* what, std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        const auto at = [&](double q) { return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]; };
        std::printf("%s: median %.0f us (fastest %.0f, quartiles %.0f to %.0f, slowest %.0f), %zu shots\n", what,
                    at(0.5), times.front(), at(0.25), at(0.75), times.back(), times.size());
    };
    report("Fire with its repaint", whole);
    report("  the command", command);
    report("  the repaint", repaint);
    report("  of the command, the announcement", announcement);
    std::fflush(stdout);
    return 0;
}
