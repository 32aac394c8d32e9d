#pragma once
// What the program asks of the desktop it runs on: a fixed border through
// the window manager's own hints, dialogs placed by their whole frame, and a
// clear message when there is no desktop at all.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Whether a graphical desktop can be reached (an X server that answers, a
// Wayland socket, or a platform chosen through QT_QPA_PLATFORM).
[[nodiscard]] bool desktopAvailable();

// What to print, in Russian and English, when there is none.
inline constexpr const char* NoDesktopMessage =
    "Залпомер: для работы программы нужен графический рабочий стол (X11 или Wayland).\n"
    "Zalpomer: this program needs a graphical desktop (X11 or Wayland).\n";

// Held while the application object is made: if no platform can be loaded,
// the program prints NoDesktopMessage and ends with status 1 instead of
// aborting; Qt's messages meanwhile are printed afterwards.
class PlatformStartGuard {
public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// Gives a top-level window a border the user cannot drag, before it is first
// shown. Where the window manager honours the Motif "no resize" function the
// window keeps only a minimum size, so that maximise stays offered; elsewhere
// minimum and maximum size are equal, which every manager honours (and which
// makes most of them withdraw maximise).
void fixWindowSize(QWidget* window, QSize size);

// Whether maximise is left to the manager by fixWindowSize.
[[nodiscard]] bool maximiseOffered(const QWidget* window);

// Where a frame of frameSize goes the first time: centred on the available
// area, but never above or left of it, so that a dialog larger than the
// screen keeps its title bar and its top left corner reachable.
[[nodiscard]] QPoint centredFramePosition(QSize frameSize, const QRect& available);

// The margins the window manager's frame is expected to add to a window not
// yet shown: those of an already decorated window of the program (dialogs
// and the main window get the same frame on the managers tried), or none.
[[nodiscard]] QMargins expectedFrameMargins(const QWidget* decorated);

// Whether the program, not the compositor, places its windows (not on Wayland).
[[nodiscard]] bool programPlacesWindows();

// Moves dialog once more when it is first mapped, if its real frame turned out
// other than expected, so that the frame's top left corner lands at frameTopLeft.
void settleFrameAt(QWidget* dialog, QPoint frameTopLeft);

// A modal dialog minimised on its own (where a manager offers that) takes its
// owner with it, and comes back when the owner is restored.
void keepDialogsWithOwner(QWidget* owner);

}  // namespace ui
